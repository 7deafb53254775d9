// The article list of a large catalogue (bench/stock/articles_large.sql,
// 20,000 articles): the grid of the article screen, query to painted grid,
// against the raw fetch of the same rows.  Best of several rounds,
// wall-clock and CPU time of the main thread (the embedded engine runs
// there too); each side reads in a transaction of its own, and the two
// take turns at going first.
//
//   bench_stock [--rounds N] [--shot FILE.png]
#include "advgrid.h"
#include "article.h"
#include "datamodule.h"
#include "shop.h"
#include "sqlstmt.h"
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
    if (!start.open({QStringLiteral("stock/articles_large.sql")}))
        return 1;
    TDataModule1 &dm = *start.dm;
    QSqlDatabase bare = start.bare();
    const double fillMs = start.fillMs;
    std::printf("Catalogue: %s articles (filled in %.0f ms)\n",
                qPrintable(TestSupport::fetchAll(bare, "SELECT COUNT(*) FROM TBARTICLE").value(0).value(0)), fillMs);
    std::printf("best of %d rounds            %-32s   wall ms    CPU ms\n", rounds, "");

    // The very statement of the list, fetched as text without a grid.
    const QString sql = QStringLiteral(
        "SELECT IDFAMART,IDFOURNIS,QTEUNITE,IDART, LDESFAMART,LDESART,PN,"
        " CASE WHEN QTEUNITE=0 THEN 'Entier' Else 'Décimales' END AS QTEUNITELIB, STK_GEST,STK_RESTANT,"
        " STK_ALRT,PAHTX,PVHTX,TTVA,PATTC,MARGE,PVTTC, RAISOC,LIBCIV,PRENOM,NOM FROM VARTICLE ORDER BY IDART");
    int fetched = 0, shown = 0;
    TAdvStringGrid grid;
    grid.setSortable(false);
    grid.resize(1400, 800);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    auto load = [&] {
        bool trtok = true;
        shown = ChargeListeArticle(dm, &grid, true, trtok);
        grid.view()->viewport()->repaint();
    };
    const Bench::Versus v = Bench::compare(
        rounds, [&] { fetched = int(TestSupport::fetchAll(bare, sql).size()); }, load);
    line("article list raw fetch (floor)", v.floor, QStringLiteral("%1 rows").arg(fetched));
    line("ChargeListeArticle to painted grid", v.work,
         QStringLiteral("%1 rows, %2 the fetch").arg(shown).arg(ratio(v.work, v.floor)));
    if (!shot.isEmpty())
        grid.grab().save(shot);
    const bool ok = shown == 20001 && v.work.cpu <= 1.5 * v.floor.cpu;
    std::printf("%s: the grid within 1.5x its fetch (CPU)\n", ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 2;
}
