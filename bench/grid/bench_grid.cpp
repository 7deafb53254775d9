// Grid benchmark: 50,000 alert-like rows of 21 columns with multi-line cells.
//
//   bench_grid [--rows N] [--repeat N] [--no-db] [--eager] [--shot FILE.png]
//
// In memory: (a) building the rows as QStringLists (the floor), (b) filling
// the grid, (c) autoSizeColumns, (d) the first paint; ratio (b+c+d)/a.
// Database: the same rows stored in an embedded Firebird table; a bare
// forward-only QSqlQuery into QStringLists is the floor, then the same fetch
// straight into the grid, with column fitting and first paint.
#include "advgrid.h"
#include "shop.h"
#include "testsupport.h"
#include "timing.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>

namespace {

using Bench::best;
using Bench::Clock;
using Bench::line;
using T = Bench::Lap;

// The alert list breaks cell lines with CR, not LF, so alertRow joins its multi-line cells with
// this.
const QChar CR(u'\r');

// Each pool is indexed by i modulo its size, so rows vary but are the same on every run.
const char *const kStatus[] = {"Non lue", "Lue, en attente", "A supprimer"};
const char *const kAction[] = {"Remplacement", "Inspection", "Révision générale", "Contrôle"};
const char *const kLabel[] = {"Moteur alternatif 4 cylindres à plat", "Hélice bipale à pas fixe",
                              "Magnéto gauche", "Visite des 50 heures", "AD 2011-0123 Robin DR400",
                              "Altimètre"};
const char *const kMaker[] = {"Robin", "Piper", "Cessna", "Jodel", "Socata"};
const char *const kModel[] = {"DR400-120", "PA-28-181", "172N", "D112", "TB10"};

// Formats minutes as hours and two-digit minutes: 125 gives 2h05, and -125 recurses once on 125 to
// give -2h05.
QString hours(int minutes)
{
    if (minutes < 0)
        return QLatin1Char('-') + hours(-minutes);
    return QString::number(minutes / 60) + QLatin1Char('h') + QString::number(minutes % 60).rightJustified(2, u'0');
}

// Day cycles 1–28, month 1–12 and year 2015–2026, so every date exists; i = 30 gives 03/07/2021.
QString date(int i)
{
    return QStringLiteral("%1/%2/%3")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(2015 + i % 12);
}

// One row as the alert list builds it: line breaks are CR.
QStringList alertRow(int i, int n)
{
    // The kind cycles EQP, ABS, VIS; only EQP rows get the "Equip avant pose" text in column 13.
    const QString kind = QString::fromLatin1(i % 3 == 0 ? "EQP" : i % 3 == 1 ? "ABS" : "VIS");
    const QString label = QString::fromUtf8(kLabel[i % 6]);
    // Ranges from -30 to 369; a negative value makes column 8 contain ": -", which colour() paints
    // red (i = 0 gives -30).
    const int days = (i * 37) % 400 - 30;
    QStringList c;
    c.reserve(21);
    // Column 0 is n - i, so ids descend; the registration takes three letters from i in base 26,
    // distinct for i below 17576.
    c << QString::number(n - i) << QString::number(1 + i % 300) << kind << QString::number(i % 80)
      << QString::number(1 + i % 12) << QString::number(i % 3)
      << QStringLiteral("F-G") + QChar(u'A' + i % 26) + QChar(u'A' + (i / 26) % 26) + QChar(u'A' + (i / 676) % 26)
      << QStringLiteral("[") + QString::number(i % 80) + QStringLiteral("]") + CR + label.left(22)
      << QStringLiteral("Calendaire : ") + QString::number(days) + QStringLiteral(" jours") + CR
             + QStringLiteral("Horaire : ") + hours((i * 53) % 12000 - 600)
      << QStringLiteral("Calendaire : ") + date(i) + CR + QStringLiteral("Horaire : ") + hours(i * 7 % 400000)
      << QString::fromUtf8(kStatus[i % 3]) << QString::fromUtf8(kAction[i % 4])
      << label + CR + QStringLiteral("SN : ") + QString::number(10000 + i) + CR + QStringLiteral("PN : 10-")
             + QString::number(51360 + i % 97)
      << (kind == QLatin1String("EQP") ? QStringLiteral("Date : ") + date(i + 3) + CR + QStringLiteral("HT  : ")
                                             + hours(i % 90000) + CR + QStringLiteral("HGV : ") + hours(i % 30000)
                                       : QString())
      << QStringLiteral("Date : ") + date(i + 7) + CR + QStringLiteral("Hdv : ") + hours(i * 11 % 500000)
      << QStringLiteral("Calendaire : ") + QString::number(6 + i % 60) + QStringLiteral(" mois") + CR
             + QStringLiteral("Hdv : ") + hours((50 + i % 2000) * 60)
      << QString::fromUtf8(kMaker[i % 5]) << QString::fromUtf8(kModel[i % 5])
      << QString::number(1000 + i % 9000) << QStringLiteral("PN-") + QString::number(i % 500)
      << hours(i * 13 % 900000);
    // Always 21 cells, one per name in kHeaders.
    return c;
}

// colour(), prepare() and the database columns C0..C20 all address these 21 columns by index.
const QStringList kHeaders{"IDALARME", "IDAIRCRAFT", "TYPTYPEEQP", "IDTYPEEQP", "IDEQP", "IDSTATUTALERTE",
                           "Immat.", "Type/ATA", "Potentiel restant", "Butées", "Statut", "Action",
                           "Désignation", "Equip avant pose", "Cellule à la pose", "Potentiel équipement",
                           "CONSTRUCTEUR", "MODELE", "SNAPPAREIL", "PNAPPAREIL", "HDVCELLNEUFHS"};

// The alert list's set-up: headers centred, ids and aircraft columns hidden.
void prepare(TAdvStringGrid &g)
{
    // The column count is set before the headers so all 21 names have a column.
    g.setColCount(21);
    g.setHeaders(kHeaders);
    g.setHeaderAlignment(Qt::AlignCenter);
    // Width 0 hides the ids, the status id and columns 16–20; colour() still reads the status from
    // the row's list, not from the grid.
    for (int c : {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20})
        g.setColWidth(c, 0);
}

// The alert list's colours for one row.
void colour(TAdvStringGrid &g, int row, const QStringList &cells)
{
    // Either a negative calendar or a negative hour value in column 8 contains ": -" and turns
    // that cell red on white.
    if (cells.at(8).contains(QLatin1String(": -")))
        g.setCellColor(8, row, Qt::red, Qt::white);
    // The status id in column 5 colours the Statut column 10: "0" red, "1" yellow, and "2" keeps
    // the default.
    if (cells.at(5) == QLatin1String("0"))
        g.setCellColor(10, row, Qt::red, Qt::white);
    else if (cells.at(5) == QLatin1String("1"))
        g.setCellColor(10, row, Qt::yellow, Qt::black);
}

// Shows the grid and returns when its cells have been painted once.
void showAndPaint(TAdvStringGrid &g)
{
    // The filter only records that a Paint event reached the viewport and returns false, so the
    // event is still delivered and painted.
    struct Watch : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    // Cells are drawn on the view's viewport, so the filter goes there rather than on the grid
    // widget.
    g.view()->viewport()->installEventFilter(&watch);
    g.show();
    QElapsedTimer guard;
    guard.start();
    // Pumps events in 20 ms slices until the first paint, giving up after 20 s so a platform that
    // never paints cannot hang the bench.
    while (!watch.painted && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();   // the paint itself is done when the filter has seen it
    // Removed before watch is destroyed at the end of this function.
    g.view()->viewport()->removeEventFilter(&watch);
}

// One lap per phase; bSetCell and bSetRows time two other ways of filling, and jump times the
// scroll to the middle row.
struct MemResult {
    T a, b, bSetCell, bSetRows, c, d, jump;
};

MemResult benchMemory(int n)
{
    // Value-initialised so each lap starts at zero.
    MemResult r{};
    Clock t;

    t.restart();
    QList<QStringList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << alertRow(i, n);
    // The floor: building the lists alone, without any grid.
    r.a = t.lap();

    {
        // Each grid lives in its own block, so it is destroyed before the next variant is timed.
        TAdvStringGrid g;
        g.resize(1200, 800);
        prepare(g);
        t.restart();
        g.beginUpdate();
        for (const QStringList &cells : std::as_const(rows)) {
            // addRow returns the new row's index, which colour() needs.
            const int row = g.addRow(cells);
            colour(g, row, cells);
        }
        g.endUpdate();
        r.b = t.lap();

        t.restart();
        g.autoSizeColumns();
        r.c = t.lap();

        t.restart();
        showAndPaint(g);
        r.d = t.lap();

        // Jump to the middle: only the rows brought on screen get measured.
        t.restart();
        g.selectRow(n / 2);
        // repaint() paints synchronously, so the lap covers drawing the rows brought on screen by
        // the selection.
        g.view()->viewport()->repaint();
        r.jump = t.lap();
    }
    {
        // This grid is neither resized nor shown: only the fill is timed.
        TAdvStringGrid g;
        prepare(g);
        t.restart();
        g.beginUpdate();
        for (const QStringList &cells : std::as_const(rows)) {
            const int row = g.addRow();
            for (int c = 0; c < cells.size(); ++c)
                g.setCell(c, row, cells.at(c));
            colour(g, row, cells);
        }
        g.endUpdate();
        r.bSetCell = t.lap();
    }
    {
        TAdvStringGrid g;
        prepare(g);
        t.restart();
        // setRows gets the whole list and applies no colours, so it does less work than (b).
        g.setRows(rows);
        r.bSetRows = t.lap();
    }
    return r;
}

// Times only resizeRowsToContents; building the rows and setRows run before the clock starts.
T benchEager(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << alertRow(i, n);
    TAdvStringGrid g;
    prepare(g);
    g.setRows(rows);
    Clock t;
    g.view()->resizeRowsToContents();
    return t.lap();
}

// ---------------------------------------------------------------- database

const char *const kColumnTypes[21] = {
    "INTEGER", "INTEGER", "VARCHAR(3)", "INTEGER", "INTEGER", "INTEGER", "VARCHAR(10)",
    "VARCHAR(40)", "VARCHAR(60)", "VARCHAR(60)", "VARCHAR(40)", "VARCHAR(40)", "VARCHAR(100)",
    "VARCHAR(80)", "VARCHAR(60)", "VARCHAR(60)", "VARCHAR(30)", "VARCHAR(30)", "VARCHAR(20)",
    "VARCHAR(20)", "VARCHAR(12)"};

QString selectSql()
{
    QStringList cols;
    for (int c = 0; c < 21; ++c)
        cols << QStringLiteral("C%1").arg(c);
    // C0 holds n - i, so descending order returns the rows in the order alertRow made them.
    return QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM BENCH_ALERTE ORDER BY C0 DESC");
}

bool setUpDatabase(int n, T *insertMs)
{
    // The connection is named "bench", the name benchDatabase and main look it up by later.
    QSqlDatabase db = TestSupport::bareConnection(QStringLiteral("bench"), TestSupport::freshEmbeddedDb(false));
    if (!db.isOpen())
        return false;
    QStringList defs;
    for (int c = 0; c < 21; ++c)
        defs << QStringLiteral("C%1 %2").arg(c).arg(QLatin1String(kColumnTypes[c]));
    QSqlQuery ddl(db);
    // Columns C0..C20 take their types from kColumnTypes; a failure prints the engine's error and
    // stops the database part.
    if (!ddl.exec(QStringLiteral("CREATE TABLE BENCH_ALERTE (") + defs.join(QLatin1Char(',')) + QLatin1Char(')'))) {
        std::fprintf(stderr, "create table failed: %s\n", qPrintable(ddl.lastError().text()));
        return false;
    }
    Clock t;
    // All inserts share one transaction; a failed insert rolls it back and returns false without
    // setting insertMs.
    db.transaction();
    QSqlQuery ins(db);
    QStringList marks(21, QStringLiteral("?"));
    ins.prepare(QStringLiteral("INSERT INTO BENCH_ALERTE VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (int i = 0; i < n; ++i) {
        const QStringList cells = alertRow(i, n);
        for (int c = 0; c < 21; ++c) {
            // INTEGER columns are bound as ints, every other column as the cell's text.
            const bool integer = qstrcmp(kColumnTypes[c], "INTEGER") == 0;
            ins.bindValue(c, integer ? QVariant(cells.at(c).toInt()) : QVariant(cells.at(c)));
        }
        if (!ins.exec()) {
            std::fprintf(stderr, "insert failed: %s\n", qPrintable(ins.lastError().text()));
            db.rollback();
            return false;
        }
    }
    db.commit();
    *insertMs = t.lap();
    return true;
}

struct DbResult {
    T floor, fill, fit, paint;
};

// The two runs swap places from one call to the next so that neither always
// pays for what the other left behind (freed memory, the engine's cache).
DbResult benchDatabase(int n, int round)
{
    DbResult r{};
    // Reopens the connection created by setUpDatabase.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    Clock t;

    auto floorRun = [&] {   // bare forward-only fetch into QStringLists
        t.restart();
        const QList<QStringList> rows = TestSupport::fetchAll(db, selectSql());
        r.floor = t.lap();
        // A wrong row count is only reported; the timing is still kept.
        if (rows.size() != n)
            std::fprintf(stderr, "fetched %lld rows\n", qlonglong(rows.size()));
    };
    auto gridRun = [&] {   // the same fetch straight into the grid
        TAdvStringGrid g;
        g.resize(1200, 800);
        prepare(g);
        t.restart();
        // The read runs in its own transaction, committed after finish() releases the result set.
        db.transaction();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(selectSql());
        g.beginUpdate();
        // Each value is read as text and goes through the same addRow and colour path as in-memory
        // fill (b).
        while (q.next()) {
            QStringList cells;
            cells.reserve(21);
            for (int c = 0; c < 21; ++c)
                cells << q.value(c).toString();
            const int row = g.addRow(cells);
            colour(g, row, cells);
        }
        g.endUpdate();
        q.finish();
        db.commit();
        r.fill = t.lap();
        t.restart();
        g.autoSizeColumns();
        r.fit = t.lap();
        t.restart();
        showAndPaint(g);
        r.paint = t.lap();
    };
    Bench::alternate(round, floorRun, gridRun);
    return r;
}

// ---------------------------------------------------------------- screenshot

int screenshot(const QString &file)
{
    TAdvStringGrid g;
    g.setWindowTitle(QStringLiteral("Alertes"));
    prepare(g);
    g.beginUpdate();
    for (int i = 0; i < 9; ++i) {
        // Indices 1, 6, …, 41 with n = 60, so all three kinds and several colours appear; the
        // first row has id 59.
        const QStringList cells = alertRow(i * 5 + 1, 60);
        const int row = g.addRow(cells);
        colour(g, row, cells);
    }
    g.endUpdate();
    g.setColAlignment(14, Qt::AlignRight);
    g.autoSizeColumns();
    PreparesearchFooter(&g);
    g.resize(1250, 640);
    showAndPaint(g);
    // Selected after the first paint, then events are pumped so the selection is drawn before the
    // grab.
    g.selectRow(3);
    QCoreApplication::processEvents();
    // Exit code 0 only when the image was saved.
    return g.grab().save(file) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults to offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    int n = 50000, repeat = 5;
    bool withDb = true, eager = false;
    QString shot;
    // An unknown argument, or an option missing its value, prints the usage and exits with 2;
    // --repeat is kept at least 1.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--rows") && i + 1 < args.size())
            n = args.at(++i).toInt();
        else if (a == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = qMax(1, args.at(++i).toInt());
        else if (a == QLatin1String("--no-db"))
            withDb = false;
        else if (a == QLatin1String("--eager"))
            eager = true;
        else if (a == QLatin1String("--shot") && i + 1 < args.size())
            shot = args.at(++i);
        else {
            std::fprintf(stderr, "usage: bench_grid [--rows N] [--repeat N] [--no-db] [--eager] [--shot FILE.png]\n");
            return 2;
        }
    }
    // --shot ignores every other option and runs no timing.
    if (!shot.isEmpty())
        return screenshot(shot);

    std::printf("Grid, %d rows x 21 columns, multi-line cells; best of %d runs after a warm-up run\n", n, repeat);
    std::printf("  %-48s %9s %9s\n", "", "wall ms", "CPU ms");
    QList<T> a, b, b2, b3, c, d, j;
    // Run k = 0 is a warm-up and is dropped; each phase's best is taken on its own, so the bests
    // may come from different runs.
    for (int k = 0; k <= repeat; ++k) {
        const MemResult r = benchMemory(n);
        if (k == 0)
            continue;
        a << r.a; b << r.b; b2 << r.bSetCell; b3 << r.bSetRows; c << r.c; d << r.d; j << r.jump;
    }
    std::printf("In memory\n");
    line("(a) build rows as QStringList (floor)", best(a));
    line("(b) fill: addRow(QStringList) + cell colours", best(b));
    line("    variant: addRow() + 21 setCell + colours", best(b2));
    line("    variant: setRows(QList<QStringList>)", best(b3));
    line("(c) autoSizeColumns", best(c));
    line("(d) first paint", best(d));
    line("    select the middle row, scroll there, repaint", best(j));
    const T grid = best(b) + best(c) + best(d);
    // Wall and CPU ratios are computed separately from the summed bests.
    std::printf("  %-48s %9.2f %9.2f\n\n", "ratio (b+c+d)/a", grid.wall / best(a).wall, grid.cpu / best(a).cpu);
    if (eager) {
        line("reference: resizeRowsToContents on every row", benchEager(n));
        std::printf("\n");
    }

    // --no-db stops after the in-memory part.
    if (!withDb)
        return 0;
    T insert;
    if (!setUpDatabase(n, &insert))
        return 1;
    QList<T> f, gf, gc, gp;
    // The round number also tells Bench::alternate which run goes first.
    for (int k = 0; k <= repeat; ++k) {
        const DbResult r = benchDatabase(n, k);
        if (k == 0)
            continue;
        f << r.floor; gf << r.fill; gc << r.fit; gp << r.paint;
    }
    const T total = best(gf) + best(gc) + best(gp);
    std::printf("Embedded Firebird (table filled by a bound insert loop in one transaction: %.0f ms)\n", insert.wall);
    line("floor: forward-only QSqlQuery into QStringLists", best(f));
    line("grid: the same fetch straight into the grid", best(gf));
    line("grid: autoSizeColumns", best(gc));
    line("grid: first paint", best(gp));
    line("grid: total", total);
    // Percentage above the floor: a floor of 100 ms and a total of 250 ms print 150%.
    std::printf("  %-48s %8.0f%% %8.0f%%\n", "added to the raw fetch",
                100.0 * (total.wall - best(f).wall) / best(f).wall,
                100.0 * (total.cpu - best(f).cpu) / best(f).cpu);
    // Closed and removed only here; the QSqlDatabase copies in the helpers have gone out of scope.
    QSqlDatabase::database(QStringLiteral("bench")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
