// The alert list with 5,000 alerts (alerts_large.sql): from the query to a
// painted grid, against the raw fetch of the same rows.  Both sides read in
// a transaction of their own on a connection that stays open, and take
// turns at going first; best of N rounds after a warm-up.
//
//   bench_alerts [--rounds N]
#include "advgrid.h"
#include "datamodule.h"
#include "mainform.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = Bench::Args(app.arguments()).number("rounds", 5);
    TestSupport::Shop shop;
    if (!shop.create(false) || !shop.fill(TestSupport::benchScript(QStringLiteral("alerts/alerts_large.sql"))))
        return 1;
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR")))
        return 1;

    TMainForm w(dm);
    w.resize(1280, 900);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    const int n = shop.sysRow(QStringLiteral("SELECT COUNT(*) FROM VALARME")).value(0).toInt();

    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bare"), shop.path);
    const QString sql = QStringLiteral(
        "select A.*, TE.LIB AS LIBTYPEEQUIP, CL.LIB AS LIBPOTCALUNIT FROM VALARME A "
        "INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID = A.IDTYPEEQP "
        "LEFT JOIN TBCALUNIT CL ON A.POTCALUNIT=CL.ID ORDER BY IDALARME DESC");
    qsizetype fetched = 0;
    const Bench::Versus v = Bench::compare(
        rounds, [&] { fetched = TestSupport::fetchAll(bare, sql).size(); },
        [&] {
            w.ChargeListeAlerte();   // commits what is open, reads in a new transaction
            w.AdvStringGridAlerte->view()->viewport()->repaint();
            QApplication::processEvents();
        });
    std::printf("%d alerts in the list; best of %d rounds after a warm-up       wall ms    CPU ms\n", n, rounds);
    Bench::line("raw fetch of the alert query (floor)", v.floor, QStringLiteral("%1 rows").arg(fetched));
    Bench::line("alert list, query to painted grid", v.work, Bench::ratio(v.work, v.floor) + QStringLiteral(" the floor"));
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}
