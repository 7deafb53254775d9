// The large shop (bench/fleet/fleet_large.sql): alert generation over the
// whole fleet against the bare select of the due items, the equipment grid
// of one aircraft against its raw fetch, and an hour addition on an
// aircraft of 40 items.  Best of several rounds each, wall-clock and CPU
// time of the main thread (the embedded engine runs there too).
//
//   bench_fleet [--rounds N] [--db FILE] [--shot FILE.png]
//
// --db FILE keeps the filled database there, and reuses it when it exists
// (the hour additions of earlier runs stay in it).  --shot saves the
// measured grid as it was painted.
#include "advgrid.h"
#include "aircraft.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "sqlstmt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// A box would stop an unattended run: its text goes to the output instead,
// and the run reports it.
class PrintedBoxes : public Dlg::Seam {
public:
    PrintedBoxes() { Dlg::install(this); }
    ~PrintedBoxes() override { Dlg::install(nullptr); }
    bool show(Dlg::Kind, const QString &text) override
    {
        ++count;
        std::fprintf(stderr, "** box: %s\n", qPrintable(Dlg::toDisplay(text)));
        std::fflush(stderr);
        return false;   // questions: No
    }
    int exec(QDialog *) override { return 0; }
    int count = 0;
};

struct T {
    double wall = 0, cpu = 0;
};

double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

T timed(const std::function<void()> &work)
{
    QElapsedTimer w;
    const double c = cpuNow();
    w.start();
    work();
    return {double(w.nsecsElapsed()) / 1e6, cpuNow() - c};
}

// Best of the rounds, each figure separately: other loads only ever add time.
struct Best {
    T b{1e300, 1e300};
    void add(T t)
    {
        b.wall = std::min(b.wall, t.wall);
        b.cpu = std::min(b.cpu, t.cpu);
    }
};

void line(const char *what, T v, const QString &note = QString())
{
    std::printf("  %-44s %9.1f %9.1f  %s\n", what, v.wall, v.cpu, qPrintable(note));
    std::fflush(stdout);
}

QString ratio(T v, T floor)
{
    return QStringLiteral("%1x / %2x").arg(v.wall / floor.wall, 0, 'f', 2).arg(v.cpu / floor.cpu, 0, 'f', 2);
}

// Every column of every row read as text, forward only, in a transaction of
// its own on an open connection: what any reader pays.
int rawFetch(QSqlDatabase &bare, const QString &sql)
{
    bare.transaction();
    QList<QStringList> rows;
    {
        QSqlQuery q(bare);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            std::fprintf(stderr, "** raw fetch: %s\n", qPrintable(q.lastError().text()));
            return -1;
        }
        const int cols = q.record().count();
        while (q.next()) {
            QStringList r;
            r.reserve(cols);
            for (int c = 0; c < cols; ++c)
                r << q.value(c).toString();
            rows << r;
        }
    }
    bare.commit();
    return int(rows.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    PrintedBoxes boxes;

    int rounds = 7;
    QString db, shot;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--db"))
            db = args.at(++i);
        else if (args.at(i) == QLatin1String("--shot"))
            shot = args.at(++i);
    }
    QTemporaryDir tmp;
    if (db.isEmpty())
        db = tmp.path() + "/fleet.fdb";
    const bool reuse = QFileInfo::exists(db);
    if (!reuse) {
        QProcess p;
        p.start("bash", {QStringLiteral(TAV_DB_DIR) + "/create_db.sh", db});
        p.waitForFinished(300000);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "create_db.sh failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
    }

    TDataModule1 dm;
    dm.setDatabaseName(db);
    dm.setParam("user_name", "SYSDBA");
    dm.setParam("password", "x");
    dm.SQLROLECHOISI = "GESTTAVMR";
    if (!dm.connect())
        return 1;
    double fillMs = 0;
    if (!reuse) {
        QFile f(QStringLiteral(TAV_BENCH_FLEET_SQL));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QString fill = QString::fromUtf8(f.readAll());
        fill = fill.mid(fill.indexOf("EXECUTE BLOCK"));
        QElapsedTimer gen;
        gen.start();
        if (!dm.runWrite(SqlStmt{fill}, ErrLayout::C))
            return 1;
        fillMs = gen.nsecsElapsed() / 1e6;
    }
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

    QSqlDatabase bare = QSqlDatabase::addDatabase("QIBASE", "bare");
    bare.setDatabaseName(db);
    bare.setUserName("SYSDBA");
    bare.setPassword("x");
    if (!bare.open())
        return 1;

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
    Best floorB, geneB, againB;
    rawFetch(bare, due);   // warm-up
    for (int r = 0; r < rounds; ++r) {
        floorB.add(timed([&] { nDue = rawFetch(bare, due); }));
        emptyAlerts();
        geneB.add(timed([&] { created = gene(); }));
        againB.add(timed([&] { createdAgain = gene(); }));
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
    QTest::qWaitForWindowExposed(&grid);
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
    Best fetchB, gridB, fillB, paintB;
    loadGrid();   // warm-up
    QApplication::processEvents();
    for (int r = 0; r < 3 * rounds; ++r) {
        fetchB.add(timed([&] { fetchRows = rawFetch(bare, gridText); }));
        gridB.add(timed(loadGrid));
        QApplication::processEvents();
        fillB.add(timed([&] {
            bool trtok = true;
            ChargeListeEquip(dm, "250", "EQP", &grid, true, trtok);
        }));
        paintB.add(timed([&] { grid.view()->viewport()->repaint(); }));
        QApplication::processEvents();
    }
    line("equipment grid raw fetch (1 aircraft)", fetchB.b, QStringLiteral("%1 rows").arg(fetchRows));
    line("ChargeListeEquip to painted grid", gridB.b,
         QStringLiteral("%1 rows, %2 the fetch").arg(gridRows).arg(ratio(gridB.b, fetchB.b)));
    if (!shot.isEmpty())
        grid.grab().save(shot);
    line("  of which ChargeListeEquip", fillB.b);
    line("  of which the paint", paintB.b);
    {
        // What any paint of the window costs, whatever the rows.
        bool trtok = true;
        ChargeListeEquip(dm, "", "EQP", &grid, true, trtok);
        Best emptyB;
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
    Best addB, ajoutB;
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
    if (boxes.count > 0 || added != 6 * rounds) {
        std::printf("%d message box(es) shown: the figures above are not valid\n", boxes.count);
        return 2;
    }
    return 0;
}
