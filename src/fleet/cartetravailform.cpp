/*
 * Work card dialog: an aircraft panel picks the aircraft, a combo box lists its visits, a grid
 * shows the items of the chosen visit, and a box records the visit's last execution date and
 * airframe hours. Typing a number loads the visits; choosing one has the panel read the aircraft
 * again, and its aircraftShownChanged signal leads to showAircraft, which loads the items and the
 * last execution. m_filling is raised while the combo box is filled or cleared in code, so those
 * index changes start no consultation. Printing hands the number and the chosen visit to
 * PrintCarteTravail.
 */
#include "cartetravailform.h"
#include "advgrid.h"
#include "aircraftpanel.h"
#include "cartetravailprint.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "procanswer.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

TCarteTravailForm::TCarteTravailForm(TDataModule1 &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Carte de travail  : Affiche et Imprime les items pour le couple (appareil - visite) sélectionné"));
    setMinimumSize(774, 638);
    auto *layout = new QVBoxLayout(this);
    PanelAircraft = new TAircraftPanel(this);
    PanelAircraft->setDataModule(&m_dm);
    // The number field and the consult button belong to the panel; these members only point at
    // them.
    EditIdAirCraft = PanelAircraft->EditIdAirCraft;
    ButtonConsult = PanelAircraft->ButtonConsult;
    layout->addWidget(PanelAircraft);

    auto *row = new QHBoxLayout;
    auto *visite = new QGroupBox(QStringLiteral("Visite"), this);
    auto *vl = new QHBoxLayout(visite);
    ComboBoxVisite = new QComboBox(visite);
    ComboBoxVisite->setObjectName(QStringLiteral("ComboBoxVisite"));
    ComboBoxVisite->setMinimumWidth(220);
    vl->addWidget(ComboBoxVisite);
    row->addWidget(visite);

    auto *exec = new QGroupBox(QStringLiteral("Dernière exécution de la visite"), this);
    auto *el = new QHBoxLayout(exec);
    LabelExec = new QLabel(QStringLiteral("Exécution le"), exec);
    EditDDerVis = Fields::dateEdit(exec);
    LabelHT = new QLabel(QStringLiteral("A HT Cellule"), exec);
    EditHDerVisH = Fields::hoursEdit(exec);
    LabelH = new QLabel(QStringLiteral("H"), exec);
    EditHDerVisM = Fields::minutesEdit(exec);
    ButtonEnreg = Fields::button(QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer la dernière exécution de la visite"), exec);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelExec, EditDDerVis, LabelHT, EditHDerVisH, LabelH, EditHDerVisM, ButtonEnreg})
        el->addWidget(w);
    el->addStretch();
    row->addWidget(exec, 1);

    auto *cmd = new QGroupBox(QStringLiteral("Commande"), this);
    auto *cl = new QHBoxLayout(cmd);
    ButtonPrint = Fields::button(QStringLiteral("Imprimer"), QStringLiteral("Imprimer la carte de travail"), cmd);
    cl->addWidget(ButtonPrint);
    row->addWidget(cmd);
    layout->addLayout(row);

    auto *items = new QGroupBox(QStringLiteral("Items"), this);
    auto *il = new QVBoxLayout(items);
    GridItems = new TAdvStringGrid(items);
    GridItems->setObjectName(QStringLiteral("GridItems"));
    GridItems->setAccessibleName(QStringLiteral("Items"));
    il->addWidget(GridItems);
    layout->addWidget(items, 1);

    connect(PanelAircraft, &TAircraftPanel::aircraftShownChanged, this, [this] { showAircraft(); });
    // Any change of the number: the visits are those of that number, as
    // soon as it is a known aircraft's, before "Consulter".
    connect(EditIdAirCraft, &QLineEdit::textChanged, this, [this] {
        m_filling = true;
        ComboBoxVisite->clear();
        m_visites.clear();
        m_filling = false;
        loadVisits();
    });
    connect(ComboBoxVisite, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ComboBoxVisiteChange();
    });
    connect(ButtonEnreg, &QPushButton::clicked, this, [this] { ButtonEnregClick(); });
    connect(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });

    PanelAircraft->showAircraft(InitAvion());
    QSize size(1000, 720);
    // The size is cut to the screen's free area when the screen is known.
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TCarteTravailForm::~TCarteTravailForm() = default;

int TCarteTravailForm::chosenVisit() const
{
    const int i = ComboBoxVisite->currentIndex();
    // -1 also when the index runs past m_visites, so callers can use at(i) once i is not negative.
    return i >= 0 && i < m_visites.size() ? i : -1;
}

void TCarteTravailForm::ButtonConsultClick()
{
    // A number that is not whole empties the visit list and consults nothing.
    if (!TDataModule1::isWholeNumber(EditIdAirCraft->text().trimmed())) {
        m_filling = true;
        ComboBoxVisite->clear();
        m_visites.clear();
        m_filling = false;
        return;
    }
    PanelAircraft->ButtonConsultClick();
}

void TCarteTravailForm::showExecution(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelExec, EditDDerVis, LabelHT, EditHDerVisH, LabelH, EditHDerVisM, ButtonEnreg})
        w->setVisible(shown);
}

void TCarteTravailForm::showAircraft()
{
    GridItems->clearRows();
    GridItems->setColCount(1);
    GridItems->setHeaders({QStringLiteral("ITEM")});
    const QString id = EditIdAirCraft->text().trimmed();
    // The visits are loaded here when the list is empty and the panel holds a stored aircraft.
    if (ComboBoxVisite->count() == 0 && PanelAircraft->stored())
        loadVisits();
    const int i = chosenVisit();
    // Items and the execution box appear only with a chosen visit and a stored aircraft; otherwise
    // the execution fields are emptied and hidden.
    if (i >= 0 && PanelAircraft->stored()) {
        bool trtok = true;
        ChargeListeVisiteItemCol(m_dm, id, m_visites.at(i).IDVIS, 3, GridItems, true, trtok);
        fitItemColumns();
        EditDDerVis->setText(m_visites.at(i).DDERVIS);
        EditHDerVisH->setText(m_visites.at(i).HDVCELLDERVISH);
        EditHDerVisM->setText(m_visites.at(i).HDVCELLDERVISM);
        showExecution(true);
    } else {
        EditDDerVis->clear();
        EditHDerVisH->clear();
        EditHDerVisM->clear();
        showExecution(false);
    }
    // Printing is enabled only when the first data row has an item in its first column.
    ButtonPrint->setEnabled(GridItems->rowCount() > 1 && !GridItems->Cells(0, 1).isEmpty());
}

// The item columns share the grid's width, 160 pixels at least: a label is
// cut only when the screen has no more room for it.
void TCarteTravailForm::fitItemColumns()
{
    const int cols = GridItems->colCount();
    // Fewer than 3 columns keep their widths.
    if (cols < 3)
        return;
    // Item columns sit at even indices, and 20 pixels per gap between them come off the viewport
    // width: 5 columns make 3 items, a 700-pixel viewport leaves 660 and each item gets 220; at
    // 400 pixels, 360 / 3 is 120 and the 160 minimum applies.
    const int items = (cols + 1) / 2;
    const int room = GridItems->view()->viewport()->width() - 20 * (items - 1);
    const int width = qMax(160, room / items);
    for (int c = 0; c < cols; c += 2)
        GridItems->setColWidth(c, width);
}

void TCarteTravailForm::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The widths follow every resize of the dialog.
    fitItemColumns();
}

void TCarteTravailForm::loadVisits()
{
    const QString id = EditIdAirCraft->text().trimmed();
    bool isInt = false;
    id.toInt(&isInt);
    // The number must also fit an int before the visits are read.
    if (!TDataModule1::isWholeNumber(id) || !isInt)
        return;
    bool trtok = true;
    m_visites = ChargeTabVisite(m_dm, id, true, trtok);
    m_filling = true;
    for (const TVisite &v : std::as_const(m_visites))
        ComboBoxVisite->addItem(v.DESIGNATION);
    // No visit is chosen after a fill; the user's choice triggers ComboBoxVisiteChange, which
    // m_filling blocks during the fill.
    ComboBoxVisite->setCurrentIndex(-1);
    m_filling = false;
}

void TCarteTravailForm::ComboBoxVisiteChange()
{
    // The aircraft is read again and shown, with the chosen visit's items;
    // the list may have been filled while only the number was typed.
    if (TDataModule1::isWholeNumber(EditIdAirCraft->text().trimmed()))
        PanelAircraft->ButtonConsultClick();
    else
        showAircraft();
}

bool TCarteTravailForm::ButtonEnregClick()
{
    // Without a chosen visit nothing is checked or written.
    const int i = chosenVisit();
    if (i < 0)
        return false;
    const QString date = Fields::dateText(EditDDerVis->text());
    const QString h = EditHDerVisH->text().trimmed(), m = EditHDerVisM->text().trimmed();
    // The checks run in order: the date may be empty but not in the future, and hours and minutes
    // must both be whole numbers.
    const bool checked = EditSession::runChecks({
        {[&] { return date.isEmpty() || (Fields::validDate(date) && TDataModule1::ParseDate(date) <= QDate::currentDate()); },
         QStringLiteral("Date de la dernière visite incorrecte."), EditDDerVis},
        {[&] { return (h.isEmpty() && m.isEmpty()) || TDataModule1::ControleSaisieHeure(h, m, false); },
         QStringLiteral("Heure cellule à la dernière visite incorrecte."), EditHDerVisH},
        // a date alone would leave the hour limit counted from nowhere
        {[&] { return TDataModule1::isWholeNumber(h) && TDataModule1::isWholeNumber(m); },
         QStringLiteral("Saisissez les heures cellule (heures et minutes) de l'exécution de la visite."), EditHDerVisH},
    });
    if (!checked)
        return false;
    TVisite v = InitVisite(m_visites.at(i).IDAIRCRAFT);
    v.IDVIS = m_visites.at(i).IDVIS;
    v.DDERVIS = date;
    // Hours and minutes become one minute count: 12 and 30 give 750.
    v.HDVCELLDERVIS = QString::number(h.toLongLong() * 60 + m.toLongLong());
    const ProcAnswer a = WriteVisite(m_dm, v, QStringLiteral("updateexecution"));
    if (!a.ran)
        return false;   // its error box was shown
    if (!a.accepted()) {
        Dlg::warning(EditSession::refusedText(false, a));
        return false;
    }
    bool trtok = true;
    // The visits are read again for their stored values; only a list of the same size replaces
    // m_visites, so index i stays in range, and otherwise the typed values stay shown.
    const TTabVisite reloaded = ChargeTabVisite(m_dm, v.IDAIRCRAFT, true, trtok);
    if (trtok && reloaded.size() == m_visites.size()) {
        m_visites = reloaded;
        EditDDerVis->setText(m_visites.at(i).DDERVIS);
        EditHDerVisH->setText(m_visites.at(i).HDVCELLDERVISH);
        EditHDerVisM->setText(m_visites.at(i).HDVCELLDERVISM);
    }
    // Success is reported even when the reload failed.
    Dlg::info(QStringLiteral("Mise à jour effectuée"));
    return true;
}

QString TCarteTravailForm::ButtonPrintClick()
{
    const int i = chosenVisit();
    // Without a shown aircraft and a chosen visit nothing is printed and an empty string is
    // returned; otherwise the text returned is PrintCarteTravail's.
    if (!PanelAircraft->aircraftShown() || i < 0)
        return QString();
    if (GridItems->rowCount() <= 1 || GridItems->Cells(0, 1).isEmpty()) {
        Dlg::info(QStringLiteral("Aucune données à imprimer"));
        return QString();
    }
    return PrintCarteTravail(m_dm, EditIdAirCraft->text().trimmed(), m_visites.at(i));
}
