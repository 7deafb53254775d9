/*
 * Tests ProcCall against a real procedure, T_ANSWER, that initTestCase creates in the test
 * database, so that slot must run first. Each test builds a ProcCall from the procedure name and
 * its output columns. It then chains typed argument setters in the procedure's parameter order,
 * runs the call through the workstation's data module and reads the ProcAnswer. The sequence read
 * by calls() shows whether the server was reached: one more after a run, unchanged when an
 * argument fails to bind. m_ws.rec collects the error boxes, and is cleared before a run so that
 * what it holds belongs to that run.
 */
#include "datamodule.h"
#include "proccall.h"
#include "testsupport.h"

#include <QtTest>

// A stored procedure's call and its answer, on a procedure of the test:
// N = 0 accepts (and gives a key), 1 refuses, 2 returns no row; it answers
// the values it got, and every call that reaches it counts in T_CALLS.
class TstProcCall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answer_data();
    void answer();
    void valueNotTypedIsNotSent();
    void argumentsTypedAndShown();

private:
    // An increment of 0 makes GEN_ID read the sequence without advancing it, so reading it before
    // and after a run does not change the count.
    int calls() { return m_ws.sysRow("SELECT GEN_ID(T_CALLS, 0) FROM RDB$DATABASE").value(0).toInt(); }
    TestSupport::Workstation m_ws;
};

void TstProcCall::initTestCase()
{
    QVERIFY(m_ws.open());
    // The sequence has to exist before the procedure body that calls GEN_ID on it can be created.
    QVERIFY(m_ws.sysExec("CREATE SEQUENCE T_CALLS"));
    // The procedure echoes S, D and M as OS, OD and OM so tests can see what was bound. N = 2
    // matches neither IF, so it reaches no SUSPEND and returns no row, yet still advances T_CALLS.
    // On failure the last recorded text gives the server's message.
    QVERIFY2(m_ws.sysExec(
        "CREATE PROCEDURE T_ANSWER (N INTEGER, S VARCHAR(40), D DATE, M INTEGER) "
        "RETURNS (CR VARCHAR(2), MSG VARCHAR(80), NEWID INTEGER, OS VARCHAR(40), OD DATE, OM INTEGER) "
        "AS DECLARE K BIGINT; BEGIN "
        "  K = GEN_ID(T_CALLS, 1); OS = S; OD = D; OM = M; "
        "  IF (N = 0) THEN BEGIN CR = '0'; MSG = 'Enregistré'; NEWID = 42; SUSPEND; END "
        "  IF (N = 1) THEN BEGIN CR = '1'; MSG = 'Refusé : ' || S; SUSPEND; END "
        "END"), qPrintable(m_ws.rec->last()));
    // Without these grants the procedure could not advance T_CALLS and the role could not execute
    // it.
    QVERIFY(m_ws.sysExec("GRANT USAGE ON SEQUENCE T_CALLS TO PROCEDURE T_ANSWER"));
    QVERIFY(m_ws.sysExec("GRANT EXECUTE ON PROCEDURE T_ANSWER TO ROLE GESTTAVMR"));
}

void TstProcCall::answer_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("gotRow");
    QTest::addColumn<QString>("cr");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("newId");
    QTest::addColumn<bool>("accepted");
    // Without whenNoRow, a call that returns no row carries noRowText() as its message. The last
    // row shows that whenNoRow replaces it.
    const QString noRow = ProcCall::noRowText();
    QTest::newRow("accepted") << "0" << false << true << "0" << "Enregistré" << "" << true;
    QTest::newRow("accepted with its key") << "0" << true << true << "0" << "Enregistré" << "42" << true;
    QTest::newRow("refused with its reason") << "1" << false << true << "1" << "Refusé : pneu" << "" << false;
    // An empty result is read as a refusal with CR "1", even though the procedure never set it.
    QTest::newRow("no row") << "2" << false << false << "1" << noRow << "" << false;
    QTest::newRow("no row, no key") << "2" << true << false << "1" << "aucun créé" << "" << false;
}

void TstProcCall::answer()
{
    QFETCH(QString, n);
    QFETCH(bool, withKey);
    ProcCall c(QStringLiteral("T_ANSWER"), {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("NEWID")});
    // The arguments follow N, S, D, M. An empty date is accepted here, since no error box may
    // appear, and minutes("1", "05") binds 1 × 60 + 5 = 65.
    c.integer(n).str(QStringLiteral("pneu")).date(QString()).minutes(QStringLiteral("1"), QStringLiteral("05"));
    // The key is named in lower case, yet the accepted row still yields "42" from NEWID.
    if (withKey)
        c.key(QStringLiteral("newid")).whenNoRow(QStringLiteral("aucun créé"));
    const int before = calls();
    m_ws.rec->clear();
    const ProcAnswer a = c.run(*m_ws.dm, ErrLayout::G);
    // Refusals and empty results are reported in the answer, never in an error box; the message
    // lists anything recorded.
    QVERIFY2(m_ws.rec->shown.isEmpty(), qPrintable(m_ws.rec->texts().join('\n')));
    QVERIFY(a.ran);
    QTEST(a.gotRow, "gotRow");
    QTEST(a.cr, "cr");
    QTEST(a.msg, "msg");
    QTEST(a.newId, "newId");
    QTEST(a.accepted(), "accepted");
    QCOMPARE(a.keyExpected, withKey);
    // Every case, the empty one included, reaches the server exactly once.
    QCOMPARE(calls(), before + 1);
}

// "31/02/2024" is no calendar date, so binding stops and run never reaches the server: ran is
// false, the sequence is unchanged, and exactly one error box is shown.
void TstProcCall::valueNotTypedIsNotSent()
{
    const int before = calls();
    m_ws.rec->clear();
    const ProcAnswer a = ProcCall(QStringLiteral("T_ANSWER"), {QStringLiteral("CR"), QStringLiteral("MSG")})
                             .integer(QStringLiteral("0")).str(QStringLiteral("x"))
                             .date(QStringLiteral("31/02/2024")).integer(QString())
                             .run(*m_ws.dm, ErrLayout::G);
    QVERIFY(!a.ran);
    QVERIFY(!a.accepted());
    QCOMPARE(m_ws.rec->shown.size(), 1);
    // The box shows the statement as built up to the failure, with the arguments already bound, 0
    // and 'x', as literals.
    QVERIFY2(m_ws.rec->last().contains("dans SELECT CR,MSG FROM T_ANSWER(\n0,\n'x',\n"), qPrintable(m_ws.rec->last()));
    QCOMPARE(calls(), before);
}

// Each argument is bound with its type, never written into the text; the
// error box shows the text with the values as literals.
void TstProcCall::argumentsTypedAndShown()
{
    // The statement's text has one "?" per argument, each on its own line. shownText() doubles the
    // quote, writes the date in ISO form and gives the minutes as 2 × 60 + 30 = 150. freeText
    // keeps its leading blank and trailing newline, as the OS output shows.
    ProcCall c(QStringLiteral("T_ANSWER"), {"CR", "MSG", "OS", "OD", "OM"});
    c.integer(QStringLiteral("0")).freeText(QStringLiteral(" d'un bout\n")).date(QStringLiteral("05/03/2021"))
        .minutes(QStringLiteral("2"), QStringLiteral("30"));
    const SqlStmt s = c.statement();
    QCOMPARE(s.text(), QString("SELECT CR,MSG,OS,OD,OM FROM T_ANSWER(\n?,\n?,\n?,\n?)"));
    QCOMPARE(s.shownText(), QString("SELECT CR,MSG,OS,OD,OM FROM T_ANSWER(\n0,\n' d''un bout\n',\n'2021-03-05',\n150)"));
    const ProcAnswer a = c.run(*m_ws.dm, ErrLayout::G);
    QVERIFY(a.accepted());
    QCOMPARE(a.out.value("OS"), QVariant(" d'un bout\n"));
    QCOMPARE(a.out.value("OD").toDate(), QDate(2021, 3, 5));
    QCOMPARE(a.out.value("OM").toInt(), 150);
    // a constant goes into the text, with no value bound
    const SqlStmt k = ProcCall(QStringLiteral("P"), {QStringLiteral("CR")}).constant(QStringLiteral("'NOW'")).statement();
    QCOMPARE(k.text(), QString("SELECT CR FROM P(\n'NOW')"));
    QVERIFY(k.values().isEmpty());
}

QTEST_MAIN(TstProcCall)
#include "tst_proccall.moc"
