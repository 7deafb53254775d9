// The statistics on a shop's five years (bench/stats/stats_large.sql):
// each statistic, from its procedure to the painted grid, against the raw
// fetch of the rows it sums (the floor); then the yearly billing chart
// drawn.  Best of several rounds, wall-clock and CPU time of the main
// thread (the embedded engine runs there too); each side reads in a
// transaction of its own, and the two take turns at going first.
//
//   bench_stats [--rounds N] [--shot FILE.png]
#include "advgrid.h"
#include "bilanchart.h"
#include "datamodule.h"
#include "gridrows.h"
#include "recettes.h"
#include "shop.h"
#include "showrows.h"
#include "stats.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <functional>

using Bench::line;
using Bench::ratio;

int main(int argc, char **argv)
{
    // Called before the QApplication exists.
    Bench::offscreen();
    QApplication app(argc, argv);
    const Bench::Args args(app.arguments());
    // Defaults to 5 rounds; with no --shot, no chart image is saved.
    const int rounds = args.number("rounds", 5);
    const QString shot = args.text("shot");
    Bench::Start start;
    const QString accounts = QStringLiteral("stats/stats_accounts_large.sql");
    // The account operations script is optional; whether it exists decides both which scripts fill
    // the shop and whether the three account statistics run.
    const bool withAccounts = QFile::exists(TestSupport::benchScript(accounts));
    // If the shop cannot be opened or filled, the program exits with 1; exit code 2 is kept for a
    // result that is too slow.
    if (!start.open(withAccounts ? QStringList{QStringLiteral("stats/stats_large.sql"), accounts}
                                 : QStringList{QStringLiteral("stats/stats_large.sql")}))
        return 1;
    TDataModule1 &dm = *start.dm;
    // The floor statements read through this separate connection, while the statistics read
    // through the data module.
    QSqlDatabase bare = start.bare();
    const double fillMs = start.fillMs;
    // Takes the first column of the first row; on an empty result, QList::value returns a default,
    // so the count prints as empty text instead of failing.
    auto count = [&](const char *sql) {
        return TestSupport::fetchAll(bare, QString::fromLatin1(sql)).value(0).value(0).toUtf8();
    };
    std::printf("Shop: %s sheets, %s activities", count("SELECT COUNT(*) FROM TBENTRETIEN").constData(),
                count("SELECT COUNT(*) FROM TBCRA").constData());
    if (withAccounts)
        std::printf(", %s account operations", count("SELECT COUNT(*) FROM TBOPECPT").constData());
    std::printf(" (filled in %.0f ms)\n", fillMs);
    // The empty string padded to 32 columns lays out the header above the figures printed by
    // line().
    std::printf("best of %d rounds            %-32s   wall ms    CPU ms\n", rounds, "");

    // One grid is shared by every statistic, and it is shown and exposed before any timing, so the
    // first expose is not counted.
    TAdvStringGrid grid;
    grid.resize(1400, 800);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    bool allOk = true;
    // One statistic against the raw fetch of its rows (each floor statement
    // in a transaction of its own).
    // One statistic (its procedure read and laid out as grid rows) against
    // the raw fetch of the rows it sums, each floor statement in a
    // transaction of its own; then the same shown in the painted grid.
    auto bench = [&](const char *what, const QStringList &floorSql, const std::function<GridRows(bool &)> &rows) {
        // Each counter keeps the value from the last run of its side, and it is printed next to
        // that side's times.
        int fetched = 0, made = 0, shown = 0;
        // The floor adds up the rows of all its statements; for example, statements returning
        // 3,000 and 9,000 rows give fetched = 12,000.
        const Bench::Versus v = Bench::compare(
            rounds,
            [&] {
                fetched = 0;
                for (const QString &sql : floorSql)
                    fetched += int(TestSupport::fetchAll(bare, sql).size());
            },
            [&] {
                // A fresh flag is passed on each run, and its value after the call is not checked.
                bool trtok = true;
                made = rows(trtok).size();
            });
        Bench::Best painted;
        // This runs rounds + 1 laps and drops lap 0 as a warm-up; with 5 rounds, that is 6 laps
        // and the best of 5.
        for (int r = 0; r <= rounds; ++r) {
            const Bench::Lap l = Bench::timed([&] {
                bool trtok = true;
                shown = ShowRows(&grid, rows(trtok));
                // repaint() paints right away, so painting the grid falls inside the lap rather
                // than in a later event.
                grid.view()->viewport()->repaint();
            });
            if (r > 0)
                painted.add(l);
        }
        // Only CPU time is judged, at up to twice the floor: a 40 ms floor allows up to 80 ms, so
        // 85 ms fails; the painted-grid time never affects the result.
        const bool ok = v.work.cpu <= 2.0 * v.floor.cpu;
        allOk = allOk && ok;
        line(what, v.floor, QStringLiteral("floor: %1 rows fetched").arg(fetched));
        line("    statistic", v.work, QStringLiteral("%1 rows, %2 the floor%3")
                                        .arg(made).arg(ratio(v.work, v.floor), ok ? QString() : QStringLiteral(" TOO SLOW")));
        line("    to painted grid", painted.b, QStringLiteral("%1 grid rows").arg(shown));
    };

    // The floor covers the years 2021 to 2026 on both tables, against the statistic run for
    // "Tous".
    bench("Heures facturées / travaillées", {
              QStringLiteral("SELECT E.DATE_SOR, E.MOVISTOT, E.MOSUPTOT FROM TBENTRETIEN E "
                             "WHERE E.DATE_SOR >= '2021-01-01' AND E.DATE_SOR < '2027-01-01'"),
              QStringLiteral("SELECT C.DATEACT, C.IDCLIENT, C.NBHEURE, C.NBHEURESUP FROM TBCRA C "
                             "WHERE C.DATEACT >= '2021-01-01' AND C.DATEACT < '2027-01-01'")},
          [&](bool &t) { return StatHeureFact(dm, QStringLiteral("Tous"), true, t); });
    // The month is passed as the texts "2024" and "3", matched by the floor's March 2024 date
    // range.
    bench("  détail facturables (mars 2024)", {
              QStringLiteral("SELECT T.PRENOM, T.NOM, C.DATEACT, C.NBHEURE, C.NBHEURESUP, C.IDCLIENT, A.PRENOM, A.NOM, "
                             "A.RAISOC, C.REMARKS FROM TBCRA C JOIN TBCLIENT A ON A.IDCLIENT = C.IDCLIENT "
                             "JOIN TBCLIENT T ON T.IDCLIENT = C.IDTECH "
                             "WHERE C.DATEACT >= '2024-03-01' AND C.DATEACT < '2024-04-01'")},
          [&](bool &t) { return DetailStatHeureFacturable(dm, QStringLiteral("2024"), QStringLiteral("3"), true, t); });
    bench("Heures facturées / exploitant (2024)", {
              QStringLiteral("SELECT E.IDCLIENT, C.RAISOC, C.PRENOM, C.NOM, E.DATE_SOR, E.MOVISTOT, E.MOSUPTOT "
                             "FROM TBENTRETIEN E JOIN TBCLIENT C ON C.IDCLIENT = E.IDCLIENT "
                             "WHERE E.DATE_SOR >= '2024-01-01' AND E.DATE_SOR < '2025-01-01' AND E.BFAC = 'Y'")},
          [&](bool &t) { return StatHeureClientFact(dm, QStringLiteral("2024"), true, t); });
    bench("Récap mensuel par technicien (Tous)", {
              QStringLiteral("SELECT C.DATEACT, C.IDTECH, T.PRENOM, T.NOM, P.FACTURABLE, C.NBHEURE, C.NBHEURESUP, "
                             "E.MOVISTOT, E.MOSUPTOT FROM TBCRA C JOIN TBCRAPOSTE P ON P.IDPOSTE = C.IDPOSTE "
                             "JOIN TBCLIENT T ON T.IDCLIENT = C.IDTECH "
                             "LEFT JOIN TBENTRETIEN E ON E.IDENTRETIEN = C.IDENTRETIEN")},
          [&](bool &t) { return RecapTech(dm, QStringLiteral("Tous"), true, t); });
    // The widest dates stand for the whole period, which is why the floor statement has no date
    // filter.
    bench("H.MO/Hdv (toute la période)", {
              QStringLiteral("SELECT E.IDAIRCRAFT, A.IMMAT, C.RAISOC, C.PRENOM, C.NOM, E.DATE_ENT, E.DATE_SOR, E.HDV_ENT, "
                             "E.MOVISTOT, E.MOSUPTOT, E.PUMOTTC, L.QQTE, L.PUTTC, L.BFOURNIS FROM TBENTRETIEN E "
                             "JOIN TBAVION A ON A.ID = E.IDAIRCRAFT LEFT JOIN TBCLIENT C ON C.IDCLIENT = A.IDCLIENT "
                             "LEFT JOIN TBENTRETIENLIG L ON L.IDENTRETIEN = E.IDENTRETIEN")},
          [&](bool &t) { return StatHdvMO(dm, QStringLiteral("01/01/1900"), QStringLiteral("31/12/9999"), true, t); });
    // These three statistics read TBOPECPT, which is filled only by the optional accounts script.
    if (withAccounts) {
        bench("Recettes-dépenses par rubrique (2024)", {
                  QStringLiteral("SELECT R.IDRUB, R.LIBRUB, O.CREDIT, O.DEBIT FROM TBRUBRIQUE R LEFT JOIN TBOPECPT O "
                                 "ON O.IDRUB = R.IDRUB AND O.DATE_OPE BETWEEN '2024-01-01' AND '2024-12-31'")},
              [&](bool &t) { return AnaRubrique(dm, QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"), true, t); });
        bench("Recettes d'entretien par mois (Tous)", {
                  QStringLiteral("SELECT O.IDENTRETIEN, O.DATE_OPE, O.DEBIT, O.CREDIT, E.PMOVISTTC, E.PMOSUPTTC, "
                                 "E.PTOTARTTTC FROM TBOPECPT O JOIN VENTRETIEN E ON E.IDENTRETIEN = O.IDENTRETIEN "
                                 "WHERE O.IDRUB = 'ENTR'")},
              [&](bool &t) { return RecapRecette(dm, QStringLiteral("Tous"), true, t); });
        bench("Bilan annuel par exploitant (2024)", {
                  QStringLiteral("SELECT A.IDCLIENT, A.RAISOC, A.PRENOM, A.NOM, B.DATE_OPE, B.DEBIT, B.CREDIT "
                                 "FROM TBCLIENT A LEFT JOIN TBOPECPT B ON B.IDCLIENT = A.IDCLIENT AND B.IDRUB = 'ENTR' "
                                 "AND B.DATE_OPE BETWEEN '2024-01-01' AND '2024-12-31'")},
              [&](bool &t) { return BilanAnnuelExploitant(dm, QStringLiteral("2024"), true, t); });
    }

    // The chart of 2025 with the two years before, drawn on screen.
    bool trtok = true;
    QStringList footer;
    // Without accounts, twelve fixed figures stand in for the footer: month m gives 20000 +
    // 1500·m, so March gives "24500.00".
    if (withAccounts)
        footer = ChargeBilanAnnuel(dm, QStringLiteral("2025"), true, trtok);
    else
        for (int m = 1; m <= 12; ++m)
            footer << QString::number(20000 + 1500 * m) + QStringLiteral(".00");
    // The series are read once, outside the timed laps, so the chart laps measure only building
    // and drawing.
    const QList<BilanSeries> series = BilanChartSeries(dm, 2025, 4, footer, trtok);
    QChartView view;
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(1200, 400);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    Bench::Best chart;
    for (int r = 0; r <= rounds; ++r) {
        const Bench::Lap l = Bench::timed([&] {
            // setChart hands ownership of the new chart to the view and releases the old one, so
            // the old chart is deleted here once it has been replaced.
            QChart *old = view.chart();
            view.setChart(BuildBilanChart(series, dm.Tab_Color));
            delete old;
            (void)view.grab();   // laid out and painted
        });
        if (r > 0)
            chart.add(l);
    }
    // The chart is judged on wall time, unlike the statistics, which are judged on CPU.
    const bool chartOk = chart.b.wall < 200;
    allOk = allOk && chartOk;
    line("Bilan chart, 3 years drawn", chart.b, chartOk ? QStringLiteral("under 200 ms") : QStringLiteral("TOO SLOW"));
    // The saved image shows the chart built in the last round.
    if (!shot.isEmpty())
        view.grab().save(shot);
    std::printf("%s: each statistic within 2x its floor (CPU), the chart under 200 ms\n", allOk ? "ok" : "TOO SLOW");
    return allOk ? 0 : 2;
}
