// The large shop (bench/fleet/fleet_large.sql): alert generation over the
// whole fleet against the bare select of the due items, the equipment grid
// of one aircraft against its raw fetch, and an hour addition on an
// aircraft of 40 items.  Best of several rounds each, wall-clock and CPU
// time of the main thread (the embedded engine runs there too); each side
// of a comparison reads in a transaction of its own, and the two sides take
// turns at going first.
//
//   bench_fleet [--rounds N] [--db FILE] [--shot FILE.png]
//
// --db FILE keeps the filled database there, and reuses it when it exists
// (the hour additions of earlier runs stay in it).  --shot saves the
// measured grid as it was painted.
#include "advgrid.h"
#include "aircraft.h"
#include "datamodule.h"
#include "equipement.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <cstdio>

using Bench::line;
using Bench::ratio;
using Bench::timed;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A box would stop an unattended run: its text goes to the output, and
    // the run reports it.
    TestSupport::Recorder boxes;
    boxes.echo = true;

    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 7);
    const QString shot = args.text("shot");
    TestSupport::Shop shop;
    const QString kept = args.text("db");
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(kept);
    double fillMs = 0;
    if (reuse) {
        if (!shop.attachSys(kept))
            return 1;
    } else {
        if (!shop.create(false, kept))
            return 1;
        Bench::Clock gen;
        if (!shop.fill(TestSupport::benchScript(QStringLiteral("fleet/fleet_large.sql"))))
            return 1;
        fillMs = gen.lap().wall;
    }
    const QString db = shop.path;
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, db, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR")))
        return 1;
    dm.ParamAlterteJour = 30;
    dm.ParamAlterteHeure = 10;

    auto scalar = [&](const QString &sql) {
        long long n = 0;
        bool trtok = true;
        dm.runRead(SqlStmt{sql}, true, trtok, ErrLayout::C, [&](QSqlQuery &q) { n = q.value(0).toLongLong(); });
        return n;
    };
    std::printf("Fleet: %lld aircraft, %lld items, %lld hour additions%s\n", scalar("SELECT COUNT(*) FROM TBAVION"),
                scalar("SELECT COUNT(*) FROM TBEQUIPEMENT"), scalar("SELECT COUNT(*) FROM TBHISTOADDHOUR"),
                reuse ? " (database reused)" : qPrintable(QStringLiteral(" (filled in %1 ms)").arg(fillMs, 0, 'f', 0)));
    std::printf("best of %d rounds            %-32s   wall ms    CPU ms\n", rounds, "");

    QSqlDatabase bare = TestSupport::bareConnection("bare", db);
    if (!bare.isOpen())
        return 1;
    auto rawFetch = [&](const QString &sql) { return int(TestSupport::fetchAll(bare, sql).size()); };

    // 1. Alert generation over the fleet against the bare select of the due items.
    const QString due = QStringLiteral(
        "SELECT E.IDAIRCRAFT, E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP FROM VEQUIPEMENT E "
        "INNER JOIN TBAVION A ON A.ID = E.IDAIRCRAFT "
        "WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
        "AND (E.POTRESCAL <= 30 OR E.POTRESHDV <= 600)");
    auto emptyAlerts = [&] {
        dm.runWrite(SqlStmt{"DELETE FROM TBALARME"}, ErrLayout::C);
        scalar("SELECT COUNT(*) FROM TBALARME");   // the deleted versions are collected here, not in the timing
    };
    // What GeneAlertes (main window) sends, in a transaction of its own.
    auto gene = [&] {
        SqlStmt s{QStringLiteral("SELECT NBALARME FROM GENE_ALARME(")};
        s.str(dm.userName()).append(QStringLiteral(")"));
        int n = 0;
        bool trtok = true;
        dm.runRead(s, true, trtok, ErrLayout::E, [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false);
        return n;
    };
    int nDue = 0, created = 0, createdAgain = 0;
    Bench::Best floorB, geneB, againB;
    rawFetch(due);   // warm-up
    for (int r = 0; r < rounds; ++r) {
        Bench::alternate(r, [&] { floorB.add(timed([&] { nDue = rawFetch(due); })); },
                         [&] {
                             emptyAlerts();
                             geneB.add(timed([&] { created = gene(); }));
                             againB.add(timed([&] { createdAgain = gene(); }));
                         });
    }
    line("due items, bare select (floor)", floorB.b, QStringLiteral("%1 rows").arg(nDue));
    line("GENE_ALARME, empty alert table", geneB.b,
         QStringLiteral("%1 alerts, %2 the floor").arg(created).arg(ratio(geneB.b, floorB.b)));
    line("GENE_ALARME, alerts already there", againB.b,
         QStringLiteral("%1 new, %2 the floor").arg(createdAgain).arg(ratio(againB.b, floorB.b)));

    // 2. The equipment grid of one aircraft, query to painted grid.
    TAdvStringGrid grid;
    {
        bool trtok = true;
        ChargeListeEquip(dm, "", "EQP", &grid, true, trtok);
        for (int c = 0; c < 4; ++c)
            grid.setColWidth(c, 0);   // the ids, hidden as the screens hide them
    }
    grid.resize(1200, 800);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    const QString gridText = QStringLiteral(
        "select A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP,B.LIB, A.DESIGNATION,A.SN,A.PN,A.IDTYPESUIVI,C.LIB,"
        " A.DATEPRPOSE,A.HTAVPOSES,A.HDVAVPOSES,A.DATEPOSE,A.HDVPOSES, A.POTCAL,A.POTCALUNIT,D.LIB,"
        " A.POTHDVS,A.BUTDATE,A.BUTHDVS, A.POTRESCAL,A.POTRESCALUNIT, A.POTRESHDVS,A.POTRESHDV,A.SB_REF,"
        " A.IDTYPEACTION, AC.LIBCOURT, AC.LIB AS LIBACTION FROM VEQUIPEMENT A"
        " INNER JOIN TBTYPEEQUIP B ON A.typtypeeqp=B.TYP AND A.IDTYPEEQP=B.ID"
        " INNER JOIN TBTYPESUIVI C ON A.IDTYPESUIVI=C.ID INNER JOIN TBTYPEACTION AC ON A.IDTYPEACTION=AC.ID"
        " LEFT JOIN TBCALUNIT D ON A.POTCALUNIT=D.ID WHERE A.IDAIRCRAFT = 250 AND A.TYPTYPEEQP = 'EQP'"
        " ORDER BY A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP");
    int gridRows = 0, fetchRows = 0;
    // As a click on the aircraft does it: the grid filled, then painted.
    auto loadGrid = [&] {
        bool trtok = true;
        gridRows = ChargeListeEquip(dm, "250", "EQP", &grid, true, trtok);
        grid.view()->viewport()->repaint();
    };
    QApplication::processEvents();
    const Bench::Versus g = Bench::compare(3 * rounds, [&] { fetchRows = rawFetch(gridText); }, loadGrid);
    Bench::Best fillB, paintB;
    for (int r = 0; r < 3 * rounds; ++r) {
        fillB.add(timed([&] {
            bool trtok = true;
            ChargeListeEquip(dm, "250", "EQP", &grid, true, trtok);
        }));
        paintB.add(timed([&] { grid.view()->viewport()->repaint(); }));
        QApplication::processEvents();
    }
    line("equipment grid raw fetch (1 aircraft)", g.floor, QStringLiteral("%1 rows").arg(fetchRows));
    line("ChargeListeEquip to painted grid", g.work,
         QStringLiteral("%1 rows, %2 the fetch").arg(gridRows).arg(ratio(g.work, g.floor)));
    if (!shot.isEmpty())
        grid.grab().save(shot);
    line("  of which ChargeListeEquip", fillB.b);
    line("  of which the paint", paintB.b);
    {
        // What any paint of the window costs, whatever the rows.
        bool trtok = true;
        ChargeListeEquip(dm, "", "EQP", &grid, true, trtok);
        Bench::Best emptyB;
        for (int r = 0; r < 3 * rounds; ++r) {
            emptyB.add(timed([&] { grid.view()->viewport()->repaint(); }));
            QApplication::processEvents();
        }
        line("  paint of the same grid without rows", emptyB.b);
    }

    // 3. An hour addition on that aircraft, alone and as the screen's "Ajout"
    // does it (addition, aircraft read again, grid reloaded and painted).
    const long long histBefore = scalar("SELECT COUNT(*) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 250");
    const long long hoursBefore = scalar("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 250");
    int added = 0;
    Bench::Best addB, ajoutB;
    for (int r = 0; r < 3 * rounds; ++r) {
        addB.add(timed([&] { added += Add_Hour_To_Avion(dm, "250", "1", "30", true) ? 1 : 0; }));
        ajoutB.add(timed([&] {
            added += Add_Hour_To_Avion(dm, "250", "1", "30", true) ? 1 : 0;
            bool trtok = true;
            GetAvionById(dm, "250", 0, true, trtok);
            loadGrid();
        }));
        QApplication::processEvents();
    }
    const long long histAfter = scalar("SELECT COUNT(*) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 250");
    const long long hoursAfter = scalar("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 250");
    line("Add_Hour_To_Avion (40 items)", addB.b,
         QStringLiteral("%1 of %2 done, %3 history rows, +%4 min")
                 .arg(added).arg(6 * rounds).arg(histAfter - histBefore).arg(hoursAfter - hoursBefore));
    line("\"Ajout\": addition, aircraft and grid again", ajoutB.b);

    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase("bare");
    if (!boxes.shown.isEmpty() || added != 6 * rounds) {
        std::printf("%lld message box(es) shown: the figures above are not valid\n", qlonglong(boxes.shown.size()));
        return 2;
    }
    return 0;
}
