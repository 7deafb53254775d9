// Reports benchmark.
//
//   bench_reports [--rows N] [--pages N] [--repeat N] [--keep DIR] [--memory PAGES]
//
// (1) Extraction of a 50,000-row, 10-column table to .xlsx: ChargeListeData
//     into the grid, then the grid written as a workbook; against the bare
//     reference of the same run: a forward-only QSqlQuery fetch into
//     QStringLists plus libxlsxwriter writing the same cells in a minimal loop.
// (2) A 200-page PDF (50 rows of 5 columns a page) through the band layer,
//     against QPdfWriter drawing the same texts directly at fixed places.
// (3) With --memory PAGES, only the band layer's PDF of PAGES pages: its time
//     and the resident memory before and at its peak.
#include "advgrid.h"
#include "bandreport.h"
#include "datamodule.h"
#include "extraction.h"
#include "gridexport.h"
#include "platform.h"
#include "shop.h"
#include "testsupport.h"
#include "tablewriters.h"
#include "timing.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

using T = Bench::Lap;
using Bench::best;

// Prints one Markdown row: the label padded to 62 characters, then wall and CPU milliseconds
// rounded to whole numbers, matching the header printed further down.
void tableRow(const char *what, const T &t)
{
    std::printf("| %-62s | %8.0f | %8.0f |\n", what, t.wall, t.cpu);
}

// Rows pick a label by index modulo 6, so the designation column repeats every six rows.
const char *const kLabels[] = {"Moteur Lycoming O-360-A1A", "Hélice Sensenich 74DM6", "Magnéto gauche Slick 4370",
                               "Altimètre", "Démarreur", "Régulateur de tension"};

// Creates and fills BENCH_EXTRACT with rows 1..n on a connection named "setup", returning false at
// the first failing step. The inner block makes sure the QSqlDatabase handle and the query are
// destroyed before removeDatabase runs, so the connection is no longer in use when it is removed.
bool setUpDatabase(const QString &path, int n)
{
    bool ok = true;
    {
        QSqlDatabase db = TestSupport::bareConnection(QStringLiteral("setup"), path);
        ok = db.isOpen();
        QSqlQuery q(db);
        // Each step is chained on ok, so nothing runs after the first failure.
        ok = ok && q.exec(QStringLiteral(
                "CREATE TABLE BENCH_EXTRACT (ID INTEGER NOT NULL PRIMARY KEY, IMMAT VARCHAR(15),"
                " DESIGNATION VARCHAR(63), SN VARCHAR(32), PN VARCHAR(32), DPOSE DATE, MONTANT NUMERIC(15,2),"
                " HDV INTEGER, TYP VARCHAR(20), NOTES VARCHAR(200))"));
        // Lets the role that the benchmark later connects with (GESTTAVMR in main) read the table.
        ok = ok && q.exec(QStringLiteral("GRANT SELECT ON BENCH_EXTRACT TO ROLE GESTTAVMR"));
        // All inserts share one transaction, committed once below only if every insert succeeded.
        ok = ok && db.transaction();
        ok = ok && q.prepare(QStringLiteral("INSERT INTO BENCH_EXTRACT VALUES (?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 1; ok && i <= n; ++i) {
            q.addBindValue(i);
            // Three letters come from i mod 26, i/26 mod 26 and i/676 mod 26; for example, i = 27
            // gives B, B, A, so "F-GBBA". The pattern repeats every 17,576 rows.
            q.addBindValue(QStringLiteral("F-G%1%2%3").arg(QChar(u'A' + i % 26)).arg(QChar(u'A' + i / 26 % 26))
                                   .arg(QChar(u'A' + i / 676 % 26)));
            q.addBindValue(QString::fromUtf8(kLabels[i % 6]));
            q.addBindValue(QString::number(10000 + i));
            q.addBindValue(QStringLiteral("PN-%1").arg(i % 977));
            // Dates cycle through 4,000 days starting at 1 January 2015.
            q.addBindValue(QDate(2015, 1, 1).addDays(i % 4000));
            // The amount is built as text with a two-digit fraction; for example, i = 5 gives
            // "5.05" and i = 123 gives "123.23".
            q.addBindValue(QStringLiteral("%1.%2").arg(i % 5000).arg(i % 100, 2, 10, QLatin1Char('0')));
            // The int product i * 7 stays in range for any row count an int loop can reach below
            // about 300 million.
            q.addBindValue(i * 7 % 400000);
            q.addBindValue(i % 3 == 0 ? QStringLiteral("EQP") : QStringLiteral("ABS"));
            q.addBindValue(QStringLiteral("Révision générale effectuée le %1, prochaine échéance à %2 heures")
                                   .arg(i % 28 + 1).arg(i % 2000));
            ok = q.exec();
        }
        // Reports both the statement's error and the connection's error, since either may carry
        // the cause.
        if (!ok)
            std::fprintf(stderr, "setup failed: %s %s\n", qPrintable(q.lastError().text()),
                         qPrintable(db.lastError().text()));
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

// The bare reference: every row fetched into QStringLists, in a transaction
// of its own as ChargeListeData reads.
QList<QStringList> rawFetch(QSqlDatabase &bare, QStringList *header)
{
    *header = QStringList{"ID", "IMMAT", "DESIGNATION", "SN", "PN", "DPOSE", "MONTANT", "HDV", "TYP", "NOTES"};
    // The select names exactly the header's columns, so each fetched row is in header order.
    return TestSupport::fetchAll(bare, QStringLiteral("select ") + header->join(QStringLiteral(", "))
                                           + QStringLiteral(" FROM BENCH_EXTRACT"));
}

// The bare reference: libxlsxwriter in a minimal loop.
void rawXlsx(const QString &path, const QStringList &header, const QList<QStringList> &rows)
{
    // In constant-memory mode libxlsxwriter flushes each row as it goes, which needs rows written
    // in increasing order; the loops below keep that order, header in row 0 and data from row 1.
    lxw_workbook_options opt{};
    opt.constant_memory = LXW_TRUE;
    // The path is converted with the local file-name encoding before it reaches the C library.
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (int c = 0; c < header.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), header.at(c).toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(),
                                   nullptr);
    workbook_close(wb);
}

// Deterministic text for one PDF cell, shared by the band layer and the direct reference so both
// draw identical strings. For example, row 0, column 2 gives "01/01/2015", and column 0 is the
// 1-based row number. Any column past 3 falls to the amount.
QString cellText(int row, int col)
{
    switch (col) {
    case 0: return QString::number(row + 1);
    case 1: return QString::fromUtf8(kLabels[row % 6]);
    case 2: return QDate(2015, 1, 1).addDays(row % 4000).toString(QStringLiteral("dd/MM/yyyy"));
    case 3: return QStringLiteral("SN %1").arg(10000 + row);
    default: return QStringLiteral("%1.%2").arg(row % 5000).arg(row % 100, 2, 10, QLatin1Char('0'));
    }
}

const QStringList kCaptions{"N°", "Désignation", "Posé le", "Série", "Montant"};
constexpr double kRowMm = 5.28;   // 50 rows in the body of an A4 page with our header and footer

// The band layer: columns, one detail band per row, page footer.
void bandPdf(const QString &path, int rows)
{
    Rpt::Report r;
    // The widths 15, 70, 25, 40 and 25 equal the gaps between the x offsets used in directPdf, so
    // both layouts place columns alike.
    r.setColumns({{kCaptions[0], 15, Qt::AlignRight}, {kCaptions[1], 70}, {kCaptions[2], 25, Qt::AlignHCenter},
                  {kCaptions[3], 40}, {kCaptions[4], 25, Qt::AlignRight}});
    // The callback fills the band for row i; every detail band has the same height, kRowMm.
    r.setDetail(rows, [](int i, Rpt::Band &b) {
        for (int c = 0; c < 5; ++c)
            b.cell(c, cellText(i, c));
    }, kRowMm);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    r.writePdf(&f);
}

// The reference: the same texts drawn directly, at places computed by hand.
void directPdf(const QString &path, int rows, int perPage)
{
    QPdfWriter w(path);
    // At 1200 dpi, one millimetre is 1200/25.4 ≈ 47.24 device units; k below converts millimetres
    // to those units.
    w.setResolution(1200);
    w.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins, every coordinate is measured from the page edge.
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    const double k = 1200 / 25.4;
    const double x[5] = {10, 25, 95, 120, 160};
    // Ceiling division: 10,000 rows at 50 a page give 200 pages, and 10,001 give 201.
    const int pages = (rows + perPage - 1) / perPage;
    for (int pg = 0; pg < pages; ++pg) {
        // The writer already has a first page, so a new page is started only from the second one
        // on.
        if (pg > 0)
            w.newPage();
        p.setFont(bold);
        for (int c = 0; c < 5; ++c)
            p.drawText(QPointF((x[c] + 1) * k, 14 * k), kCaptions.at(c));
        p.setFont(font);
        for (int i = pg * perPage; i < qMin(rows, (pg + 1) * perPage); ++i) {
            // The first row's baseline sits at 19.6 mm; row 49 of a page lands at 19.6 + 49 × 5.28
            // = 278.32 mm, above the footer at 290 mm.
            const double y = (16 + 3.6 + (i - pg * perPage) * kRowMm) * k;
            for (int c = 0; c < 5; ++c)
                p.drawText(QPointF((x[c] + 1) * k, y), cellText(i, c));
        }
        p.drawText(QPointF(180 * k, 290 * k), QStringLiteral("Page %1 / %2").arg(pg + 1).arg(pages));
    }
}

} // namespace

// Resident memory of the process, and its peak since the last reset, in kB.
long procStatusKb(const char *field)
{
    // Linux only: returns -1 when the status file cannot be read or the field is absent.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

void resetPeakRss()
{
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one. A failed
    // open is ignored, so the peak may then include earlier work.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The band layer's PDF of `pages` pages alone: time and resident memory.
int memoryRun(const QString &out, int pages)
{
    bandPdf(out + QStringLiteral("/warm.pdf"), 50);   // fonts and the PDF engine loaded once
    // Measured after the warm-up, so the growth below excludes one-time loading.
    const long before = procStatusKb("VmRSS:");
    resetPeakRss();
    // Fifty rows a page, so this yields `pages` pages.
    const T t = Bench::timed([&] { bandPdf(out + QStringLiteral("/band.pdf"), pages * 50); });
    const long peak = procStatusKb("VmHWM:");
    std::printf("| %-40s | %8s | %8s | %12s | %12s |\n|---|---|---|---|---|\n", "Work", "wall ms", "CPU ms",
                "RSS before kB", "RSS peak kB");
    const QByteArray what = QStringLiteral("band PDF of %1 pages").arg(pages).toUtf8();
    std::printf("| %-40s | %8.0f | %8.0f | %12ld | %12ld |\n", what.constData(), t.wall, t.cpu, before, peak);
    // qMax keeps the per-page division from dividing by zero.
    std::printf("\nPeak growth: %ld kB (%.1f kB a page)\n", peak - before, double(peak - before) / qMax(1, pages));
    return 0;
}

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is set, so the run needs no display; this must happen
    // before QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 50000, pages = 200, repeat = 3, memoryPages = 0;
    QString keep;
    const QStringList args = app.arguments();
    // An unknown argument, or a flag without a value, prints usage and exits with 2. Non-numeric
    // values parse as 0; repeat is clamped to at least 1, and --memory 0 means the full run.
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows") && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--pages") && i + 1 < args.size())
            pages = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--keep") && i + 1 < args.size())
            keep = args.at(++i);
        else if (args.at(i) == QLatin1String("--memory") && i + 1 < args.size())
            memoryPages = args.at(++i).toInt();
        else {
            std::fprintf(stderr, "usage: bench_reports [--rows N] [--pages N] [--repeat N] [--keep DIR] [--memory PAGES]\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    // With --keep, outputs go to that directory, which mkpath creates; otherwise they go to the
    // temporary directory, which is deleted when main returns.
    const QString out = keep.isEmpty() ? dir.path() : keep;
    QDir().mkpath(out);
    // Special folders always resolve to the temporary directory, even with --keep. The lambda
    // captures dir by reference, and dir lives until main returns.
    Platform::hooks().specialFolder = [&dir](Platform::Folder) { return dir.path(); };
    if (memoryPages > 0)
        return memoryRun(out, memoryPages);

    std::printf("Setting up %d rows in an embedded database...\n", rows);
    std::fflush(stdout);
    const QString db = TestSupport::freshEmbeddedDb(false);
    if (db.isEmpty() || !setUpDatabase(db, rows))
        return 1;
    TDataModule1 dm;
    // Connects with the role granted SELECT in setUpDatabase.
    if (!TestSupport::connectEmbedded(dm, db, QStringLiteral("SYSDBA"), QStringLiteral("GESTTAVMR"))) {
        std::fprintf(stderr, "connect failed\n");
        return 1;
    }
    QSqlDatabase bare = TestSupport::bareConnection(QStringLiteral("bare"), db);

    // ---- Extraction
    QList<T> tFetch, tRawXlsx, tLoad, tWrite;
    // Run 0 is a warm-up whose laps are discarded by the run > 0 checks, so each list ends up with
    // `repeat` laps.
    for (int run = 0; run <= repeat; ++run) {
        // Alternate the order so neither side always pays for the other's leftovers.
        auto reference = [&] {
            QStringList header;
            QList<QStringList> data;
            const T f = Bench::timed([&] { data = rawFetch(bare, &header); });
            const T x = Bench::timed([&] { rawXlsx(out + QStringLiteral("/reference.xlsx"), header, data); });
            if (run > 0) {
                tFetch << f;
                tRawXlsx << x;
            }
        };
        auto ours = [&] {
            TAdvStringGrid grid;
            QProgressBar bar;
            bool trtok = true;
            const T l = Bench::timed([&] { ChargeListeData(dm, QStringLiteral("BENCH_EXTRACT"), &grid, &bar, true, trtok); });
            const T w = Bench::timed([&] {
                Rpt::WriteXlsx(out + QStringLiteral("/extraction.xlsx"), Rpt::gridTable(grid));
            });
            if (run > 0) {
                tLoad << l;
                tWrite << w;
            }
            // The grid is expected to hold one row beyond the data rows, so a complete read has
            // rows + 1 rows.
            if (!trtok || grid.rowCount() != rows + 1)
                std::fprintf(stderr, "extraction read %d rows\n", grid.rowCount() - 1);
        };
        // Which side goes first depends on run, per the comment above.
        Bench::alternate(run, ours, reference);
    }

    // ---- PDF
    QList<T> tBand, tDirect;
    // For example, the default 200 pages give 10,000 rows.
    const int pdfRows = pages * 50;
    for (int run = 0; run <= repeat; ++run) {
        T b, d;
        Bench::alternate(run, [&] { b = Bench::timed([&] { bandPdf(out + QStringLiteral("/band.pdf"), pdfRows); }); },
                         [&] { d = Bench::timed([&] { directPdf(out + QStringLiteral("/direct.pdf"), pdfRows, 50); }); });
        if (run > 0) {
            tBand << b;
            tDirect << d;
        }
    }
    // The layout alone, for the record.
    QList<T> tLayout;
    // No warm-up here: all `repeat` layouts are timed. The columns omit alignments because only
    // the layout is measured.
    for (int run = 0; run < repeat; ++run) {
        Rpt::Report r;
        r.setColumns({{kCaptions[0], 15}, {kCaptions[1], 70}, {kCaptions[2], 25}, {kCaptions[3], 40}, {kCaptions[4], 25}});
        r.setDetail(pdfRows, [](int i, Rpt::Band &b) {
            for (int c = 0; c < 5; ++c)
                b.cell(c, cellText(i, c));
        }, kRowMm);
        int n = 0;
        tLayout << Bench::timed([&] { n = r.layout(); });
        // layout returns a page count, which must equal `pages` at 50 rows a page.
        if (n != pages)
            std::fprintf(stderr, "band layout made %d pages\n", n);
    }

    const T fetch = best(tFetch), rawx = best(tRawXlsx), load = best(tLoad), write = best(tWrite);
    const T band = best(tBand), direct = best(tDirect), lay = best(tLayout);
    std::printf("\nBest of %d runs after a warm-up; ms.\n\n", repeat);
    std::printf("| %-62s | %8s | %8s |\n|---|---|---|\n", "Work", "wall", "CPU");
    const QByteArray ex = QStringLiteral("Extraction of %1 rows x 10 columns to .xlsx").arg(rows).toUtf8();
    std::printf("| **%s** | | |\n", ex.constData());
    tableRow("reference: forward-only fetch into QStringLists", fetch);
    tableRow("reference: libxlsxwriter minimal loop, same cells", rawx);
    tableRow("ChargeListeData (fetch, grid fill, progress, column fit)", load);
    tableRow("WriteXlsx from the grid", write);
    // Sums of the two steps on each side; a ratio above 1 means the program's path is slower than
    // the reference.
    const T refX{fetch.wall + rawx.wall, fetch.cpu + rawx.cpu}, ourX{load.wall + write.wall, load.cpu + write.cpu};
    std::printf("| %-62s | %8.2f | %8.2f |\n", "ratio extraction / reference", ourX.wall / refX.wall, ourX.cpu / refX.cpu);
    const QByteArray pd = QStringLiteral("PDF of %1 pages, 50 rows x 5 columns a page").arg(pages).toUtf8();
    std::printf("| **%s** | | |\n", pd.constData());
    tableRow("reference: QPdfWriter drawing the same texts directly", direct);
    tableRow("band layer: layout and paint", band);
    tableRow("  of which layout", lay);
    std::printf("| %-62s | %8.2f | %8.2f |\n", "ratio band layer / reference", band.wall / direct.wall, band.cpu / direct.cpu);
    bare.close();
    // The handle is dropped before removeDatabase so no copy of the connection is still in use.
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}
