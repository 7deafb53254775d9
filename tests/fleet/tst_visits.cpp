// Visits against a real database: the next due figures of the view and how
// an execution moves them, the visit writes, and the copies of visits and
// items between aircraft (one transaction, all or nothing).
#include "advgrid.h"
#include "datamodule.h"
#include "procanswer.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "visite.h"

#include <QDate>
#include <QSqlQuery>
#include <QtTest>

using namespace TestSupport;

namespace {

// Refusal text when the source aircraft has duplicate visits; the destination-side text is written
// out in duplicatesRefuseTheCopy.
const QString SourceDoublons = QStringLiteral("Copie impossible car l'appareil source a des visites en doublons");

// Turns an ISO date into a QVariant; malformed input gives an invalid QDate.
QVariant d(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

// QtTest fixture in which init builds a new embedded database for each slot, so aircraft and visit
// numbers do not carry over between tests.
class TstVisits : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nextDue_data();
    void nextDue();
    void div_data();
    void div();
    void newVisitNumberFromTheInsert();
    void writesRefusedWithTheirReason_data();
    void writesRefusedWithTheirReason();
    void deleteTakesItemsAndAlerts();
    void calendarPeriodAgainstRG_data();
    void calendarPeriodAgainstRG();
    void itemCopyMatchesSourceVisitsOfTheSourceAircraft();
    void visitCopyReplacesVisitsItemsAndAlerts();
    void failingStepLeavesDestinationUnchanged();
    void duplicatesRefuseTheCopy();
    void plainUserWritesVisitsAndItems();
    void itemSaveAllOrNothing();
    void itemsOfOneVisitInColumns();

private:
    // Visits and item links of an aircraft, as text, to compare states.
    QStringList state(int aircraft)
    {
        QStringList l;
        // Visits are tagged V and items I, then sorted by tag, visit, third and fourth column, so
        // items come first. The casts give both UNION branches the same column types. A
        // never-executed 50 h visit 501 reads "V|501|50||||" and an item reads
        // "I|501|1|Vidange|||".
        for (const QVariantList &r : m_ws->sysRows(QStringLiteral(
                 "SELECT 'V', IDVIS, CAST(HDVVIS AS VARCHAR(255)), CAST(CALVIS AS VARCHAR(255)), CALUNIT, DDERVIS, "
                 "HDVCELLDERVIS FROM TBVISITE WHERE IDAIRCRAFT = %1 "
                 "UNION ALL SELECT 'I', IDVIS, CAST(IDITEMVISITE AS VARCHAR(255)), LIBITEMVISITE, NULL, NULL, NULL "
                 "FROM TBITEMVISITE WHERE IDAIRCRAFT = %1 ORDER BY 1, 2, 3, 4").arg(aircraft))) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QString() : v.toString().trimmed());
            l << cells.join(QLatin1Char('|'));
        }
        return l;
    }
    // Item labels linked to visits of that hour period on the aircraft.
    QStringList itemsOf(int aircraft, int hdvvis)
    {
        QStringList l;
        // Items are found through their visit's period, not its number, so aircraft whose visits
        // are numbered differently can still be compared.
        for (const QVariantList &r : m_ws->sysRows(QStringLiteral(
                 "SELECT I.LIBITEMVISITE FROM TBITEMVISITE I JOIN TBVISITE V ON V.IDAIRCRAFT = I.IDAIRCRAFT "
                 "AND V.IDVIS = I.IDVIS WHERE I.IDAIRCRAFT = %1 AND V.HDVVIS = %2 ORDER BY 1").arg(aircraft).arg(hdvvis)))
            l << r.value(0).toString();
        return l;
    }
    bool link(int aircraft, int idvis, int item, const QString &lib)
    {
        // Inserted through the system connection, without going through the client's item save.
        return m_ws->sysExec(QStringLiteral("INSERT INTO TBITEMVISITE (IDAIRCRAFT, IDVIS, IDITEMVISITE, LIBITEMVISITE) "
                                            "VALUES (?, ?, ?, ?)"),
                             {aircraft, idvis, item, lib});
    }

    std::unique_ptr<Workstation> m_ws;
};

void TstVisits::init()
{
    // a blank shop whose users have their roles before they connect
    const QString path = freshEmbeddedDb(false);
    {
        // The block ends the Shop before the workstation attaches to the same file.
        Shop blank;
        QVERIFY(blank.attachSys(path) && blank.grantUsers());
    }
    m_ws = std::make_unique<Workstation>();
    QVERIFY(m_ws->attach(path));
    // Aircraft created by the tests get numbers above 100.
    m_ws->lastAircraft = 100;
}

void TstVisits::cleanup()
{
    m_ws.reset();
}

// An aircraft at `cell` minutes, followed since `debact`, first certificate
// `cdn`; one visit; its figures from the view, then an execution recorded
// as the work card does and the figures again.
void TstVisits::nextDue_data()
{
    QTest::addColumn<QVariant>("hdvvis");
    QTest::addColumn<QVariant>("calvis");
    QTest::addColumn<QVariant>("calunit");   // 0 days, 1 months, 2 years
    QTest::addColumn<QVariant>("ddervis");
    QTest::addColumn<QVariant>("hdvder");
    QTest::addColumn<QVariant>("debact");
    QTest::addColumn<QString>("butdate");    // dd/mm/yyyy, empty: none
    QTest::addColumn<QString>("buthdv");     // minutes, empty: none
    QTest::addColumn<QString>("execDate");
    QTest::addColumn<QString>("execMinutes");
    QTest::addColumn<QString>("butdateAfter");
    QTest::addColumn<QString>("buthdvAfter");

    // every aircraft of the table is at 1030h00 (61800 minutes)
    QTest::newRow("50 h, done at 1000 h") << QVariant(50) << QVariant() << QVariant() << d("2026-01-10")
                                          << QVariant(1000 * 60) << d("2015-01-01") << "" << "63000"
                                          << "01/12/2026" << "61800" << "" << "64800";
    // 12 months from 28/02/2025 falls on 28/02/2026. An execution on 30/04/2026, a month end,
    // gives 30/04/2027.
    QTest::newRow("12 months, a month end stays one") << QVariant() << QVariant(12) << QVariant(1) << d("2025-02-28")
                                                      << QVariant() << d("2015-01-01") << "28/02/2026" << ""
                                                      << "30/04/2026" << "" << "30/04/2027" << "";
    // One year from 29/02/2024 lands on 28/02/2025, the month having no 29th.
    QTest::newRow("1 year from 29 February") << QVariant() << QVariant(1) << QVariant(2) << d("2024-02-29")
                                             << QVariant() << d("2015-01-01") << "28/02/2025" << ""
                                             << "15/06/2026" << "" << "15/06/2027" << "";
    // 30 days from 20/11/2026 is 20/12/2026, and from 01/12/2026 it is 31/12/2026.
    QTest::newRow("30 days") << QVariant() << QVariant(30) << QVariant(0) << d("2026-11-20") << QVariant()
                             << d("2015-01-01") << "20/12/2026" << "" << "01/12/2026" << "" << "31/12/2026" << "";
    // 950 h is 57000 minutes, plus 6000 gives 63000; executed at 61790, it gives 67790. Each date
    // moves 12 months: from 01/03/2026 and from 10/12/2026.
    QTest::newRow("100 h or 12 months, both") << QVariant(100) << QVariant(12) << QVariant(1) << d("2026-03-01")
                                              << QVariant(950 * 60) << d("2015-01-01") << "01/03/2027" << "63000"
                                              << "10/12/2026" << "61790" << "10/12/2027" << "67790";
    // With no execution, both counts start from the follow-up start 15/03/2020: 15/03/2021, and 0
    // + 6000 minutes.
    QTest::newRow("never done: from the start of follow-up") << QVariant(100) << QVariant(12) << QVariant(1)
                                                              << QVariant() << QVariant() << d("2020-03-15")
                                                              << "15/03/2021" << "6000"
                                                              << "01/12/2026" << "61800" << "01/12/2027" << "67800";
    // With neither an execution nor a follow-up start, the certificate date 10/05/2019 plus 2
    // years gives 10/05/2021. The empty execution leaves it there.
    QTest::newRow("never done, no start: the certificate") << QVariant() << QVariant(2) << QVariant(2) << QVariant()
                                                            << QVariant() << QVariant() << "10/05/2021" << ""
                                                            << "" << "" << "10/05/2021" << "";
}

void TstVisits::nextDue()
{
    QFETCH(QVariant, hdvvis);
    QFETCH(QVariant, calvis);
    QFETCH(QVariant, calunit);
    QFETCH(QVariant, ddervis);
    QFETCH(QVariant, hdvder);
    QFETCH(QVariant, debact);
    QFETCH(QString, butdate);
    QFETCH(QString, buthdv);
    QFETCH(QString, execDate);
    QFETCH(QString, execMinutes);
    QFETCH(QString, butdateAfter);
    QFETCH(QString, buthdvAfter);

    // 1030 h, which is 61800 minutes.
    const int cell = 1030 * 60;
    const int a = m_ws->aircraft(cell, d("2019-05-10"));
    // A null debact leaves DDEBACT unset.
    QVERIFY(m_ws->sysExec("UPDATE TBAVION SET DDEBACT = ? WHERE ID = ?", {debact, a}));
    QVERIFY(m_ws->visit(a, 500, hdvvis, calvis, calunit, ddervis, hdvder));

    // Reads the figures from VVISITE. POTRESCAL is the day count from today to BUTDATE, in jours;
    // POTRESHDV is BUTHDV minus the cell hours, e.g. 63000 − 61800 = 1200.
    auto figures = [&](const QString &date, const QString &hdv) {
        const QVariantList r = m_ws->sysRow(QStringLiteral(
            "SELECT BUTDATE, BUTHDV, POTRESCAL, POTRESHDV, POTRESCALUNIT FROM VVISITE WHERE IDAIRCRAFT = %1").arg(a));
        QCOMPARE(TDataModule1::ValueText(r.value(0), true), date);
        QCOMPARE(r.value(1).isNull() ? QString() : r.value(1).toString(), hdv);
        if (date.isEmpty()) {
            QVERIFY(r.value(2).isNull());
        } else {
            QCOMPARE(r.value(2).toLongLong(), QDate::currentDate().daysTo(TDataModule1::ParseDate(date)));
            QCOMPARE(r.value(4).toString(), QStringLiteral("jours"));
        }
        if (hdv.isEmpty())
            QVERIFY(r.value(3).isNull());
        else
            QCOMPARE(r.value(3).toLongLong(), hdv.toLongLong() - cell);
    };
    figures(butdate, buthdv);
    // A failed QCOMPARE inside the lambda returns only from the lambda, so the failure is checked
    // here before the execution is recorded.
    if (QTest::currentTestFailed())
        return;

    // Filled as the work card fills it: visit number, date and hours, with the execution update
    // type.
    TVisite v = InitVisite(QString::number(a));
    v.IDVIS = QStringLiteral("500");
    v.DDERVIS = execDate;
    v.HDVCELLDERVIS = execMinutes;
    QVERIFY(UpdateTBVISITEById(*m_ws->dm, v, QStringLiteral("updateexecution")));
    // CR "0" marks an accepted write.
    QCOMPARE(v.CR, QStringLiteral("0"));
    figures(butdateAfter, buthdvAfter);
}

void TstVisits::div_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<qlonglong>("q");
    QTest::newRow("positive") << 125 << 60 << 2LL;
    // -125 / 60 gives -2, not the floor value -3.
    QTest::newRow("negative truncates toward zero") << -125 << 60 << -2LL;
    QTest::newRow("exact") << -120 << 60 << -2LL;
    QTest::newRow("below one") << 59 << 60 << 0LL;
}

void TstVisits::div()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(qlonglong, q);
    // as the plain user's reads use it
    TDataModule1 mecano;
    QVERIFY(connectEmbedded(mecano, m_ws->path, "MECANO", "USERTAVMR"));
    bool trtok = false;
    qlonglong got = -99;
    // trtok reports whether the read went through, and the callback receives the single row.
    mecano.runRead(bound("SELECT DIV(?, ?) FROM RDB$DATABASE", {a, b}), true, trtok, ErrLayout::C,
                   [&](QSqlQuery &qy) { got = qy.value(0).toLongLong(); });
    QVERIFY(trtok);
    QCOMPARE(got, q);
}

// The number is the one the insert gave, even when another workstation
// takes numbers meanwhile.
void TstVisits::newVisitNumberFromTheInsert()
{
    const int a = m_ws->aircraft(1000 * 60);
    TVisite v = InitVisite(QString::number(a));
    v.HDVVIS = "50";
    v.DESIGNATION = "50h00";
    // The insert fills v.IDVIS.
    const ProcAnswer ans = WriteVisite(*m_ws->dm, v, "insert");
    QVERIFY(ans.accepted());
    // Takes a number from the generator between the two inserts, as another workstation would.
    QVERIFY(m_ws->sysExec("SELECT NEXT VALUE FOR GEN_IDVIS FROM RDB$DATABASE"));
    TVisite w = InitVisite(QString::number(a));
    w.CALVIS = "12";
    w.CALUNIT = "1";
    w.DESIGNATION = "12 mois";
    QVERIFY(WriteVisite(*m_ws->dm, w, "insert").accepted());
    // Each visit keeps the number its own insert returned, not the generator's latest value.
    QVERIFY(v.IDVIS != w.IDVIS);
    // A row written through the workstation's data module records GERANT as its creator.
    QCOMPARE(m_ws->sysRow(QStringLiteral("SELECT DESIGNATION, COPECRE FROM TBVISITE WHERE IDAIRCRAFT = %1 AND IDVIS = %2")
                              .arg(a).arg(v.IDVIS)),
             QVariantList({"50h00", "GERANT"}));
    QCOMPARE(m_ws->sysRow(QStringLiteral("SELECT DESIGNATION FROM TBVISITE WHERE IDAIRCRAFT = %1 AND IDVIS = %2")
                              .arg(a).arg(w.IDVIS)).value(0).toString(), QStringLiteral("12 mois"));
}

void TstVisits::writesRefusedWithTheirReason_data()
{
    QTest::addColumn<QString>("typeupdate");
    QTest::addColumn<QString>("idvis");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("msg");
    // Tomorrow, in the module's own date format.
    const QString tomorrow = TDataModule1::FormatDate(QDate::currentDate().addDays(1));
    QTest::newRow("visit gone") << "update" << "999" << "" << "" << "Visite introuvable : elle a peut-être été supprimée depuis un autre poste.";
    QTest::newRow("executed tomorrow") << "updateexecution" << "500" << tomorrow << "60000"
                                       << "La date de dernière exécution ne peut pas être postérieure à aujourd'hui.";
    // 60060 minutes is 1001h00, past the aircraft's 60000 minutes, 1000h00.
    QTest::newRow("past the airframe hours") << "update" << "500" << "" << "60060"
                                             << "Les heures cellule de la dernière exécution (1001h00) dépassent celles de l'appareil (1000h00).";
    QTest::newRow("delete gone") << "delete" << "999" << "" << "" << "Visite introuvable : elle a peut-être déjà été supprimée.";
}

void TstVisits::writesRefusedWithTheirReason()
{
    QFETCH(QString, typeupdate);
    QFETCH(QString, idvis);
    QFETCH(QString, date);
    QFETCH(QString, minutes);
    QFETCH(QString, msg);
    const int a = m_ws->aircraft(1000 * 60);
    // Visit 500 already exists, executed at 900 h, so a refused write has a stored state to leave
    // untouched.
    QVERIFY(m_ws->visit(a, 500, 50, QVariant(), QVariant(), d("2026-01-10"), 900 * 60));
    const QStringList before = state(a);
    TVisite v = InitVisite(QString::number(a));
    v.IDVIS = idvis;
    v.HDVVIS = "50";
    v.DDERVIS = date;
    v.HDVCELLDERVIS = minutes;
    // The call returns true even on refusal. The refusal shows in CR "1" and MSG, and nothing is
    // written.
    QVERIFY(UpdateTBVISITEById(*m_ws->dm, v, typeupdate));
    QCOMPARE(v.CR, QStringLiteral("1"));
    QCOMPARE(v.MSG, msg);
    QCOMPARE(state(a), before);
}

void TstVisits::deleteTakesItemsAndAlerts()
{
    const int a = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(a, 500, 50, QVariant(), QVariant(), QVariant(), QVariant()));   // due
    QVERIFY(m_ws->visit(a, 501, 100, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(link(a, 500, 1, "Vidange"));
    QVERIFY(link(a, 501, 1, "Vidange"));
    QVERIFY(generateAlerts(*m_ws->dm) >= 1);
    TVisite v = InitVisite(QString::number(a));
    v.IDVIS = "500";
    QVERIFY(UpdateTBVISITEById(*m_ws->dm, v, "delete"));
    QCOMPARE(v.CR, QStringLiteral("0"));
    // Visit 500 goes together with its item; visit 501 and its item stay.
    QCOMPARE(state(a), QStringList({"I|501|1|Vidange|||", "V|501|100||||"}));
    // The alerts keyed by IDEQP 500 are removed as well.
    QCOMPARE(m_ws->sysRow(QStringLiteral("SELECT COUNT(*) FROM TBALARME WHERE IDAIRCRAFT = %1 AND IDEQP = 500").arg(a))
                 .value(0).toInt(), 0);
}

void TstVisits::calendarPeriodAgainstRG_data()
{
    QTest::addColumn<QString>("calvis");
    QTest::addColumn<QString>("unite");
    QTest::addColumn<QString>("rg");
    QTest::addColumn<bool>("over");
    // 121 months exceed the 120 months of 10 years; 12 years exceed 10; 400 days exceed a year
    // while 365 do not. An unknown unit or an empty RG period gives false in these rows.
    QTest::newRow("12 months, RG 10 years") << "12" << "M" << "10" << false;
    QTest::newRow("121 months, RG 10 years") << "121" << "M" << "10" << true;
    QTest::newRow("12 years, RG 10 years") << "12" << "A" << "10" << true;
    QTest::newRow("10 years, RG 10 years") << "10" << "A" << "10" << false;
    QTest::newRow("365 days, RG 1 year") << "365" << "J" << "1" << false;
    QTest::newRow("400 days, RG 1 year") << "400" << "J" << "1" << true;
    QTest::newRow("unit unknown") << "900" << "" << "1" << false;
    QTest::newRow("no RG period") << "900" << "A" << "" << false;
}

void TstVisits::calendarPeriodAgainstRG()
{
    QFETCH(QString, calvis);
    QFETCH(QString, unite);
    QFETCH(QString, rg);
    QFETCH(bool, over);
    QCOMPARE(CalVisiteDepasseRG(calvis, unite, rg), over);
}

// B's visits were copied from A (same numbers); A's 50 h has become a 200 h
// since.  Copying B's items to C must follow B's visits only.
void TstVisits::itemCopyMatchesSourceVisitsOfTheSourceAircraft()
{
    // Three aircraft, all at 1000 h.
    const int a = m_ws->aircraft(1000 * 60), b = m_ws->aircraft(1000 * 60), c = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(a, 501, 200, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(a, 502, 100, 12, 1, QVariant(), QVariant()));
    QVERIFY(m_ws->visit(b, 501, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(b, 502, 100, 12, 1, QVariant(), QVariant()));
    QVERIFY(m_ws->visit(c, 601, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(c, 602, 200, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(link(b, 501, 1, "Vidange huile moteur"));
    QVERIFY(link(b, 502, 2, "Contrôle magnétos"));
    QVERIFY(link(c, 602, 1, "Ancien item"));

    // Items are matched by period through B's visits. B's 501 (50 h) lands on C's 601. B's 502
    // (100 h or 12 months) has no match on C and is dropped. A's 501, now 200 h, plays no part.
    QVERIFY(copieitems(*m_ws->dm, QString::number(b), QString::number(c)));
    QCOMPARE(itemsOf(c, 50), QStringList({"Vidange huile moteur"}));
    QCOMPARE(itemsOf(c, 200), QStringList());   // nor the old one, nor A's visit's
    // The copy's transaction is closed on return.
    QVERIFY(!m_ws->dm->inTransaction());
}

void TstVisits::visitCopyReplacesVisitsItemsAndAlerts()
{
    const int src = m_ws->aircraft(1000 * 60), dest = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(src, 501, 50, QVariant(), QVariant(), d("2026-01-10"), 990 * 60));
    QVERIFY(m_ws->visit(src, 502, 100, 12, 1, d("2026-01-10"), 990 * 60));
    QVERIFY(link(src, 501, 1, "Vidange"));
    QVERIFY(link(src, 502, 1, "Vidange"));
    QVERIFY(link(src, 502, 2, "Magnétos"));
    QVERIFY(m_ws->visit(dest, 601, 25, QVariant(), QVariant(), QVariant(), QVariant()));   // due
    QVERIFY(link(dest, 601, 1, "Ancien"));
    QVERIFY(generateAlerts(*m_ws->dm) >= 1);

    // without the items: the destination's links go with its visits
    QVERIFY(copievisites(*m_ws->dm, QString::number(src), QString::number(dest), false));
    // The destination takes the source's numbers and periods, but not the executions (date and
    // hours). Its old item and its alerts are gone.
    QCOMPARE(state(dest), QStringList({"V|501|50||||", "V|502|100|12|1||"}));
    QCOMPARE(m_ws->sysRow(QStringLiteral("SELECT COUNT(*) FROM TBALARME WHERE IDAIRCRAFT = %1").arg(dest)).value(0).toInt(), 0);

    // with them, in the same transaction
    QVERIFY(copievisites(*m_ws->dm, QString::number(src), QString::number(dest), true));
    QCOMPARE(state(dest), QStringList({"I|501|1|Vidange|||", "I|502|1|Vidange|||", "I|502|2|Magnétos|||",
                                       "V|501|50||||", "V|502|100|12|1||"}));
    // The source keeps its two visits and three items.
    QCOMPARE(state(src).size(), 5);
    QVERIFY(!m_ws->dm->inTransaction());
}

// The database refuses one item on its way in: the copy stops there and
// nothing of the destination has changed.
void TstVisits::failingStepLeavesDestinationUnchanged()
{
    const int src = m_ws->aircraft(1000 * 60), dest = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(src, 501, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(link(src, 501, 1, "Refusé"));
    QVERIFY(m_ws->visit(dest, 601, 50, QVariant(), QVariant(), d("2026-01-10"), 990 * 60));
    QVERIFY(link(dest, 601, 1, "Vidange"));
    // The trigger refuses Refusé only on the destination, so the source's own row is unaffected.
    QVERIFY(m_ws->sysExec("CREATE EXCEPTION E_ESSAI 'item refusé'"));
    QVERIFY(m_ws->sysExec("CREATE TRIGGER T_ESSAI FOR TBITEMVISITE BEFORE INSERT AS BEGIN "
                          "IF (NEW.IDAIRCRAFT = " + QString::number(dest).toLatin1() + " AND NEW.LIBITEMVISITE = 'Refusé') "
                          "THEN EXCEPTION E_ESSAI; END"));
    // The trigger is granted use of the exception so that it can raise it.
    QVERIFY(m_ws->sysExec("GRANT USAGE ON EXCEPTION E_ESSAI TO TRIGGER T_ESSAI"));
    const QStringList before = state(dest);

    // The message carries the exception's text, and the destination is as it was before.
    QVERIFY(!copievisites(*m_ws->dm, QString::number(src), QString::number(dest), true));
    QVERIFY2(m_ws->rec->last().contains("item refusé"), qPrintable(m_ws->rec->last()));
    QCOMPARE(state(dest), before);
    m_ws->rec->clear();
    // The item copy hits the same trigger and is refused in the same way.
    QVERIFY(!copieitems(*m_ws->dm, QString::number(src), QString::number(dest)));
    QCOMPARE(state(dest), before);
    QVERIFY(!m_ws->dm->inTransaction());
}

void TstVisits::duplicatesRefuseTheCopy()
{
    const int src = m_ws->aircraft(1000 * 60), dest = m_ws->aircraft(1000 * 60);
    // Two visits with the same 50 h period make the source's visits duplicates.
    QVERIFY(m_ws->visit(src, 501, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(src, 502, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(dest, 601, 100, QVariant(), QVariant(), QVariant(), QVariant()));
    const QStringList before = state(dest);
    QVERIFY(!copievisites(*m_ws->dm, QString::number(src), QString::number(dest), true));
    QCOMPARE(m_ws->rec->texts(), QStringList({SourceDoublons}));
    QCOMPARE(state(dest), before);
    m_ws->rec->clear();
    // Reversed: the aircraft with duplicates is now the destination, and the message names that
    // side.
    QVERIFY(!copieitems(*m_ws->dm, QString::number(dest), QString::number(src)));
    QCOMPARE(m_ws->rec->texts(),
             QStringList({QStringLiteral("Copie impossible car l'appareil de destination a des visites en doublons")}));
}

// The client's own statements on visits and items are granted to the plain user's role.
void TstVisits::plainUserWritesVisitsAndItems()
{
    TDataModule1 mecano;
    // MECANO connects with the plain user's role.
    QVERIFY(connectEmbedded(mecano, m_ws->path, "MECANO", "USERTAVMR"));
    const int src = m_ws->aircraft(1000 * 60), dest = m_ws->aircraft(1000 * 60);
    TVisite v = InitVisite(QString::number(src));
    v.HDVVIS = "50";
    QVERIFY(WriteVisite(mecano, v, "insert").accepted());
    // 59000 minutes is within the aircraft's 60000.
    v.DDERVIS = "01/12/2026";
    v.HDVCELLDERVIS = "59000";
    QVERIFY(WriteVisite(mecano, v, "update").accepted());
    QVERIFY(SaveVisiteItems(mecano, QString::number(src), {TVisiteItem{QString::number(src), v.IDVIS, "1", "Vidange", {}, {}}}));
    QVERIFY(copievisites(mecano, QString::number(src), QString::number(dest), true));
    QCOMPARE(itemsOf(dest, 50), QStringList({"Vidange"}));
    QVERIFY(WriteVisite(mecano, v, "delete").accepted());
    // None of the plain user's writes raised a message.
    QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join(" | ")));
}

void TstVisits::itemSaveAllOrNothing()
{
    const int a = m_ws->aircraft(1000 * 60), bare = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(a, 501, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(link(a, 501, 1, "Vidange"));
    QVERIFY(m_ws->sysExec("CREATE EXCEPTION E_ESSAI 'item refusé'"));
    // Refuses any item labelled Refusé, on any aircraft.
    QVERIFY(m_ws->sysExec("CREATE TRIGGER T_ESSAI FOR TBITEMVISITE BEFORE INSERT AS BEGIN "
                          "IF (NEW.LIBITEMVISITE = 'Refusé') THEN EXCEPTION E_ESSAI; END"));
    QVERIFY(m_ws->sysExec("GRANT USAGE ON EXCEPTION E_ESSAI TO TRIGGER T_ESSAI"));
    const QStringList before = state(a);
    const QString id = QString::number(a);
    // The first item would pass, but the second is refused. The old Vidange link remains and
    // Bougies is absent.
    QVERIFY(!SaveVisiteItems(*m_ws->dm, id, {TVisiteItem{id, "501", "1", "Bougies", {}, {}},
                                              TVisiteItem{id, "501", "2", "Refusé", {}, {}}}));
    QCOMPARE(state(a), before);

    // an aircraft without visits: refused before anything is deleted
    m_ws->rec->clear();
    // The bare aircraft has no visits, so the save is refused with the cycle message.
    QVERIFY(!SaveVisiteItems(*m_ws->dm, QString::number(bare), {}));
    QCOMPARE(m_ws->rec->texts(), QStringList({QStringLiteral("vous ne pouvez pas enregistrer des items de visites si le "
                                                             "cylce de visite de l'appareil n'a pas été enregistré !")}));
    QVERIFY(!m_ws->dm->inTransaction());
}

// Seven items in three columns: rows 1 and 2 full, the first column of row
// 3; an empty column between two item columns.
void TstVisits::itemsOfOneVisitInColumns()
{
    const int a = m_ws->aircraft(1000 * 60);
    QVERIFY(m_ws->visit(a, 501, 50, QVariant(), QVariant(), QVariant(), QVariant()));
    QVERIFY(m_ws->visit(a, 502, 100, QVariant(), QVariant(), QVariant(), QVariant()));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(link(a, 501, k, QStringLiteral("Item %1").arg(k)));
    QVERIFY(link(a, 502, 8, "Autre visite"));
    TAdvStringGrid g;
    bool trtok = false;
    // Three item columns are requested; the call returns the item count, 7.
    QCOMPARE(ChargeListeVisiteItemCol(*m_ws->dm, QString::number(a), "501", 3, &g, true, trtok), 7);
    QVERIFY(trtok);
    // An empty spacer column sits between each pair of item columns.
    QCOMPARE(g.headers(), QStringList({"ITEM", "", "ITEM", "", "ITEM"}));
    QCOMPARE(g.colWidth(1), 20);
    QCOMPARE(g.colWidth(2), 160);
    // One header row, plus 7 / 3 = 2 full rows, plus one row for the last item: 4.
    QCOMPARE(g.rowCount(), 1 + 7 / 3 + 1);
    QStringList cells;
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            cells << g.Cells(c, r);
    // Item k lands on row (k − 1) / 3 + 1, column ((k − 1) % 3) × 2, e.g. Item 5 at row 2, column
    // 2. Visit 502's item is absent.
    QCOMPARE(cells, QStringList({"Item 1", "", "Item 2", "", "Item 3",
                                 "Item 4", "", "Item 5", "", "Item 6",
                                 "Item 7", "", "", "", ""}));
}

QTEST_MAIN(TstVisits)
#include "tst_visits.moc"
