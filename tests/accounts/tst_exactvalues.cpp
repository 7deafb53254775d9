// Money, rates and quantities from the keyboard to the database and back
// without binary floating point: each value is written through the
// program's own procedure calls, stored as the database rounds it (a half
// away from zero, to the column's decimals) and read back to the same text.
// (The screens' rounding where it shows: tst_orders_form.)
#include "article.h"
#include "datamodule.h"
#include "entretien.h"
#include "money.h"
#include "opecompte.h"
#include "procanswer.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace TestSupport;

// Each storedExactly row types one value into a new article, account operation or sheet line
// through the program's own write procedure. It then reads that value back twice: once as text
// from the database, and once as the program reads it, and both must match the expected text.
class TstExactValues : public QObject {
    Q_OBJECT
    Workstation ws;
    // Id of an uninvoiced maintenance sheet, the lowest IDENTRETIEN with BFAC = 'N', set in
    // initTestCase. The sheet-line rows are all added to this one sheet, so the database must hold
    // at least one such sheet.
    QString m_sheet;

    // The stored value as the database writes it, and as the program reads it.
    QString stored(const QString &table, const QString &column, const QString &where)
    {
        // The CAST to VARCHAR makes the database write the digits itself, so this side of the
        // comparison never passes through a driver double; trimmed() drops any padding. `where` is
        // pasted into the SQL as it stands.
        return ws.sysRow("SELECT CAST(" + column + " AS VARCHAR(40)) FROM " + table + " WHERE " + where)
            .value(0).toString().trimmed();
    }
    QString programRead(const QString &table, const QString &column, const QString &where)
    {
        QString v = QStringLiteral("<none>");
        bool trtok = true;
        // The callback runs once per row returned and overwrites v, so with several rows the last
        // one wins.
        ws.dm->runRead(SqlStmt{"SELECT " + column + " FROM " + table + " WHERE " + where}, true, trtok, ErrLayout::A,
                       [&](QSqlQuery &q) { v = TDataModule1::ValueText(q.value(0)); }, false);
        return v;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        // The first sheet that is not yet invoiced; MIN gives one row even on an empty table, and
        // then its value is empty, which the next check refuses.
        m_sheet = ws.sysRow("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN WHERE BFAC = 'N'").value(0).toString();
        QVERIFY(!m_sheet.isEmpty());
    }

    void storedExactly_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // half away from zero, where a double would have lost the half
        QTest::newRow("stock 4527.485") << "stock" << "4527.485" << "4527.49";
        QTest::newRow("stock 1.005") << "stock" << "1.005" << "1.01";
        QTest::newRow("stock -0.005") << "stock" << "-0.005" << "-0.01";
        // -0.001 rounds to zero at two decimals, and the stored text carries no minus sign.
        QTest::newRow("stock -0.001") << "stock" << "-0.001" << "0.00";
        // Thirteen whole digits plus a half cent: the third decimal 5 carries the cents from .45
        // to .46, a case a double cannot hold exactly at this size.
        QTest::newRow("stock, 13 digits") << "stock" << "1234567890123.455" << "1234567890123.46";
        QTest::newRow("stock, 13 digits exact") << "stock" << "9999999999999.99" << "9999999999999.99";
        QTest::newRow("stock, round thirteen") << "stock" << "10000000000000" << "10000000000000.00";
        // Exponent notation is accepted on input: 1.5e2 is stored as 150 with the column's two
        // decimals.
        QTest::newRow("stock, exponent") << "stock" << "1.5e2" << "150.00";
        QTest::newRow("sheet quantity 4527.485") << "quantity" << "4527.485" << "4527.49";
        QTest::newRow("sheet quantity 0.285") << "quantity" << "0.285" << "0.29";
        QTest::newRow("sheet VAT rate 5.555") << "rate" << "5.555" << "5.56";
        QTest::newRow("sheet VAT rate 1.235") << "rate" << "1.235" << "1.24";
        QTest::newRow("sheet price 1.235") << "price" << "1.235" << "1.24";
        QTest::newRow("sheet price 8.665") << "price" << "8.665" << "8.67";
        QTest::newRow("debit 4527.485") << "debit" << "4527.485" << "4527.49";
        QTest::newRow("debit 0.005") << "debit" << "0.005" << "0.01";
        // Third decimal 4 is below the half, so 99999999999.994 goes down to .99.
        QTest::newRow("debit, 11 digits") << "debit" << "99999999999.994" << "99999999999.99";
    }
    void storedExactly()
    {
        QFETCH(QString, what);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QString table, column, where;
        if (what == "stock") {
            TArticle a = InitArticle();
            a.IDFAMART = "3";
            a.LDESART = "Rondelle " + typed;
            a.STK_GEST = "Y";
            // Besides the database text, the stock row also checks the program's article reader,
            // which must give the same two-decimal text.
            a.QTEUNITE = "1";   // decimals
            a.STK_RESTANT = typed;
            a.STK_ALRT = "0";
            a.PATTC = "1.00";
            a.PVTTC = "2.00";
            a.TTVA = "20.00";
            const ProcAnswer ans = WriteArticle(*ws.dm, a, "insert");
            QVERIFY2(ans.accepted(), qPrintable(ans.msg + ws.rec->texts().join(" / ")));
            // a.IDART is used as it stands after the insert to find the new row.
            table = "TBARTICLE", column = "STK_RESTANT", where = "IDART = " + a.IDART;
            bool trtok = true;
            QCOMPARE(GetArticleById(*ws.dm, a.IDART, 0, true, trtok).STK_RESTANT, expected);
        } else if (what == "debit") {
            TOpeCompte o = InitOpeCompte("1");
            o.DATE_OPE = "15/01/2026";
            o.IDRUB = "HANG";
            o.LIBOPECPT = "Débit " + typed;
            o.IDTYPEPAIE = "CHQ";
            o.IDTYPECPT = "D";
            o.DEBIT = typed;
            const ProcAnswer ans = WriteOpeCompte(*ws.dm, o, "insert");
            QVERIFY2(ans.accepted(), qPrintable(ans.msg + ws.rec->texts().join(" / ")));
            table = "TBOPECPT", column = "DEBIT", where = "IDOPECPT = " + o.IDOPECPT;
        } else {
            // Only the column under test gets the typed text; the other amounts are fixed values,
            // so a refusal can only come from the typed one.
            TENTRETIENLIG l = InitEntretienLig(m_sheet);
            l.LDESART = "Ligne " + typed;
            l.QQTE = what == "quantity" ? typed : "1";
            l.TXTVA = what == "rate" ? typed : "20.00";
            l.PUTTC = what == "price" ? typed : "10.00";
            l.PUHTX = "0";
            l.BFOURNIS = "N";
            const ProcAnswer ans = WriteLigEntretien(*ws.dm, l, "insert");
            QVERIFY2(ans.accepted(), qPrintable(ans.msg + ws.rec->texts().join(" / ")));
            table = "TBENTRETIENLIG";
            // The column is picked by the same `what` switch that chose which field was typed.
            column = what == "quantity" ? "QQTE" : what == "rate" ? "TXTVA" : "PUTTC";
            where = "IDENTRETIEN = " + m_sheet + " AND IDLIGENT = " + l.IDLIGENT;
        }
        // First the database's own text, so a rounding mismatch shows whether it came from the
        // stored value or from the program's read.
        QCOMPARE(stored(table, column, where), expected);
        // read back as the screens show money: the same text
        QCOMPARE(Money::complete(programRead(table, column, where)), expected);
    }

    // Reads: a NUMERIC as the program writes it, its decimal without the
    // driver's double showing through (no exponent, no last digits).
    void readExactly_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount") << "CAST('4527.49' AS NUMERIC(15, 2))" << "4527.49";
        // Reads give the shortest decimal text: a NUMERIC(15, 2) zero reads as "0", not "0.00",
        // and Money::complete in storedExactly adds the decimals back.
        QTest::newRow("zero") << "CAST(0 AS NUMERIC(15, 2))" << "0";
        QTest::newRow("negative cent") << "CAST('-0.01' AS NUMERIC(9, 2))" << "-0.01";
        QTest::newRow("rate") << "CAST('5.56' AS NUMERIC(5, 2))" << "5.56";
        QTest::newRow("13 digits, round") << "CAST('10000000000000' AS NUMERIC(15, 2))" << "10000000000000";
        QTest::newRow("13 digits and cents") << "CAST('9999999999999.99' AS NUMERIC(15, 2))" << "9999999999999.99";
        // In binary doubles 0.10 + 0.20 is not 0.3; the exact NUMERIC sum must read as "0.3", with
        // the trailing zero dropped.
        QTest::newRow("a sum") << "CAST('0.10' AS NUMERIC(18, 2)) + CAST('0.20' AS NUMERIC(18, 2))" << "0.3";
        QTest::newRow("whole number") << "CAST(42 AS INTEGER)" << "42";
    }
    void readExactly()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QString v;
        bool trtok = true;
        // RDB$DATABASE is Firebird's one-row system table, so the callback runs exactly once; the
        // read itself must also report success.
        QVERIFY(ws.dm->runRead(SqlStmt{"SELECT " + expression + " FROM RDB$DATABASE"}, true, trtok, ErrLayout::A,
                               [&](QSqlQuery &q) { v = TDataModule1::ValueText(q.value(0)); }));
        QCOMPARE(v, expected);
    }
};

QTEST_MAIN(TstExactValues)
#include "tst_exactvalues.moc"
