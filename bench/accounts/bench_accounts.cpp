// The balance of all accounts of a large shop (bench/accounts/
// accounts_large.sql: 2,000 operators, five years of operations): the
// balance screen's grid, query to painted grid, against one aggregate
// SELECT of the balances fetched as text.  Best of several rounds,
// wall-clock and CPU time of the main thread (the embedded engine runs
// there too); each side reads in a transaction of its own, the two take
// turns at going first.
//
//   bench_accounts [--rounds N] [--shot FILE.png]
#include "advgrid.h"
#include "datamodule.h"
#include "opecompte.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>

#include <cstdio>

using Bench::line;
using Bench::ratio;

int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 5);
    const QString shot = args.text("shot");
    Bench::Start start;
    if (!start.open({QStringLiteral("accounts/accounts_large.sql")}))
        return 1;
    TDataModule1 &dm = *start.dm;
    QSqlDatabase bare = start.bare();
    const double fillMs = start.fillMs;
    const QStringList load = TestSupport::fetchAll(bare, "SELECT COUNT(*), COUNT(DISTINCT IDCLIENT) FROM TBOPECPT").value(0);
    std::printf("Accounts: %s operations of %s operators (filled in %.0f ms)\n", qPrintable(load.value(0)),
                qPrintable(load.value(1)), fillMs);
    std::printf("best of %d rounds            %-32s   wall ms    CPU ms\n", rounds, "");

    // The balances alone: one pass over the operations, grouped.
    const QString sql = QStringLiteral(
        "SELECT IDCLIENT, MAX(CASE WHEN IDRUB = 'COT' THEN DATE_OPE END), SUM(CREDIT) - SUM(DEBIT) "
        "FROM TBOPECPT GROUP BY IDCLIENT");
    int fetched = 0, shown = 0;
    TAdvStringGrid grid;
    grid.resize(1200, 800);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    auto balance = [&] {
        bool trtok = true;
        shown = ChargeGridBalance(dm, QStringLiteral("1"), &grid, true, trtok);
        grid.view()->viewport()->repaint();
    };
    const Bench::Versus v = Bench::compare(
        rounds, [&] { fetched = int(TestSupport::fetchAll(bare, sql).size()); }, balance);
    line("aggregate SELECT (floor)", v.floor, QStringLiteral("%1 rows").arg(fetched));
    line("ChargeGridBalance to painted grid", v.work,
         QStringLiteral("%1 rows, %2 the floor").arg(shown).arg(ratio(v.work, v.floor)));
    if (!shot.isEmpty())
        grid.grab().save(shot);
    const bool ok = shown == fetched && shown == 2000 && v.work.cpu <= 2.0 * v.floor.cpu;
    std::printf("%s: the balance grid within 2x the aggregate SELECT (CPU)\n", ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 2;
}
