/*
 * The entry screen for account operations across contacts. The grid lists operations of every
 * contact, either from the last two months or all of them as ComboVisu chooses. The contact is
 * typed for each operation, checked when its field is left or filled from the contact search, and
 * the contact panel is part of the edit session along with the detail panel. There is no period to
 * consult, so New, Modif and Delete are available whenever nothing is being edited. Valid checks
 * the contact number before the panel's own checks.
 */
#include "saisiecompteform.h"
#include "ui_saisiecompteform.h"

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
#include "screenregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TSaisieCompteScreenForm::TSaisieCompteScreenForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), ui(std::make_unique<Ui::SaisieCompteForm>())
{
    ui->setupUi(this);
    Grid = ui->Grid;
    Detail = ui->PanelData;
    ComboVisu = ui->ComboVisu;
    EditIdClient = ui->EditIdClient;
    EditRaisoc = ui->EditRaisoc;
    EditNom = ui->EditNom;
    ButtonSearch = ui->ButtonSearch;
    ButtonNew = ui->ButtonNew;
    ButtonModif = ui->ButtonModif;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;
    ButtonDelete = ui->ButtonDelete;

    Fields::setupReadOnly(EditRaisoc);
    Fields::setupReadOnly(EditNom);
    // On this screen an empty label is filled with the chosen heading's label.
    Detail->fillLabelFromHeading = true;
    ComboVisu->addItems({QStringLiteral("Seulement les 60 derniers jours (2 mois)"), QStringLiteral("Tout")});
    ComboVisu->setCurrentIndex(0);
    ui->PanelToday->setText(QStringLiteral("   Aujourd'hui : ") + TDataModule1::FormatDate(Platform::today()));
    Grid->setAccessibleName(QStringLiteral("Opérations non transférées"));
    // Sorting is turned off, so the rows keep the order in which ChargeGridReleveCompte loads
    // them.
    Grid->setSortable(false);
    // The search button works only when the contact search screen is registered.
    ButtonSearch->setEnabled(Screens::available(QStringLiteral("recherche_contacts")));

    m_session = new EditSession(this);
    // Both panels are in the session, so a contact change counts as an edit just as a detail
    // change does.
    m_session->addPanel(ui->PanelContact);
    m_session->addPanel(Detail);

    connect(ButtonNew, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonDeleteClick);
    connect(ButtonSearch, &QPushButton::clicked, this, &TSaisieCompteScreenForm::ButtonSearchClick);
    connect(EditIdClient, &QLineEdit::editingFinished, this, &TSaisieCompteScreenForm::EditIdClientExit);
    // The combo is disabled while editing, so this guard covers only index changes made in code.
    connect(ComboVisu, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_session->editing())
            refresh();
    });
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->editing() && row > 0)
            rowClicked(row);
    });
    refresh();
}

TSaisieCompteScreenForm::~TSaisieCompteScreenForm() = default;

void TSaisieCompteScreenForm::clearDetail()
{
    // The fresh operation has no contact; a contact is set only at write time from EditIdClient.
    m_ope = InitOpeCompte(QString());
    EditIdClient->clear();
    EditRaisoc->clear();
    EditNom->clear();
    Detail->clear();
}

void TSaisieCompteScreenForm::refresh()
{
    m_session->end();
    Detail->loadLists(m_dm);
    clearDetail();
    // Index 0 starts the list two months before today. "Tout" passes an empty start, and the end
    // is always empty.
    const QString from = ComboVisu->currentIndex() == 0
        ? TDataModule1::FormatDate(Platform::today().addMonths(-2)) : QString();
    bool trtok = false;
    ChargeGridReleveCompte(m_dm, QString(), from, QString(), false, Grid, true, trtok);
    setEditing(false);
}

void TSaisieCompteScreenForm::setEditing(bool editing)
{
    ui->PanelContact->setEnabled(editing);
    Detail->setEnabled(editing);
    ButtonValid->setEnabled(editing);
    ButtonCancel->setEnabled(editing);
    // Without a consult state, these buttons depend only on whether an edit is in progress.
    for (QPushButton *b : {ButtonNew, ButtonModif, ButtonDelete})
        b->setEnabled(!editing);
    ComboVisu->setEnabled(!editing);
}

void TSaisieCompteScreenForm::showOpe(const TOpeCompte &o)
{
    m_ope = o;
    EditIdClient->setText(o.IDCLIENT);
    EditRaisoc->setText(o.RAISOCCLIENT);
    // trimmed() removes the space when a first name or surname is empty.
    EditNom->setText((o.PRENOMCLIENT + QLatin1Char(' ') + o.NOMCLIENT).trimmed());
    Detail->showOpe(o);
}

void TSaisieCompteScreenForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    bool trtok = true;
    const TOpeCompte o = GetOpeCompteById(m_dm, Grid->cellText(OpeCol::IdOpe, row), true, trtok);
    if (trtok && !o.IDOPECPT.isEmpty())
        showOpe(o);
}

void TSaisieCompteScreenForm::EditIdClientExit()
{
    const QString id = EditIdClient->text().trimmed();
    // The name fields are cleared on every exit, so they never show a contact other than the typed
    // one.
    EditRaisoc->clear();
    EditNom->clear();
    // The number is looked up only while editing, and an empty number is not looked up at all.
    if (id.isEmpty() || !m_session->editing())
        return;
    bool trtok = true;
    // A text that is not a whole number is not looked up. Its InitClient client then goes through
    // the same empty-IDCLIENT test below.
    const Tclient c = TDataModule1::isWholeNumber(id)
        ? GetClientById(m_dm, id, QStringLiteral("1"), 0, true, trtok) : InitClient(QStringLiteral("1"));
    // After a failed read, which has already been shown, the typed number is kept and the names
    // stay empty.
    if (!trtok)
        return;
    if (c.IDCLIENT.isEmpty()) {
        Dlg::warning(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdClient->clear();
        EditIdClient->setFocus();
        return;
    }
    EditRaisoc->setText(c.RAISOC);
    EditNom->setText((c.PRENOM + QLatin1Char(' ') + c.NOM).trimmed());
}

void TSaisieCompteScreenForm::ButtonSearchClick()
{
    if (!m_session->editing() || !Screens::available(QStringLiteral("recherche_contacts")))
        return;
    // The search takes its contact type from the data module and returns its choice there. Both
    // fields are cleared before and after, so an earlier choice is never reused.
    m_dm.idtypcontactsearch = QStringLiteral("1");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_contacts"), m_dm, this));
    if (f)
        Dlg::exec(f.get());
    const QString chosen = m_dm.idclientsearch;
    m_dm.idclientsearch.clear();
    m_dm.idtypcontactsearch.clear();
    if (!chosen.isEmpty()) {
        // A chosen contact goes through the same check as a typed number.
        EditIdClient->setText(chosen);
        EditIdClientExit();
    }
}

void TSaisieCompteScreenForm::ButtonNewClick()
{
    if (m_session->editing())
        return;
    clearDetail();
    Detail->EditDate->setText(TDataModule1::FormatDate(Platform::today()));
    m_session->begin(true);
    setEditing(true);
    m_session->watchPanels();
    // The focus starts on the contact, which this screen asks for first.
    EditIdClient->setFocus();
}

void TSaisieCompteScreenForm::ButtonModifClick()
{
    if (m_session->editing())
        return;
    if (m_ope.IDOPECPT.isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    const QString locked = TOpeDetail::lockedReason(m_ope);
    if (!locked.isEmpty()) {
        Dlg::warning(locked);
        return;
    }
    m_session->begin(false);
    m_session->setReadStamp(m_ope.STAMP);
    setEditing(true);
    m_session->watchPanels();
    Detail->EditDate->setFocus();
}

void TSaisieCompteScreenForm::ButtonValidClick()
{
    EditSession::Write w;
    // The contact check runs first, so its message comes before the panel's.
    w.check = [this] {
        QList<EditSession::Check> checks{
            {[this] { return TDataModule1::isWholeNumber(EditIdClient->text().trimmed()); },
             QStringLiteral("N° de contact incorrect"), EditIdClient}};
        checks << Detail->checks();
        return EditSession::runChecks(checks);
    };
    w.write = [this](bool inserting) {
        TOpeCompte o = Detail->built(m_ope);
        // The operation is written under whatever contact is typed, for an update as well as an
        // insert.
        o.IDCLIENT = EditIdClient->text().trimmed();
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
        showOpe(o);
        // The stamp is replaced with the stored one so the next Valid can try again.
        m_session->setReadStamp(o.STAMP);
        return true;
    };
    // Any answer from validate means a write happened. The screen then reloads and editing ends.
    if (m_session->validate(w))
        refresh();
}

void TSaisieCompteScreenForm::ButtonCancelClick()
{
    refresh();
}

void TSaisieCompteScreenForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (m_ope.IDOPECPT.isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    const QString locked = TOpeDetail::lockedReason(m_ope);
    if (!locked.isEmpty()) {
        Dlg::warning(locked);
        return;
    }
    // This screen offers deletion only; there is no counter-entry (annule) here.
    if (!Dlg::question(QStringLiteral("Supprimer cette opération comptable ?")))
        return;
    TOpeCompte o = m_ope;
    const ProcAnswer a = WriteOpeCompte(m_dm, o, QStringLiteral("delete"));
    // Only an accepted answer reloads the grid. The answer is shown in both cases, after the
    // reload.
    if (a.accepted())
        refresh();
    Dlg::answer(a);
}

void TSaisieCompteScreenForm::reject()
{
    // Escape and the close button both come here, so the session can keep the dialog open while an
    // edit is pending.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
