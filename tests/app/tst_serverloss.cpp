// The server lost in the middle of a session, on a Firebird server of the
// test's own that is killed and started again: what the user is told, what
// the screens keep, what the database holds afterwards, and the offer to
// reconnect without leaving the program.
#include "advgrid.h"
#include "datamodule.h"
#include "entretienform.h"
#include "fbinstance.h"
#include "mainform.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QAction>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

using namespace TestSupport;

namespace {

const QString kLost = QStringLiteral("La connexion à la base de données est perdue");

// Control back in the event loop: what the user does next is another action.
void nextAction()
{
    QCoreApplication::processEvents();
}

} // namespace

class TstServerLoss : public QObject {
    Q_OBJECT
    FbInstance fb;
    QString path;
    std::unique_ptr<Recorder> rec;
    std::unique_ptr<TDataModule1> sys;   // the administrator, who looks
    std::unique_ptr<TDataModule1> dm;    // the workstation under test

    // The server back, and the administrator's connection with it.
    bool restart()
    {
        QString why;
        if (!fb.start(&why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        return sys->reconnect(&why);
    }
    QVariant sysValue(const QString &sql, const QVariantList &values = {})
    {
        QVariant v;
        bool trtok = true;
        sys->runRead(bound(sql, values), true, trtok, ErrLayout::C, [&](QSqlQuery &q) { v = q.value(0); }, false);
        return trtok ? v : QVariant(QStringLiteral("<read failed>"));
    }
    int sheetsTitled(const QString &title)
    {
        return sysValue(QStringLiteral("SELECT COUNT(*) FROM TBENTRETIEN WHERE LIBTITRE = ?"), {title}).toInt();
    }
    QString kinds() const
    {
        QStringList l;
        for (const Shown &s : rec->shown)
            l << QString::number(int(s.kind)) + QLatin1Char(':') + s.text.left(60);
        return l.join(QStringLiteral(" | "));
    }

private slots:
    void initTestCase()
    {
        isolateFolders();
        QString why;
        path = fb.demoDatabase(&why);
        QVERIFY2(!path.isEmpty(), qPrintable(why));
        rec = std::make_unique<Recorder>();
        sys = std::make_unique<TDataModule1>();
        QVERIFY(fb.connect(*sys, path, QStringLiteral("SYSDBA"), sysdbaPassword()));
        RegisterScreens();
    }

    void init()
    {
        if (!fb.running())
            QVERIFY(restart());
        nextAction();
        dm = std::make_unique<TDataModule1>();
        QVERIFY(fb.connect(*dm, path, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        rec->clear();
        rec->answers.clear();
        rec->onExec = nullptr;
    }

    void cleanup()
    {
        dm.reset();
        nextAction();
    }

    void cleanupTestCase()
    {
        Screens::clear();
        sys.reset();
        rec.reset();
    }

    // A sheet typed on its screen while the server goes: a read and a save
    // each say the loss once and offer to reconnect, the typed text stays,
    // nothing is written; once the server is back and the reconnection
    // accepted, the same save writes the sheet once.
    void sheetTypedAcrossTheLoss()
    {
        const QString title = QStringLiteral("Visite 50 h l'été");
        TEntretienForm f(*dm);
        f.ButtonNewClick();
        f.EditIdClient->setText(QStringLiteral("1"));
        f.EditIdAirCraft->setText(QStringLiteral("1"));
        f.EditDateEnt->setText(QStringLiteral("01/03/2012"));
        f.EditLibTitre->setText(title);
        f.EditPuMoTtc->setText(QStringLiteral("60.00"));
        rec->clear();
        fb.stop();

        // a read: the reconnection asked for fails, and is said to
        rec->answers = {true};
        f.EditIdClientExit();
        QCOMPARE(rec->shown.size(), 2);
        QCOMPARE(rec->shown[0].kind, Dlg::Kind::Question);
        QVERIFY2(rec->shown[0].text.startsWith(kLost), qPrintable(kinds()));
        QVERIFY(rec->shown[0].text.contains(QStringLiteral("Se reconnecter maintenant ?")));
        QVERIFY(!rec->shown[0].text.contains(QStringLiteral("Quittez")));
        QCOMPARE(rec->shown[1].kind, Dlg::Kind::Warning);
        QVERIFY2(rec->shown[1].text.startsWith(QStringLiteral("La reconnexion a échoué : ")), qPrintable(kinds()));
        QVERIFY(dm->connectionLost());
        nextAction();

        // the save: said once more, declined
        for (bool serverBack : {false, true}) {
            if (serverBack)
                QVERIFY(restart());
            rec->clear();
            rec->answers = {serverBack};   // accepted once the server is back
            f.ButtonValidClick();
            QVERIFY2(rec->shown.size() == 1, qPrintable(kinds()));
            QCOMPARE(rec->shown[0].kind, Dlg::Kind::Question);
            QVERIFY(rec->shown[0].text.startsWith(kLost));
            QCOMPARE(dm->connectionLost(), !serverBack);
            QVERIFY(f.Modifying());
            QCOMPARE(f.EditLibTitre->text(), title);
            QCOMPARE(f.EditIdClient->text(), QStringLiteral("1"));
            QCOMPARE(f.EditPuMoTtc->text(), QStringLiteral("60.00"));
            QVERIFY(!dm->inTransaction());
            nextAction();
        }
        QCOMPARE(sheetsTitled(title), 0);

        // the save redone on the new connection
        rec->clear();
        f.ButtonValidClick();
        QVERIFY2(rec->shown.isEmpty(), qPrintable(kinds()));
        QVERIFY(!f.Modifying());
        QCOMPARE(sheetsTitled(title), 1);
    }

    // The server dies while the second statement of a save runs: the first
    // one went with it; redone after the reconnection, the save stands once.
    void saveCutBetweenStatements()
    {
        const QString before = sysValue(QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'ALERTEJOUR'")).toString();
        const QString typed = before == QLatin1String("45") ? QStringLiteral("46") : QStringLiteral("45");
        const SqlStmt first = bound(QStringLiteral("UPDATE TBPARAM SET VPARAM = ? WHERE CPARAM = 'ALERTEJOUR'"), {typed});
        const SqlStmt second = bound(QStringLiteral("UPDATE TBPARAM SET VPARAM = VPARAM WHERE CPARAM = 'ALERTEHEUR'"));
        // runs until the server is gone
        const SqlStmt endless{QStringLiteral("EXECUTE BLOCK AS DECLARE I BIGINT = 0; BEGIN WHILE (I >= 0) DO I = I + 1; END")};

        QVERIFY(dm->StartTransaction());
        QVERIFY(dm->execInTransaction(first, ErrLayout::C));
        const qint64 pid = fb.pid();
        QVERIFY(pid > 0);
        // kills the server once the endless statement is seen running
        std::atomic<bool> seen{false};
        const QString name = fb.databaseName(path), password = sysdbaPassword();
        std::thread killer([pid, name, password, &seen] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("killer"));
                db.setDatabaseName(name);
                db.setUserName(QStringLiteral("SYSDBA"));
                db.setPassword(password);
                const bool open = db.open();
                for (int i = 0; open && i < 200 && !seen; ++i) {
                    QSqlQuery q(db);   // a transaction of its own: a fresh view
                    seen = q.exec(QStringLiteral("SELECT 1 FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                                 "AND MON$SQL_TEXT CONTAINING 'WHILE'"))
                        && q.next();
                    q.finish();
                    if (!seen)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("killer"));
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        rec->answers = {false};
        const bool ran = dm->execInTransaction(endless, ErrLayout::C);
        killer.join();
        QVERIFY(seen);
        QVERIFY(!ran);
        QVERIFY2(rec->shown.size() == 1 && rec->shown[0].text.startsWith(kLost), qPrintable(kinds()));
        QVERIFY(!dm->inTransaction());
        // the rest of the save, in the same action, does not run
        QVERIFY(!dm->execInTransaction(second, ErrLayout::C));
        QCOMPARE(rec->shown.size(), 1);
        fb.stop();
        nextAction();

        QVERIFY(restart());
        QCOMPARE(sysValue(QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'ALERTEJOUR'")).toString(), before);

        // the next action offers to reconnect; the one after saves
        rec->clear();
        rec->answers = {true};
        bool trtok = true;
        dm->GetParam(QStringLiteral("ALERTEJOUR"), true, trtok);
        QVERIFY(!trtok);
        QVERIFY2(rec->shown.size() == 1 && rec->shown[0].text.startsWith(kLost), qPrintable(kinds()));
        QVERIFY(!dm->connectionLost());
        nextAction();
        rec->clear();
        QVERIFY(dm->StartTransaction());
        QVERIFY(dm->execInTransaction(first, ErrLayout::C));
        QVERIFY(dm->execInTransaction(second, ErrLayout::C));
        QVERIFY(dm->CommitTransaction());
        QVERIFY2(rec->shown.isEmpty(), qPrintable(kinds()));
        QCOMPARE(sysValue(QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'ALERTEJOUR'")).toString(), typed);
    }

    // The main window with the server gone: the refresh asks once, nothing
    // asks by itself while the program waits, a screen closed does not
    // reload the alerts behind the user's back, the list stays; after the
    // reconnection the refresh reads again.
    void mainWindowWaitsQuietly()
    {
        TMainForm w(*dm);
        w.RefreshAlertes();
        nextAction();
        const int rows = w.AdvStringGridAlerte->rowCount();
        QVERIFY(rows > 1);
        const QString firstCell = w.AdvStringGridAlerte->cellText(6, 1);
        QAction *refresh = w.menuAction({QStringLiteral("Alertes"), QStringLiteral("Rafraichir les alertes (F5)")});
        QAction *aircraft = w.menuAction({QStringLiteral("Appareils"), QStringLiteral("Appareils")});
        QVERIFY(refresh && aircraft);
        fb.stop();
        rec->clear();
        rec->answers = {false, false};

        refresh->trigger();
        QVERIFY2(rec->shown.size() == 1 && rec->shown[0].text.startsWith(kLost), qPrintable(kinds()));
        QTest::qWait(1500);
        QCOMPARE(rec->shown.size(), 1);

        // opening a screen is the user's: one box; the reload after it waits
        aircraft->trigger();
        QVERIFY2(rec->shown.size() == 2 && rec->shown[1].text.startsWith(kLost), qPrintable(kinds()));
        QTest::qWait(500);
        QCOMPARE(rec->shown.size(), 2);
        QCOMPARE(w.AdvStringGridAlerte->rowCount(), rows);
        QCOMPARE(w.AdvStringGridAlerte->cellText(6, 1), firstCell);

        QVERIFY(restart());
        rec->clear();
        rec->answers = {true};
        refresh->trigger();
        QVERIFY2(rec->shown.size() == 1, qPrintable(kinds()));
        QVERIFY(!dm->connectionLost());
        nextAction();
        QVERIFY(sys->runWrite(SqlStmt{QStringLiteral("DELETE FROM TBALARME")}, ErrLayout::C));
        rec->clear();
        refresh->trigger();
        QVERIFY2(rec->shown.isEmpty(), qPrintable(kinds()));
        QCOMPARE(w.AdvStringGridAlerte->rowCount(), 1);   // the headers: the list read again
    }
};

QTEST_MAIN(TstServerLoss)
#include "tst_serverloss.moc"
