/*
 * Dialog for the yearly billing. The year combo fills the grid through BilanAnnuelExploitant and
 * ShowRows. The grid's last row then feeds the chart for the chosen year, and BilanChartSeries
 * adds earlier years. ComboBoxAnneeChange must run before drawChart, because the chart reads the
 * month totals from the grid. It runs at the end of the constructor and again whenever the user
 * picks a year. Resizing the grid's viewport only refits the name column. The chart view's current
 * chart is replaced on each draw, and the old one is deleted.
 */
#include "bilanform.h"
#include "advgrid.h"
#include "bilanchart.h"
#include "bilanprint.h"
#include "datamodule.h"
#include "formfields.h"
#include "gridexport.h"
#include "gridrows.h"
#include "recettes.h"
#include "showrows.h"

#include <QTableView>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TBilanAnnuelForm::TBilanAnnuelForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), m_series(new QList<BilanSeries>)
{
    setWindowTitle(QStringLiteral("Bilan annuel : Montant total facturé par mois et par exploitant (MO+Fournitures)"));
    setMinimumSize(900, 620);
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *group = new QGroupBox(QStringLiteral("Année Sélectionnée"), this);
    auto *gl = new QHBoxLayout(group);
    ComboBoxAnnee = new QComboBox(group);
    ComboBoxAnnee->setAccessibleName(group->title());
    ComboBoxAnnee->setMinimumContentsLength(6);
    gl->addWidget(ComboBoxAnnee);
    top->addWidget(group);
    top->addStretch(1);
    ButtonPrint = Fields::button(QStringLiteral("Imprimer"), QString(), this);
    ButtonExport = Fields::button(QStringLiteral("Export Excel"), QString(), this);
    top->addWidget(ButtonPrint);
    top->addWidget(ButtonExport);
    lay->addLayout(top);
    Grid = new TAdvStringGrid(this);
    Grid->view()->viewport()->installEventFilter(this);
    Grid->setAccessibleName(windowTitle());
    PreparesearchFooter(Grid);
    Chart = new QChartView(this);
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setAccessibleName(QStringLiteral("Bilan Annuel (K€)"));
    // the grid always takes half of the height
    lay->addWidget(Grid, 1);
    lay->addWidget(Chart, 1);

    bool trtok = true;
    const int first = GetMinAnneeOpeCptEntr(dm, true, trtok);
    const int current = QDate::currentDate().year();
    // Lists the years from the first year with entries up to the current one. When the query
    // fails, trtok is false and only the current year is listed.
    for (int y = trtok ? qMin(first, current) : current; y <= current; ++y)
        ComboBoxAnnee->addItem(QString::number(y));
    ComboBoxAnnee->setCurrentIndex(ComboBoxAnnee->findText(QString::number(current)));
    // activated only fires on a user choice, so the first fill is called by hand just below.
    connect(ComboBoxAnnee, &QComboBox::activated, this, &TBilanAnnuelForm::ComboBoxAnneeChange);
    connect(ButtonPrint, &QPushButton::clicked, this, &TBilanAnnuelForm::ButtonPrintClick);
    connect(ButtonExport, &QPushButton::clicked, this, &TBilanAnnuelForm::ButtonExportClick);
    ComboBoxAnneeChange();
}

TBilanAnnuelForm::~TBilanAnnuelForm()
{
    delete m_series;
}

const QList<BilanSeries> &TBilanAnnuelForm::series() const
{
    return *m_series;
}

void TBilanAnnuelForm::ComboBoxAnneeChange()
{
    if (ComboBoxAnnee->currentIndex() < 0)
        return;
    bool trtok = true;
    // Trims the text because wholeYear rejects anything else as a year.
    const GridRows r = BilanAnnuelExploitant(m_dm, ComboBoxAnnee->currentText().trimmed(), true, trtok);
    ShowRows(Grid, r);
    Grid->autoSizeColumns();
    // Saves the width that fits every name before fitNames narrows it, so a later, wider viewport
    // can widen the column back.
    m_namesWidth = Grid->colWidth(0);
    fitNames();
    drawChart();
}

// The name column takes what the months leave of the grid's width (140
// pixels at least): a name is cut only when the screen has no room.
void TBilanAnnuelForm::fitNames()
{
    // Zero until the first fill, so a resize before it does nothing.
    if (m_namesWidth <= 0)
        return;
    int others = 0;
    for (int c : Grid->visibleColumns())
        if (c != 0)
            others += Grid->colWidth(c);
    const int room = qMax(140, Grid->view()->viewport()->width() - others);
    Grid->setColWidth(0, qMin(m_namesWidth, room));
}

// The grid's visible width changes with the screen's size.
bool TBilanAnnuelForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Grid->view()->viewport() && e->type() == QEvent::Resize)
        fitNames();
    return QDialog::eventFilter(watched, e);
}

void TBilanAnnuelForm::drawChart()
{
    QStringList footer;
    // The last grid row is the "Total" row that BilanAnnuelExploitant adds after the operators.
    // Columns 1 to 12 hold its months. With fewer than two rows the footer is 12 empty texts,
    // which Kilo turns into 0.
    const int last = Grid->rowCount() - 1;
    for (int m = 1; m <= 12; ++m)
        footer << (last >= 1 ? Grid->cellText(m, last) : QString());
    bool trtok = true;
    *m_series = BilanChartSeries(m_dm, ComboBoxAnnee->currentText().toInt(), ComboBoxAnnee->currentIndex(), footer,
                                 trtok);
    QChart *old = Chart->chart();
    Chart->setChart(BuildBilanChart(*m_series, m_dm.Tab_Color));
    // QChartView::setChart releases the previous chart without deleting it, so it is deleted here,
    // after the new one is set.
    delete old;
}

void TBilanAnnuelForm::ButtonPrintClick()
{
    // Empty when no PDF was written.
    m_lastPdf = PrintBilanAnnuel(m_dm, ComboBoxAnnee->currentText().trimmed(), Chart);
}

void TBilanAnnuelForm::ButtonExportClick()
{
    ExportGridExcel(m_dm, *Grid, true);
}
