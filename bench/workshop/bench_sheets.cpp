// A maintenance sheet of 100 lines on the large shop (bench/fleet,
// bench/stock, bench/workshop/sheets_large.sql: five years of sheets with
// their lines and activities): opened on the sheet screen ("Consulter":
// the sheet from VENTRETIEN, its lines into the grid, painted) and written
// as its PDF, each against the raw fetch of the rows it shows (the same
// statements, bare, forward only).  Best of N rounds after a warm-up, the
// two sides alternating; the figure that counts is the work beyond the
// fetch.
//
//   bench_sheets [--rounds N] [--keep DIR] [--shot FILE]
#include "advgrid.h"
#include "datamodule.h"
#include "entretienform.h"
#include "entretienprint.h"
#include "platform.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using Bench::line;
using Bench::ratio;

namespace {

// The same sheet is opened and printed on both sides; the pass check expects 100 lines, that is
// 101 grid rows.
const QString kSheet = QStringLiteral("2000000");

// Returns the sheet's header rows plus its line rows, so a sheet with 100 lines gives 1 + 100 =
// 101.
int fetchSheet(QSqlDatabase &db)
{
    return int(TestSupport::fetchAll(db, QStringLiteral("SELECT * FROM VENTRETIEN WHERE IDENTRETIEN = ") + kSheet).size()
               + TestSupport::fetchAll(db, QStringLiteral(
                        "select A.IDENTRETIEN, A.IDLIGENT, A.COPECRE,A.DCRE,A.COPEMAJ,A.DMAJ,A.BFOURNIS,"
                        " COALESCE(B.QTEUNITE,'1') AS QTEUNITE, A.IDART,A.LDESART,A.QQTE,"
                        " CASE WHEN A.BFOURNIS='Y' then 'Oui' Else 'Non' END, A.PUHTX,TXTVA,PUTTC"
                        " FROM TBENTRETIENLIG A LEFT JOIN TBARTICLE B ON A.IDART=B.IDART WHERE A.identretien = ")
                        + kSheet + QStringLiteral(" ORDER BY A.identretien,A.IDLIGENT")).size());
}

// Adds up three reads, the sheet, the row of client 0 and the lines, so 100 lines give 1 + 1 + 100
// = 102.
int fetchPrinted(QSqlDatabase &db)
{
    return int(TestSupport::fetchAll(db, QStringLiteral("SELECT * FROM VENTRETIEN WHERE IDENTRETIEN = ") + kSheet).size()
               + TestSupport::fetchAll(db, QStringLiteral("SELECT * FROM VCLIENT WHERE IDCLIENT = 0")).size()
               + TestSupport::fetchAll(db, QStringLiteral(
                        "select LDESART,coalesce(QQTE,0),coalesce(PUTTC,0) FROM TBENTRETIENLIG WHERE IDENTRETIEN=")
                        + kSheet + QStringLiteral(" ORDER BY IDLIGENT")).size());
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Line-buffered output lets each result line appear as soon as it is printed, even when output
    // goes to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The result passes only if boxes.shown is still empty at the end.
    TestSupport::Recorder boxes;
    boxes.echo = true;
    const Bench::Args args(app.arguments());
    const int rounds = args.number("rounds", 10);
    QTemporaryDir tmp;

    TestSupport::Shop shop;
    if (!shop.create(false))
        return 1;
    Bench::Clock gen;
    // The scripts run in this order; the first one that fails prints its name and ends the program
    // with 1.
    for (const char *script : {"fleet/fleet_large.sql", "stock/articles_large.sql", "workshop/sheets_large.sql"})
        if (!shop.fill(TestSupport::benchScript(QString::fromLatin1(script)))) {
            std::printf("%s failed\n", script);
            return 1;
        }
    // Measures the time from the clock's creation to here, which covers the three fills.
    const double fillMs = gen.lap().wall;
    TestSupport::isolateFolders();
    // The hook returns true without opening anything, so writing a PDF launches no viewer.
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return true; };
    TDataModule1 dm;
    if (!TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR")))
        return 1;
    // The floor reads go through this second, separately named connection, not through the data
    // module.
    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bench_bare"), shop.path);
    if (!bare.isOpen())
        return 1;
    std::printf("Shop: %s sheets, %s lines, %s activities (filled in %.0f ms)\n",
                qPrintable(TestSupport::fetchAll(bare, "SELECT COUNT(*) FROM TBENTRETIEN").value(0).value(0)),
                qPrintable(TestSupport::fetchAll(bare, "SELECT COUNT(*) FROM TBENTRETIENLIG").value(0).value(0)),
                qPrintable(TestSupport::fetchAll(bare, "SELECT COUNT(*) FROM TBCRA").value(0).value(0)), fillMs);
    std::printf("best of %d rounds            %-32s   wall ms    CPU ms\n", rounds, "");

    // The form is shown and exposed before any timing, so its first expose is not counted.
    TEntretienForm f(dm);
    f.resize(1400, 900);
    f.show();
    (void)QTest::qWaitForWindowExposed(&f);
    int fetched = 0;
    // The id is typed again on each run, so every round consults the sheet from the start.
    auto open = [&] {
        f.EditId->setText(kSheet);
        f.ButtonConsultClick();
        f.repaint();
    };
    const Bench::Versus v = Bench::compare(rounds, [&] { fetched = fetchSheet(bare); }, open);
    line("sheet raw fetch (floor)", v.floor, QStringLiteral("%1 rows").arg(fetched));
    // Row 0 of the grid is not counted as a line, so 101 rows report 100; beyond-the-fetch is CPU
    // work minus CPU floor, with one decimal, for example 62.4 − 18.1 = 44.3.
    line("sheet opened on the screen", v.work,
         QStringLiteral("%1 lines, %2 ms beyond the fetch (CPU), %3 the fetch")
             .arg(f.GridLignes->rowCount() - 1)
             .arg(v.work.cpu - v.floor.cpu, 0, 'f', 1)
             .arg(ratio(v.work, v.floor)));
    // The saved image shows the sheet as the last round opened it.
    if (!args.text("shot").isEmpty())
        f.grab().save(args.text("shot"));

    QString file;
    // file keeps the path from the last run; it is empty if printing failed, and the pass check
    // tests for that.
    const Bench::Versus p = Bench::compare(rounds, [&] { fetched = fetchPrinted(bare); },
                                           [&] { file = PrintEntretienPdf(dm, kSheet); });
    line("printed rows raw fetch (floor)", p.floor, QStringLiteral("%1 rows").arg(fetched));
    line("PrintEntretienPdf", p.work,
         QStringLiteral("%1 ms beyond the fetch (CPU), %2 the fetch")
             .arg(p.work.cpu - p.floor.cpu, 0, 'f', 1)
             .arg(ratio(p.work, p.floor)));
    if (!args.text("keep").isEmpty() && !file.isEmpty()) {
        QDir().mkpath(args.text("keep"));
        // Any earlier copy is removed first, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(args.text("keep") + "/sheet_100_lines.pdf");
        QFile::copy(file, args.text("keep") + "/sheet_100_lines.pdf");
    }
    // To pass, the grid must hold 100 lines, a PDF must have been written, boxes.shown must be
    // empty, and each side must stay under 100 ms of CPU beyond its fetch.
    const bool ok = f.GridLignes->rowCount() == 101 && !file.isEmpty() && boxes.shown.isEmpty()
                    && v.work.cpu - v.floor.cpu < 100 && p.work.cpu - p.floor.cpu < 100;
    std::printf("%s: each under 100 ms beyond its fetch (CPU)\n", ok ? "ok" : "TOO SLOW or failed");
    return ok ? 0 : 2;
}
