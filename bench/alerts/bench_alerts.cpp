// The alerts on the large shop (fleet/fleet_large.sql: 500 aircraft with 40
// items, 4 AD/SB and 5 visits each), or on another generated shop
// (--script): each work of the main window against the raw fetch of the
// same rows, with the same transaction discipline, on a connection opened
// once; the two sides take turns at going first; best of N rounds after a
// warm-up.
//   - the list alone: ChargeListeAlerte to the painted grid;
//   - F5: RefreshAlertes after the first refresh (four settings, the logo,
//     the list);
//   - closing the aircraft screen after an hour addition, and the equipment
//     screen after an item refitted: GeneAlertes and the list again (the
//     change itself, made before, is not timed);
//   - GENE_ALARME alone, against the bare select of the due items through
//     the views (what the generation used to read).
//
//   bench_alerts [--rounds N] [--script alerts/alerts_large.sql]
#include "advgrid.h"
#include "alertes.h"
#include "datamodule.h"
#include "mainform.h"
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
using Bench::timed;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TestSupport::Recorder boxes;   // the first refresh's count of new alerts, printed
    boxes.echo = true;
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 7);
    const QString script = args.text("script").isEmpty() ? QStringLiteral("fleet/fleet_large.sql") : args.text("script");

    TestSupport::Shop shop;
    Bench::Clock fillClock;
    if (!shop.create(false) || !shop.fill(TestSupport::benchScript(script)))
        return 1;
    const double fillMs = fillClock.lap().wall;
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR")))
        return 1;
    auto count = [&](const char *sql) { return shop.sysRow(QString::fromLatin1(sql)).value(0).toInt(); };
    std::printf("%s: %d aircraft, %d equipment, %d AD/SB, %d visits (filled in %.0f ms)\n", qPrintable(script),
                count("SELECT COUNT(*) FROM TBAVION"), count("SELECT COUNT(*) FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'EQP'"),
                count("SELECT COUNT(*) FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'ABS'"),
                count("SELECT COUNT(*) FROM TBVISITE"), fillMs);

    TMainForm w(dm);
    w.resize(1280, 900);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    // The start sequence's refresh: the first generation, then the list.
    const Bench::Lap first = timed([&] { w.RefreshAlertes(); });
    const int alerts = count("SELECT COUNT(*) FROM TBALARME");
    std::printf("%d alerts (%d unread, %d read, %d treated); best of %d rounds after a warm-up   wall ms    CPU ms\n",
                alerts, count("SELECT COUNT(*) FROM TBALARME WHERE IDSTATUTALERTE = 0"),
                count("SELECT COUNT(*) FROM TBALARME WHERE IDSTATUTALERTE = 1"),
                count("SELECT COUNT(*) FROM TBALARME WHERE IDSTATUTALERTE = 2"), rounds);
    line("first refresh after login, with its generation", first);

    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bare"), shop.path);
    if (!bare.isOpen())
        return 1;
    const QString listSql = ListeAlertesSql().text();
    qsizetype fetched = 0;
    auto rawList = [&] { fetched = TestSupport::fetchAll(bare, listSql).size(); };
    auto painted = [&] {
        w.AdvStringGridAlerte->view()->viewport()->repaint();
        QApplication::processEvents();
    };

    // 1. The list alone.
    const Bench::Versus list = Bench::compare(rounds, rawList, [&] {
        w.ChargeListeAlerte();   // commits what is open, reads in a new transaction
        painted();
    });
    line("raw fetch of the alert list (floor)", list.floor, QStringLiteral("%1 rows").arg(fetched));
    line("alert list, query to painted grid", list.work, ratio(list.work, list.floor) + QStringLiteral(" the floor"));

    // 2. F5: the same reads, each in a transaction of its own.
    const QStringList keys{"ALERTEJOUR", "ALERTEHEUR", "IMPEXPENT", "IMPEXPREL"};
    const Bench::Versus f5 = Bench::compare(rounds, [&] {
        for (const QString &k : keys)
            TestSupport::fetchAll(bare, QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = '%1'").arg(k));
        TestSupport::fetchAll(bare, QStringLiteral("select ID,EXTFILE,VERSION,DOC FROM TBBINDOC WHERE ID='LG' AND version = 1"));
        rawList();
    }, [&] {
        w.RefreshAlertes();
        painted();
    });
    line("F5 floor: settings, logo and list fetched", f5.floor);
    line("F5 (RefreshAlertes) to painted grid", f5.work, ratio(f5.work, f5.floor) + QStringLiteral(" the floor"));

    // 3. Closing a screen: generation and list, after a change made there.
    const int nAircraft = count("SELECT COUNT(*) FROM TBAVION");
    int next = 0, made = 0;
    auto close = [&](const char *what, const std::function<void(int)> &change) {
        Bench::Best floorB, workB;
        int created = 0;
        for (int r = -1; r < rounds; ++r) {   // round -1: the warm-up
            Bench::Lap f, x;
            Bench::alternate(r + 1, [&] { f = timed(rawList); }, [&] {
                change(1 + (next++ % nAircraft));
                x = timed([&] {
                    bool trtok = true;
                    created += GeneAlertes(dm, true, trtok);
                    w.ChargeListeAlerte();
                    painted();
                });
            });
            if (r >= 0) {
                floorB.add(f);
                workB.add(x);
            }
        }
        made += created;
        line("  floor: raw fetch of the alert list", floorB.b, QStringLiteral("%1 rows").arg(fetched));
        line(what, workB.b, ratio(workB.b, floorB.b) + QStringLiteral(" the floor, %1 new alerts").arg(created));
    };
    close("closing the aircraft screen (30 min added)", [&](int id) {
        shop.sysExec(QStringLiteral("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(?, 30, NULL)"), {id});
    });
    close("closing the equipment screen (engine refitted)", [&](int id) {
        shop.sysExec(QStringLiteral("UPDATE TBEQUIPEMENT SET DATEPOSE = CURRENT_DATE, DATEPRPOSE = CURRENT_DATE, "
                                    "HDVPOSE = (SELECT HDVCELLNEUF FROM TBAVION WHERE ID = ?) "
                                    "WHERE IDAIRCRAFT = ? AND TYPTYPEEQP = 'EQP' AND IDTYPEEQP = 72 AND IDEQP = 1"),
                     {id, id});
    });

    // 4. The generation alone, nothing changed, against the due items read through the views.
    const QString due = QStringLiteral(
        "SELECT E.IDAIRCRAFT, E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP FROM VEQUIPEMENT E "
        "INNER JOIN TBAVION A ON A.ID = E.IDAIRCRAFT WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
        "AND (E.POTRESCAL <= 30 OR E.POTRESHDV <= 600) UNION ALL "
        "SELECT V.IDAIRCRAFT, 'VIS', 5, V.IDVIS FROM VVISITE V "
        "INNER JOIN TBAVION A ON A.ID = V.IDAIRCRAFT WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
        "AND (V.POTRESCAL <= 30 OR V.POTRESHDV <= 600)");
    qsizetype nDue = 0;
    const Bench::Versus gene = Bench::compare(rounds, [&] { nDue = TestSupport::fetchAll(bare, due).size(); }, [&] {
        bool trtok = true;
        made += GeneAlertes(dm, true, trtok);
    });
    line("due items through the views, bare select", gene.floor, QStringLiteral("%1 rows").arg(nDue));
    line("GENE_ALARME alone, nothing changed", gene.work, ratio(gene.work, gene.floor) + QStringLiteral(" that select"));

    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    // the first refresh's box is expected; any other means a failure
    if (boxes.shown.size() > 1) {
        std::printf("%lld message box(es) shown: the figures above are not valid\n", qlonglong(boxes.shown.size()));
        return 2;
    }
    return 0;
}
