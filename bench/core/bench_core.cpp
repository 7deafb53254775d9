// Start-up, login and parameter reads on the embedded demo shop.
//
//   bench_core [--reads N] [--rounds N] [--startup-only]
//
// The start-up figures are one run each (a process starts once): run it
// several times.  The parameter reads are compared with bare statements of
// the same transaction discipline: a transaction for each read, and all the
// reads in one transaction; best of N rounds after a warm-up, the two sides
// taking turns at going first.
#include "datamodule.h"
#include "formconnexion.h"
#include "mainform.h"
#include "screens.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir tmp;
    const QString db = TestSupport::freshEmbeddedDb(true);
    if (db.isEmpty()) {
        std::fprintf(stderr, "database creation failed\n");
        return 1;
    }
    // The XDG variables and param.ini all point into the temporary folder, and they are set before
    // QApplication is built.
    qputenv("XDG_DATA_HOME", tmp.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", tmp.path().toUtf8());
    if (!TestSupport::writeIni(tmp.path() + "/Tavelmir/param.ini", db))
        return 1;

    // The clock starts before QApplication exists, so the first lap includes building the
    // application, showing the login form and the events pending after FormShow.
    Bench::Clock t;
    QApplication app(argc, argv);
    TDataModule1 dm;
    auto *login = new TFormConnexion(dm);
    login->show();
    login->FormShow();
    (void)QTest::qWaitForWindowExposed(login);
    QApplication::processEvents();
    const Bench::Lap toLogin = t.lap();

    login->EditMdp->setText("gerant");
    login->ButtonConnexionClick();
    // Any result other than Accepted ends the run with 1, before the main window is built.
    if (login->result() != QDialog::Accepted) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    delete login;
    RegisterScreens();
    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    (void)QTest::qWaitForWindowExposed(&main);
    QApplication::processEvents();
    const Bench::Lap toMain = t.lap();
    std::printf("%-54s %9s %9s\n", "", "wall ms", "CPU ms");
    Bench::line("start to login screen shown", toLogin);
    Bench::line("\"Connexion\" to main window shown", toMain);
    const Bench::Args args(app.arguments());
    // With --startup-only, only the two start-up lines are printed, and no bare connection is
    // opened.
    if (args.flag("startup-only"))
        return 0;

    const int n = args.number("reads", 2000), rounds = args.number("rounds", 4);
    const QStringList keys{"ALERTEJOUR", "ALERTEHEUR", "IMPEXPENT", "IMPEXPREL", "TTVA", "AFFTVA", "TYPEBL", "VERSIONMIN"};
    QSqlDatabase bare = TestSupport::bareConnection("bare", db, "GERANT", "GESTTAVMR");
    qsizetype sink = 0;
    // The key cycles through the eight keys by i % 8; for example, i = 10 reads IMPEXPENT. The
    // summed value lengths go to sink so that no read is discarded.
    auto bareRead = [&](int i) {
        QSqlQuery q(bare);
        q.setForwardOnly(true);
        q.prepare("SELECT VPARAM\nFROM TBPARAM \nWHERE CPARAM=?");
        q.addBindValue(keys[i % keys.size()]);
        if (q.exec() && q.next())
            sink += q.value(0).toString().size();
    };
    bool trtok = true;
    // For these reads, GetParam is called with true, a new transaction for each read, against a
    // bare begin, read and commit for each one.
    const Bench::Versus each = Bench::compare(
        rounds,
        [&] {
            for (int i = 0; i < n; ++i) {
                bare.transaction();
                bareRead(i);
                bare.commit();
            }
        },
        [&] {
            for (int i = 0; i < n; ++i)
                sink += dm.GetParam(keys[i % keys.size()], true, trtok).size();
        });
    // With false, GetParam joins the open transaction, and the single CommitTransaction after the
    // loop closes it, as the floor's one transaction does.
    const Bench::Versus joined = Bench::compare(
        rounds,
        [&] {
            bare.transaction();
            for (int i = 0; i < n; ++i)
                bareRead(i);
            bare.commit();
        },
        [&] {
            for (int i = 0; i < n; ++i)
                sink += dm.GetParam(keys[i % keys.size()], false, trtok).size();
            dm.CommitTransaction();
        });
    std::printf("%d single-row reads of TBPARAM, best of %d rounds after a warm-up\n", n, rounds);
    Bench::line("bare SELECTs, a transaction each (floor)", each.floor);
    Bench::line("GetParam, new transaction each", each.work, Bench::ratio(each.work, each.floor));
    Bench::line("bare SELECTs, all in one transaction (floor)", joined.floor);
    Bench::line("GetParam, joining the open transaction", joined.work, Bench::ratio(joined.work, joined.floor));
    std::printf("(checksum %lld)\n", qlonglong(sink));
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase("bare");
    main.close();
    // The same trtok is shared by all the GetParam calls, so any failed read makes the exit code
    // 1.
    return trtok ? 0 : 1;
}
