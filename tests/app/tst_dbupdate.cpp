/*
 * Tests majdbase, which reads the update list in the program folder and runs the SQL scripts it
 * names against the database, and the two screens that lead to it. init gives each test a new
 * embedded database and a temporary folder that acts as the program folder. The Recorder collects
 * the messages and screens the program would show, so the tests check those instead of a user. A
 * failing script makes the update fail and keeps its file, while scripts that ran are deleted.
 */
#include "datamodule.h"
#include "dbupdateform.h"
#include "formconnexion.h"
#include "testsupport.h"
#include "sqlstmt.h"
#include <QSqlQuery>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TstDbUpdate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noListFile();
    void emptyListAndMissingFiles();
    void failingScriptThenGoodOne();
    void multiStatementRefused();
    void linesLeavingProgramFolderAreSkipped();
    void formChecks();
    void cancelKeepsList();

private:
    void write(const QString &name, const QByteArray &content);
    QString tableExists(const QString &name);

    // Deleted in cleanup, which removes every list and script a test wrote.
    QTemporaryDir *m_prog = nullptr;
    QString m_path;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;
};

void TstDbUpdate::init()
{
    // Runs before anything else is built, so that no test touches real user folders.
    TestSupport::isolateFolders();
    m_path = TestSupport::freshEmbeddedDb();
    m_prog = new QTemporaryDir;
    m_rec = new TestSupport::Recorder;
    m_dm = new TDataModule1;
    // The trailing slash matters: file names are appended straight onto ApplicationDir.
    m_dm->ApplicationDir = m_prog->path() + "/";
    m_dm->updatelistfiles = m_dm->ApplicationDir + "updatelistfiles.txt";
    QVERIFY(TestSupport::connectEmbedded(*m_dm, m_path));
}

void TstDbUpdate::cleanup()
{
    // Deleted in reverse order of creation: the data module first, the temporary folder last.
    delete m_dm;
    delete m_rec;
    delete m_prog;
}

void TstDbUpdate::write(const QString &name, const QByteArray &content)
{
    QFile f(m_dm->ApplicationDir + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // f closes when it goes out of scope, so the content is on disk before majdbase reads it.
    f.write(content);
}

QString TstDbUpdate::tableExists(const QString &name)
{
    // Returns the table name, or an empty string when the table does not exist; trimmed because
    // Firebird pads system names to a fixed width.
    bool trtok = false;
    QString found;
    SqlStmt s{"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME="};
    s.str(name);
    m_dm->runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { found = q.value(0).toString().trimmed(); });
    return found;
}

void TstDbUpdate::noListFile()
{
    // With no list file, the update succeeds and shows nothing.
    QVERIFY(majdbase(*m_dm));
    QVERIFY(m_rec->shown.isEmpty());
}

void TstDbUpdate::emptyListAndMissingFiles()
{
    write("updatelistfiles.txt", "");
    QVERIFY(majdbase(*m_dm));
    // CRLF endings, surrounding spaces and blank lines are accepted, and listed files that are
    // missing are passed over without a message.
    write("updatelistfiles.txt", "a.sql\r\n  b.sql  \r\n\r\n");
    QVERIFY(majdbase(*m_dm));
    QVERIFY(m_rec->shown.isEmpty());
}

void TstDbUpdate::failingScriptThenGoodOne()
{
    write("updatelistfiles.txt", "bad.sql\ngood.sql\n");
    write("bad.sql", "CREATE TABLE TBPARAM (X INTEGER)");
    write("good.sql", "CREATE TABLE TBMAJ (X INTEGER);\n");
    // One failure fails the whole update: the list stays for the next login.
    QVERIFY(!majdbase(*m_dm));
    QCOMPARE(m_rec->shown.size(), 1);
    // The message is "Erreur", the error text, "dans", and then the failing statement, joined by
    // carriage returns.
    QVERIFY(m_rec->last().startsWith("Erreur\r"));
    QVERIFY(m_rec->last().endsWith("\rdans\rCREATE TABLE TBPARAM (X INTEGER)"));
    QVERIFY(QFile::exists(m_dm->ApplicationDir + "bad.sql"));
    QVERIFY(!QFile::exists(m_dm->ApplicationDir + "good.sql"));
    // good.sql still ran after bad.sql failed: its table exists and its file is gone.
    QCOMPARE(tableExists("TBMAJ"), QString("TBMAJ"));
    // No transaction is left open after the failure.
    QVERIFY(!m_dm->inTransaction());
    // Fixed, the remaining script runs alone next time.
    write("bad.sql", "CREATE TABLE TBMAJ2 (X INTEGER)");
    m_rec->clear();
    QVERIFY(majdbase(*m_dm));
    QVERIFY(m_rec->shown.isEmpty());
    QCOMPARE(tableExists("TBMAJ2"), QString("TBMAJ2"));
}

void TstDbUpdate::multiStatementRefused()
{
    write("updatelistfiles.txt", "two.sql\n");
    write("two.sql", "CREATE TABLE TBA (X INTEGER);\nCREATE TABLE TBB (X INTEGER);\n");
    // A script holding two statements is refused as a whole: not even the first table is made, and
    // the file is kept.
    QVERIFY(!majdbase(*m_dm));
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(tableExists("TBA"), QString());
    QVERIFY(QFile::exists(m_dm->ApplicationDir + "two.sql"));
}

void TstDbUpdate::linesLeavingProgramFolderAreSkipped()
{
    QTemporaryDir outside;
    QFile f(outside.path() + "/evil.sql");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE TBEVIL (X INTEGER)");
    f.close();
    const QString rel = "../" + QFileInfo(outside.path()).fileName() + "/evil.sql";
    // One absolute path and one relative path that climb out of the program folder; both are
    // skipped, yet the update reports success.
    write("updatelistfiles.txt", (outside.path() + "/evil.sql\n" + rel + "\n").toUtf8());
    QVERIFY(majdbase(*m_dm));
    QCOMPARE(tableExists("TBEVIL"), QString());
    QVERIFY(QFile::exists(outside.path() + "/evil.sql"));
}

void TstDbUpdate::formChecks()
{
    write("updatelistfiles.txt", "good.sql\n");
    write("good.sql", "CREATE TABLE TBFORM (X INTEGER)");
    // The form opens its own connection, so the data module starts disconnected but already knows
    // the database name.
    m_dm->disconnect();
    m_dm->setDatabaseName(m_path);
    TDBUpdateForm form(*m_dm);
    QCOMPARE(form.windowTitle(), QString("Mise à jour de la base de données"));
    // With no password, the dialog shows the message and does not close (result 0).
    form.ButtonOKClick();
    QCOMPARE(m_rec->texts(), QStringList{"Vous devez indiquer le mot de passe du SYSDBA"});
    QCOMPARE(form.result(), 0);
    m_rec->clear();
    form.EditMdp->setText("anything");
    form.ButtonOKClick();
    QCOMPARE(m_rec->texts(), QStringList{"Mise à jour effectuée"});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // After the update the data module is left disconnected, so the test reconnects before it
    // checks the table.
    QVERIFY(!m_dm->connected());
    QVERIFY(TestSupport::connectEmbedded(*m_dm, m_path));
    QCOMPARE(tableExists("TBFORM"), QString("TBFORM"));
}

void TstDbUpdate::cancelKeepsList()
{
    write("updatelistfiles.txt", "good.sql\n");
    write("good.sql", "CREATE TABLE TBCANCEL (X INTEGER)");
    m_dm->disconnect();
    // A param.ini pointing at the test database, so that the login screen can connect.
    QVERIFY(TestSupport::writeIni(m_dm->ApplicationDataDir + "/param.ini", m_path));
    TFormConnexion f(*m_dm);
    f.FormShow();
    // Simulates the user cancelling the update screen.
    m_rec->onExec = [](QDialog *) { return int(QDialog::Rejected); };
    f.EditMdp->setText("x");
    f.ButtonConnexionClick();
    QCOMPARE(m_rec->openedScreens, QStringList{"TDBUpdateForm"});
    // The login itself still succeeds, but the list and the script stay for the next login, and
    // the table is not made.
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(m_dm->updatelistfiles));
    QVERIFY(QFile::exists(m_dm->ApplicationDir + "good.sql"));
    QCOMPARE(tableExists("TBCANCEL"), QString());
}

QTEST_MAIN(TstDbUpdate)
#include "tst_dbupdate.moc"
