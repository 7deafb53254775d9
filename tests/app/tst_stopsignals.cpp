// The program stopped from outside (SIGTERM, SIGHUP: a session closing, the
// machine shutting down) while a box or a screen is open.  This binary runs
// itself as the program (--child: main()'s start sequence, real boxes,
// offscreen), logs in on a demo base (embedded, or on the server over TCP),
// opens the box or the screen and says so; the test then sends the signal
// and looks: the program ended at once with 128 + the signal, the write it
// had begun is not in the database, its connection to the server is
// closed, param.ini is as it was.
#include "clientform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "mainform.h"
#include "shop.h"
#include "sqlstmt.h"
#include "startup.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace TestSupport;

namespace {

TMainForm *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TMainForm *>(w))
            return m;
    return nullptr;
}

QAbstractButton *buttonIn(QWidget *w, const QString &caption)
{
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')) == caption && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// The program as main() runs it, driven like a user: log in, then
// "box": begin a write of several statements and ask a question between
// them; "screen": open the operators' screen and type into it.  `ready`
// is written once the box or the screen is up.
int child(int argc, char **argv, const QString &scenario, const QString &ready)
{
    QApplication app(argc, argv);
    bool loggedIn = false, acted = false, said = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, &app, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!loggedIn && modal) {
            auto *user = modal->findChild<QComboBox *>(QStringLiteral("ComboBoxUser"));
            QAbstractButton *go = buttonIn(modal, QStringLiteral("Connexion"));
            if (user && go && user->isEnabled() && user->currentText() == QLatin1String("GERANT")) {
                loggedIn = true;
                modal->findChild<QLineEdit *>(QStringLiteral("EditMdp"))->setText(QStringLiteral("gerant"));
                go->click();
            }
            return;
        }
        TMainForm *m = mainWindow();
        if (loggedIn && !acted && m && m->isVisible() && !modal) {
            acted = true;
            QTimer::singleShot(0, m, [m, scenario] {
                if (scenario == QLatin1String("box")) {
                    TDataModule1 &dm = m->dataModule();
                    dm.execInTransaction(bound(QStringLiteral("UPDATE TBPARAM SET VPARAM = '45' WHERE CPARAM = 'ALERTEJOUR'")),
                                         ErrLayout::C);
                    if (Dlg::question(QStringLiteral("Poursuivre l'enregistrement ?")))
                        dm.execInTransaction(bound(QStringLiteral("UPDATE TBPARAM SET VPARAM = '12' WHERE CPARAM = 'ALERTEHEUR'")),
                                             ErrLayout::C);
                    dm.CommitTransaction();
                } else {
                    m->menuAction({QStringLiteral("Contacts"), QStringLiteral("Contacts exploitant")})->trigger();
                }
            });
            return;
        }
        if (acted && !said && modal && modal->isVisible()
            && (scenario == QLatin1String("box") ? qobject_cast<QMessageBox *>(modal) != nullptr
                                                 : qobject_cast<TClientForm *>(modal) != nullptr)) {
            said = true;
            QFile f(ready);
            if (f.open(QIODevice::WriteOnly))
                f.write("up\n");
        }
    });
    driver.start(50);
    return RunTavelmir(app);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstStopSignals : public QObject {
    Q_OBJECT
    QString m_embedded, m_serverPath;

    // The settings the write touches and, on the server, the connections of GERANT.
    QStringList settings(const QString &database)
    {
        QSqlDatabase db = bareConnection(QStringLiteral("stop_look"), database);
        QList<QStringList> r = fetchAll(
            db, QStringLiteral("SELECT CPARAM, VPARAM FROM TBPARAM WHERE CPARAM IN ('ALERTEJOUR', 'ALERTEHEUR') ORDER BY 1"));
        if (database.contains(QLatin1Char(':')))
            r << fetchAll(db, QStringLiteral("SELECT 'GERANT', COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER = 'GERANT'"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("stop_look"));
        QStringList out;
        for (const QStringList &row : r)
            out << row.join(QLatin1Char('='));
        return out;
    }

private slots:
    void initTestCase()
    {
        m_embedded = freshEmbeddedDb();
        QVERIFY(!m_embedded.isEmpty());
        m_serverPath = freshServerDb(QStringLiteral("tav_test_stopsignals"));
    }
    void cleanupTestCase()
    {
        if (!m_serverPath.isEmpty())
            dropServerDb(m_serverPath);
    }

    void stoppedAtOnce_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("signo");
        QTest::addColumn<bool>("server");
        QTest::newRow("SIGTERM, a box in the middle of a write") << "box" << int(SIGTERM) << false;
        QTest::newRow("SIGHUP, a screen open") << "screen" << int(SIGHUP) << false;
        QTest::newRow("server, SIGTERM, a box in the middle of a write") << "box" << int(SIGTERM) << true;
    }
    void stoppedAtOnce()
    {
        QFETCH(QString, scenario);
        QFETCH(int, signo);
        QFETCH(bool, server);
        if (server && m_serverPath.isEmpty())
            QSKIP("no Firebird server on 127.0.0.1");
        const QString database = server ? QStringLiteral("127.0.0.1:") + m_serverPath : m_embedded;
        const QStringList before = settings(database);
        QCOMPARE(before.size(), server ? 3 : 2);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString dataDir = home.filePath(QStringLiteral("data/Tavelmir"));
        QVERIFY(QDir().mkpath(dataDir));
        const QString ini = dataDir + QStringLiteral("/param.ini");
        QVERIFY(server ? writeIni(ini, m_serverPath, QStringLiteral("GERANT"), QStringLiteral("TCP/IP"))
                       : writeIni(ini, m_embedded));
        const QString ready = home.filePath(QStringLiteral("ready"));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario, ready});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready) || p.state() == QProcess::NotRunning, 60000);
        QVERIFY2(p.state() == QProcess::Running, "the program ended before its box or screen was up");
        const QByteArray iniBefore = fileBytes(ini);
        QVERIFY(!iniBefore.isEmpty());
        QTest::qWait(200);

        ::kill(pid_t(p.processId()), signo);
        const bool ended = p.waitForFinished(5000);
        if (!ended) {
            p.kill();
            p.waitForFinished(5000);
        }
        QVERIFY2(ended, "the program kept running after the signal");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + signo);
        QCOMPARE(fileBytes(ini), iniBefore);
        // the write begun is not there, nor its second half; no connection left
        QCOMPARE(settings(database), before);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QApplication app(argc, argv);
    TstStopSignals t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stopsignals.moc"
