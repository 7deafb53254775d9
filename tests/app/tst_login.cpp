#include "datamodule.h"
#include "dbupdateform.h"
#include "formconnexion.h"
#include "inifile.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// Login over TCP against the real server on 127.0.0.1, driving the screen.
class TstLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void userList();
    void wrongPasswordKeepsScreenAndSettings();
    void fieldChecksInOrder_data();
    void fieldChecksInOrder();
    void badFieldsConnectNothing_data();
    void badFieldsConnectNothing();
    void successWritesSettingsWithoutPassword();
    void enterInPasswordConnects();
    void versionCheck_data();
    void versionCheck();
    void databaseVersionCheck_data();
    void databaseVersionCheck();
    void unreachableServer();
    void missingDatabase();
    void withoutParamIni();
    void validerModifications();
    void updateScriptsBeforeLogin();
    void embeddedLocalLogin();
    void silentServerTimesOut();
    void refusedListAccountStillLetsUsersIn_data();
    void refusedListAccountStillLetsUsersIn();

private:
    void writeIni(const QString &protocol, const QString &server, const QString &path, const QString &user);
    void sysdbaExec(const QString &sql);
    QString iniText();

    QString m_path;     // database on the server
    // Rebuilt by init before every test function and every data row, and deleted by cleanup.
    // Messages from one row therefore never show up in the next row's texts().
    TestSupport::Recorder *m_rec = nullptr;
    // A fresh data module per test. It is unconnected until a test's login succeeds, so
    // connected() tells whether the screen got through.
    TDataModule1 *m_dm = nullptr;
};

void TstLogin::initTestCase()
{
    QString why;
    // An empty path means no database could be made. The test stops here with the reason, and
    // cleanupTestCase then skips the drop.
    m_path = TestSupport::freshServerDb("tav_test_login", &why);
    QVERIFY2(!m_path.isEmpty(), qPrintable("the Firebird server on 127.0.0.1 is needed: " + why));
    // SYSDBA holds no role here, and a user sorts after it.
    sysdbaExec("REVOKE GESTTAVMR FROM SYSDBA");
    // Putting ZOE into the user role adds a third name to the list. userList expects it between
    // MECANO and SYSDBA.
    sysdbaExec("GRANT USERTAVMR TO ZOE");
}

void TstLogin::cleanupTestCase()
{
    if (!m_path.isEmpty())
        TestSupport::dropServerDb(m_path);
}

void TstLogin::sysdbaExec(const QString &sql)
{
    {
        // Runs on a connection named "sysdba", so the data module's own connection is never
        // touched or reused.
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "sysdba");
        db.setDatabaseName("127.0.0.1:" + m_path);
        db.setUserName("SYSDBA");
        db.setPassword(TestSupport::sysdbaPassword());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(sql));
        // The inner braces end db and q before removeDatabase. Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        db.close();
    }
    QSqlDatabase::removeDatabase("sysdba");
}

void TstLogin::init()
{
    TestSupport::isolateFolders();
    m_rec = new TestSupport::Recorder;
    m_dm = new TDataModule1;
    // versionCheck rows store other minimums. Resetting a low one before each test means no other
    // test's login is refused for its version.
    sysdbaExec("UPDATE TBPARAM SET VPARAM='1.0' WHERE CPARAM='VERSIONMIN'");
}

void TstLogin::cleanup()
{
    delete m_dm;
    delete m_rec;
}

void TstLogin::writeIni(const QString &protocol, const QString &server, const QString &path, const QString &user)
{
    // The wrapper takes protocol and server first, but TestSupport::writeIni takes path and user
    // first. Keep this order when editing calls.
    QVERIFY(TestSupport::writeIni(m_dm->ApplicationDataDir + "/param.ini", path, user, protocol, server));
}

QString TstLogin::iniText()
{
    QFile f(m_dm->ApplicationDataDir + "/param.ini");
    // A missing file reads as empty text. This lets tests compare the whole file before and after
    // to prove a refused login left it as it was.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void TstLogin::userList()
{
    // The user is stored in lower case, yet the combo selects MECANO. The saved name is matched to
    // the list's upper-case entries.
    writeIni("TCP/IP", "127.0.0.1", m_path, "mecano");
    TFormConnexion f(*m_dm);
    f.FormShow();
    // On a reachable server with a readable list, FormShow shows no message at all. Any text
    // recorded here is printed to explain the failure.
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("|")));
    QVERIFY(f.T3050);
    QVERIFY(f.TDB);
    QVERIFY(f.GroupIdentification->isEnabled());
    QCOMPARE(f.ComboBoxProtocol->currentText(), QString("TCP/IP"));
    QStringList items;
    for (int i = 0; i < f.ComboBoxUser->count(); ++i)
        items << f.ComboBoxUser->itemText(i);
    // GERANT holds both roles and is listed once; SYSDBA comes last.
    QCOMPARE(items, (QStringList{"GERANT", "MECANO", "ZOE", "SYSDBA"}));
    // TabUser holds three entries while the combo shows four names. Its first two entries carry
    // the manager and user roles in that order.
    QCOMPARE(f.TabUser.size(), 3);
    QCOMPARE(f.TabUser[0].sqlronename, QString("GESTTAVMR"));
    QCOMPARE(f.TabUser[1].sqlronename, QString("USERTAVMR"));
    QCOMPARE(f.ComboBoxUser->currentText(), QString("MECANO"));
    // SYSDBA lost GESTTAVMR in initTestCase, yet roleOfUser still reports that role for it.
    QCOMPARE(f.roleOfUser("SYSDBA"), QString("GESTTAVMR"));
}

void TstLogin::wrongPasswordKeepsScreenAndSettings()
{
    writeIni("TCP/IP", "127.0.0.1", m_path, "GERANT");
    // The file is snapshotted before the attempt, so the last check proves a refused password
    // rewrote nothing.
    const QString before = iniText();
    TFormConnexion f(*m_dm);
    f.FormShow();
    f.ComboBoxUser->setCurrentText("MECANO");
    f.EditMdp->setText("wrong");
    f.ButtonConnexionClick();
    QCOMPARE(m_rec->texts(), QStringList{"Mot de passe ou nom d'utilisateur incorrect"});
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QVERIFY(!m_dm->connected());
    QCOMPARE(iniText(), before);
}

// Each row fills one more field than the one before. So each message is the first check that
// fails, proving the order: path, server, protocol, user, password. Index -1 is QComboBox's
// "nothing selected".
void TstLogin::fieldChecksInOrder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("everything empty") << "" << "" << -1 << -1 << ""
                                      << "Vous devez spécifier le chemin d'accès à la base de données";
    QTest::newRow("no server") << "x" << "" << -1 << -1 << "" << "Vous devez choisir un serveur";
    QTest::newRow("no protocol") << "x" << "S" << -1 << -1 << "" << "Vous devez choisir un protocol";
    QTest::newRow("no user") << "x" << "S" << 0 << -1 << "" << "Vous devez choisir un nom d'utilisateur";
    QTest::newRow("no password") << "x" << "S" << 0 << 0 << "" << "Vous devez indiquer votre mot de passe";
}

void TstLogin::fieldChecksInOrder()
{
    QFETCH(QString, path);
    QFETCH(QString, server);
    QFETCH(int, protocol);
    QFETCH(int, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // No FormShow is called, so no settings are read and no server is probed. The fields hold only
    // what the row sets.
    TFormConnexion f(*m_dm);
    f.EditPath->setText(path);
    f.EditNomServ->setText(server);
    f.ComboBoxProtocol->setCurrentIndex(protocol);
    f.ComboBoxUser->setCurrentIndex(user);
    f.EditMdp->setText(password);
    f.ButtonConnexionClick();
    QCOMPARE(m_rec->texts(), QStringList{message});
    // Every field check is a Warning, not an error box.
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Warning);
    QVERIFY(!m_dm->connected());
}

// What is typed on a reachable shop: refused with its message before any
// connection, the settings file untouched, the screen open with the text;
// blanks around the server's name are not part of it.
void TstLogin::badFieldsConnectNothing_data()
{
    QTest::addColumn<QString>("field");   // "server", "path", "user" (typed), "password"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");   // a key phrase; empty: connected
    // Control-character rows are matched by this phrase alone. The full text is not compared, only
    // its presence in the single message shown.
    const QString control = "caractères de contrôle";
    // A NUL cannot sit inside a C string literal without ending it, so it is built as a QChar and
    // appended.
    const QChar nul(0);
    QTest::newRow("server blanks") << "server" << "   " << "Vous devez choisir un serveur";
    QTest::newRow("path blanks") << "path" << "  " << "Vous devez spécifier le chemin d'accès";
    QTest::newRow("server with a line break") << "server" << "127.0.0.1\n[DATABASE]" << control;
    QTest::newRow("server with a tab") << "server" << "127.0.0.1\t" << control;
    // %1 is replaced with the real database path in the test. Only the inserted line break makes
    // the path wrong.
    QTest::newRow("path with a line break") << "path" << "%1\nPATH=/tmp/x.fdb" << control;
    QTest::newRow("path with a NUL") << "path" << QString("%1") + nul + "x" << control;
    QTest::newRow("user with a line break") << "user" << "MECANO\r\nX" << control;
    QTest::newRow("password with a NUL") << "password" << QString("mecano") + nul + "x" << control;
    QTest::newRow("password with a tab") << "password" << "meca\tno" << control;
    // Quote characters go through untouched and reach the server only as a wrong password or an
    // unknown user. The message is the ordinary credentials refusal.
    QTest::newRow("password injection") << "password" << "' OR '1'='1" << "Mot de passe ou nom d'utilisateur incorrect";
    QTest::newRow("user injection") << "user" << "MECANO' --" << "Mot de passe ou nom d'utilisateur incorrect";
    // The only row that connects. Blanks on both sides are dropped before the name is stored, as
    // NAME_OR_IP=127.0.0.1.
    QTest::newRow("server between blanks") << "server" << "  127.0.0.1 " << "";
}

void TstLogin::badFieldsConnectNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    writeIni("TCP/IP", "127.0.0.1", m_path, "GERANT");
    const QString before = iniText();
    TFormConnexion f(*m_dm);
    f.FormShow();
    QVERIFY(f.GroupIdentification->isEnabled());
    f.ComboBoxUser->setCurrentText("MECANO");
    f.EditMdp->setText("mecano");
    // Only rows holding %1 go through arg. Calling it on text with no placeholder makes Qt print
    // an argument warning.
    if (value.contains("%1"))
        value = value.arg(m_path);
    // typed stays null for the user row. qobject_cast of null yields null, so the final check
    // falls to the combo's text.
    QWidget *typed = nullptr;
    if (field == "server") {
        f.EditNomServ->setText(value);
        typed = f.EditNomServ;
    } else if (field == "path") {
        f.EditPath->setText(value);
        typed = f.EditPath;
    } else if (field == "password") {
        f.EditMdp->setText(value);
        typed = f.EditMdp;
    } else {
        // a name typed by hand, as when the list cannot be read
        f.ComboBoxUser->setEditable(true);
        f.ComboBoxUser->setEditText(value);
    }
    // Clearing after FormShow keeps only the messages raised by the click. These must be exactly
    // one.
    m_rec->clear();
    f.ButtonConnexionClick();
    if (message.isEmpty()) {
        QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("|")));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Either line ending is accepted, since only the stored value matters here, not how the
        // file ends its lines.
        QVERIFY(iniText().contains("NAME_OR_IP=127.0.0.1\n") || iniText().contains("NAME_OR_IP=127.0.0.1\r\n"));
        return;
    }
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY2(m_rec->last().contains(message), qPrintable(m_rec->last()));
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Warning);
    QVERIFY(!m_dm->connected());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QCOMPARE(iniText(), before);
    // The refused text stays in its field exactly as typed, blanks and control characters
    // included.
    if (auto *e = qobject_cast<QLineEdit *>(typed))
        QCOMPARE(e->text(), value);
    else
        QCOMPARE(f.ComboBoxUser->currentText(), value);
}

void TstLogin::successWritesSettingsWithoutPassword()
{
    // A lower-case protocol and server in the file come back upper-cased. The screen shows
    // LOCALHOST, and the module keeps TCP/IP and LOCALHOST.
    writeIni("tcp/ip", "localhost", m_path, "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    QCOMPARE(f.EditNomServ->text(), QString("LOCALHOST"));
    f.ComboBoxUser->setCurrentText("MECANO");
    f.EditMdp->setText("mecano");
    f.ButtonConnexionClick();
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("|")));
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(m_dm->connected());
    QCOMPARE(m_dm->SQLROLECHOISI, QString("USERTAVMR"));
    QCOMPARE(m_dm->userName(), QString("MECANO"));
    QCOMPARE(m_dm->monprotocol, QString("TCP/IP"));
    QCOMPARE(m_dm->serveurname, QString("LOCALHOST"));
    QCOMPARE(m_dm->basepath, m_path);
    const QString ini = iniText();
    QVERIFY(ini.contains("USER=MECANO"));
    QVERIFY(ini.contains("PATH=" + m_path));
    // contains is case-sensitive. USER=MECANO does not match "mecano", so any hit here means the
    // password was written.
    QVERIFY(!ini.contains("mecano"));
}

void TstLogin::enterInPasswordConnects()
{
    writeIni("TCP/IP", "127.0.0.1", m_path, "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    f.EditMdp->setText("gerant");
    // Return in the password field connects just as the button does. The manager lands in
    // GESTTAVMR.
    QTest::keyClick(f.EditMdp, Qt::Key_Return);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(m_dm->SQLROLECHOISI, QString("GESTTAVMR"));
}

void TstLogin::versionCheck_data()
{
    QTest::addColumn<QString>("versionMin");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    // Keeps the program's first two version parts, for example 2.3.1 gives 2.3.
    const QString program = QString(TAV_PROJECT_VERSION).section('.', 0, 1);
    QTest::newRow("equal") << program << true << "";
    QTest::newRow("lower") << "0.95" << true << "";
    // Appending a digit gives a larger decimal. For example 2.3 becomes 2.35, a minimum this
    // program does not meet.
    QTest::newRow("higher decimal") << program + "5" << false
        << "Vous disposer de la version " + program + " de ce programme\n\rMais la base de données exige une version au moins égale à "
           + program + "5\r\nVeuillez effectuer la mise à jour du programme";
    // An empty or non-numeric minimum is refused with the "cannot read" message rather than
    // treated as met.
    QTest::newRow("empty") << "" << false
        << "Impossible de récupérer le numéro de version de programme exigé par la base de données\rVeuillez contacter votre administrateur";
    QTest::newRow("garbage") << "abc" << false
        << "Impossible de récupérer le numéro de version de programme exigé par la base de données\rVeuillez contacter votre administrateur";
}

void TstLogin::versionCheck()
{
    QFETCH(QString, versionMin);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    sysdbaExec("UPDATE TBPARAM SET VPARAM='" + versionMin + "' WHERE CPARAM='VERSIONMIN'");
    writeIni("TCP/IP", "127.0.0.1", m_path, "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    f.EditMdp->setText("gerant");
    f.ButtonConnexionClick();
    QCOMPARE(f.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    if (accepted) {
        QVERIFY(m_rec->shown.isEmpty());
    } else {
        QCOMPARE(m_rec->texts(), QStringList{message});
        // Version refusals come as a Plain message, unlike the Warning of field checks.
        QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Plain);
    }
}

// The last update script of the sources: what a program built from them expects.
static int lastUpdateScript()
{
    int last = 0;
    // Only files starting with a digit are read. The number is taken before the first underscore,
    // so 0019_x.sql gives 19. A name without an underscore reads the whole "19.sql" as a number,
    // which yields 0 and is ignored.
    const QStringList scripts = QDir(TestSupport::dbDir() + "/update").entryList({"[0-9]*.sql"}, QDir::Files);
    for (const QString &s : scripts)
        last = std::max(last, s.section('_', 0, 0).toInt());
    return last;
}

void TstLogin::databaseVersionCheck_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("change");   // done as SYSDBA before the login
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("message");  // empty: the login goes through
    // m is the version this program expects, and n is one past it, a version from a newer program.
    const QString m = QString::number(lastUpdateScript());
    const QString n = QString::number(lastUpdateScript() + 1);
    const QString older = " ; ce poste attend la version " + m
                          + " : l'administrateur doit lancer « tavelmir-admin » pour la mettre à jour.";
    for (const char *user : {"GERANT", "MECANO"}) {
        QTest::addRow("%s, same version", user) << user << "" << "" << "";
        // Negating every number above 12 leaves 12 as the highest. The undo negates the rows below
        // zero back, so it needs no negative numbers present beforehand.
        QTest::addRow("%s, older", user) << user << "UPDATE TBSCHEMA_VERSION SET NUMERO = -NUMERO WHERE NUMERO > 12"
                                         << "UPDATE TBSCHEMA_VERSION SET NUMERO = -NUMERO WHERE NUMERO < 0"
                                         << " est en version 12" + older;
        // Inserting version n makes the base newer than the program. The row is deleted again
        // afterwards.
        QTest::addRow("%s, newer", user)
                << user << "INSERT INTO TBSCHEMA_VERSION (NUMERO, NOM) VALUES (" + n + ", 'future.sql')"
                << "DELETE FROM TBSCHEMA_VERSION WHERE NUMERO = " + n
                << " est en version " + n + ", plus récente que ce poste (version " + m
                           + ") : installez la nouvelle version de Tavelmir sur ce poste.";
    }
    // a database from before the version was readable by the roles
    QTest::newRow("MECANO, before the grant") << "MECANO" << "REVOKE SELECT ON TBSCHEMA_VERSION FROM ROLE USERTAVMR"
                                              << "GRANT SELECT ON TBSCHEMA_VERSION TO ROLE USERTAVMR"
                                              << " est en version 18 ou antérieure" + older;
}

void TstLogin::databaseVersionCheck()
{
    QFETCH(QString, user);
    QFETCH(QString, change);
    QFETCH(QString, undo);
    QFETCH(QString, message);
    // The change is made before the guard exists. The guard then runs the undo on every exit,
    // including a QCOMPARE that returns early, so the next row sees the base as it was.
    if (!change.isEmpty())
        sysdbaExec(change);
    const auto restore = qScopeGuard([&] {
        if (!undo.isEmpty())
            sysdbaExec(undo);
    });
    writeIni("TCP/IP", "127.0.0.1", m_path, user);
    TFormConnexion f(*m_dm);
    f.FormShow();
    // In this base each password is the user name in lower case, for example GERANT and gerant.
    f.EditMdp->setText(user.toLower());
    f.ButtonConnexionClick();
    if (message.isEmpty()) {
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join('\n')));
        return;
    }
    QCOMPARE(f.result(), int(QDialog::Rejected));
    // The refusal starts with "La base " and the database path, then the row's own text.
    QCOMPARE(m_rec->texts(), QStringList{"La base " + m_path + message});
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Warning);
    QVERIFY(!m_dm->connected());   // no screen can open on it
}

void TstLogin::unreachableServer()
{
    // Nothing listens on this loopback address.
    writeIni("TCP/IP", "127.0.0.2", m_path, "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    // Two messages in order: the port probe fails, then the path cannot be checked.
    QCOMPARE(m_rec->texts(), (QStringList{
        "Vérifier le nom du serveur ou votre connexion réseau car il ne répond pas aux requêtes du port 3050",
        "Vérifier le chemin d'accès à la base de données"}));
    // With the server unreachable, the identification fields stay disabled.
    QVERIFY(!f.GroupIdentification->isEnabled());
}

void TstLogin::missingDatabase()
{
    // The server answers but the base is absent, so only the path warning shows. The user list is
    // not filled beyond a single entry.
    writeIni("TCP/IP", "127.0.0.1", "/var/lib/firebird/3.0/data/no_such_base.fdb", "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    QCOMPARE(m_rec->texts(), QStringList{"Vérifier le chemin d'accès à la base de données"});
    QVERIFY(!f.GroupIdentification->isEnabled());
    QCOMPARE(f.ComboBoxUser->count(), 1);
}

void TstLogin::withoutParamIni()
{
    TFormConnexion f(*m_dm);
    f.FormShow();
    QCOMPARE(f.EditPath->text(), QString());
    QCOMPARE(f.EditNomServ->text(), QString("127.0.0.1"));
    QCOMPARE(f.ComboBoxProtocol->currentText(), QString("LOCAL"));
    // 127.0.0.1 is never probed, so only the path warning appears.
    QCOMPARE(m_rec->texts(), QStringList{"Vérifier le chemin d'accès à la base de données"});
    QVERIFY(!f.GroupIdentification->isEnabled());
    // Merely showing the screen never creates the settings file.
    QVERIFY(!QFile::exists(m_dm->ApplicationDataDir + "/param.ini"));
}

void TstLogin::validerModifications()
{
    TFormConnexion f(*m_dm);
    f.FormShow();
    m_rec->clear();
    // Nothing listens on 127.0.0.2. The change is refused before any file is written.
    f.EditNomServ->setText("127.0.0.2");
    f.ButtonValidModifClick();
    QCOMPARE(m_rec->texts(), QStringList{"Aucun serveur Firebird n'est détecté sur le PC 127.0.0.2"});
    QVERIFY(!QFile::exists(m_dm->ApplicationDataDir + "/param.ini"));

    m_rec->clear();
    f.EditNomServ->setText("127.0.0.1");
    f.ComboBoxProtocol->setCurrentText("TCP/IP");
    // The server is reachable but this base does not exist. It is refused with both names in the
    // message, and no file is written.
    f.EditPath->setText("/var/lib/firebird/3.0/data/nope.fdb");
    f.ButtonValidModifClick();
    QCOMPARE(m_rec->texts(), QStringList{"Impossible de joindre la base de données /var/lib/firebird/3.0/data/nope.fdb sur le serveur 127.0.0.1"});
    QVERIFY(!QFile::exists(m_dm->ApplicationDataDir + "/param.ini"));

    m_rec->clear();
    f.EditPath->setText(m_path);
    // Only a change that reaches a real base writes param.ini and enables the identification
    // fields.
    f.ButtonValidModifClick();
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(f.GroupIdentification->isEnabled());
    QCOMPARE(m_dm->databaseName(), "127.0.0.1:" + m_path);
    QVERIFY(iniText().contains("PROTOCOL=TCP/IP"));
}

void TstLogin::updateScriptsBeforeLogin()
{
    QTemporaryDir progDir;
    // Points the program folder at an empty temporary folder. The update list and script below are
    // then the only ones found.
    m_dm->ApplicationDir = progDir.path() + "/";
    m_dm->updatelistfiles = m_dm->ApplicationDir + "updatelistfiles.txt";
    {
        QFile l(m_dm->updatelistfiles);
        QVERIFY(l.open(QIODevice::WriteOnly));
        l.write("add_param.sql\n");
        QFile s(m_dm->ApplicationDir + "add_param.sql");
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("INSERT INTO TBPARAM (CPARAM, VPARAM) VALUES ('MAJTEST', 'ok');\n");
    }
    writeIni("TCP/IP", "127.0.0.1", m_path, "MECANO");
    TFormConnexion f(*m_dm);
    f.FormShow();
    // Stands in for the user on the update screen: it enters SYSDBA's password, presses OK and
    // returns that dialog's result.
    m_rec->onExec = [&](QDialog *d) {
        auto *u = qobject_cast<TDBUpdateForm *>(d);
        u->EditMdp->setText(TestSupport::sysdbaPassword());
        u->ButtonOKClick();
        return d->result();
    };
    f.EditMdp->setText("mecano");
    f.ButtonConnexionClick();
    // The update screen opens once, before the login goes on. Afterwards the list and its script
    // are removed.
    QCOMPARE(m_rec->openedScreens, QStringList{"TDBUpdateForm"});
    QCOMPARE(m_rec->texts(), QStringList{"Mise à jour effectuée"});
    QVERIFY(!QFile::exists(m_dm->updatelistfiles));
    QVERIFY(!QFile::exists(m_dm->ApplicationDir + "add_param.sql"));
    // The login goes on with the user's own name and role.
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(m_dm->userName(), QString("MECANO"));
    QCOMPARE(m_dm->SQLROLECHOISI, QString("USERTAVMR"));
    bool trtok = false;
    QCOMPARE(m_dm->GetParam("MAJTEST", true, trtok), QString("ok"));
    // The base is shared by every test in this class, so the inserted parameter is removed again.
    sysdbaExec("DELETE FROM TBPARAM WHERE CPARAM='MAJTEST'");
}

void TstLogin::embeddedLocalLogin()
{
    const QString local = TestSupport::freshEmbeddedDb();
    // With LOCAL, the server field plays no part. The database name is the bare file path, with no
    // host in front.
    writeIni("LOCAL", "127.0.0.1", local, "GERANT");
    TFormConnexion f(*m_dm);
    f.FormShow();
    QVERIFY(m_rec->shown.isEmpty());
    QCOMPARE(f.ComboBoxProtocol->currentText(), QString("LOCAL"));
    f.EditMdp->setText("gerant");
    f.ButtonConnexionClick();
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(m_dm->SQLROLECHOISI, QString("GESTTAVMR"));
    QCOMPARE(m_dm->databaseName(), local);
}

void TstLogin::silentServerTimesOut()
{
    // Accepts every connection and never says a word.
    QTcpServer silent;
    // Listens on a free port of the loopback address, and the port is read back below.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    // Accepted sockets are kept open so the client waits for an answer that never comes. They are
    // deleted at the end.
    connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
    // The server is written as host/port. The timeout message repeats it in that same form.
    const QString server = "127.0.0.1/" + QString::number(silent.serverPort());
    writeIni("TCP/IP", server, m_path, "GERANT");
    // A short timeout. The 10 s bounds below then prove each step gives up well before any longer
    // default.
    m_dm->connectTimeoutMs = 1500;

    QElapsedTimer t;
    t.start();
    TFormConnexion f(*m_dm);
    f.FormShow();
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(m_rec->texts(), QStringList{"Vérifier le chemin d'accès à la base de données"});
    QVERIFY(!f.GroupIdentification->isEnabled());

    m_rec->clear();
    t.restart();
    // The failed probe disabled the fields. Enabling them forces a real login attempt against the
    // silent port.
    f.GroupIdentification->setEnabled(true);
    f.EditMdp->setText("gerant");
    f.ButtonConnexionClick();
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(m_rec->texts(), QStringList{"Le serveur 127.0.0.1/" + QString::number(silent.serverPort())
                                         + " ne répond pas (aucune réponse en 2 s) : vérifiez qu'il fonctionne, puis recommencez."});
    QVERIFY(!m_dm->connected());
    QCOMPARE(f.result(), int(QDialog::Rejected));

    // the data module alone gives up as quickly
    t.restart();
    QString why;
    // Same host/port form as in the settings, followed by the path, to test the data module's
    // connect on its own.
    m_dm->setDatabaseName(server + ":" + m_path);
    QVERIFY(!m_dm->connect(&why));
    QVERIFY(t.elapsed() < 10000);
    QVERIFY(why.contains("ne répond pas"));
    qDeleteAll(held);
}

void TstLogin::refusedListAccountStillLetsUsersIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("role");
    QTest::newRow("manager") << "gerant" << "gerant" << "GESTTAVMR";
    QTest::newRow("plain user") << "MECANO" << "mecano" << "USERTAVMR";
}

void TstLogin::refusedListAccountStillLetsUsersIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, role);
    // Whoever knows the list's password can change it: the list then
    // cannot be read, and the users must still get in.
    writeIni("TCP/IP", "127.0.0.1", m_path, "GERANT");
    // Changes the user-list account's password in param.ini. FormShow then cannot read the list.
    IniFile ini(m_dm->ApplicationDataDir + "/param.ini");
    QVERIFY(ini.load());
    ini.setValue("USERLIST", "PASSWORD", "changed-by-someone");
    QVERIFY(ini.save());

    TFormConnexion f(*m_dm);
    f.FormShow();
    // TDB stays null when the list cannot be read.
    QVERIFY(!f.TDB);
    QCOMPARE(m_rec->texts(), QStringList{"La liste des utilisateurs n'a pas pu être lue : saisissez votre nom d'utilisateur."});
    QVERIFY(f.GroupIdentification->isEnabled());
    // The combo turns editable and keeps the user saved in the settings, so names can be typed.
    QVERIFY(f.ComboBoxUser->isEditable());
    QCOMPARE(f.ComboBoxUser->currentText(), QString("GERANT"));

    m_rec->clear();
    // The name may be typed in lower case. A successful login reports it upper-cased, with the
    // role for that user.
    f.ComboBoxUser->setEditText(user);
    f.EditMdp->setText("wrong");
    f.ButtonConnexionClick();
    QCOMPARE(m_rec->texts(), QStringList{"Mot de passe ou nom d'utilisateur incorrect"});
    QVERIFY(!m_dm->connected());

    m_rec->clear();
    f.EditMdp->setText(password);
    f.ButtonConnexionClick();
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("|")));
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(m_dm->userName(), user.toUpper());
    QCOMPARE(m_dm->SQLROLECHOISI, role);
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
