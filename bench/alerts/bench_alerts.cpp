// The alert list with 5,000 alerts: from the query to a painted grid, against
// the raw fetch of the same rows.
#include "advgrid.h"
#include "datamodule.h"
#include "mainform.h"
#include "sqlstmt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

static const char *kFill = R"(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE J INTEGER;
DECLARE N INTEGER = 1;
BEGIN
  WHILE (I <= 125) DO BEGIN
    INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUF, DDEBACT, DATEPRMCDN)
    VALUES (1000 + :I, 'F-B' || LPAD(:I, 3, '0'), 'Robin', 'DR400-120', 'SN' || :I, 'PN-400', 180000 + :I * 60,
            DATEADD(-3000 DAY TO CURRENT_DATE), DATEADD(-3000 DAY TO CURRENT_DATE));
    J = 0;
    WHILE (J < 40) DO BEGIN
      INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, PN, IDTYPESUIVI,
                                DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
      VALUES (1000 + :I, 'EQP', 21 + MOD(:J, 10), 1 + :J / 10, 'Equipement de test ' || :J || ' avec une designation longue',
              'S' || :I || '-' || :J, 'P-' || :J, 2, DATEADD(-400 DAY TO CURRENT_DATE), 3000, 6000,
              DATEADD(-350 DAY TO CURRENT_DATE), 170000, 12, 1, 36000, 0);
      INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE, COPECRE, DCRE)
      VALUES (:N, 1000 + :I, 'EQP', 21 + MOD(:J, 10), 1 + :J / 10, MOD(:N, 3), 'SYSDBA', CURRENT_TIMESTAMP);
      N = N + 1;
      J = J + 1;
    END
    I = I + 1;
  END
END)";

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString db = tmp.path() + "/bench.fdb";
    QProcess p;
    p.start("bash", {QStringLiteral(TAV_DB_DIR) + "/create_db.sh", db});
    p.waitForFinished(120000);
    if (p.exitCode() != 0)
        return 1;

    TDataModule1 dm;
    dm.setDatabaseName(db);
    dm.setParam("user_name", "SYSDBA");
    dm.setParam("password", "x");
    dm.SQLROLECHOISI = "GESTTAVMR";
    if (!dm.connect())
        return 1;
    SqlStmt fill{QString::fromLatin1(kFill)};
    if (!dm.runWrite(fill, ErrLayout::C))
        return 1;

    TMainForm w(dm);
    w.resize(1280, 900);
    w.show();
    QTest::qWaitForWindowExposed(&w);

    SqlStmt count{"SELECT COUNT(*) FROM VALARME"};
    int n = 0;
    bool trtok = true;
    dm.runRead(count, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { n = q.value(0).toInt(); });

    double best[2] = {1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
        // Floor: the same query, every column read as text, in a bare loop.
        QElapsedTimer t;
        t.start();
        {
            QSqlDatabase bare = QSqlDatabase::addDatabase("QIBASE", "bare");
            bare.setDatabaseName(db);
            bare.setUserName("SYSDBA");
            bare.setPassword("x");
            bare.open();
            QSqlQuery q(bare);
            q.setForwardOnly(true);
            q.exec(QStringLiteral(
                "select A.*, TE.LIB AS LIBTYPEEQUIP, CL.LIB AS LIBPOTCALUNIT FROM VALARME A "
                "INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID = A.IDTYPEEQP "
                "LEFT JOIN TBCALUNIT CL ON A.POTCALUNIT=CL.ID ORDER BY IDALARME DESC"));
            QList<QStringList> rows;
            const int cols = q.record().count();
            while (q.next()) {
                QStringList r;
                for (int c = 0; c < cols; ++c)
                    r << q.value(c).toString();
                rows << r;
            }
            q.finish();
        }
        QSqlDatabase::removeDatabase("bare");
        best[0] = qMin(best[0], t.nsecsElapsed() / 1e6);

        t.restart();
        w.ChargeListeAlerte();
        w.AdvStringGridAlerte->view()->viewport()->repaint();
        QApplication::processEvents();
        best[1] = qMin(best[1], t.nsecsElapsed() / 1e6);
    }
    std::printf("Alerts in the list                 %d\n", n);
    std::printf("Raw fetch of the alert query       %8.1f ms\n", best[0]);
    std::printf("Alert list, query to painted grid  %8.1f ms  (grid adds %.0f%%)\n", best[1],
                100.0 * (best[1] - best[0]) / best[0]);
    return 0;
}
