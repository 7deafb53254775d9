/*
 * A dialog for viewing and editing one technician's activities day by day. Changing the calendar
 * day calls refresh, which ends any edit, rebuilds the choice lists and loads that day's grid.
 * Clicking a grid row loads that activity into m_cra and the detail panel. New and Modify start an
 * EditSession, which disables the calendar and the action buttons. Validate runs checkEntries and
 * writes built() through WriteCra before refreshing. m_cra is the base for built() and the target
 * of Delete, and clearDetail resets it so that Modify and Delete ask for a row first.
 */
#include "craform.h"
#include "ui_craform.h"

#include "advgrid.h"
#include "aircraft.h"
#include "client.h"
#include "datamodule.h"
#include "answerbox.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "platform.h"
#include "procanswer.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// An item's index equals the quarter number 0 to 3 that CraDecimal and CraSplit use.
const QStringList kQuarters{QStringLiteral("H 00"), QStringLiteral("H 15"), QStringLiteral("H 30"),
                            QStringLiteral("H 45")};

QString keyOf(const QComboBox *c)
{
    // No selection gives an empty key; otherwise the item's data, which is the record ID stored
    // with it.
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

} // namespace

TCraForm::TCraForm(TDataModule1 &dm, const QString &idtech, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), m_idtech(idtech.trimmed()), ui(std::make_unique<Ui::CraForm>())
{
    ui->setupUi(this);
    // These members alias the generated widgets so the rest of the class can use them directly.
    Grid = ui->Grid;
    Calendar = ui->Calendar;
    ComboBoxPoste = ui->ComboBoxPoste;
    ComboBoxClient = ui->ComboBoxClient;
    ComboBoxAvion = ui->ComboBoxAvion;
    ComboBoxQuart = ui->ComboBoxQuart;
    ComboBoxQuartSup = ui->ComboBoxQuartSup;
    EditHeure = ui->EditHeure;
    EditHeureSup = ui->EditHeureSup;
    EditDateAct = ui->EditDateAct;
    EditId = ui->EditId;
    MemoRemarks = ui->MemoRemarks;
    ButtonNew = ui->ButtonNew;
    ButtonModif = ui->ButtonModif;
    ButtonDelete = ui->ButtonDelete;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;

    for (QLineEdit *e : {ui->EditIdTech, ui->EditRaisoc, ui->EditNom, ui->EditAdresse1, ui->EditAdresse2,
                         ui->EditAdresse3, ui->EditCodePostal, ui->EditVille, ui->EditPays})
        Fields::setupReadOnly(e);
    Fields::setupReadOnly(EditDateAct);
    Fields::fitDate(EditDateAct);
    Fields::setupReadOnly(EditId);
    Fields::fitHours(EditId);
    Fields::setupHours(EditHeure);
    Fields::setupHours(EditHeureSup);
    ComboBoxQuart->addItems(kQuarters);
    ComboBoxQuartSup->addItems(kQuarters);
    Fields::limit(MemoRemarks, CraLimits::Remarks, QStringLiteral("Remarques"), Fields::Feminine);
    ui->PanelToday->setText(QStringLiteral("   Aujourd'hui : ") + TDataModule1::FormatDate(Platform::today()));
    Grid->setAccessibleName(QStringLiteral("Activités du jour"));
    Grid->setSortable(false);
    Calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setSelectedDate(Platform::today());

    // The session covers PanelData. It tracks whether an edit is in progress, and whether it is an
    // insert, for validate and mayClose.
    m_session = new EditSession(this);
    m_session->addPanel(ui->PanelData);

    connect(ButtonNew, &QPushButton::clicked, this, &TCraForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TCraForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TCraForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TCraForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TCraForm::ButtonDeleteClick);
    // Calendar changes while editing are ignored, because refresh would end the session and wipe
    // the unsaved input.
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_session->editing())
            refresh();
    });
    // Row 0 is the header row, so it never loads an activity.
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->editing() && row > 0)
            rowClicked(row);
    });
    // A post change made by the user may clear the operator and aircraft. showCra blocks this
    // signal so a loaded activity keeps them.
    connect(ComboBoxPoste, &QComboBox::currentIndexChanged, this, [this] { posteChanged(true); });
    // Changing the operator reloads its aircraft and clears the aircraft choice.
    connect(ComboBoxClient, &QComboBox::currentIndexChanged, this, [this] { loadAircraft(); });

    showTechnician(m_idtech);
    refresh();
}

TCraForm::~TCraForm() = default;

void TCraForm::showTechnician(const QString &idtech)
{
    bool trtok = true;
    // Fills the read-only identity panel and the window title from the client record of idtech.
    const Tclient c = GetClientById(m_dm, idtech, QStringLiteral("3"), 0, true, trtok);
    ui->EditIdTech->setText(c.IDCLIENT);
    ui->EditRaisoc->setText(c.RAISOC);
    ui->EditNom->setText(ContactDisplayName(c.LIBCIV, c.PRENOM, c.NOM));
    ui->EditAdresse1->setText(c.ADRESSE1);
    ui->EditAdresse2->setText(c.ADRESSE2);
    ui->EditAdresse3->setText(c.ADRESSE3);
    ui->EditCodePostal->setText(c.CODEPOSTAL);
    ui->EditVille->setText(c.VILLE);
    ui->EditPays->setText(c.PAYS);
    setWindowTitle(QStringLiteral("Compte rendu d'activité - ") + ContactDisplayName(QString(), c.PRENOM, c.NOM));
}

QString TCraForm::day() const
{
    return TDataModule1::FormatDate(Calendar->selectedDate());
}

void TCraForm::setDay(const QDate &d)
{
    Calendar->setSelectedDate(d);
}

bool TCraForm::selectByKey(QComboBox *c, const QString &key)
{
    // An empty key deselects the combo. The key is trimmed before lookup, and the result says
    // whether a matching item was found.
    const int i = key.isEmpty() ? -1 : c->findData(key.trimmed());
    c->setCurrentIndex(i);
    return i >= 0;
}

// The choice lists, rebuilt at each refresh: posts by label, the operators
// with the shop itself.
void TCraForm::loadLists()
{
    // Signals are blocked while the lists are rebuilt, so posteChanged and loadAircraft do not run
    // for each item. loadAircraft is called once at the end and, with no operator chosen, leaves
    // the aircraft list empty.
    const QSignalBlocker b1(ComboBoxPoste), b2(ComboBoxClient);
    bool trtok = true;
    m_postes = GetListeCraPoste(m_dm, true, trtok);
    ComboBoxPoste->clear();
    for (const TCraPoste &p : std::as_const(m_postes))
        ComboBoxPoste->addItem(p.LIBPOSTE, p.IDPOSTE);
    ComboBoxPoste->setCurrentIndex(-1);
    trtok = true;
    const TTabClient clients = GetListeClient(m_dm, QStringLiteral("1"), true, true, trtok);
    ComboBoxClient->clear();
    for (const Tclient &c : clients) {
        // The label is the company name when there is one, otherwise "NOM PRENOM".
        const QString label = !c.RAISOC.trimmed().isEmpty()
            ? c.RAISOC.trimmed() : (c.NOM.trimmed() + QLatin1Char(' ') + c.PRENOM.trimmed()).trimmed();
        ComboBoxClient->addItem(label, c.IDCLIENT);
    }
    ComboBoxClient->setCurrentIndex(-1);
    loadAircraft();
}

// The chosen operator's aircraft; the choice is cleared.
void TCraForm::loadAircraft()
{
    ComboBoxAvion->clear();
    const QString idclient = keyOf(ComboBoxClient);
    if (idclient.isEmpty())
        return;
    bool trtok = true;
    for (const TAvion &a : GetListeAvion(m_dm, idclient, true, trtok)) {
        const QString owner = a.RAISOC.trimmed().isEmpty() ? a.NOM.trimmed() : a.RAISOC.trimmed();
        ComboBoxAvion->addItem(a.IMMAT + QStringLiteral(" (") + owner + QLatin1Char(')'), a.ID);
        // Each aircraft item also stores its operator under UserRole+1. checkEntries compares it
        // with the chosen operator.
        ComboBoxAvion->setItemData(ComboBoxAvion->count() - 1, a.IDCLIENT, Qt::UserRole + 1);
    }
    ComboBoxAvion->setCurrentIndex(-1);
}

// A post that is not billable is worked for the shop: operator and
// aircraft are cleared, the aircraft left out.
void TCraForm::posteChanged(bool clear)
{
    const int i = ComboBoxPoste->currentIndex();
    // m_postes and the combo items are filled in the same order, so the index matches. A post is
    // billable unless FACTURABLE is exactly "N", and having no post selected counts as billable.
    const bool billable = i < 0 || i >= m_postes.size() || m_postes.at(i).FACTURABLE != QLatin1String("N");
    if (!billable && clear) {
        ComboBoxClient->setCurrentIndex(-1);
        ComboBoxAvion->setCurrentIndex(-1);
    }
    // With the aircraft list disabled, built() sends no aircraft.
    ComboBoxAvion->setEnabled(billable);
}

void TCraForm::clearDetail()
{
    // Resetting m_cra clears its ID, so Modify and Delete refuse until a row is picked again.
    m_cra = InitTCra(m_idtech);
    EditDateAct->clear();
    EditId->clear();
    ComboBoxPoste->setCurrentIndex(-1);
    ComboBoxClient->setCurrentIndex(-1);
    ComboBoxAvion->setCurrentIndex(-1);
    EditHeure->clear();
    EditHeureSup->clear();
    ComboBoxQuart->setCurrentIndex(0);
    ComboBoxQuartSup->setCurrentIndex(0);
    MemoRemarks->clear();
}

// The day's activities again; nothing loaded, not editing.
void TCraForm::refresh()
{
    // refresh ends the session before the widgets are reset. The detail is cleared again after
    // loadLists so the panel starts on the rebuilt lists with nothing chosen.
    m_session->end();
    clearDetail();
    loadLists();
    clearDetail();
    bool trtok = false;
    // Both bounds are the selected day, so the grid shows that day only.
    ChargeGridCra(m_dm, m_idtech, day(), day(), Grid, true, trtok);
    setEditing(false);
}

void TCraForm::setEditing(bool editing)
{
    ui->PanelData->setEnabled(editing);
    ButtonValid->setEnabled(editing);
    ButtonCancel->setEnabled(editing);
    ButtonNew->setEnabled(!editing);
    ButtonModif->setEnabled(!editing);
    ButtonDelete->setEnabled(!editing);
    Calendar->setEnabled(!editing);
    if (editing)
        posteChanged(false);
}

void TCraForm::showCra(const TCra &c)
{
    m_cra = c;
    EditDateAct->setText(c.DATEACT);
    EditId->setText(c.ID);
    {
        // The post is selected with signals blocked, so posteChanged(true) cannot clear the
        // operator and aircraft of a non-billable activity.
        const QSignalBlocker b(ComboBoxPoste);
        selectByKey(ComboBoxPoste, c.IDPOSTE);
    }
    // The operator must be selected before the aircraft, because selecting it fills the aircraft
    // list that the next line searches.
    selectByKey(ComboBoxClient, c.IDCLIENT);   // its aircraft listed
    selectByKey(ComboBoxAvion, c.IDAIRCRAFT);
    QString h;
    int q = 0;
    CraSplit(c.NBHEURE, h, q);
    EditHeure->setText(h);
    ComboBoxQuart->setCurrentIndex(q);
    CraSplit(c.NBHEURESUP, h, q);
    EditHeureSup->setText(h);
    ComboBoxQuartSup->setCurrentIndex(q);
    MemoRemarks->setPlainText(c.REMARKS);
}

void TCraForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    bool trtok = true;
    // The date and ID come from grid columns 3 and 4, and action 0 fetches exactly that activity.
    const TCra c = GetCraById(m_dm, m_idtech, Grid->cellText(3, row), QString(), Grid->cellText(4, row), 0, true,
                              trtok);
    // A failed read, or an activity deleted in the meantime, leaves the panel as it was.
    if (trtok && !c.ID.isEmpty())
        showCra(c);
}

void TCraForm::ButtonNewClick()
{
    if (m_session->editing())
        return;
    clearDetail();
    // A new activity is dated on the calendar's day, with both hour fields starting at 0 hours, H
    // 00.
    EditDateAct->setText(day());
    EditHeure->setText(QStringLiteral("0"));
    EditHeureSup->setText(QStringLiteral("0"));
    // true marks the session as an insert. validate passes this flag back to write, which then
    // chooses "insert".
    m_session->begin(true);
    setEditing(true);
    m_session->watchPanels();
    ComboBoxPoste->setFocus();
}

void TCraForm::ButtonModifClick()
{
    if (m_session->editing())
        return;
    // Modify needs an activity loaded by a row click, since clearDetail empties m_cra.ID.
    if (m_cra.ID.isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    m_session->begin(false);
    setEditing(true);
    m_session->watchPanels();
    ComboBoxPoste->setFocus();
}

bool TCraForm::checkEntries()
{
    // The hour problems are worked out before runChecks, and each check's message is fixed when
    // the list is built.
    const QString h = EditHeure->text(), hs = EditHeureSup->text();
    const int q = ComboBoxQuart->currentIndex(), qs = ComboBoxQuartSup->currentIndex();
    const QString hProblem = CraHoursProblem(h, q, QStringLiteral("Heures"));
    const QString hsProblem = CraHoursProblem(hs, qs, QStringLiteral("Heures supplémentaires"));
    auto minutes = [](const QString &t, int quarter) { return t.trimmed().toLongLong() * 60 + quarter * 15; };
    const QString client = keyOf(ComboBoxClient);
    // Example: 20 h plus 4 h 15 extra is 1200+255 = 1455 minutes. Each field passes on its own,
    // but the sum exceeds 1440 and is refused. 0 h plus 0 h gives 0 and is refused as below a
    // quarter.
    return EditSession::runChecks({
        {[&] { return hProblem.isEmpty(); }, hProblem, EditHeure},
        {[&] { return hsProblem.isEmpty(); }, hsProblem, EditHeureSup},
        {[&] { return minutes(h, q) + minutes(hs, qs) > 0; },
         QStringLiteral("La somme des heures effectuées doit au moins faire 0h15"), EditHeure},
        {[&] { return minutes(h, q) + minutes(hs, qs) <= CraLimits::DayHours * 60; },
         QStringLiteral("Une activité ne peut pas dépasser 24 h dans la journée."), EditHeure},
        {[this] { return ComboBoxPoste->currentIndex() >= 0; }, QStringLiteral("Vous devez choisir un poste"),
         ComboBoxPoste},
        {[&] { return !client.isEmpty(); },
         QStringLiteral("Vous devez choisir un exploitant à facturer, pour une activité non facturable, choisissez "
                        "votre propre organisme dans la liste"),
         ComboBoxClient},
        {[&, this] {
             // With no aircraft chosen the check passes. Otherwise the aircraft's stored operator
             // must equal the chosen operator.
             return ComboBoxAvion->currentIndex() < 0
                 || ComboBoxAvion->currentData(Qt::UserRole + 1).toString() == client;
         },
         QStringLiteral("L'appareil ") + ComboBoxAvion->currentText() + QStringLiteral(" n'est pas exploité par ")
             + ComboBoxClient->currentText(),
         ComboBoxAvion},
    });
}

TCra TCraForm::built() const
{
    // Starting from m_cra keeps the fields the panel does not show, such as the creation stamp,
    // for an update.
    TCra c = m_cra;
    c.IDTECH = m_idtech;
    c.DATEACT = EditDateAct->text().trimmed();
    c.ID = EditId->text().trimmed();
    c.IDPOSTE = keyOf(ComboBoxPoste);
    c.REMARKS = MemoRemarks->toPlainText();
    c.NBHEURE = CraDecimal(EditHeure->text(), ComboBoxQuart->currentIndex());
    c.NBHEURESUP = CraDecimal(EditHeureSup->text(), ComboBoxQuartSup->currentIndex());
    c.IDCLIENT = keyOf(ComboBoxClient);
    // A disabled aircraft list, meaning a non-billable post, sends no aircraft even if one was
    // still selected.
    c.IDAIRCRAFT = ComboBoxAvion->isEnabled() ? keyOf(ComboBoxAvion) : QString();
    return c;
}

void TCraForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] { return checkEntries(); };
    w.write = [this](bool inserting) {
        TCra c = built();
        return WriteCra(m_dm, c, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    // With no answer from validate the form is left as it is. Otherwise refresh ends the session
    // and reloads the day, and any message is shown afterwards.
    const std::optional<ProcAnswer> a = m_session->validate(w);
    if (!a)
        return;
    refresh();
    if (!a->msg.trimmed().isEmpty())
        Dlg::info(a->msg);
}

void TCraForm::ButtonCancelClick()
{
    // Cancel drops the edit by reloading the day, which ends the session.
    refresh();
}

void TCraForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (m_cra.ID.isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer cette activité ?")))
        return;
    // The delete works on a copy, so m_cra is not touched by WriteCra. Refresh happens only when
    // the delete was accepted, and the answer is shown in every case.
    TCra c = m_cra;
    const ProcAnswer a = WriteCra(m_dm, c, QStringLiteral("delete"));
    if (a.accepted())
        refresh();
    Dlg::answer(a);
}

void TCraForm::reject()
{
    // mayClose can keep the dialog open, for example while an edit is in progress, whether it was
    // closed with Escape or the close button.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
