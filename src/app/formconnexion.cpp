/*
 * Login dialog for the Firebird database. It loads the connection settings from param.ini, checks
 * that the server answers, reads the users and their roles through a separate list-reading
 * account, and connects the shared data module as the chosen user. FormShow runs once after the
 * first show, and ButtonValidModifClick retests and saves edited settings. ButtonConnexionClick
 * checks the fields, runs pending update scripts through TDBUpdateForm and connects with a role.
 * It accepts only when both the program version and the database schema version fit. TabUser,
 * filled by LoadUserList, is what roleOfUser consults to pick the role.
 */
#include "formconnexion.h"
#include "ui_formconnexion.h"
#include "datamodule.h"
#include "dbupdateform.h"
#include "dialogs.h"
#include "entrytext.h"
#include "inifile.h"
#include "schemaversion.h"
#include "serverprobe.h"
#include "sqlstmt.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>

namespace {
// These are the protocol combo's items in order, so index 1 is LOCAL. databaseNameByRule compares
// against kProtocolTcp case-insensitively.
const QString kProtocolTcp = QStringLiteral("TCP/IP");
const QString kProtocolLocal = QStringLiteral("LOCAL");

// The busy cursor while the screen waits for the server.
struct BusyCursor {
    // The override cursor is restored when the scope ends, on every early return of the functions
    // that hold one.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

bool parseVersion(const QString &s, double &out)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.')))
            return false;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}
// The last update script recorded in the connected database
// (TBSCHEMA_VERSION): 0 when the table is not there (a database older than
// the record), -1 when this user may not read it (older than the grant of
// update 19) or the read failed.
int databaseSchemaVersion(TDataModule1 &dm)
{
    // A read that returns true but leaves trtok false is treated as a failure too.
    bool trtok = true;
    int exists = 0, readable = 0;
    // The query returns one row when TBSCHEMA_VERSION exists, with column 1 set to 1 when the
    // current user is SYSDBA, owns the table, or holds SELECT on it directly, through the current
    // role or through PUBLIC. With no row, exists stays 0.
    const SqlStmt probe{
            QStringLiteral("SELECT 1, IIF(CURRENT_USER IN ('SYSDBA', R.RDB$OWNER_NAME) OR EXISTS("),
            QStringLiteral("  SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$RELATION_NAME = R.RDB$RELATION_NAME"),
            QStringLiteral("  AND P.RDB$PRIVILEGE = 'S' AND P.RDB$USER IN (CURRENT_USER, CURRENT_ROLE, 'PUBLIC')), 1, 0)"),
            QStringLiteral("FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME = 'TBSCHEMA_VERSION'")};
    if (!dm.runRead(probe, true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
            exists = q.value(0).toInt();
            readable = q.value(1).toInt();
        }, false) || !trtok)
        return -1;
    if (!exists)
        return 0;
    if (!readable)
        return -1;
    int version = -1;
    // An empty table reads as 0, the same as a missing table.
    const SqlStmt read{QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM TBSCHEMA_VERSION")};
    if (!dm.runRead(read, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { version = q.value(0).toInt(); }, false)
        || !trtok)
        return -1;
    return version;
}

// Why the database does not fit this program (empty when it does).
QString schemaMismatch(int version, const QString &base)
{
    // Worked example with an expected version of 20: 20 gives an empty text; 21 asks for the newer
    // program on this machine; 19 or 0 asks the administrator to update the base; -1 is shown as
    // '18 or earlier'.
    const QString expected = QString::number(kExpectedSchemaVersion);
    if (version == kExpectedSchemaVersion)
        return QString();
    if (version > kExpectedSchemaVersion)
        return QStringLiteral("La base ") + base + QStringLiteral(" est en version ") + QString::number(version)
               + QStringLiteral(", plus récente que ce poste (version ") + expected
               + QStringLiteral(") : installez la nouvelle version de Tavelmir sur ce poste.");
    // before update 19 a plain user could not read the record
    const QString what = version < 0 ? QStringLiteral("18 ou antérieure") : QString::number(version);
    return QStringLiteral("La base ") + base + QStringLiteral(" est en version ") + what
           + QStringLiteral(" ; ce poste attend la version ") + expected
           + QStringLiteral(" : l'administrateur doit lancer « tavelmir-admin » pour la mettre à jour.");
}
} // namespace

// The widget pointers are copied out of a Ui object that lives only in this constructor; the
// widgets themselves belong to the dialog through setupUi. LOCAL stays selected until loadSettings
// reads param.ini.
TFormConnexion::TFormConnexion(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
    Ui::FormConnexion ui;   // formconnexion.ui
    ui.setupUi(this);
    EditNomServ = ui.EditNomServ;
    EditPath = ui.EditPath;
    ComboBoxProtocol = ui.ComboBoxProtocol;
    ButtonValidModif = ui.ButtonValidModif;
    ButtonAnnulerModif = ui.ButtonAnnulerModif;
    GroupIdentification = ui.GroupIdentification;
    ComboBoxUser = ui.ComboBoxUser;
    EditMdp = ui.EditMdp;
    ButtonConnexion = ui.ButtonConnexion;
    ButtonFermer = ui.ButtonFermer;
    ComboBoxProtocol->addItems({kProtocolTcp, kProtocolLocal});
    ComboBoxProtocol->setCurrentIndex(1);
    // The server name is upper-cased as it is typed. The cursor position is restored because
    // setText would move it to the end. textEdited is not emitted by setText, so the handler does
    // not call itself again.
    connect(EditNomServ, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = EditNomServ->cursorPosition();
            EditNomServ->setText(up);
            EditNomServ->setCursorPosition(pos);
        }
    });

    connect(ButtonValidModif, &QPushButton::clicked, this, &TFormConnexion::ButtonValidModifClick);
    connect(ButtonAnnulerModif, &QPushButton::clicked, this, &TFormConnexion::ButtonAnnulerModifClick);
    connect(ButtonConnexion, &QPushButton::clicked, this, &TFormConnexion::ButtonConnexionClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing Enter in the password field connects, as the button does.
    connect(EditMdp, &QLineEdit::returnPressed, this, &TFormConnexion::ButtonConnexionClick);

    EditMdp->setFocus();
}

// The zero-delay call lets the dialog paint before FormShow blocks on the probe and the user list.
// m_opened keeps later shows from queuing it again, and FormShow tests it once more in case two
// calls were queued.
void TFormConnexion::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EditMdp->setFocus();
    if (!m_opened)
        QTimer::singleShot(0, this, &TFormConnexion::FormShow);
}

// The settings must be loaded before the probe and the list read the server name and path.
// LoadUserList enables GroupIdentification, so the messages tell a list that could not be read,
// while login by name is still possible, from a database that cannot be reached. When the probe
// fails, both the server warning and the path warning are shown.
void TFormConnexion::FormShow()
{
    if (m_opened)
        return;
    m_opened = true;
    if (m_dm.connected())
        m_dm.disconnect();
    GroupIdentification->setEnabled(false);
    loadSettings();
    T3050 = ServerProbe();
    if (T3050) {
        TDB = LoadUserList();
    } else {
        TDB = false;
        Dlg::warning(QStringLiteral("Vérifier le nom du serveur ou votre connexion réseau car il ne répond pas aux requêtes du port 3050"));
    }
    if (!TDB && GroupIdentification->isEnabled())
        Dlg::info(QStringLiteral("La liste des utilisateurs n'a pas pu être lue : saisissez votre nom d'utilisateur."));
    else if (!TDB)
        Dlg::warning(QStringLiteral("Vérifier le chemin d'accès à la base de données"));
    EditMdp->setFocus();
}

QString TFormConnexion::paramIniPath() const
{
    return m_dm.ApplicationDataDir + QStringLiteral("/param.ini");
}

// With TCP/IP the result is 'server:path'; for example, 'SRV1' and '/data/base.fdb' give
// 'SRV1:/data/base.fdb'. The whole trimmed server text is used, so a 'host/port' form is passed on
// as typed. With LOCAL the result is the path alone.
QString TFormConnexion::databaseNameByRule() const
{
    if (ComboBoxProtocol->currentText().compare(kProtocolTcp, Qt::CaseInsensitive) == 0)
        return EditNomServ->text().trimmed() + QLatin1Char(':') + EditPath->text().trimmed();
    return EditPath->text().trimmed();
}

QString TFormConnexion::controlProblem(bool identification) const
{
    // Cut at a NUL, a path opened another base; a line break would end up in param.ini.
    struct Typed { QWidget *field; QString text, name; };
    // The fields are checked in this order. The first one holding a control character is focused
    // and named in the refusal.
    QList<Typed> typed = {{EditPath, EditPath->text(), QStringLiteral("Chemin d'accès à la base de données")},
                          {EditNomServ, EditNomServ->text(), QStringLiteral("Nom du serveur")}};
    if (identification)
        typed << Typed{ComboBoxUser, ComboBoxUser->currentText(), QStringLiteral("Nom d'utilisateur")}
              << Typed{EditMdp, EditMdp->text(), QStringLiteral("Mot de passe")};
    for (const Typed &t : typed)
        if (EntryText::hasControl(t.text)) {
            t.field->setFocus();
            return EntryText::controlRefusal(t.name);
        }
    return QString();
}

void TFormConnexion::loadSettings()
{
    // A missing or unreadable param.ini leaves the controls as they are. The protocol is lowered
    // so that any spelling of 'local' selects LOCAL, and anything else selects TCP/IP. The server
    // is lowered and then shown upper-cased.
    IniFile ini(paramIniPath());
    if (!ini.exists() || !ini.load())
        return;
    const QString protocol = ini.value(QStringLiteral("SERVER"), QStringLiteral("PROTOCOL"), kProtocolLocal).toLower();
    const QString server = ini.value(QStringLiteral("SERVER"), QStringLiteral("NAME_OR_IP"), QStringLiteral("127.0.0.1")).toLower();
    // Paths keep their case: Linux file names are case-sensitive.
    const QString path = ini.value(QStringLiteral("DATABASE"), QStringLiteral("PATH"),
                                   m_dm.ApplicationDataDir + QStringLiteral("/database.fdb"));
    // The saved name is kept so that LoadUserList can select it again after refilling the combo.
    m_savedUser = ini.value(QStringLiteral("DATABASE"), QStringLiteral("USER"), QStringLiteral("SYSDBA")).toUpper();
    ComboBoxProtocol->setCurrentIndex(protocol == QLatin1String("local") ? 1 : 0);
    EditNomServ->setText(server.toUpper());
    EditPath->setText(path);
    if (!m_savedUser.trimmed().isEmpty())
        selectUser(m_savedUser);
}

// Edits are discarded by rereading param.ini; the user list is not reloaded.
void TFormConnexion::ButtonAnnulerModifClick() { loadSettings(); }

// Only an exact match is selected; a name absent from the combo leaves the selection unchanged.
void TFormConnexion::selectUser(const QString &name)
{
    const int i = ComboBoxUser->findText(name);
    if (i >= 0)
        ComboBoxUser->setCurrentIndex(i);
}

// The file is loaded first so the save starts from its current content. The combo's text is
// written, so the protocol is stored as 'TCP/IP' or 'LOCAL', which loadSettings reads back
// case-insensitively.
bool TFormConnexion::saveSettings()
{
    IniFile ini(paramIniPath());
    if (ini.exists())
        ini.load();
    ini.setValue(QStringLiteral("SERVER"), QStringLiteral("PROTOCOL"), ComboBoxProtocol->currentText());
    ini.setValue(QStringLiteral("SERVER"), QStringLiteral("NAME_OR_IP"), EditNomServ->text().trimmed());
    ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("PATH"), EditPath->text().trimmed());
    ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("USER"), ComboBoxUser->currentText());
    return ini.save();
}

bool TFormConnexion::ServerProbe() const
{
    // "host/port" names a server on another port than 3050.
    const QString name = EditNomServ->text().trimmed();
    const QString host = name.section(QLatin1Char('/'), 0, 0);
    if (host.isEmpty())
        return false;
    if (host == QLatin1String("127.0.0.1") || host.toUpper() == QLatin1String("LOCALHOST"))
        return true;
    bool portOk = true;
    const uint port = name.contains(QLatin1Char('/')) ? name.section(QLatin1Char('/'), 1).toUInt(&portOk) : 3050u;
    if (!portOk || port == 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    const bool ok = socket.waitForConnected(probeTimeoutMs);
    socket.abort();
    return ok;
}

bool TFormConnexion::LoadUserList()
{
    // Without a path nothing is cleared, so the combo, TabUser and GroupIdentification keep their
    // previous state.
    if (EditPath->text().trimmed().isEmpty())
        return false;
    ComboBoxUser->clear();
    TabUser.clear();

    // The account that reads the list; a setting of param.ini, defaults as shipped.
    IniFile ini(paramIniPath());
    if (ini.exists())
        ini.load();
    // The list-reading account comes from the USERLIST section, with built-in defaults when
    // param.ini lacks it.
    const QString listUser = ini.value(QStringLiteral("USERLIST"), QStringLiteral("USER"), QStringLiteral("TEST"));
    const QString listPassword = ini.value(QStringLiteral("USERLIST"), QStringLiteral("PASSWORD"), QStringLiteral("ruvo"));

    BusyCursor busy;
    // Each call gets its own connection name, distinct from any earlier one.
    static int counter = 0;
    const QString connName = QStringLiteral("tavuserlist_%1").arg(++counter);
    bool opened = false;
    bool refusedAccount = false;
    // When the database does not answer within connectTimeoutMs, no login is attempted and the
    // account does not count as refused, so GroupIdentification ends disabled.
    const bool answers = ServerProbe::answers(databaseNameByRule(), m_dm.connectTimeoutMs);
    if (answers) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connName);
        db.setDatabaseName(databaseNameByRule());
        db.setUserName(listUser);
        db.setPassword(listPassword);
        opened = db.open();
        // Refused for its name or password (the list's account changed),
        // not for the database: the user may still log in by name.
        const QString why = db.lastError().databaseText() + db.lastError().driverText();
        // Matching the server's wording tells a refused list account apart from an unreachable
        // database; only a refused account keeps identification enabled.
        refusedAccount = !opened && why.contains(QLatin1String("user name and password"), Qt::CaseInsensitive);
        if (opened) {
            db.transaction();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // The query returns one row per user holding membership ('M') in USERTAVMR or
            // GESTTAVMR. GEST is 1 when one of these is GESTTAVMR, so a user in both roles is
            // listed once, as manager. Names are trimmed because the system table pads them.
            const QString sql = QStringList{
                QStringLiteral("SELECT RDB$USER, MAX(CASE WHEN RDB$RELATION_NAME='GESTTAVMR' THEN 1 ELSE 0 END) AS GEST"),
                QStringLiteral("from RDB$USER_PRIVILEGES"),
                QStringLiteral("Where RDB$PRIVILEGE     = 'M'"),
                QStringLiteral("AND   (RDB$RELATION_NAME = 'USERTAVMR' OR RDB$RELATION_NAME = 'GESTTAVMR')"),
                QStringLiteral("GROUP BY  RDB$USER"),
                QStringLiteral("ORDER BY  RDB$USER ASC")}.join(QLatin1Char('\n'));
            // A failed query leaves the list empty, yet the function still returns true because
            // the connection opened.
            if (q.exec(sql)) {
                while (q.next()) {
                    const QString name = q.value(0).toString().trimmed();
                    TabUser.append(TUser{name, q.value(1).toInt() == 1 ? QStringLiteral("GESTTAVMR")
                                                                        : QStringLiteral("USERTAVMR")});
                    ComboBoxUser->addItem(name);
                }
            }
            q.finish();
            db.commit();
            db.close();
        }
    }
    // db and q have gone out of scope here, so the connection is no longer in use when it is
    // removed.
    QSqlDatabase::removeDatabase(connName);

    // SYSDBA is offered even when the list read does not contain it; roleOfUser gives it the
    // manager role.
    if (ComboBoxUser->findText(QStringLiteral("SYSDBA")) < 0)
        ComboBoxUser->addItem(QStringLiteral("SYSDBA"));
    // The list's account may be refused (its password changed, say): the
    // user then types a name, and the server alone decides.
    ComboBoxUser->setEditable(!opened);
    // When the list was not read, the saved name is set as text, because selectUser can only find
    // SYSDBA then.
    if (!m_savedUser.isEmpty()) {
        selectUser(m_savedUser);
        if (!opened)
            ComboBoxUser->setCurrentText(m_savedUser);
    }
    // Login is possible when the list was read, or when the server answered and only the list
    // account was refused.
    GroupIdentification->setEnabled(opened || (answers && refusedAccount));
    return opened;
}

// The order is control characters, then the probe, then a full user-list reload. Only when all
// three pass are the settings saved and the data module pointed at the new database with cleared
// parameters.
void TFormConnexion::ButtonValidModifClick()
{
    if (const QString problem = controlProblem(false); !problem.isEmpty()) {
        Dlg::warning(problem);
        return;
    }
    if (!ServerProbe()) {
        Dlg::warning(QStringLiteral("Aucun serveur Firebird n'est détecté sur le PC ") + EditNomServ->text());
        return;
    }
    if (!LoadUserList()) {
        Dlg::warning(QStringLiteral("Impossible de joindre la base de données ") + EditPath->text()
                     + QStringLiteral(" sur le serveur ") + EditNomServ->text());
        return;
    }
    saveSettings();
    m_dm.setDatabaseName(databaseNameByRule());
    m_dm.clearParams();
}

// The search of TabUser ignores case. An empty result marks a name typed by hand, which
// ButtonConnexionClick then tries with both roles.
QString TFormConnexion::roleOfUser(const QString &name) const
{
    for (const TUser &u : TabUser)
        if (u.username.compare(name, Qt::CaseInsensitive) == 0)
            return u.sqlronename;
    // The administrator appended to the list works as manager.
    if (name.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("GESTTAVMR");
    return QString();
}

void TFormConnexion::ButtonConnexionClick()
{
    // The program's own version is needed first, since the database minimum is compared against
    // it.
    double programVersion = 0;
    const QString versionText = TDataModule1::GetFileVersion(QCoreApplication::applicationFilePath());
    if (!parseVersion(versionText, programVersion)) {
        Dlg::plain(QStringLiteral("Impossible de récupérer le numéro de version du programme"));
        return;
    }
    if (EditPath->text().trimmed().isEmpty()) {
        Dlg::warning(QStringLiteral("Vous devez spécifier le chemin d'accès à la base de données"));
        return;
    }
    if (EditNomServ->text().trimmed().isEmpty()) {
        Dlg::warning(QStringLiteral("Vous devez choisir un serveur"));
        return;
    }
    if (ComboBoxProtocol->currentIndex() < 0) {
        Dlg::warning(QStringLiteral("Vous devez choisir un protocol"));
        return;
    }
    if (ComboBoxUser->currentIndex() < 0 || ComboBoxUser->currentText().isEmpty()) {
        Dlg::warning(QStringLiteral("Vous devez choisir un nom d'utilisateur"));
        return;
    }
    if (EditMdp->text().isEmpty()) {
        Dlg::warning(QStringLiteral("Vous devez indiquer votre mot de passe"));
        return;
    }
    if (const QString problem = controlProblem(true); !problem.isEmpty()) {
        Dlg::warning(problem);
        return;
    }
    // The name is upper-cased, so a typed 'admin' is looked up and logged in as 'ADMIN'.
    const QString user = ComboBoxUser->currentText().trimmed().toUpper();
    m_dm.SQLROLECHOISI = roleOfUser(user);
    m_dm.setDatabaseName(databaseNameByRule());
    m_dm.clearParams();

    // Pending update scripts run through the SYSDBA dialog before the user logs in. The list file
    // is deleted only when that dialog accepts, that is, when every script went through. That
    // dialog leaves the module disconnected, and the loop below sets its parameters afresh. The
    // login dialog is hidden meanwhile and shown again whatever the outcome.
    if (QFile::exists(m_dm.updatelistfiles)) {
        hide();
        TDBUpdateForm upd(m_dm, this);
        if (Dlg::exec(&upd) == QDialog::Accepted)
            QFile::remove(m_dm.updatelistfiles);
        show();
    }

    BusyCursor busy;
    // A name typed by hand has no known role: the manager's when the server
    // grants it, else the plain user's.
    const bool typed = m_dm.SQLROLECHOISI.isEmpty();
    const QStringList roles = typed ? QStringList{QStringLiteral("GESTTAVMR"), QStringLiteral("USERTAVMR")}
                                    : QStringList{m_dm.SQLROLECHOISI};
    bool connected = false;
    // Each try starts from cleared parameters. When connect reports silent, its reason is shown
    // and the login stops. Any other refusal ends the loop and is reported as a wrong password.
    // For a typed name, a connection whose granted role differs from the one asked moves on to the
    // next role.
    for (const QString &role : roles) {
        m_dm.clearParams();
        m_dm.setParam(QStringLiteral("user_name"), user);
        m_dm.setParam(QStringLiteral("password"), EditMdp->text());
        m_dm.setParam(QStringLiteral("sql_role_name"), role);
        QString why;
        bool silent = false;
        if (!m_dm.connect(&why, &silent)) {
            if (silent) {
                Dlg::warning(why);
                return;
            }
            break;
        }
        if (!typed || m_dm.currentRole() == role) {
            connected = true;
            break;
        }
    }
    if (!connected && typed && m_dm.connected())
        connected = true;   // no role of ours: the database grants nothing
    // A failed login disconnects before the generic message.
    if (!connected) {
        m_dm.disconnect();
        Dlg::warning(QStringLiteral("Mot de passe ou nom d'utilisateur incorrect"));
        return;
    }
    // The menus follow the role the server really granted.
    m_dm.SQLROLECHOISI = m_dm.currentRole();

    // The settings are saved and the connection description copied to the module only after a
    // successful login.
    saveSettings();
    m_dm.monprotocol = ComboBoxProtocol->currentText();
    m_dm.serveurname = EditNomServ->text().trimmed();
    m_dm.basepath = EditPath->text().trimmed();

    bool trtok = true;
    // A failed read of VERSIONMIN, or a value that is not a plain number, rejects the dialog, as
    // does a program older than it.
    const QString versionMin = m_dm.GetParam(QStringLiteral("VERSIONMIN"), true, trtok);
    double required = 0;
    if (!trtok || !parseVersion(versionMin, required)) {
        Dlg::plain(QStringLiteral("Impossible de récupérer le numéro de version de programme exigé par la base de données")
                   + QLatin1Char('\r') + QStringLiteral("Veuillez contacter votre administrateur"));
        reject();
        return;
    }
    // Example: program 2.5 with a minimum of 2.4 goes on to the schema check; with a minimum of
    // 2.6 the update message is shown and the dialog is rejected.
    if (programVersion >= required) {
        // A database of another version would fail later, screen by screen,
        // on a column or a procedure that is not there.
        const QString mismatch = schemaMismatch(databaseSchemaVersion(m_dm), m_dm.basepath);
        if (!mismatch.isEmpty()) {
            Dlg::warning(mismatch);
            m_dm.disconnect();
            reject();
            return;
        }
        accept();
        return;
    }
    Dlg::plain(QStringLiteral("Vous disposer de la version ") + versionText + QStringLiteral(" de ce programme")
               + QLatin1Char('\n') + QLatin1Char('\r')
               + QStringLiteral("Mais la base de données exige une version au moins égale à ") + versionMin
               + QLatin1Char('\r') + QLatin1Char('\n') + QStringLiteral("Veuillez effectuer la mise à jour du programme"));
    reject();
}
