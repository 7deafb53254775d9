// The large shop (bench/fleet/fleet_large.sql): alert generation over the
// whole fleet against the bare select of the due items, the equipment grid
// of one aircraft against its raw fetch, and an hour addition on an
// aircraft of 40 items.  Best of several rounds each.
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"
#include "sqlstmt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

double best(int rounds, const std::function<void()> &before, const std::function<void()> &work)
{
    double b = 1e12;
    for (int r = 0; r < rounds; ++r) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        b = qMin(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

// Every column of every row read as text, forward only: what any reader pays.
int rawFetch(const QString &db, const QString &sql)
{
    int n = 0;
    {
        QSqlDatabase bare = QSqlDatabase::addDatabase("QIBASE", "bare");
        bare.setDatabaseName(db);
        bare.setUserName("SYSDBA");
        bare.setPassword("x");
        bare.open();
        QSqlQuery q(bare);
        q.setForwardOnly(true);
        q.exec(sql);
        const int cols = q.record().count();
        QList<QStringList> rows;
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < cols; ++c)
                r << q.value(c).toString();
            rows << r;
        }
        n = rows.size();
        q.finish();
    }
    QSqlDatabase::removeDatabase("bare");
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString db = tmp.path() + "/fleet.fdb";
    QProcess p;
    p.start("bash", {QStringLiteral(TAV_DB_DIR) + "/create_db.sh", db});
    p.waitForFinished(300000);
    if (p.exitCode() != 0)
        return 1;

    TDataModule1 dm;
    dm.setDatabaseName(db);
    dm.setParam("user_name", "SYSDBA");
    dm.setParam("password", "x");
    dm.SQLROLECHOISI = "GESTTAVMR";
    if (!dm.connect())
        return 1;
    QFile f(QStringLiteral(TAV_BENCH_FLEET_SQL));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QString fill = QString::fromUtf8(f.readAll());
    fill = fill.mid(fill.indexOf("EXECUTE BLOCK"));
    QElapsedTimer gen;
    gen.start();
    if (!dm.runWrite(SqlStmt{fill}, ErrLayout::C))
        return 1;
    const double genMs = gen.nsecsElapsed() / 1e6;
    dm.ParamAlterteJour = 30;
    dm.ParamAlterteHeure = 10;

    auto scalar = [&](const QString &sql) {
        int n = 0;
        bool trtok = true;
        dm.runRead(SqlStmt{sql}, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { n = q.value(0).toInt(); });
        return n;
    };
    const int items = scalar("SELECT COUNT(*) FROM TBEQUIPEMENT");
    const int hist = scalar("SELECT COUNT(*) FROM TBHISTOADDHOUR");

    // 1. Alert generation, from an empty alert table, against the floor.
    const QString due = QStringLiteral(
        "SELECT E.IDAIRCRAFT, E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP FROM VEQUIPEMENT E "
        "INNER JOIN TBAVION A ON A.ID = E.IDAIRCRAFT "
        "WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE) "
        "AND (E.POTRESCAL <= 30 OR E.POTRESHDV <= 600)");
    int nDue = 0;
    const double floorMs = best(3, {}, [&] { nDue = rawFetch(db, due); });
    int created = 0;
    auto gene = [&] {
        SqlStmt s{QStringLiteral("SELECT NBALARME FROM GENE_ALARME(")};
        s.str(dm.userName()).append(")");
        bool trtok = true;
        dm.runRead(s, true, trtok, ErrLayout::E, [&](QSqlQuery &q) { created = q.value(0).toInt(); });
        dm.CommitTransaction();
    };
    const double geneMs = best(3, [&] { dm.runWrite(SqlStmt{"DELETE FROM TBALARME"}, ErrLayout::C); }, gene);
    const int firstRun = created;
    const double geneAgainMs = best(3, {}, gene);

    // 2. The equipment grid of one aircraft, query to painted grid.
    TAdvStringGrid grid;
    grid.resize(1200, 800);
    grid.show();
    QTest::qWaitForWindowExposed(&grid);
    SqlStmt gridSql;
    const QString gridText = QStringLiteral(
        "select A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP,B.LIB, A.DESIGNATION,A.SN,A.PN,A.IDTYPESUIVI,C.LIB,"
        " A.DATEPRPOSE,A.HTAVPOSES,A.HDVAVPOSES,A.DATEPOSE,A.HDVPOSES, A.POTCAL,A.POTCALUNIT,D.LIB,"
        " A.POTHDVS,A.BUTDATE,A.BUTHDVS, A.POTRESCAL,A.POTRESCALUNIT, A.POTRESHDVS,A.POTRESHDV,A.SB_REF,"
        " A.IDTYPEACTION, AC.LIBCOURT, AC.LIB AS LIBACTION FROM VEQUIPEMENT A"
        " INNER JOIN TBTYPEEQUIP B ON A.typtypeeqp=B.TYP AND A.IDTYPEEQP=B.ID"
        " INNER JOIN TBTYPESUIVI C ON A.IDTYPESUIVI=C.ID INNER JOIN TBTYPEACTION AC ON A.IDTYPEACTION=AC.ID"
        " LEFT JOIN TBCALUNIT D ON A.POTCALUNIT=D.ID WHERE A.IDAIRCRAFT = 250 AND A.TYPTYPEEQP = 'EQP'"
        " ORDER BY A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP");
    int gridRows = 0;
    const double fetchMs = best(7, {}, [&] { gridRows = rawFetch(db, gridText); });
    auto loadGrid = [&] {
        bool trtok = true;
        ChargeListeEquip(dm, "250", "EQP", &grid, true, trtok);
        grid.view()->viewport()->repaint();
        QApplication::processEvents();
    };
    const double gridMs = best(7, {}, loadGrid);

    // 3. An hour addition on that aircraft, then the grid shown again.
    auto addHour = [&] {
        SqlStmt s{QStringLiteral("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(")};
        s.integer("250").append(",");
        s.integer("90").append(",");
        s.str(dm.userName()).append(")");
        dm.runWrite(s, ErrLayout::A);
    };
    const double addMs = best(7, {}, addHour);
    const double addGridMs = best(7, {}, [&] { addHour(); loadGrid(); });

    std::printf("Fleet: %d items, %d hour additions (generated in %.0f ms)\n", items, hist, genMs);
    std::printf("Due items, bare select (floor)          %8.1f ms  (%d rows)\n", floorMs, nDue);
    std::printf("GENE_ALARME, empty alert table          %8.1f ms  (%d alerts, %.2fx the floor)\n", geneMs,
                firstRun, geneMs / floorMs);
    std::printf("GENE_ALARME, alerts already there       %8.1f ms  (%d new, %.2fx the floor)\n", geneAgainMs,
                created, geneAgainMs / floorMs);
    std::printf("Equipment grid raw fetch (1 aircraft)   %8.1f ms  (%d rows)\n", fetchMs, gridRows);
    std::printf("Equipment grid, query to painted grid   %8.1f ms  (%.2fx the fetch)\n", gridMs, gridMs / fetchMs);
    std::printf("ADD_AVION_HOUR (40 items)               %8.1f ms\n", addMs);
    std::printf("Hour addition + grid reload             %8.1f ms\n", addGridMs);
    return 0;
}
