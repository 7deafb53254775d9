/*
 * The statement screen of one contact's account: on opening it shows the contact and consults the
 * two months up to today. Consulting reloads the detail panel's lists, the period's operations in
 * the grid and the balance at the end date; clicking a row loads that operation into the panel.
 * New and Modif start an EditSession over the panel, Valid writes through WriteOpeCompte and
 * refreshes, and Cancel refreshes. m_consulted and the session's editing state decide, through
 * setEditing, which buttons are enabled, and editing a date empties the screen until the next
 * consult.
 */
#include "relcompteform.h"
#include "ui_relcompteform.h"

#include "advgrid.h"
#include "client.h"
#include "datamodule.h"
#include "answerbox.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "opedetail.h"
#include "platform.h"
#include "procanswer.h"
#include "relcompteprint.h"
#include "sqlstmt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

// The contact id is trimmed once here, and every read and write on this screen uses that trimmed
// value.
TRelCompteForm::TRelCompteForm(TDataModule1 &dm, const QString &idclient, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), m_idclient(idclient.trimmed()), ui(std::make_unique<Ui::RelCompteForm>())
{
    ui->setupUi(this);
    Grid = ui->Grid;
    Detail = ui->PanelData;
    EditDateDeb = ui->EditDateDeb;
    EditDateFin = ui->EditDateFin;
    ButtonConsult = ui->ButtonConsult;
    ButtonNew = ui->ButtonNew;
    ButtonModif = ui->ButtonModif;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;
    ButtonDelete = ui->ButtonDelete;
    ButtonAnnule = ui->ButtonAnnule;
    ButtonPrint = ui->ButtonPrint;

    // The contact's fields are only for display; nothing on this screen writes the contact.
    for (QLineEdit *e : {ui->EditIdClient, ui->EditRaisoc, ui->EditNom, ui->EditAdresse1, ui->EditAdresse2,
                         ui->EditAdresse3, ui->EditCodePostal, ui->EditVille, ui->EditPays})
        Fields::setupReadOnly(e);
    Fields::setupDate(EditDateDeb);
    Fields::setupDate(EditDateFin);
    const QDate today = Platform::today();
    ui->PanelToday->setText(QStringLiteral("   Aujourd'hui : ") + TDataModule1::FormatDate(today));
    // The default period runs from two months before today up to today. QDate::addMonths clamps
    // the day to the end of a shorter month.
    EditDateDeb->setText(TDataModule1::FormatDate(today.addMonths(-2)));
    EditDateFin->setText(TDataModule1::FormatDate(today));
    Grid->setAccessibleName(QStringLiteral("Opérations du compte"));

    // The session is a child of the dialog, so Qt deletes it with the dialog. The detail panel is
    // the only panel it is given, because the contact cannot be changed here.
    m_session = new EditSession(this);
    m_session->addPanel(Detail);

    connect(ButtonConsult, &QPushButton::clicked, this, &TRelCompteForm::ButtonConsultClick);
    connect(ButtonNew, &QPushButton::clicked, this, &TRelCompteForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TRelCompteForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TRelCompteForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TRelCompteForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TRelCompteForm::ButtonDeleteClick);
    connect(ButtonAnnule, &QPushButton::clicked, this, &TRelCompteForm::ButtonAnnuleClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TRelCompteForm::ButtonPrintClick);
    // textEdited is emitted only for typing, not for setText. The defaults set above therefore do
    // not empty the screen.
    connect(EditDateDeb, &QLineEdit::textEdited, this, &TRelCompteForm::periodChanged);
    connect(EditDateFin, &QLineEdit::textEdited, this, &TRelCompteForm::periodChanged);
    // Row 0 is skipped, as rowClicked also does. Selection changes made while editing are ignored,
    // so they cannot replace what is being typed.
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->editing() && row > 0)
            rowClicked(row);
    });

    // The contact comes first so the window title is set. The consult then checks the default
    // dates, sets m_consulted and loads the grid.
    showContact();
    ButtonConsultClick();
}

TRelCompteForm::~TRelCompteForm() = default;

void TRelCompteForm::showContact()
{
    // every kind of contact has an account
    bool trtok = true;
    QString type;
    // The contact's type is read first because GetClientById needs it.
    SqlStmt q{QStringLiteral("SELECT IDTYPCONTACT FROM TBCLIENT WHERE IDCLIENT=")};
    q.integer(m_idclient);
    m_dm.runRead(q, true, trtok, ErrLayout::G, [&](QSqlQuery &r) { type = r.value(0).toString(); }, false);
    // When no row matched, `type` stays empty and an empty client from InitClient clears every
    // field.
    const Tclient c = type.isEmpty() ? InitClient(QString()) : GetClientById(m_dm, m_idclient, type, 0, true, trtok);
    ui->EditIdClient->setText(c.IDCLIENT);
    ui->EditRaisoc->setText(c.RAISOC);
    ui->EditNom->setText(ContactDisplayName(c.LIBCIV, c.PRENOM, c.NOM));
    ui->EditAdresse1->setText(c.ADRESSE1);
    ui->EditAdresse2->setText(c.ADRESSE2);
    ui->EditAdresse3->setText(c.ADRESSE3);
    ui->EditCodePostal->setText(c.CODEPOSTAL);
    ui->EditVille->setText(c.VILLE);
    ui->EditPays->setText(c.PAYS);
    // With a blank company name, the title uses first name and surname without the civility.
    const QString who = c.RAISOC.trimmed().isEmpty() ? ContactDisplayName(QString(), c.PRENOM, c.NOM) : c.RAISOC;
    setWindowTitle(QStringLiteral("Relevé de Compte - ") + who);
}

// A new period: nothing is shown until it is consulted.
void TRelCompteForm::periodChanged()
{
    if (m_session->editing())
        return;
    // Clearing m_consulted makes setEditing(false) disable New, Modif, Delete, Annule and Print
    // until the period is consulted again.
    m_consulted = false;
    Grid->clearRows();
    Detail->clear();
    m_ope = InitOpeCompte(m_idclient);
    ui->LabelSolde->clear();
    setEditing(false);
}

void TRelCompteForm::ButtonConsultClick()
{
    if (m_session->editing())
        return;
    // Each date is checked in turn. The first bad one gets the focus and m_consulted is left
    // unchanged.
    if (!Fields::validDate(EditDateDeb->text())) {
        Dlg::warning(QStringLiteral("Date de début incorrecte"));
        EditDateDeb->setFocus();
        return;
    }
    if (!Fields::validDate(EditDateFin->text())) {
        Dlg::warning(QStringLiteral("Date de fin incorrecte"));
        EditDateFin->setFocus();
        return;
    }
    m_consulted = true;
    refresh();
}

// The lists and the period's operations again; nothing loaded, not editing.
void TRelCompteForm::refresh()
{
    // The session is ended first, so a refresh also drops any edit in progress. This is why Cancel
    // is just a refresh.
    m_session->end();
    // The heading and payment lists are reloaded each time so they follow changes made elsewhere.
    // A failure has already been shown and is not checked here.
    Detail->loadLists(m_dm);
    Detail->clear();
    m_ope = InitOpeCompte(m_idclient);
    bool trtok = false;
    const QString fin = Fields::dateText(EditDateFin->text());
    ChargeGridReleveCompte(m_dm, m_idclient, Fields::dateText(EditDateDeb->text()), fin, true, Grid, true, trtok);
    QString solde;
    // The label is updated only when the balance read succeeds. On failure it keeps its previous
    // text.
    if (GetSoldeClientById(m_dm, m_idclient, fin, true, solde))
        ui->LabelSolde->setText(QStringLiteral("Solde au ") + fin + QStringLiteral(" : ") + solde + QStringLiteral(" €"));
    // A balance whose text starts with '-' is shown in red. An empty text after a failed read gets
    // plain bold.
    ui->LabelSolde->setStyleSheet(solde.startsWith(QLatin1Char('-')) ? QStringLiteral("color: #c00000; font-weight: bold;")
                                                                      : QStringLiteral("font-weight: bold;"));
    setEditing(false);
}

void TRelCompteForm::setEditing(bool editing)
{
    // Example: after a date edit m_consulted is false, so all five action buttons stay disabled
    // even though nothing is being edited.
    const bool ready = m_consulted && !editing;
    Detail->setEnabled(editing);
    ButtonValid->setEnabled(editing);
    ButtonCancel->setEnabled(editing);
    for (QPushButton *b : {ButtonNew, ButtonModif, ButtonDelete, ButtonAnnule, ButtonPrint})
        b->setEnabled(ready);
    // The period cannot change while editing, so the grid always matches the dates shown.
    ui->PanelPeriode->setEnabled(!editing);
}

void TRelCompteForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    bool trtok = true;
    // The operation is reread by the id in the row's IdOpe cell. If the read fails or finds
    // nothing, m_ope and the panel keep the previous operation.
    const TOpeCompte o = GetOpeCompteById(m_dm, Grid->cellText(OpeCol::IdOpe, row), true, trtok);
    if (trtok && !o.IDOPECPT.isEmpty()) {
        m_ope = o;
        Detail->showOpe(o);
    }
}

bool TRelCompteForm::needsSelection()
{
    if (!m_ope.IDOPECPT.isEmpty())
        return true;
    Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
    return false;
}

void TRelCompteForm::ButtonNewClick()
{
    if (m_session->editing() || !m_consulted)
        return;
    // The fresh operation already carries this contact. The date is preset to today before
    // watchPanels.
    m_ope = InitOpeCompte(m_idclient);
    Detail->clear();
    Detail->EditDate->setText(TDataModule1::FormatDate(Platform::today()));
    m_session->begin(true);
    setEditing(true);
    m_session->watchPanels();
    Detail->EditDate->setFocus();
}

void TRelCompteForm::ButtonModifClick()
{
    if (m_session->editing() || !needsSelection())
        return;
    const QString locked = TOpeDetail::lockedReason(m_ope);
    if (!locked.isEmpty()) {
        Dlg::warning(locked);
        return;
    }
    m_session->begin(false);
    // The stamp of the operation as loaded goes with the update through w.write, and reread
    // replaces it.
    m_session->setReadStamp(m_ope.STAMP);
    setEditing(true);
    m_session->watchPanels();
    Detail->EditDate->setFocus();
}

void TRelCompteForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] { return EditSession::runChecks(Detail->checks()); };
    w.write = [this](bool inserting) {
        // `built` keeps m_ope's contact and number and takes the rest from the panel. The contact
        // is forced to this screen's contact, and an insert drops any number.
        TOpeCompte o = Detail->built(m_ope);
        o.IDCLIENT = m_idclient;
        if (inserting)
            o.IDOPECPT.clear();
        o.STAMP = m_session->readStamp();
        return WriteOpeCompte(m_dm, o, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    // changed elsewhere: the operation as stored now, what was typed kept
    w.reread = [this] {
        bool trtok = true;
        const TOpeCompte o = GetOpeCompteById(m_dm, m_ope.IDOPECPT, true, trtok);
        if (!trtok || o.IDOPECPT.isEmpty())
            return false;
        m_ope = o;
        Detail->showOpe(o);
        m_session->setReadStamp(o.STAMP);
        return true;
    };
    // validate gives an answer only when a write happened. Then the screen is reloaded and editing
    // ends.
    const std::optional<ProcAnswer> a = m_session->validate(w);
    if (a)
        refresh();
}

void TRelCompteForm::ButtonCancelClick()
{
    refresh();
}

// Delete and Annule share these guards and differ only in the question and the action sent to
// WriteOpeCompte.
void TRelCompteForm::deleteOrCounter(const QString &question, const QString &action)
{
    if (m_session->editing() || !needsSelection())
        return;
    const QString locked = TOpeDetail::lockedReason(m_ope);
    if (!locked.isEmpty()) {
        Dlg::warning(locked);
        return;
    }
    if (!Dlg::question(question))
        return;
    // A copy is passed, so nothing the call does to its argument reaches m_ope.
    TOpeCompte o = m_ope;
    const ProcAnswer a = WriteOpeCompte(m_dm, o, action);
    // Only an accepted answer reloads the grid. The answer is shown in both cases, after the
    // reload.
    if (a.accepted())
        refresh();
    Dlg::answer(a);
}

void TRelCompteForm::ButtonDeleteClick()
{
    deleteOrCounter(QStringLiteral("Supprimer cette opération comptable ?"), QStringLiteral("delete"));
}

void TRelCompteForm::ButtonAnnuleClick()
{
    deleteOrCounter(QStringLiteral("Annuler cette opération comptable ?"), QStringLiteral("annule"));
}

void TRelCompteForm::ButtonPrintClick()
{
    if (m_session->editing())
        return;
    // Row 0 is the header, so fewer than two rows means the period has no operation.
    if (Grid->rowCount() < 2) {
        Dlg::info(QStringLiteral("Aucune données à imprimer"));
        return;
    }
    // Dates that do not parse fall back as ReleveStart and ReleveEnd decide: an invalid start
    // becomes 01/01/1900, and an invalid or future end becomes today.
    PreviewReleveCompte(m_dm, m_idclient, TDataModule1::ParseDate(EditDateDeb->text()),
                        TDataModule1::ParseDate(EditDateFin->text()));
}

void TRelCompteForm::reject()
{
    // Escape and the close button both come here, so the session can keep the dialog open while an
    // edit is pending.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
