/*
 * The contact record screen. It is a TRecordForm subclass whose overrides read, show, collect,
 * check, write and delete one Tclient through the functions of client.cpp, while the base form
 * drives navigation, editing and the record buttons. The kind of contact is fixed at construction
 * from dm.idtypcontactsearch; it decides the caption, the buttons shown and whether the status is
 * locked, and the manager role also uncovers the balance and the account. m_client holds the
 * record as last read and feeds showRecord and the button checks, while collect reads the typed
 * fields. Linked screens come from the screen registry, and ids pass to and from search dialogs
 * through data module fields that are cleared after each use.
 */
#include "clientform.h"
#include "ui_clientform.h"
#include "clientsearchnameform.h"
#include "clientsheet.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "reflists.h"
#include "screenregistry.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Caption and number label for each kind code. A kind missing here keeps the title "Contacts" and
// the label set by the form.
struct Kind {
    const char *type;
    const char *caption;
    const char *idLabel;
};
const Kind kKinds[] = {
    {"0", "Contact", "N° de Contact"},
    {"1", "Contact", "N° de Contact"},
    {"2", "Fournisseur", "N° fournisseur"},
    {"3", "Technicien", "N° Technicien"},
};

// Maps a stored code to a combo index, taking the code to be the item's position. "2" with 5 items
// gives 2, while "7", "-1" or text gives -1, which clears the selection.
int position(const QString &code, int count)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 0 && n < count ? n : -1;
}

// The reverse of position: the selected index as the code, or empty when nothing is selected.
QString positionCode(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? QString::number(c->currentIndex()) : QString();
}

} // namespace

TClientForm::TClientForm(TDataModule1 &dm, QWidget *parent)
    : TRecordForm(dm, parent)
{
    // The kind is read once here; later changes to idtypcontactsearch do not affect this screen.
    m_type = dm.idtypcontactsearch.trimmed();
    setWindowTitle(QStringLiteral("Contacts"));
    // Kinds 0 and 1 share a caption. Only the row whose code equals m_type changes the title and
    // the number label.
    for (const Kind &k : kKinds) {
        if (m_type == QLatin1String(k.type)) {
            setWindowTitle(QString::fromUtf8(k.caption));
            LabelId->setText(QString::fromUtf8(k.idLabel));
        }
    }
    ButtonConsult->setText(QStringLiteral("Afficher"));
    ButtonConsult->setToolTip(QStringLiteral("Afficher le contact de ce numéro"));
    ButtonSearch->setToolTip(QStringLiteral("Recherche par nom"));
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche par nom"));
    ButtonNew->setToolTip(QStringLiteral("Création d'un nouveau contact"));

    ButtonMail = new QPushButton(QStringLiteral("Envoyer un mail"), this);
    ButtonMail->setToolTip(QStringLiteral("Ouvre votre logiciel de messagerie pour écrire un mail à ce client"));
    ButtonAppareils = new QPushButton(QStringLiteral("Appareils"), this);
    ButtonAppareils->setToolTip(QStringLiteral("Liste des appareils du contact"));
    ButtonCra = new QPushButton(QStringLiteral("CR Activité"), this);
    ButtonCra->setToolTip(QStringLiteral("Compte rendu d'activité du technicien"));
    ButtonCompte = new QPushButton(QStringLiteral("Compte"), this);
    ButtonCompte->setToolTip(QStringLiteral("Permet la consultation / saisie d'opérations sur le compte"));
    // addCommandButton adds the extra buttons to the base form's command buttons. They are laid
    // out by arrangeCommandButtons below, once their visibility is set.
    for (QPushButton *b : {ButtonMail, ButtonAppareils, ButtonCra, ButtonCompte})
        addCommandButton(b);

    // ---- data panel (clientform.ui)
    Ui::ClientPanel ui;
    // The panel's widgets are built into PanelData. The local ui lives only through the
    // constructor, so every widget used later is copied into a member here.
    ui.setupUi(PanelData);
    GroupBoxEtatCivil = ui.GroupBoxEtatCivil;
    GroupBoxDates = ui.GroupBoxDates;
    GroupBoxSolde = ui.GroupBoxSolde;
    GroupBoxTexte = ui.GroupBoxTexte;
    ComboBoxCiv = ui.ComboBoxCiv;
    EditRaisoc = ui.EditRaisoc;
    EditPrenom = ui.EditPrenom;
    EditNom = ui.EditNom;
    ComboBoxStatut = ui.ComboBoxStatut;
    EditTelDom = ui.EditTelDom;
    EditTelBur = ui.EditTelBur;
    EditTelPort = ui.EditTelPort;
    EditFax = ui.EditFax;
    EditEmail = ui.EditEmail;
    EditAdresse1 = ui.EditAdresse1;
    EditAdresse2 = ui.EditAdresse2;
    EditAdresse3 = ui.EditAdresse3;
    EditCodePostal = ui.EditCodePostal;
    EditVille = ui.EditVille;
    EditPays = ui.EditPays;
    EditDcre = ui.EditDcre;
    EditCopecre = ui.EditCopecre;
    EditDmaj = ui.EditDmaj;
    EditCopemaj = ui.EditCopemaj;
    EditDfinact = ui.EditDfinact;
    LabelSolde = ui.LabelSolde;
    MemoTexteLibre = ui.MemoTexteLibre;

    // The length of each field's column.
    const struct {
        QWidget *field;
        int chars;
        Fields::Gender gender;
    } limits[] = {
        {EditRaisoc, 32, Fields::Feminine}, {EditPrenom, 32, Fields::Masculine}, {EditNom, 32, Fields::Masculine},
        {EditTelDom, 32, Fields::Masculine}, {EditTelBur, 32, Fields::Masculine}, {EditTelPort, 32, Fields::Masculine},
        {EditFax, 32, Fields::Masculine}, {EditEmail, 50, Fields::Masculine}, {EditAdresse1, 32, Fields::Feminine},
        {EditAdresse2, 32, Fields::Feminine}, {EditAdresse3, 32, Fields::Feminine}, {EditCodePostal, 10, Fields::Masculine},
        {EditVille, 32, Fields::Feminine}, {EditPays, 32, Fields::Masculine}, {MemoTexteLibre, 8190, Fields::Masculine},
    };
    // Each field gets its column length as a limit, passed with its accessible name and the gender
    // given for it.
    for (const auto &l : limits)
        Fields::limit(l.field, l.chars, l.field->accessibleName(), l.gender);
    // Stamps are shown, never typed nor reached.
    for (QLineEdit *e : {EditDcre, EditCopecre, EditDmaj, EditCopemaj}) {
        Fields::setupReadOnly(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    Fields::setupDate(EditDfinact);
    // Both columns keep to the top; the e-mail's caption is as wide as
    // those above it.
    ui.layoutColumns->setAlignment(ui.layoutWho, Qt::AlignTop);
    ui.layoutColumns->setAlignment(ui.layoutWhere, Qt::AlignTop);
    // The widest label in layoutWho is measured by size hint and set as the e-mail caption's
    // minimum width.
    int captionWidth = 0;
    for (int r = 0; r < ui.layoutWho->rowCount(); ++r)
        if (QLayoutItem *l = ui.layoutWho->itemAt(r, QFormLayout::LabelRole); l && l->widget())
            captionWidth = qMax(captionWidth, l->widget()->sizeHint().width());
    ui.LabelEmail->setMinimumWidth(captionWidth);

    // ---- By kind and role ----
    const bool manager = dm.SQLROLECHOISI == QLatin1String(ManagerRole);
    // Kind 0 is the shop's own record: it is neither created nor deleted here, so both buttons are
    // hidden.
    const bool own = m_type == QLatin1String("0");
    ButtonNew->setVisible(!own);
    ButtonDelete->setVisible(!own);
    ButtonAppareils->setVisible(m_type == QLatin1String("1"));
    ButtonCra->setVisible(m_type == QLatin1String("3"));
    // The account button needs the manager role and kind 0 or 1; the balance box needs that role
    // and kind 1.
    ButtonCompte->setVisible(manager && (own || m_type == QLatin1String("1")));
    GroupBoxSolde->setVisible(manager && m_type == QLatin1String("1"));
    // Runs after the visibility settings above, so it sees the final set of shown buttons.
    arrangeCommandButtons();

    bool trtok = true;
    ComboBoxCiv->addItems(GetListeCivilite(dm, true, trtok));
    // trtok is reset so the status load starts with a fresh flag, whatever the civility load
    // reported.
    trtok = true;
    ComboBoxStatut->addItems(GetListeStatut(dm, true, trtok));
    // Technicians all have the first status.
    m_statutLocked = m_type == QLatin1String("3") && ComboBoxStatut->count() > 0;
    ComboBoxStatut->setEnabled(!m_statutLocked);

    connect(ButtonPrint, &QPushButton::clicked, this, &TClientForm::ButtonPrintClick);
    connect(ButtonMail, &QPushButton::clicked, this, &TClientForm::ButtonMailClick);
    connect(ButtonAppareils, &QPushButton::clicked, this, &TClientForm::ButtonAppareilsClick);
    connect(ButtonCra, &QPushButton::clicked, this, &TClientForm::ButtonCraClick);
    connect(ButtonCompte, &QPushButton::clicked, this, &TClientForm::ButtonCompteClick);

    setMinimumSize(980, 620);
    // The screen opens on a blank record.
    showEmptyRecord();
}

TClientForm::~TClientForm() = default;

// ---------------------------------------------------------------- record

TRecordForm::Read TClientForm::readRecord(const QString &id, int action)
{
    bool trtok = true;
    // Each read opens a new transaction. An empty IDCLIENT means no contact of this kind matched
    // the number and action.
    const Tclient c = GetClientById(m_dm, id, m_type, action, true, trtok);
    if (!trtok)
        return Read::Failed;
    if (c.IDCLIENT.isEmpty())
        return Read::Empty;
    // m_client changes only on a found record, so a failed or empty read keeps the previous one.
    m_client = c;
    return Read::Found;
}

void TClientForm::clearRecord()
{
    m_client = InitClient(m_type);
}

void TClientForm::showRecord()
{
    // Codes are positions in the combos (see position), so an unknown code clears the selection.
    ComboBoxCiv->setCurrentIndex(position(m_client.CODECIV, ComboBoxCiv->count()));
    ComboBoxStatut->setCurrentIndex(position(m_client.CODESTATUT, ComboBoxStatut->count()));
    EditRaisoc->setText(m_client.RAISOC);
    EditPrenom->setText(m_client.PRENOM);
    EditNom->setText(m_client.NOM);
    EditAdresse1->setText(m_client.ADRESSE1);
    EditAdresse2->setText(m_client.ADRESSE2);
    EditAdresse3->setText(m_client.ADRESSE3);
    EditCodePostal->setText(m_client.CODEPOSTAL);
    EditVille->setText(m_client.VILLE);
    EditPays->setText(m_client.PAYS);
    EditTelDom->setText(m_client.TELDOM);
    EditTelBur->setText(m_client.TELBUR);
    EditTelPort->setText(m_client.TELPORT);
    EditFax->setText(m_client.FAX);
    EditEmail->setText(m_client.EMAIL);
    EditDcre->setText(m_client.DCRE);
    EditCopecre->setText(m_client.COPECRE);
    EditDmaj->setText(m_client.DMAJ);
    EditCopemaj->setText(m_client.COPEMAJ);
    EditDfinact->setText(m_client.DFINACT);
    MemoTexteLibre->setPlainText(m_client.TEXTELIBRE);
    LabelSolde->setText(SoldeText(m_client.SOLDE));
    // A negative balance is shown in dark red and bold; any other balance is black and bold.
    LabelSolde->setStyleSheet(SoldeNegative(m_client.SOLDE) ? QStringLiteral("color: #c00000; font-weight: bold;")
                                                            : QStringLiteral("color: black; font-weight: bold;"));
}

QString TClientForm::notFoundText(const QString &) const
{
    // The id argument is ignored; the returned text starts with a space.
    return QStringLiteral(" ne correspond pas à un n° de contact connu");
}

QString TClientForm::dfinactText() const
{
    // Fields::dateText turns the typed date into the text sent to the database.
    return Fields::dateText(EditDfinact->text());
}

Tclient TClientForm::collect() const
{
    // Starts from a blank record of this kind, so the kind, not anything typed, decides
    // IDTYPCONTACT. STAMP is left empty here and set by writeRecord.
    Tclient c = InitClient(m_type);
    // The number comes from the id field, not from m_client, so it is whatever is shown when
    // saving or deleting.
    c.IDCLIENT = EditId->text().trimmed();
    c.CODECIV = positionCode(ComboBoxCiv);
    c.CODESTATUT = positionCode(ComboBoxStatut);
    c.RAISOC = EditRaisoc->text().trimmed();
    c.PRENOM = EditPrenom->text().trimmed();
    c.NOM = EditNom->text().trimmed();
    c.ADRESSE1 = EditAdresse1->text().trimmed();
    c.ADRESSE2 = EditAdresse2->text().trimmed();
    c.ADRESSE3 = EditAdresse3->text().trimmed();
    c.CODEPOSTAL = EditCodePostal->text().trimmed();
    c.VILLE = EditVille->text().trimmed();
    c.PAYS = EditPays->text().trimmed();
    c.TELDOM = EditTelDom->text().trimmed();
    c.TELBUR = EditTelBur->text().trimmed();
    c.TELPORT = EditTelPort->text().trimmed();
    c.FAX = EditFax->text().trimmed();
    c.EMAIL = EditEmail->text().trimmed();
    c.DFINACT = dfinactText();
    c.TEXTELIBRE = MemoTexteLibre->toPlainText();   // as typed
    return c;
}

QString TClientForm::displayName() const
{
    // The civility text is used only when an item is selected; ContactDisplayName drops the blank
    // parts.
    return ContactDisplayName(ComboBoxCiv->currentIndex() >= 0 ? ComboBoxCiv->currentText() : QString(),
                              EditPrenom->text(), EditNom->text());
}

// ---------------------------------------------------------------- editing

void TClientForm::fillDefaults()
{
    // A new technician gets the first status, the one its locked combo keeps.
    if (m_type == QLatin1String("3") && ComboBoxStatut->count() > 0)
        ComboBoxStatut->setCurrentIndex(0);
}

bool TClientForm::checkEntries()
{
    // Each check pairs a test, its message and the widget it concerns. A struck-off date passes
    // when it is blank or when ParseDate finds a valid date in it.
    return RunChecks({
        {[this] { return ComboBoxStatut->currentIndex() >= 0; }, QStringLiteral("Statut obligatoire"), ComboBoxStatut},
        {[this] { return !EditNom->text().trimmed().isEmpty() || !EditRaisoc->text().trimmed().isEmpty(); },
         QStringLiteral("Nom ou raison sociale obligatoire."), EditNom},
        {[this] {
             const QString d = dfinactText();
             return d.isEmpty() || TDataModule1::ParseDate(d).isValid();
         },
         QStringLiteral("Date de radiation incorrecte : saisissez-la sous la forme jj/mm/aaaa, ou laissez-la vide."),
         EditDfinact},
    });
}

QString TClientForm::insertQuestion() const { return QStringLiteral("Créér ce nouveau contact ?"); }

TRecordForm::WriteResult TClientForm::writeRecord(bool inserting)
{
    Tclient c = collect();
    // readStamp from the base form is attached to every write, inserts included, though only
    // UPDATE_CLIENT passes it on.
    c.STAMP = readStamp();
    WriteResult r;
    // UpdateClientById copies CR, MSG and, for an insert, the new IDCLIENT into c, and the result
    // then carries them to the base.
    r.ran = UpdateClientById(m_dm, c, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    r.cr = c.CR;
    r.msg = c.MSG;
    if (inserting)
        r.newId = c.IDCLIENT;
    return r;
}

QString TClientForm::savedMessage(bool, const WriteResult &) const
{
    // The same message follows an insert or an update, whatever the answer holds.
    return QStringLiteral("Modifications effectuées");
}

void TClientForm::setEditing(bool editing)
{
    TRecordForm::setEditing(editing);
    // Runs after the base call, so the status combo stays disabled for technicians whatever the
    // base enabled.
    ComboBoxStatut->setEnabled(!m_statutLocked);
}

bool TClientForm::recordButtonAvailable(QAbstractButton *button) const
{
    // Uses the stored address, not the one being typed, so a new address enables the button only
    // once it is saved and read back.
    if (button == ButtonMail)
        return !m_client.EMAIL.trimmed().isEmpty();
    if (button == ButtonAppareils)
        return Screens::available(QStringLiteral("appareils"))
            && Screens::available(QStringLiteral("recherche_appareils"));
    if (button == ButtonCra)
        return Screens::available(QStringLiteral("activite"));
    if (button == ButtonCompte)
        return Screens::available(QStringLiteral("compte"));
    return true;
}

// ---------------------------------------------------------------- delete

bool TClientForm::canDelete()
{
    const QString id = EditId->text().trimmed();
    // A blank or non-numeric number refuses the delete without a message.
    if (!TDataModule1::isWholeNumber(id))
        return false;
    // Any text equal to 0 as a number, such as "00", names the shop's own record, which cannot be
    // deleted.
    if (id.toLongLong() == 0) {
        Dlg::info(QStringLiteral("Le contact n°0 correspond à vos coordonnées, vous pouvez le modifier mais pas le supprimer"));
        return false;
    }
    return true;
}

QString TClientForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer le contact n° ") + id + QStringLiteral(" ?");
}

TRecordForm::WriteResult TClientForm::deleteRecord()
{
    // Only IDCLIENT, taken from the id field, is passed to DELETE_CLIENT.
    Tclient c = collect();
    WriteResult r;
    r.ran = UpdateClientById(m_dm, c, QStringLiteral("delete"));
    r.cr = c.CR;
    r.msg = c.MSG;
    return r;
}

// ---------------------------------------------------------------- other actions

QString TClientForm::searchRecord()
{
    // The search dialog leaves the chosen number in m_dm.idclientsearch. It is cleared at once so
    // a later search does not return the same key; the key is empty when the dialog left nothing.
    TClientSearchNameForm f(m_dm, this);
    Dlg::exec(&f);
    const QString key = m_dm.idclientsearch;
    m_dm.idclientsearch.clear();
    return key;
}

QString TClientForm::MailtoUrl(const QString &address)
{
    // The address is only a path: "?", "&" or "%" in it cannot add a
    // subject, a copy or an attachment.
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text as literal characters, and FullyEncoded then percent-encodes
    // them: "name@host?cc=x" gives "mailto:name@host%3Fcc=x".
    u.setPath(address.trimmed(), QUrl::DecodedMode);
    return u.toString(QUrl::FullyEncoded);
}

void TClientForm::ButtonMailClick()
{
    const QString address = m_client.EMAIL.trimmed();
    // Nothing happens while the record is being modified, or when the stored record has no
    // address.
    if (address.isEmpty() || Modifying())
        return;
    // OpenMyFile returns a message to show, empty when it has nothing to report.
    const QString msg = m_dm.OpenMyFile(MailtoUrl(address));
    if (!msg.isEmpty())
        Dlg::warning(msg);
}

void TClientForm::ButtonPrintClick()
{
    const QString id = EditId->text().trimmed();
    // Printing needs no edit in progress and a numeric number in the id field.
    if (Modifying() || !TDataModule1::isWholeNumber(id))
        return;
    PrintContactSheet(m_dm, id, m_type);
}

void TClientForm::ButtonAppareilsClick()
{
    const QString id = EditId->text().trimmed();
    if (Modifying() || !TDataModule1::isWholeNumber(id) || !recordButtonAvailable(ButtonAppareils))
        return;
    bool trtok = true;
    // The number of aircraft decides the path. With none, the user is asked whether to create one;
    // otherwise the search screen lets the user pick one.
    const int n = GetNbeAvionOfCLient(m_dm, id, true, trtok);
    if (!trtok)
        return;
    QString idaircraft;
    if (n == 0) {
        if (!Dlg::question(QStringLiteral("Le contact n°") + id + QStringLiteral(" n'a pas encore d'appareil\r")
                           + QStringLiteral("voulez-vous en créer un ?")))
            return;
    } else {
        // The search screen gets the contact through m_dm.idclientsearch and returns its choice in
        // m_dm.idsearch. Both are cleared afterwards so the next screen starts clean.
        m_dm.idclientsearch = id;
        QDialog *search = Screens::create(QStringLiteral("recherche_appareils"), m_dm, this);
        if (search) {
            Dlg::exec(search);
            delete search;
        }
        idaircraft = m_dm.idsearch;
        m_dm.idsearch.clear();
        m_dm.idclientsearch.clear();
        // An empty choice ends here, without opening the aircraft screen.
        if (idaircraft.isEmpty())
            return;
    }
    ScreenArgs args;
    args.contactId = id;
    args.aircraftId = idaircraft;
    // When the contact had no aircraft, aircraftId is empty.
    QDialog *screen = Screens::create(QStringLiteral("appareils"), m_dm, this, args);
    if (!screen)
        return;
    // The aircraft screen takes this screen's size and replaces it on view. This screen stays
    // hidden until the done call below closes it.
    screen->resize(size());
    hide();
    Dlg::exec(screen);
    delete screen;
    // The contact screen ends with the aircraft screen.
    done(QDialog::Accepted);
}

// The technician activity and the account statement, on the contact shown.
void TClientForm::openLinked(const QString &screenName)
{
    const QString id = EditId->text().trimmed();
    // Does nothing while editing, when the screen is not available, or when the number is not
    // numeric.
    if (Modifying() || !Screens::available(screenName) || !TDataModule1::isWholeNumber(id))
        return;
    ScreenArgs args;
    args.contactId = id;
    QDialog *screen = Screens::create(screenName, m_dm, this, args);
    if (!screen)
        return;
    // Unlike the aircraft screen, this one opens over the contact screen, which stays open
    // afterwards.
    screen->resize(size());
    Dlg::exec(screen);
    delete screen;
}

void TClientForm::ButtonCraClick() { openLinked(QStringLiteral("activite")); }
void TClientForm::ButtonCompteClick() { openLinked(QStringLiteral("compte")); }
