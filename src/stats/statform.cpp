/*
 * Builds one statistics dialog from a StatDef. The constructor applies the definition's captions
 * and hints, shows either the year list or the two date fields, and fills the grid once. Every
 * refill goes through fill, which calls the definition's rows operation, shows the result and
 * stores its row count in m_rows; print and export read that count when needsRows is set. In
 * period mode, editing either date empties the grid and disables print and export until Consulter
 * succeeds again. TStatDetailForm is a bare grid with an export button, filled by whoever opens
 * it.
 */
#include "statform.h"
#include "ui_statform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "gridexport.h"
#include "gridprint.h"
#include "gridrows.h"
#include "showrows.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TStatForm::TStatForm(TDataModule1 &dm, const StatDef &def, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), m_def(def), ui(std::make_unique<Ui::StatForm>())
{
    ui->setupUi(this);
    // The public members point at the generated widgets, so the context callback, which receives
    // the form, can reach the grid and the selectors.
    Grid = ui->Grid;
    ComboBoxAnnee = ui->ComboBoxAnnee;
    EditDebut = ui->EditDebut;
    EditFin = ui->EditFin;
    ButtonConsult = ui->ButtonConsult;
    ButtonPrint = ui->ButtonPrint;
    ButtonExport = ui->ButtonExport;

    setWindowTitle(def.caption + def.titleHint);
    ui->GroupBoxSelection->setTitle(def.group);
    Grid->setAccessibleName(def.caption);
    Grid->setToolTip(def.gridHint);
    Grid->setSortable(def.sortable);
    if (def.headerHeight > 0)
        Grid->setHeaderHeight(def.headerHeight);
    if (def.searchBar)
        PreparesearchFooter(Grid);
    if (!def.headerHints.isEmpty())
        Grid->view()->horizontalHeader()->viewport()->installEventFilter(this);
    ui->LabelNote->setText(def.note);
    ui->LabelNote->setVisible(!def.note.isEmpty());
    // The lambda calls m_def.context, the form's own copy, because def is only a reference that
    // lives during construction.
    if (def.context)
        connect(Grid, &TAdvStringGrid::contextMenuRequested, this,
                [this](int row, const QPoint &pos) { m_def.context(*this, row, pos); });
    connect(ButtonPrint, &QPushButton::clicked, this, &TStatForm::ButtonPrintClick);
    connect(ButtonExport, &QPushButton::clicked, this, &TStatForm::ButtonExportClick);

    const bool period = def.selector == StatDef::Period;
    for (QWidget *w : {static_cast<QWidget *>(ui->LabelAnnee), static_cast<QWidget *>(ComboBoxAnnee)})
        w->setVisible(!period);
    for (QWidget *w : {static_cast<QWidget *>(ui->LabelDebut), static_cast<QWidget *>(EditDebut),
                       static_cast<QWidget *>(ui->LabelFin), static_cast<QWidget *>(EditFin),
                       static_cast<QWidget *>(ButtonConsult)})
        w->setVisible(period);
    if (period) {
        ui->LabelDebut->setText(def.labelStart);
        ui->LabelFin->setText(def.labelEnd);
        ButtonConsult->setText(def.consult);
        Fields::setupDate(EditDebut);
        Fields::setupDate(EditFin);
        EditDebut->setText(def.start);
        EditFin->setText(def.end);
        // Nothing has been computed yet, so printing and exporting stay off until a successful
        // Consulter enables them.
        ButtonPrint->setEnabled(false);
        ButtonExport->setEnabled(false);
        connect(EditDebut, &QLineEdit::textChanged, this, &TStatForm::periodChanged);
        connect(EditFin, &QLineEdit::textChanged, this, &TStatForm::periodChanged);
        connect(ButtonConsult, &QPushButton::clicked, this, &TStatForm::ButtonConsultClick);
        // This runs the same checks as a click, so an invalid start or end date in the definition
        // shows its warning when the dialog opens.
        if (def.computeAtOnce)
            ButtonConsultClick();
        else
            fill(QString(), QString());   // headers only: no period is given yet
        return;
    }

    // Without a years callback, or when it fails, the list holds only the current year. When it
    // succeeds with first 2019 and last 2024, the list holds six years, and "Tous" is added after
    // them for YearAll.
    int first = QDate::currentDate().year(), last = first;
    if (def.years && !def.years(dm, first, last))
        first = last = QDate::currentDate().year();
    for (int y = first; y <= last; ++y)
        ComboBoxAnnee->addItem(QString::number(y));
    if (def.selector == StatDef::YearAll)
        ComboBoxAnnee->addItem(QStringLiteral("Tous"));
    // findText returns -1 when the current year is not in the list, which leaves no selection;
    // only the headers are then filled below.
    ComboBoxAnnee->setCurrentIndex(ComboBoxAnnee->findText(QString::number(QDate::currentDate().year())));
    // activated fires only on a user's choice and not on setCurrentIndex, so the first fill is
    // started explicitly just below.
    connect(ComboBoxAnnee, &QComboBox::activated, this, &TStatForm::ComboBoxAnneeChange);
    if (ComboBoxAnnee->currentIndex() >= 0)
        ComboBoxAnneeChange();
    else
        fill(QString(), QString());
}

TStatForm::~TStatForm() = default;

QString TStatForm::headerHint(int column) const
{
    for (const auto &h : m_def.headerHints)
        if (h.first == column)
            return h.second;
    return QString();
}

bool TStatForm::eventFilter(QObject *watched, QEvent *event)
{
    QHeaderView *header = Grid->view()->horizontalHeader();
    if (event->type() == QEvent::ToolTip && watched == header->viewport()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = headerHint(header->logicalIndexAt(help->pos()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, header->viewport());
        // Returning true consumes the event, so the grid's own tooltip never appears over the
        // header. An empty hint, including the -1 that logicalIndexAt gives outside any section,
        // hides any shown tooltip instead.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TStatForm::fill(const QString &a, const QString &b)
{
    // The trtok outcome is not read after the call.
    bool trtok = true;
    const GridRows r = m_def.rows(m_dm, a, b, trtok);
    ShowRows(Grid, r);
    // m_rows counts every row the operation added, including a footer row.
    m_rows = r.size();
}

void TStatForm::ComboBoxAnneeChange()
{
    if (ComboBoxAnnee->currentIndex() < 0)
        return;
    // The first argument is the year text or "Tous", and the second is always empty in year mode.
    fill(ComboBoxAnnee->currentText().trimmed(), QString());
}

void TStatForm::periodChanged()
{
    Grid->clearRows();
    m_rows = 0;
    ButtonPrint->setEnabled(false);
    ButtonExport->setEnabled(false);
}

void TStatForm::ButtonConsultClick()
{
    // Clearing first means that any failed check below leaves an empty grid with print and export
    // disabled.
    periodChanged();
    const QString d1 = EditDebut->text(), d2 = EditFin->text();
    if (!Fields::validDate(d1)) {
        Dlg::warning(m_def.badStart);
        EditDebut->setFocus();
        return;
    }
    if (!Fields::validDate(d2)) {
        Dlg::warning(m_def.badEnd);
        EditFin->setFocus();
        return;
    }
    // The order check runs only when the definition gives a badPeriod message. Equal dates pass.
    if (!m_def.badPeriod.isEmpty() && TDataModule1::ParseDate(d2) < TDataModule1::ParseDate(d1)) {
        Dlg::warning(m_def.badPeriod);
        EditFin->setFocus();
        return;
    }
    fill(d1, d2);
    ButtonPrint->setEnabled(m_rows > 0);
    ButtonExport->setEnabled(m_rows > 0);
}

void TStatForm::ButtonPrintClick()
{
    // In year mode the buttons are never disabled, so this guard alone stops printing an empty
    // result when the definition asks for rows.
    if (m_def.needsRows && m_rows == 0)
        return;
    Print_AdvStringGrid(m_def.caption, Rpt::FitMode::Shrink, m_def.orientation, Grid);
}

void TStatForm::ButtonExportClick()
{
    if (m_def.needsRows && m_rows == 0)
        return;
    ExportGridExcel(m_dm, *Grid, m_def.needsRows);
}

TStatDetailForm::TStatDetailForm(TDataModule1 &dm, const QString &caption, const QString &hint, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm)
{
    setWindowTitle(caption);
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    ButtonExport = Fields::button(QStringLiteral("Export Excel"), QString(), this);
    top->addWidget(ButtonExport);
    lay->addLayout(top);
    Grid = new TAdvStringGrid(this);
    Grid->setAccessibleName(caption);
    Grid->setToolTip(hint);
    lay->addWidget(Grid, 1);
    // The detail export is called without the needsRows argument that TStatForm passes.
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ExportGridExcel(m_dm, *Grid); });
}
