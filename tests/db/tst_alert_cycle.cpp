// The alert life cycle, database side, through the client's own alert
// operations: an item due gets an unread alert, the user reads it, the
// generation marks it treated once the item is no longer due, only then may
// it go, and an item due again gets a new unread alert; never two alerts
// for one item.  Also: the items' limits kept for the generation stay those
// of the views.
#include "alertes.h"
#include "alertrows.h"
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QtTest>

using namespace TestSupport;

namespace {

// Read once at start-up; dueItem dates every fitting and visit 30 days before it. The items have
// no calendar potential, so only their hours make them due.
const QDate kToday = QDate::currentDate();
// Hours are counted in minutes throughout: 1000 * 60 is 1000 h, and 95 * 60 below is 95 h.
const int kCell = 1000 * 60;   // the aircraft's hours since new

// One due item of each kind, 5 hours left of 100 (lead time 10 hours);
// `renew` renews it at the aircraft's hours (? = the aircraft's minutes).
struct Kind {
    // The TYPTYPEEQP written for the item, which the alert row must carry too.
    QString typ;
    // The IDTYPEEQP and IDEQP the alert must point at: 5 and 7 for the visit, 72 or 0 and 1 for
    // the others.
    int idtype, ideqp;
    // One-parameter SQL run by the Renew step. It has no WHERE clause, so it updates every row of
    // its table, which here is the single item dueItem wrote.
    QString renew;
};

// Maps the data column to its Kind. VIS renews by recording today's execution in TBVISITE. Every
// other typ renews by refitting in TBEQUIPEMENT, with IDTYPEEQP 72 for EQP and 0 otherwise.
Kind kindOf(const QString &typ)
{
    if (typ == QLatin1String("VIS"))
        return {typ, 5, 7, QStringLiteral("UPDATE TBVISITE SET DDERVIS = CURRENT_DATE, HDVCELLDERVIS = ?")};
    return {typ, typ == QLatin1String("EQP") ? 72 : 0, 1,
            QStringLiteral("UPDATE TBEQUIPEMENT SET DATEPOSE = CURRENT_DATE, HDVPOSE = ?")};
}

// Writes the one due item on aircraft `id`; both branches put its hours limit at kCell + 5 h.
// Example: done or fitted at 60000 - 5700 = 54300 minutes with 6000 minutes allowed gives a limit
// of 60300. That leaves 300 minutes (5 h), inside the 10-hour lead. Returns false when the insert
// fails.
bool dueItem(Shop &shop, int id, const Kind &k)
{
    // A 100-hour visit with no calendar term, last executed 30 days ago at kCell - 95 h.
    if (k.typ == QLatin1String("VIS"))
        return shop.visit(id, k.ideqp, 100, QVariant(), QVariant(), kToday.addDays(-30), kCell - 95 * 60);
    Shop::Item it;
    it.typ = k.typ;
    it.idtype = k.idtype;
    it.ideqp = k.ideqp;
    // Follow-up type 1 and no calendar potential: only the hours limit counts for this item.
    it.suivi = 1;
    it.datepose = kToday.addDays(-30);
    // Nothing used before fitting, so the limit is fitting hours plus potential.
    it.hdvavpose = 0;
    it.hdvpose = kCell - 95 * 60;
    it.pothdv = 100 * 60;
    return shop.item(id, it);
}

// The aircraft's alerts (0 or 1 of them, never more) as the client's list reads them.
QList<Row> listRows(TDataModule1 &dm)
{
    // Reads VALARME, the view the client's list reads, with its status label so the loop can check
    // the word shown.
    return select(dm, SqlStmt{QStringLiteral("SELECT IDALARME, IDSTATUTALERTE, LIBSTATUTALERTE FROM VALARME")});
}

// The limits kept beside the items against those the views give now.
QStringList keptLimits(TDataModule1 &dm)
{
    // Each TBBUTEE row becomes one "aircraft|typ|type|item|date|hours" string; a null date gives
    // an empty field.
    QStringList r;
    for (const Row &row : select(dm, SqlStmt{QStringLiteral("SELECT * FROM TBBUTEE")}))
        r << QStringList{row.value("IDAIRCRAFT").toString(), row.value("TYPTYPEEQP").toString(),
                         row.value("IDTYPEEQP").toString(), row.value("IDEQP").toString(),
                         row.value("BUTDATE").toDate().toString(Qt::ISODate), row.value("BUTHDV").toString()}
                     .join(QLatin1Char('|'));
    // Sorted so the comparison with viewLimits does not depend on the order rows come back in.
    r.sort();
    return r;
}

QStringList viewLimits(TDataModule1 &dm)
{
    QStringList r;
    // Visits get typ 'VIS', type 5 and IDVIS as item number, the same keys kindOf gives the alert
    // rows of visits.
    const SqlStmt s{QStringLiteral("SELECT IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, BUTDATE, BUTHDV FROM VEQUIPEMENT "
                                   "UNION ALL SELECT IDAIRCRAFT, 'VIS', 5, IDVIS, BUTDATE, BUTHDV FROM VVISITE")};
    // Rows with neither limit are left out: an item with no limit is expected to have no TBBUTEE
    // row.
    for (const Row &row : select(dm, s))
        if (!row.value("BUTDATE").isNull() || !row.value("BUTHDV").isNull())
            r << QStringList{row.value("IDAIRCRAFT").toString(), row.value("TYPTYPEEQP").toString(),
                             row.value("IDTYPEEQP").toString(), row.value("IDEQP").toString(),
                             row.value("BUTDATE").toDate().toString(Qt::ISODate), row.value("BUTHDV").toString()}
                         .join(QLatin1Char('|'));
    // Sorted the same way as keptLimits, so the two lists compare element by element.
    r.sort();
    return r;
}

} // namespace

class TstAlertCycle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { isolateFolders(); }

    // One item through its whole cycle, step by step, for each kind.
    void lifeCycle_data()
    {
        // Each row drives the whole step table below against one item of that kind.
        QTest::addColumn<QString>("typ");
        QTest::newRow("equipment") << "EQP";
        QTest::newRow("AD/SB") << "ABS";
        QTest::newRow("visit") << "VIS";
    }
    void lifeCycle()
    {
        QFETCH(QString, typ);
        // Generate runs the alert generation. Read, Unread, SendTreated and Delete go through the
        // client's UpdateAlertebyId. Renew and AddHours change the data through shop.sysExec,
        // outside the client.
        enum Act { Generate, Read, Unread, SendTreated, Delete, Renew, AddHours };
        struct Step {
            const char *what;
            Act act;
            int result;      // generation: new alerts; a client call: CR; else unused
            int status;      // stored afterwards, -1: no alert
            bool newAlert;   // a number not seen before
        };
        // Status 0 is unread, 1 read, 2 treated, matching the labels checked further down. Trace:
        // the item is generated (1 new alert) and read (status 1). It is then renewed, but only
        // the next generation moves it to 2. After 95 h more the renewed item is due again, and
        // generation puts a fresh unread alert with a new number in place of the treated one.
        // Client refusals show as CR 1 with the stored status left as it was.
        const Step steps[] = {
            {"due: a new unread alert", Generate, 1, 0, true},
            {"generated again: nothing more", Generate, 0, 0, false},
            {"read", Read, 0, 1, false},
            {"a 2 sent by the program is refused", SendTreated, 1, 1, false},
            {"an open alert cannot be deleted", Delete, 1, 1, false},
            {"still due: stays read", Generate, 0, 1, false},
            {"renewed: nothing before the next generation", Renew, 0, 1, false},
            {"next generation: treated", Generate, 0, 2, false},
            {"treated stays treated", Unread, 1, 2, false},
            {"not due: generated again, nothing", Generate, 0, 2, false},
            {"hours flown: due again", AddHours, 0, 2, false},
            {"due again: a new unread alert in its place", Generate, 1, 0, true},
            {"renewed again", Renew, 0, 0, false},
            {"treated again", Generate, 0, 2, false},
            {"treated: deleted", Delete, 0, -1, false},
            {"not due, no alert: nothing", Generate, 0, -1, false},
            {"due once more", AddHours, 0, -1, false},
            {"a new unread alert", Generate, 1, 0, true},
        };

        // rec must still hold no shown message once all steps are done; its texts are printed
        // otherwise.
        Recorder rec;
        Shop shop;
        QVERIFY(shop.createBlank());
        // The aircraft starts at kCell; the certificate date is far back and plays no part for an
        // hours-only item.
        const int id = shop.aircraft(kCell, QDate(1995, 1, 1));
        const Kind k = kindOf(typ);
        QVERIFY(dueItem(shop, id, k));
        TDataModule1 dm;
        // Every step runs as the plain user, so the client calls are checked with that user's
        // rights.
        QVERIFY(connectMecano(dm, shop));

        // IDALARME values met so far; a step with newAlert true must meet a number not in here.
        QSet<int> seen;
        // Follows the aircraft's minutes, so Renew records the fitting or execution at the current
        // hours.
        int cell = kCell;
        // Starts as InitAlerte's value. The first client call comes after three steps, by which
        // time the loop has filled its keys from the stored alert.
        TAlerte shown = InitAlerte();   // the row the user acts on, as the list gave it
        for (const Step &st : steps) {
            const QString what = QString::fromLatin1(st.what);
            int result = 0;
            // Sends `shown` with another status the way the client does. The QVERIFY2 only
            // requires the call to run; the database's verdict comes back in CR and lands in
            // `result`.
            auto clientCall = [&](const QString &status, const QString &typeupdate) {
                TAlerte a = shown;
                a.IDSTATUTALERTE = status;
                QVERIFY2(UpdateAlertebyId(dm, a, typeupdate), qPrintable(what));
                result = a.CR.toInt();
            };
            switch (st.act) {
            // The number of alerts this generation created.
            case Generate: result = generateAlerts(dm); break;
            case Read: clientCall(QStringLiteral("1"), QStringLiteral("update")); break;
            case Unread: clientCall(QStringLiteral("0"), QStringLiteral("update")); break;
            case SendTreated: clientCall(QStringLiteral("2"), QStringLiteral("update")); break;
            // Deletion is always sent with status 2. The database decides on the stored status, so
            // an open alert is refused here.
            case Delete: clientCall(QStringLiteral("2"), QStringLiteral("delete")); break;
            // Binds the current minutes, which moves the item's limit to cell + 100 h so it stops
            // being due. The stored alert stays as it is until the next generation.
            case Renew: QVERIFY(shop.sysExec(k.renew, {cell})); break;
            case AddHours:
                // 95 h flown after a renewal at cell leaves 100 - 95 = 5 h, inside the 10-hour
                // lead, so the item is due again.
                QVERIFY(shop.sysExec(QStringLiteral("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(?, ?, NULL)"), {id, 95 * 60}));
                // Keeps cell equal to the aircraft's minutes for the next Renew.
                cell += 95 * 60;
                break;
            }
            QCOMPARE(result, st.result);

            const QList<Row> rows = alarmes(dm);
            // One item, one alert at most: a second row at any step would break the rule the test
            // is about.
            QVERIFY2(rows.size() <= 1, qPrintable(what));
            // -1 stands for "no alert", as in the step table.
            QCOMPARE(rows.isEmpty() ? -1 : rows.first().value("IDSTATUTALERTE").toInt(), st.status);
            if (rows.isEmpty())
                continue;
            const Row r = rows.first();
            QCOMPARE(r.value("TYPTYPEEQP").toString(), typ);
            QCOMPARE(r.value("IDTYPEEQP").toInt(), k.idtype);
            QCOMPARE(r.value("IDEQP").toInt(), k.ideqp);
            const int idalarme = r.value("IDALARME").toInt();
            // newAlert true requires a number never met before; false requires the row to be one
            // already seen.
            QCOMPARE(!seen.contains(idalarme), st.newAlert);
            seen.insert(idalarme);
            // A generation that treats the alert records the generating user, MECANO, as last
            // modifier.
            if (st.status == 2 && st.act == Generate)
                QCOMPARE(r.value("COPEMAJ").toString(), QStringLiteral("MECANO"));
            // the list shows it with the database's word for its status
            const QList<Row> list = listRows(dm);
            // While an alert exists the list must show exactly that one row.
            QCOMPARE(list.size(), 1);
            // Status 0, 1 and 2 index the three labels in order.
            QCOMPARE(list.first().value("LIBSTATUTALERTE").toString(),
                     QStringList({"Non lue", "Lue, en attente", "Traitée"}).value(st.status));
            // The client's next call acts on the alert now stored, which after a replacement has a
            // new number.
            shown.IDALARME = QString::number(idalarme);
            shown.IDAIRCRAFT = QString::number(id);
            shown.TYPTYPEEQP = typ;
            shown.IDTYPEEQP = QString::number(k.idtype);
            shown.IDEQP = QString::number(k.ideqp);
        }
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }

    // Whatever ends an item's due state, its open alert is treated at the
    // next generation; a change that leaves it due leaves the alert open.
    void treatedWhenNoLongerDue_data()
    {
        QTest::addColumn<QString>("item");      // how the item is due
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("status");        // afterwards
        const QDate today = kToday;
        // Refitted at kCell: the limit becomes kCell + 100 h, leaving 100 h, beyond the 10-hour
        // lead.
        QTest::newRow("equipment refitted") << "hours" << "UPDATE TBEQUIPEMENT SET HDVPOSE = ?"
                                            << QVariantList{kCell} << 2;
        // Potential raised to 500 h from the fitting at kCell - 95 h: 405 h left.
        QTest::newRow("potential raised") << "hours" << "UPDATE TBEQUIPEMENT SET POTHDV = ?"
                                          << QVariantList{500 * 60} << 2;
        // Aircraft hours set back to kCell - 200 h: 205 h left before the kCell + 5 h limit.
        QTest::newRow("hours corrected") << "hours" << "UPDATE TBAVION SET HDVCELLNEUF = ?"
                                         << QVariantList{kCell - 200 * 60} << 2;
        QTest::newRow("follow-up without potential") << "hours" << "UPDATE TBEQUIPEMENT SET IDTYPESUIVI = 3"
                                                     << QVariantList{} << 2;
        QTest::newRow("follow-up kind no longer counts hours")
                << "hours" << "UPDATE TBTYPESUIVI SET LIB = 'Selon état' WHERE ID = 1" << QVariantList{} << 2;
        // The aircraft's follow-up ended yesterday, so its items are no longer due.
        QTest::newRow("follow-up of the aircraft ended")
                << "hours" << "UPDATE TBAVION SET DFINACT = ?" << QVariantList{today.addDays(-1)} << 2;
        QTest::newRow("AD/SB applied again") << "AD/SB" << "UPDATE TBEQUIPEMENT SET HDVPOSE = ?"
                                             << QVariantList{kCell} << 2;
        // Visit executed today at kCell: 100 h left.
        QTest::newRow("visit executed") << "visit" << "UPDATE TBVISITE SET DDERVIS = ?, HDVCELLDERVIS = ?"
                                        << QVariantList{today, kCell} << 2;
        // A 400-day calendar item with 5 days left gets 800 days: 405 left.
        QTest::newRow("calendar potential raised") << "calendar" << "UPDATE TBEQUIPEMENT SET POTCAL = 800"
                                                   << QVariantList{} << 2;
        // Calendar unit 0 turned to months: 400 months from the fitting.
        QTest::newRow("calendar unit now months") << "calendar" << "UPDATE TBCALUNIT SET UNITE = 'M' WHERE ID = 0"
                                                  << QVariantList{} << 2;
        // The certificate item counts from the certificate. Moved to 10 days ago, 400 days leave
        // 390.
        QTest::newRow("first certificate later") << "certificate" << "UPDATE TBAVION SET DATEPRMCDN = ?"
                                                 << QVariantList{today.addDays(-10)} << 2;
        // Not SQL: this row sets ALERTEHEUR to 2 through UpdateParam, and 5 h left is beyond a
        // 2-hour lead.
        QTest::newRow("lead time shortened") << "hours" << "lead time" << QVariantList{} << 2;
        // 60 minutes flown on aircraft 1, the only aircraft of a blank shop: 4 h left, still due,
        // so the alert stays unread (0).
        QTest::newRow("hours flown: still due") << "hours" << "SELECT NAIRCRAFT FROM ADD_AVION_HOUR(1, 60, NULL)"
                                                << QVariantList{} << 0;
        // A change that touches no limit: the item stays due and the alert open.
        QTest::newRow("designation changed: still due")
                << "calendar" << "UPDATE TBEQUIPEMENT SET DESIGNATION = 'Moteur révisé'" << QVariantList{} << 0;
    }
    void treatedWhenNoLongerDue()
    {
        QFETCH(QString, item);
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        QFETCH(int, status);
        Recorder rec;
        Shop shop;
        QVERIFY(shop.createBlank());
        // the first certificate 395 days ago when the item counts from it
        const int id = shop.aircraft(kCell, item == QLatin1String("certificate") ? kToday.addDays(-395)
                                                                                  : QDate(1995, 1, 1));
        if (item == QLatin1String("visit")) {
            QVERIFY(dueItem(shop, id, kindOf(QStringLiteral("VIS"))));
        } else if (item == QLatin1String("hours") || item == QLatin1String("AD/SB")) {
            QVERIFY(dueItem(shop, id, kindOf(item == QLatin1String("hours") ? QStringLiteral("EQP")
                                                                              : QStringLiteral("ABS"))));
        } else {
            // Follow-up type 0 with a 400-day potential. The calendar row dates the fitting 395
            // days back. The certificate row leaves both dates null, so the days run from the
            // certificate created 395 days back.
            Shop::Item it;   // 400 days, 5 left
            it.suivi = 0;
            if (item == QLatin1String("calendar")) {
                it.datepose = kToday.addDays(-395);
                it.dateprpose = kToday.addDays(-395);
            }
            it.potcal = 400;
            it.potcalunit = 0;
            QVERIFY(shop.item(id, it));
        }
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // The item is due: the first generation makes its one unread alert.
        QCOMPARE(generateAlerts(dm), 1);
        // ALERTEHEUR is a setting, so it goes through the data module rather than SQL.
        if (change == QLatin1String("lead time"))
            QVERIFY(dm.UpdateParam(QStringLiteral("ALERTEHEUR"), QStringLiteral("2")));
        else
            QVERIFY(shop.sysExec(change, values));
        // The second generation creates nothing whatever the change; it may only treat the alert
        // already there.
        QCOMPARE(generateAlerts(dm), 0);
        const QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.size(), 1);
        // 2 when the change ended the due state, 0 when the item is still due.
        QCOMPARE(rows.first().value("IDSTATUTALERTE").toInt(), status);
        // The limits kept for the generation must have followed the change as well.
        QCOMPARE(keptLimits(dm), viewLimits(dm));
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }

    // Two workstations generating at the same moment make one alert.
    void twoWorkstationsOneAlert()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.createBlank());
        // One aircraft whose potential is used up: one item due.
        QVERIFY(shop.dueAircraft() > 0);
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // the other one's alert is made but not committed yet: ours waits for it
        HeldChange other(shop.path,
                         QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN "
                                        "SELECT NBALARME FROM GENE_ALARME('GERANT') INTO :N; END"),
                         {}, QStringLiteral("GENE_ALARME"));
        // Another connection runs GENE_ALARME inside a block and keeps its transaction
        // uncommitted. held() is false, with `error` set, when it could not get that far.
        other.start();
        QVERIFY2(other.held(), qPrintable(other.error));
        // Our generation waits for the other transaction and, once that commits, finds the alert
        // already there: 0 created.
        QCOMPARE(generateAlerts(dm), 0);
        other.wait();
        // sawWaiter confirms that our generation really was blocked behind the other one.
        QVERIFY(other.sawWaiter);
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        const QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.size(), 1);
        // The one row is the other workstation's: its creator is SYSDBA, neither MECANO nor the
        // 'GERANT' argument.
        QCOMPARE(rows.first().value("COPECRE").toString(), QStringLiteral("SYSDBA"));
        QVERIFY(rec.shown.isEmpty());
    }

    // The list shows each alert's item as the views show it, for every
    // alert of the demo shop and a few edge figures (an exceeded item, a
    // visit never executed, an item without dates).
    void listShowsTheViewsFigures()
    {
        Recorder rec;
        Shop shop;
        // create(true) gives the shop with demo data, whose alerts are all compared below.
        QVERIFY(shop.create(true));
        // Adds 30 minutes to aircraft 2 so its figures are not whole hours.
        QVERIFY(shop.sysExec(QStringLiteral("UPDATE TBAVION SET HDVCELLNEUF = HDVCELLNEUF + 30 WHERE ID = 2")));
        // A visit with both an hours and a calendar term and no execution, so it counts from zero
        // hours.
        QVERIFY(shop.visit(2, 90, 50, 6, 1, QVariant(), QVariant()));
        // No follow-up type, action or dates set: 40 of unit 2 and 200 h 30 of potential with no
        // fitting hours.
        Shop::Item bare;   // calendar from the first certificate, hours from 0
        bare.ideqp = 9;
        bare.potcal = 40;
        bare.potcalunit = 2;
        bare.pothdv = 200 * 60 + 30;
        QVERIFY(shop.item(2, bare));
        TDataModule1 dm;
        // The default connection rather than MECANO.
        QVERIFY(connectEmbedded(dm, shop.path));
        // Only a non-negative count is required; the number depends on the demo data.
        QVERIFY(generateAlerts(dm) >= 0);
        // Pairs of a VALARME column and the expression giving the same figure from VEQUIPEMENT E,
        // TBAVION A and TBTYPEACTION AC. Dates go through FN_DATETOS and the aircraft's hours
        // through FN_MINTOHS, the text forms the list shows.
        const QStringList eqp = {
            "DESIGNATION", "E.DESIGNATION", "SN", "E.SN", "PN", "E.PN", "DATEPRPOSE", "FN_DATETOS(E.DATEPRPOSE)",
            "HDVAVPOSES", "E.HDVAVPOSES", "HTAVPOSES", "E.HTAVPOSES", "DATEPOSE", "FN_DATETOS(E.DATEPOSE)",
            "HDVPOSES", "E.HDVPOSES", "POTCAL", "E.POTCAL", "POTCALUNIT", "E.POTCALUNIT", "POTHDVS", "E.POTHDVS",
            "BUTDATE", "FN_DATETOS(E.BUTDATE)", "BUTHDVS", "E.BUTHDVS", "POTRESCAL", "E.POTRESCAL",
            "POTRESCALUNIT", "E.POTRESCALUNIT", "POTRESHDV", "E.POTRESHDV", "POTRESHDVS", "E.POTRESHDVS",
            "IDTYPEACTION", "E.IDTYPEACTION", "LIBTYPEACTION", "AC.LIB", "HDVCELLNEUFHS", "FN_MINTOHS(A.HDVCELLNEUF)"};
        // Visit counterparts from VVISITE: columns a visit has no value for are compared with
        // NULL, and its action label with the fixed text.
        const QStringList vis = {
            "DESIGNATION", "E.DESIGNATION", "DATEPOSE", "FN_DATETOS(E.DDERVIS)", "HDVPOSES", "E.HDVCELLDERVISS",
            "POTCAL", "E.CALVIS", "POTCALUNIT", "E.CALUNIT", "POTHDVS", "E.POTHDVS",
            "BUTDATE", "FN_DATETOS(E.BUTDATE)", "BUTHDVS", "E.BUTHDVS", "POTRESCAL", "E.POTRESCAL",
            "POTRESCALUNIT", "E.POTRESCALUNIT", "POTRESHDV", "E.POTRESHDV", "POTRESHDVS", "E.POTRESHDVS",
            "SN", "NULL", "HDVAVPOSES", "NULL", "LIBTYPEACTION", "CAST('Visite à effectuer' AS VARCHAR(63))"};
        int compared = 0;
        // Inner joins: an alert appears in a pass only when its item is found through that join.
        // The total checked after the loop must equal TBALARME's count.
        for (const auto &[pairs, from] : {
                 std::pair{eqp, QStringLiteral("VEQUIPEMENT E ON E.IDAIRCRAFT = L.IDAIRCRAFT AND E.TYPTYPEEQP = "
                                               "L.TYPTYPEEQP AND E.IDTYPEEQP = L.IDTYPEEQP AND E.IDEQP = L.IDEQP "
                                               "LEFT JOIN TBTYPEACTION AC ON AC.ID = E.IDTYPEACTION")},
                 std::pair{vis, QStringLiteral("VVISITE E ON L.TYPTYPEEQP = 'VIS' AND E.IDAIRCRAFT = L.IDAIRCRAFT "
                                               "AND E.IDVIS = L.IDEQP")}}) {
            QStringList cols;
            // Pair n becomes "L.<column> AS Ln, <expression> AS Vn"; the first eqp pair gives
            // "L.DESIGNATION AS L0, E.DESIGNATION AS V0".
            for (int i = 0; i < pairs.size(); i += 2)
                cols << QStringLiteral("L.%1 AS L%2, %3 AS V%2").arg(pairs[i]).arg(i / 2).arg(pairs[i + 1]);
            const QList<Row> rows = select(dm, SqlStmt{QStringLiteral("SELECT L.IDALARME, ") + cols.join(", ")
                                                       + QStringLiteral(" FROM VALARME L INNER JOIN TBAVION A ON "
                                                                        "A.ID = L.IDAIRCRAFT INNER JOIN ") + from});
            for (const Row &r : rows) {
                // Compared as text, so two nulls match and each figure must have the same
                // formatting on both sides; the failure message names the alert, the column and
                // both values.
                for (int i = 0; i < pairs.size() / 2; ++i)
                    QVERIFY2(r.value(QStringLiteral("L%1").arg(i)).toString() == r.value(QStringLiteral("V%1").arg(i)).toString(),
                             qPrintable(QStringLiteral("alert %1, %2: %3 / %4").arg(r.value("IDALARME").toString(),
                                 pairs[2 * i], r.value(QStringLiteral("L%1").arg(i)).toString(),
                                 r.value(QStringLiteral("V%1").arg(i)).toString())));
                ++compared;
            }
        }
        // Every alert must have been compared once over the two passes.
        QCOMPARE(compared, select(dm, SqlStmt{QStringLiteral("SELECT IDALARME FROM TBALARME")}).size());
        // More than ten alerts, so the comparison covers enough cases to mean something.
        QVERIFY(compared > 10);
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }

    // The limits kept for the generation are the views' after every kind of
    // change: items written, renumbered, moved to another type, deleted;
    // visits; the aircraft's dates; the lists the limits depend on.
    void limitsFollowTheViews()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.create(true));
        TDataModule1 dm;
        QVERIFY(connectEmbedded(dm, shop.path));
        // Non-empty, so equality with the views is not two empty lists.
        QVERIFY(!keptLimits(dm).isEmpty());
        QCOMPARE(keptLimits(dm), viewLimits(dm));
        // Applied one after another on the demo shop. The two identical renumberings turn IDEQP
        // negative and then back. The next change moves the inserted item 9 from type 72 to 74.
        // The last ones change the unit and follow-up lists the limits are read against.
        const QStringList changes = {
            "INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDTYPESUIVI, DATEPOSE, HDVPOSE, "
            "POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION) VALUES (1, 'EQP', 72, 9, 2, DATE '2024-02-29', 6000, 1, 2, "
            "3000, 0)",
            "UPDATE TBEQUIPEMENT SET POTHDV = POTHDV + 60 WHERE IDAIRCRAFT = 1",
            "UPDATE TBEQUIPEMENT SET IDEQP = -IDEQP WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'",
            "UPDATE TBEQUIPEMENT SET IDEQP = -IDEQP WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'",
            "UPDATE TBEQUIPEMENT SET IDTYPEEQP = 74 WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 72 AND IDEQP = 9",
            "UPDATE TBEQUIPEMENT SET IDTYPESUIVI = 3 WHERE IDAIRCRAFT = 2",
            "DELETE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 3 AND TYPTYPEEQP = 'ABS'",
            "INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT) VALUES (2, 'neuve', 50, 6, 1)",
            "UPDATE TBVISITE SET DDERVIS = CURRENT_DATE - 10, HDVCELLDERVIS = 12000 WHERE IDAIRCRAFT = 3",
            "DELETE FROM TBVISITE WHERE IDAIRCRAFT = 4",
            "UPDATE TBAVION SET DATEPRMCDN = DATE '2019-05-31' WHERE ID = 2",
            "UPDATE TBAVION SET HDVCELLNEUF = HDVCELLNEUF + 600, TEXTELIBRE = 'vu' WHERE ID = 1",
            "UPDATE TBCALUNIT SET UNITE = 'J' WHERE ID = 1",
            "UPDATE TBTYPESUIVI SET LIB = 'Horaire' WHERE ID = 2",
        };
        for (const QString &c : changes) {
            QVERIFY2(shop.sysExec(c), qPrintable(c));
            // After each change the kept limits must already equal the views', with no generation
            // run in between.
            QVERIFY2(keptLimits(dm) == viewLimits(dm), qPrintable(c));
        }
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstAlertCycle)
#include "tst_alert_cycle.moc"
