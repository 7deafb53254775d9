/*
 * The visit screen for one aircraft: the panel at the top picks the aircraft, the grid lists its
 * visits as read by ChargeTabVisite, and choosing a row puts that visit in the fields. New and
 * Modify open an EditSession over the period and last-execution boxes. Validate checks the fields,
 * builds a TVisite with collect and writes it through WriteVisite, carrying the read stamp so a
 * visit changed elsewhere is refused and reread. m_units is shared by the combo box, fillVisit and
 * collect: combo index i is unit m_units[i], and one extra empty entry at index m_units.size()
 * means no unit. m_loading is raised while the grid or fields are filled by code, so selection
 * signals from that filling are ignored.
 */
#include "visiteform.h"
#include "historyform.h"
#include "fleet_screens.h"
#include "screenregistry.h"
#include "ui_visiteform.h"
#include "advgrid.h"
#include "aircraftpanel.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "gridrows.h"
#include "procanswer.h"
#include "showrows.h"
#include "visiteprint.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Shown by every action that needs an aircraft on screen first.
const QString ChooseAircraft = QStringLiteral("Veuillez d'abord choisir un appareil.");

// Runs `f` when the field loses the keyboard.
class FocusOut : public QObject {
public:
    FocusOut(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    // Returns false so the focus-out still reaches the field itself; the filter only watches.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

void onLeave(QWidget *w, std::function<void()> f)
{
    // The filter is parented to the field, so it is destroyed with it and needs no other owner.
    w->installEventFilter(new FocusOut(w, std::move(f)));
}

// Both tests use the trimmed text: " 12 " passes, while "0", "-3" and "" fail.
bool positiveWhole(const QString &s)
{
    return TDataModule1::isWholeNumber(s.trimmed()) && s.trimmed().toLongLong() > 0;
}

} // namespace

TVisiteForm::TVisiteForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::VisiteForm>()), m_dm(dm)
{
    // The widgets built by the .ui file are copied into the public members that the rest of the
    // form uses.
    ui->setupUi(this);
    PanelAircraft = ui->PanelAircraft;
    PanelAircraft->setDataModule(&m_dm);
    EditIdAirCraft = PanelAircraft->EditIdAirCraft;
    GroupBoxVisites = ui->GroupBoxVisites;
    GroupBoxPeriode = ui->GroupBoxPeriode;
    GroupBoxDerExec = ui->GroupBoxDerExec;
    GroupBoxDesignation = ui->GroupBoxDesignation;
    GridVisites = ui->GridVisites;
    ButtonNew = ui->ButtonNew;
    ButtonDelete = ui->ButtonDelete;
    ButtonModif = ui->ButtonModif;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;
    EditCalVis = ui->EditCalVis;
    EditHdvVis = ui->EditHdvVis;
    EditDesignation = ui->EditDesignation;
    EditDDerVis = ui->EditDDerVis;
    EditHDerVisH = ui->EditHDerVisH;
    EditHDerVisM = ui->EditHDerVisM;
    ComboBoxCalUnit = ui->ComboBoxCalUnit;

    ButtonPrint = Fields::button(QStringLiteral("Imprimer"), QStringLiteral("Imprimer le cycle des visites"), this);
    ButtonKardex = Fields::button(QStringLiteral("Imprimer le Kardex"), QString(), this);
    ButtonCarte = Fields::button(QStringLiteral("Carte de travail"), QStringLiteral("Imprimer la carte de travail"), this);
    ButtonCopy = Fields::button(QStringLiteral("&Récupérer les visites d'un autre appareil"),
                                QStringLiteral("Il est possible de copier les items en même temps. Attention  "
                                               "cependant: avant copie, les visites de l'appareil de destination "
                                               "sont effacées ! "),
                                this);
    for (QPushButton *b : {ButtonPrint, ButtonKardex, ButtonCarte, ButtonCopy})
        PanelAircraft->addButton(b);

    Fields::setupDate(EditDDerVis);
    Fields::setupHours(EditHDerVisH);
    Fields::setupMinutes(EditHDerVisM);
    Fields::setupHours(EditHdvVis);
    Fields::setupHours(EditCalVis);
    Fields::setupReadOnly(EditDesignation);
    // Wide enough for the longest designation the periods can give, plus a margin.
    EditDesignation->setMinimumWidth(EditDesignation->fontMetrics().horizontalAdvance(QStringLiteral("500h00 - 12 années")) + 16);
    Fields::limit(EditDesignation, 63, QStringLiteral("Désignation"), Fields::Feminine);
    LabelIdVis = new QLabel(this);
    LabelIdVis->hide();

    // Only the period and last-execution boxes belong to the session; the grid and the aircraft
    // panel stay outside it.
    m_session = new EditSession(this);
    m_session->addPanel(GroupBoxPeriode);
    m_session->addPanel(GroupBoxDerExec);
    m_session->setCloseQuestion(EditSession::CloseQuestion::WhileEditing);
    // Tells the panel whether a visit is being edited.
    PanelAircraft->busy = [this] { return m_session->editing(); };

    connect(PanelAircraft, &TAircraftPanel::aircraftShownChanged, this, &TVisiteForm::aircraftChanged);
    connect(ButtonPrint, &QPushButton::clicked, this, &TVisiteForm::ButtonPrintClick);
    connect(ButtonCopy, &QPushButton::clicked, this, &TVisiteForm::ButtonCopyClick);
    connect(ButtonKardex, &QPushButton::clicked, this,
            [this] { OpenAircraftDocument(QStringLiteral("kardex"), m_dm, this, EditIdAirCraft->text()); });
    connect(ButtonCarte, &QPushButton::clicked, this,
            [this] { OpenAircraftDocument(QStringLiteral("cartetravail"), m_dm, this, EditIdAirCraft->text()); });
    connect(ButtonNew, &QPushButton::clicked, this, &TVisiteForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TVisiteForm::ButtonModifClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TVisiteForm::ButtonDeleteClick);
    AddHistoryButton(
        m_dm, ButtonDelete,
        [this] {
            // With no aircraft or no visit shown, the filter stays default. Otherwise the key is
            // aircraft and visit number joined by '/', for example "A1/12", with the item lines
            // under TBITEMVISITE.
            HistoFilter f;
            if (PanelAircraft->aircraftShown() && !LabelIdVis->text().trimmed().isEmpty()) {
                f.objet = QStringLiteral("TBVISITE");
                f.cle = EditIdAirCraft->text().trimmed() + QLatin1Char('/') + LabelIdVis->text().trimmed();
                f.linesObjet = QStringLiteral("TBITEMVISITE");
            }
            return f;
        },
        [this] { return windowTitle() + QStringLiteral(" - ") + EditDesignation->text().trimmed(); });
    connect(ButtonValid, &QPushButton::clicked, this, &TVisiteForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TVisiteForm::ButtonCancelClick);
    connect(GridVisites, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        // Selection changes caused by reloadGrid are skipped, so refilling the grid does not
        // replace the shown visit.
        if (!m_loading)
            GridClick(row);
    });
    onLeave(EditHdvVis, [this] { EditPeriodExit(); });
    onLeave(EditCalVis, [this] { EditPeriodExit(); });
    onLeave(EditHDerVisH, [this] { EditHoursExit(); });
    onLeave(EditHDerVisM, [this] { EditHoursExit(); });
    // the unit is part of the designation as much as the period
    connect(ComboBoxCalUnit, &QComboBox::activated, this, [this] {
        if (m_session->editing())
            EditDesignation->setText(VisiteDesignation(EditHdvVis->text(), EditCalVis->text(), unitLabel()));
    });

    bool trtok = true;
    // Units are read once, here, so a combo index stays valid for the whole life of the form.
    m_units = GetListeCalUnitVisite(m_dm, true, trtok);
    for (const TCalUnit &u : std::as_const(m_units))
        ComboBoxCalUnit->addItem(u.lib);
    // This entry sits at index m_units.size(), the position fillVisit and EditPeriodExit use for
    // "no unit".
    ComboBoxCalUnit->addItem(QString());   // no unit
    ShowRows(GridVisites, ListeVisite({}));
    PanelAircraft->showAircraft(InitAvion());

    QSize size(1150, 760);
    // The default size is shrunk to the screen's free area when the screen is smaller.
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TVisiteForm::~TVisiteForm() = default;

bool TVisiteForm::Modifying() const { return m_session->editing(); }
bool TVisiteForm::Inserting() const { return m_session->inserting(); }

QString TVisiteForm::unitLabel() const
{
    const int i = ComboBoxCalUnit->currentIndex();
    // The trailing empty entry, or no selection (-1), gives an empty label.
    return i >= 0 && i < m_units.size() ? m_units.at(i).lib : QString();
}

// ------------------------------------------------------------ the aircraft

void TVisiteForm::aircraftChanged()
{
    // Printing, copying and the visit box need an aircraft that is stored, not only typed in the
    // panel.
    const bool stored = PanelAircraft->stored();
    ButtonKardex->setEnabled(stored && Screens::available(QStringLiteral("kardex")));
    ButtonCarte->setEnabled(stored && Screens::available(QStringLiteral("cartetravail")));
    ButtonPrint->setEnabled(stored);
    ButtonCopy->setEnabled(stored);
    GroupBoxVisites->setEnabled(stored);
    // Any edit in progress is dropped, and the previous aircraft's visits are cleared before
    // reading, so an unstored aircraft shows an empty grid.
    m_session->end();
    m_visites.clear();
    reloadGrid();
    // A blank visit for the new aircraft, so the fields hold nothing of the previous one.
    showVisit(InitVisite(PanelAircraft->avion().ID));
    consultingLayout();
}

void TVisiteForm::ButtonConsultClick()
{
    PanelAircraft->ButtonConsultClick();
}

void TVisiteForm::reloadGrid()
{
    m_loading = true;
    if (PanelAircraft->stored()) {
        bool trtok = true;
        // Read only for a stored aircraft; otherwise the list already held is shown.
        m_visites = ChargeTabVisite(m_dm, PanelAircraft->avion().ID, true, trtok);
    }
    ShowRows(GridVisites, ListeVisite(m_visites));
    m_loading = false;
}

int TVisiteForm::FindRow(const QString &idvis) const
{
    // Row 0 is the header, and column 1 holds the visit number.
    for (int r = 1; r < GridVisites->rowCount(); ++r)
        if (GridVisites->Cells(1, r).trimmed() == idvis.trimmed())
            return r;
    return -1;
}

void TVisiteForm::consultingLayout()
{
    GroupBoxPeriode->setEnabled(false);
    GroupBoxDerExec->setEnabled(false);
    ButtonValid->setEnabled(false);
    ButtonCancel->setEnabled(false);
    ButtonNew->setEnabled(true);
    ButtonDelete->setEnabled(true);
    ButtonModif->setEnabled(true);
    PanelAircraft->GroupBoxChgtId->setEnabled(true);
}

// ------------------------------------------------------------ the visit

void TVisiteForm::showVisit(const TVisite &v)
{
    fillVisit(v);
    ButtonValid->setEnabled(false);
    ButtonCancel->setEnabled(false);
    ButtonNew->setEnabled(true);
    ButtonDelete->setEnabled(true);
    ButtonModif->setEnabled(true);
}

void TVisiteForm::fillVisit(const TVisite &v)
{
    m_loading = true;
    m_shown = v;
    LabelIdVis->setText(v.IDVIS);
    EditCalVis->setText(v.CALVIS);
    EditHdvVis->setText(v.HDVVIS);
    bool ok = false;
    // CALUNIT is an index into m_units. With three units, "1" selects index 1, while "" or "7"
    // selects index 3, the empty "no unit" entry.
    const int unit = v.CALUNIT.trimmed().toInt(&ok);
    ComboBoxCalUnit->setCurrentIndex(ok && unit >= 0 && unit < m_units.size() ? unit : m_units.size());
    EditDesignation->setText(v.DESIGNATION);
    EditDDerVis->setText(v.DDERVIS);
    EditHDerVisH->setText(v.HDVCELLDERVISH);
    EditHDerVisM->setText(v.HDVCELLDERVISM);
    m_loading = false;
}

void TVisiteForm::GridClick(int row)
{
    // Ignored while editing so a click cannot overwrite what was typed; row 0 is the header.
    if (m_session->editing() || row < 1)
        return;
    const QString idvis = GridVisites->Cells(1, row).trimmed();
    // The visit is found by its number rather than by row position, so the grid's row order need
    // not follow m_visites.
    for (const TVisite &v : std::as_const(m_visites))
        if (v.IDVIS == idvis) {
            showVisit(v);
            return;
        }
}

void TVisiteForm::startEditing(bool inserting)
{
    if (m_session->editing())
        return;
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    // Modifying needs a visit already shown; inserting starts from the fields as they are.
    if (!inserting && LabelIdVis->text().trimmed().isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une visite dans le tableau."));
        return;
    }
    m_session->begin(inserting);
    // The stamp of the visit as read goes with the update, so a visit changed since it was read is
    // refused.
    if (!inserting)
        m_session->setReadStamp(m_shown.STAMP);
    m_session->watchPanels();
    PanelAircraft->GroupBoxChgtId->setEnabled(false);
    GroupBoxPeriode->setEnabled(true);
    GroupBoxDerExec->setEnabled(true);
    ButtonValid->setEnabled(true);
    ButtonCancel->setEnabled(true);
    ButtonNew->setEnabled(false);
    ButtonDelete->setEnabled(false);
    ButtonModif->setEnabled(false);
    GridVisites->setFocus();
}

void TVisiteForm::EditPeriodExit()
{
    if (!m_session->editing())
        return;
    // With no calendar period, the unit falls back to the empty entry so the designation carries
    // no unit.
    if (EditCalVis->text().trimmed().isEmpty())
        ComboBoxCalUnit->setCurrentIndex(m_units.size());
    // For example, 50 hours, 1 and "années" give "50h00 - 1 années".
    EditDesignation->setText(VisiteDesignation(EditHdvVis->text(), EditCalVis->text(), unitLabel()));
}

void TVisiteForm::EditHoursExit()
{
    if (!m_session->editing())
        return;
    const QString m = EditHDerVisM->text().trimmed();
    // Empty hours clear the minutes. Otherwise the minutes become two digits: "" gives "00" and
    // "5" gives "05".
    if (EditHDerVisH->text().trimmed().isEmpty())
        EditHDerVisM->clear();
    else if (m.isEmpty())
        EditHDerVisM->setText(QStringLiteral("00"));
    else if (m.size() == 1)
        EditHDerVisM->setText(QStringLiteral("0") + m);
}

TVisite TVisiteForm::collect() const
{
    TVisite v = InitVisite(PanelAircraft->avion().ID);
    v.IDVIS = LabelIdVis->text().trimmed();
    const QString h = EditHdvVis->text().trimmed();
    // "050" is stored as "50"; text that is not a whole number leaves the hour period empty.
    v.HDVVIS = TDataModule1::isWholeNumber(h) ? QString::number(h.toLongLong()) : QString();
    v.DESIGNATION = EditDesignation->text().trimmed();
    v.DDERVIS = Fields::dateText(EditDDerVis->text());
    v.HDVCELLDERVISH = EditHDerVisH->text().trimmed();
    v.HDVCELLDERVISM = EditHDerVisM->text().trimmed();
    // The total is in minutes, filled only when both parts are whole numbers: 120 h 05 gives 7205.
    if (TDataModule1::isWholeNumber(v.HDVCELLDERVISH) && TDataModule1::isWholeNumber(v.HDVCELLDERVISM))
        v.HDVCELLDERVIS = QString::number(v.HDVCELLDERVISH.toLongLong() * 60 + v.HDVCELLDERVISM.toLongLong());
    v.CALVIS = EditCalVis->text().trimmed();
    const int unit = ComboBoxCalUnit->currentIndex();
    // The trailing empty entry stores an empty CALUNIT, which fillVisit reads back as "no unit".
    v.CALUNIT = unit >= 0 && unit < m_units.size() ? QString::number(unit) : QString();
    v.LIBCALUNIT = unitLabel();
    return v;
}

bool TVisiteForm::checkEntries()
{
    // Rebuilds the designation first so the value written matches the periods as typed.
    EditPeriodExit();
    const TAvion &a = PanelAircraft->avion();
    const QString date = Fields::dateText(EditDDerVis->text());
    const QString h = EditHDerVisH->text().trimmed(), m = EditHDerVisM->text().trimmed();
    const QString hdv = EditHdvVis->text().trimmed(), cal = EditCalVis->text().trimmed();
    const bool unitChosen = ComboBoxCalUnit->currentIndex() >= 0 && ComboBoxCalUnit->currentIndex() < m_units.size();
    const QString unite = unitChosen ? m_units.at(ComboBoxCalUnit->currentIndex()).unite : QString();
    return EditSession::runChecks({
        {[&] { return date.isEmpty() || (Fields::validDate(date) && TDataModule1::ParseDate(date) <= QDate::currentDate()); },
         QStringLiteral("Date de la dernière visite incorrecte."), EditDDerVis},
        {[&] { return (h.isEmpty() && m.isEmpty()) || TDataModule1::ControleSaisieHeure(h, m, false); },
         QStringLiteral("Heure cellule à la dernière visite incorrecte."), EditHDerVisH},
        {[&] { return !hdv.isEmpty() || !cal.isEmpty(); },
         QStringLiteral("Il faut préciser au moins une périodicité (horaire ou calendaire ou les 2)."), EditHdvVis},
        {[&] { return hdv.isEmpty() || positiveWhole(hdv); }, QStringLiteral("Périodicité horaire incorrecte"), EditHdvVis},
        {[&] { return hdv.isEmpty() || !TDataModule1::isWholeNumber(a.RGPERHDV) || hdv.toLongLong() <= a.RGPERHDV.toLongLong(); },
         QStringLiteral("Période horaire de la visite > à celle de la RG."), EditHdvVis},
        {[&] { return (cal.isEmpty() && !unitChosen) || positiveWhole(cal); },
         QStringLiteral("Périodicité calendaire incorrecte."), EditCalVis},
        {[&] { return (cal.isEmpty() && !unitChosen) || unitChosen; }, QStringLiteral("Unité calendaire manquante."),
         ComboBoxCalUnit},
        // compared in the visit's own unit; a unit the database does not
        // tell is not compared
        {[&] { return cal.isEmpty() || !CalVisiteDepasseRG(cal, unite, a.RGPERCAL); },
         QStringLiteral("Périodicité calendaire supérieure à celle de la RG."), EditCalVis},
    });
}

void TVisiteForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] { return checkEntries(); };
    // The stamp comes from the session, not m_shown, so after a reread the newer stamp is the one
    // sent.
    w.write = [this](bool inserting) {
        TVisite v = collect();
        v.STAMP = m_session->readStamp();
        return WriteVisite(m_dm, v, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    // changed elsewhere: the visit as stored now, what was typed kept
    w.reread = [this] {
        // The number is taken before reloadGrid replaces m_visites. fillVisit refreshes only
        // m_shown and the fields, keeping the form in editing.
        const QString idvis = m_shown.IDVIS;
        reloadGrid();
        for (const TVisite &v : std::as_const(m_visites))
            if (v.IDVIS == idvis) {
                fillVisit(v);
                m_session->setReadStamp(v.STAMP);
                return true;
            }
        return false;
    };
    const std::optional<ProcAnswer> a = m_session->validate(w);
    // No answer: the form is left as it is.
    if (!a)
        return;
    const QString id = PanelAircraft->avion().ID;
    // The aircraft is consulted again by its number after the write.
    PanelAircraft->consult(id);
}

void TVisiteForm::ButtonCancelClick()
{
    // Confirmation is asked only while editing; when consulting, Cancel just refreshes.
    if (m_session->editing()
        && !Dlg::question(QStringLiteral("Annuler les modifications en cours et rafraichir l'écran ?")))
        return;
    m_session->end();
    // With no aircraft loaded, the number typed in the panel is consulted instead.
    PanelAircraft->consult(PanelAircraft->avion().ID.isEmpty() ? EditIdAirCraft->text().trimmed()
                                                               : PanelAircraft->avion().ID);
}

void TVisiteForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    // Both a selected data row and a shown visit number are required, so a blank visit cannot be
    // sent for deletion.
    if (GridVisites->selectedRow() < 1 || LabelIdVis->text().trimmed().isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une visite dans le tableau."));
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer la visite sélectionnée et tous les items qui lui sont éventuellement "
                                      "rattachés ?")))
        return;
    // collect supplies the aircraft and visit number that the delete needs.
    TVisite v = collect();
    const ProcAnswer a = WriteVisite(m_dm, v, QStringLiteral("delete"));
    if (!a.ran)
        return;
    // A statement that ran but was refused is reported; in both cases the aircraft is consulted
    // again.
    if (!a.accepted())
        Dlg::warning(EditSession::refusedText(false, a));
    PanelAircraft->consult(PanelAircraft->avion().ID);
}

void TVisiteForm::ButtonCopyClick()
{
    if (m_session->editing())
        return;
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    // An empty choice means the choice was abandoned.
    const QString source = TAircraftPanel::chooseAircraft(m_dm, this);
    if (source.isEmpty())
        return;
    const QString dest = PanelAircraft->avion().ID;
    if (source == dest) {
        Dlg::warning(QStringLiteral("Vous ne pouvez pas copier les visites d'un appareil sur lui même."));
        return;
    }
    // The grid's rows minus its header give the visits about to be replaced; with none, no
    // confirmation is asked.
    const int n = GridVisites->rowCount() - 1;
    if (n > 0
        && !Dlg::question(QStringLiteral("Attention, cette action supprimera les ") + QString::number(n)
                          + QStringLiteral("\n visites actuellement visibles et enregistrées\n"
                                           "et les éventuels items qui y sont peut-être attachés.\n"
                                           " les visites seront remplacées par celles issues de l'appareil choisi.\n"
                                           "Continuer ?")))
        return;
    // Asked separately: declining still copies the visits, only without their items.
    const bool items = Dlg::question(QStringLiteral("Voulez-vous également les éventuels items d'entretien ?"));
    copievisites(m_dm, source, dest, items);
    PanelAircraft->consult(dest);
}

void TVisiteForm::ButtonPrintClick()
{
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    PrintVisiteCycle(m_dm, PanelAircraft->avion().ID);
}

void TVisiteForm::reject()
{
    // Closing or Escape while editing goes through the session's close question; a refusal keeps
    // the dialog open.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
