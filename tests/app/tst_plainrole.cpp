// The plain role (USERTAVMR) on the server: the sheets' prices and amounts
// are the manager's, refused to him whatever he sends; his screens read the
// sheets' numbers and titles through VFICHEENTRETIEN and work as before;
// his extraction list offers only what he may read.
#include "cra.h"
#include "datamodule.h"
#include "extraction.h"
#include "gridrows.h"
#include "procanswer.h"
#include "shop.h"
#include "sqlstmt.h"
#include "stats.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace TestSupport;

class TstPlainRole : public QObject {
    Q_OBJECT
    std::unique_ptr<Recorder> rec;
    QString m_path, m_db;
    std::unique_ptr<TDataModule1> plain, sys;

    // Runs a read as SYSDBA and returns each row as the text of each column, made by ValueText, so
    // that it compares as strings with rows read by the plain user. The local trtok is not
    // checked: a failed read only gives fewer rows, which titlesRead catches with its emptiness
    // check and hisScreensWork with its size check.
    QList<QStringList> sysRows(const QString &sql)
    {
        QList<QStringList> out;
        bool trtok = true;
        sys->runRead(SqlStmt{sql}, true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << TDataModule1::ValueText(q.value(i));
            out << r;
        });
        return out;
    }

private slots:
    // When no server answers, the whole case is skipped and m_path stays empty, so cleanupTestCase
    // drops nothing.
    void initTestCase()
    {
        isolateFolders();
        rec = std::make_unique<Recorder>();
        QString why;
        m_path = freshServerDb(QStringLiteral("tav_test_plainrole"), &why);
        if (m_path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        m_db = QStringLiteral("127.0.0.1:") + m_path;
        sys = std::make_unique<TDataModule1>();
        QVERIFY(connectAs(*sys, m_db, QStringLiteral("SYSDBA"), sysdbaPassword(), QString()));
        plain = std::make_unique<TDataModule1>();
        // The plain user connects under the role; the comparison after it makes sure the server
        // really granted USERTAVMR rather than connecting without a role.
        QVERIFY(connectAs(*plain, m_db, QStringLiteral("MECANO"), QStringLiteral("mecano"), QStringLiteral("USERTAVMR")));
        QCOMPARE(plain->currentRole(), QStringLiteral("USERTAVMR"));
    }
    // Both connections are destroyed before the drop, so no attachment stays open on the database
    // being dropped.
    void cleanupTestCase()
    {
        plain.reset();
        sys.reset();
        if (!m_path.isEmpty())
            dropServerDb(m_path);
    }

    // Whatever statement he sends, the sheets' table is refused to him.
    void moneyRefused_data()
    {
        // Each row runs moneyRefused once. The title row shows that the refusal is on the whole
        // table, not only on its columns of money.
        QTest::addColumn<QString>("sql");
        QTest::newRow("hourly rate") << "SELECT PUMOTTC FROM TBENTRETIEN";
        QTest::newRow("every column") << "SELECT * FROM TBENTRETIEN";
        QTest::newRow("even the title") << "SELECT LIBTITRE FROM TBENTRETIEN";
        QTest::newRow("the lines") << "SELECT PUTTC, QQTE FROM TBENTRETIENLIG";
        QTest::newRow("the totals") << "SELECT * FROM VENTRETIEN";
    }
    void moneyRefused()
    {
        QFETCH(QString, sql);
        // Cleared so that rec->last() holds this statement's error and nothing older.
        rec->clear();
        bool trtok = true;
        int rows = 0;
        // A refused read makes runRead return false and clears trtok, and the row callback is
        // never called.
        QVERIFY(!plain->runRead(SqlStmt{sql}, true, trtok, ErrLayout::B, [&](QSqlQuery &) { ++rows; }));
        QVERIFY(!trtok);
        QCOMPARE(rows, 0);
        QVERIFY2(rec->last().contains(QStringLiteral("no permission for SELECT access")), qPrintable(rec->last()));
    }

    // What he may read of the sheets: numbers, titles, dates, invoiced or
    // not, and no column of money.
    void titlesRead()
    {
        QList<QStringList> mine;
        bool trtok = true;
        // Every row of the view, read as the plain user, must equal as text the seven columns
        // SYSDBA reads from the table, in the same order. So the view shows each sheet, with
        // exactly these columns in this order.
        QVERIFY(plain->runRead(SqlStmt{QStringLiteral("SELECT * FROM VFICHEENTRETIEN ORDER BY IDENTRETIEN")}, true,
                               trtok, ErrLayout::A, [&](QSqlQuery &q) {
                                   QStringList r;
                                   for (int i = 0; i < q.record().count(); ++i)
                                       r << TDataModule1::ValueText(q.value(i));
                                   mine << r;
                               }));
        const QList<QStringList> all = sysRows(QStringLiteral(
            "SELECT IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, BFAC FROM TBENTRETIEN "
            "ORDER BY IDENTRETIEN"));
        // Without this check, two empty lists would compare equal and the test would pass on an
        // empty table.
        QVERIFY(!all.isEmpty());
        QCOMPARE(mine, all);
        // The check on money goes by column name only: no column may start with PU or MO or
        // contain TVA.
        const QStringList cols = GetListeCol(*plain, QStringLiteral("VFICHEENTRETIEN"), true, trtok);
        for (const QString &c : cols)
            QVERIFY2(!c.startsWith(QLatin1String("PU")) && !c.startsWith(QLatin1String("MO"))
                         && !c.contains(QLatin1String("TVA")),
                     qPrintable(c));
    }

    // The reads and writes of his screens: the activity screen (an activity
    // on an aircraft, the day's grid), the hours statistics by operator
    // (their years are those of the invoiced sheets).
    void hisScreensWork()
    {
        // The oldest activity that is tied to a sheet. value(0) gives an empty list when there is
        // none, so the size check fails instead of at() going out of range.
        const QStringList act = sysRows(QStringLiteral(
            "SELECT FIRST 1 A.IDTECH, A.DATEACT FROM TBCRA A WHERE A.IDENTRETIEN IS NOT NULL ORDER BY A.DATEACT")).value(0);
        QCOMPARE(act.size(), 2);
        // trtok starts false so that the check after the call shows the call itself set it.
        bool trtok = false;
        QVERIFY(ListeCra(*plain, act.at(0), act.at(1), act.at(1), true, trtok).size() > 0);
        QVERIFY(trtok);
        // The lowest existing post, so that the insert points at a post that exists.
        const QString poste = sysRows(QStringLiteral("SELECT MIN(IDPOSTE) FROM TBCRAPOSTE")).value(0).value(0);
        TCra c = InitTCra(act.at(0));
        c.DATEACT = act.at(1);
        c.IDCLIENT = QStringLiteral("1");
        c.IDAIRCRAFT = QStringLiteral("1");
        c.NBHEURE = QStringLiteral("1.25");
        c.NBHEURESUP = QStringLiteral("0.00");
        c.IDPOSTE = poste;
        // Cleared so that the failure message lists only the texts recorded during this insert.
        rec->clear();
        const ProcAnswer a = WriteCra(*plain, c, QStringLiteral("insert"));
        QVERIFY2(a.accepted(), qPrintable(a.msg + rec->texts().join(" / ")));

        int first = 0, last = 0;
        trtok = false;
        // The years found by the plain user must match the years of the earliest and latest
        // DATE_SOR among invoiced sheets (BFAC = 'Y'). Only SYSDBA reads these, since the table is
        // refused to the plain user.
        GetFirstLastYearFact(*plain, true, trtok, first, last);
        QVERIFY(trtok);
        const QStringList years = sysRows(QStringLiteral(
            "SELECT EXTRACT(YEAR FROM MIN(DATE_SOR)), EXTRACT(YEAR FROM MAX(DATE_SOR)) FROM TBENTRETIEN WHERE BFAC = 'Y'"))
                                      .value(0);
        QCOMPARE(QString::number(first), years.value(0));
        QCOMPARE(QString::number(last), years.value(1));
        QVERIFY(StatHeureClientFact(*plain, QString::number(last), true, trtok).size() > 0);
        QVERIFY(trtok);
    }

    // His extraction list: the titles' view, not the sheets' table; asked
    // by name, the table is refused without a read.
    void extractionList()
    {
        bool trtok = false;
        const QStringList list = GetListeTB(*plain, true, trtok);
        QVERIFY(trtok);
        QVERIFY(list.contains(QStringLiteral("VFICHEENTRETIEN")));
        for (const QString &t : {QStringLiteral("TBENTRETIEN"), QStringLiteral("TBENTRETIENLIG"),
                                 QStringLiteral("VENTRETIEN"), QStringLiteral("TBOPECPT"), QStringLiteral("TBREPARTITION")})
            QVERIFY2(!list.contains(t), qPrintable(t));
        // The refusal text is the program's own French message, not the server's permission error
        // like in moneyRefused. trtok is false and no row comes back.
        rec->clear();
        const GridRows r = ListeData(*plain, QStringLiteral("TBENTRETIEN"), true, trtok);
        QVERIFY(!trtok);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(rec->last(), QStringLiteral("La table ou vue \"TBENTRETIEN\" ne fait pas partie des données que vous "
                                             "pouvez extraire."));
        // The view that the list offers is extracted normally and gives rows.
        const GridRows titles = ListeData(*plain, QStringLiteral("VFICHEENTRETIEN"), true, trtok);
        QVERIFY(trtok);
        QVERIFY(titles.size() > 0);
    }
};

QTEST_MAIN(TstPlainRole)
#include "tst_plainrole.moc"
