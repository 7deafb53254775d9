// Tracked items: the data operations and the write procedures behind them,
// the list grid and its colours, alerts following their items, hour
// additions moving the remaining figures; against a fresh embedded database.
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

// Evaluated once when the program starts. Every date the tests fit or expect is built from this
// value.
const QDate kToday = QDate::currentDate();

// A blank shop (sys sets things up) and a plain user's workstation on it.
struct EquipShop : Shop {
    // The plain user's data module. The inherited sys connection runs the setup and read-back
    // statements.
    TDataModule1 dm;

    // Creates the blank database, then connects dm as MECANO. The && skips the connection when
    // creation fails.
    bool open() { return createBlank() && connectEmbedded(dm, path, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")); }
    // Reads through the sys connection, not dm. Each row becomes up to eight trimmed values joined
    // by '|', stopping at the first invalid value. For example, a row (1, 2700) gives "1|2700",
    // which the hour-addition test splits again.
    QStringList column(const QString &sql, const QVariantList &values = {})
    {
        QStringList l;
        bool trtok = false;
        sys->runRead(bound(sql, values), true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
            QStringList parts;
            for (int i = 0; i < 8 && q.value(i).isValid(); ++i)
                parts << q.value(i).toString().trimmed();
            l << parts.join(QLatin1Char('|'));
        });
        return l;
    }
    // An aircraft with `cellHours` airframe hours since new.
    int aircraft(int id, int cellHours)
    {
        // Hours are stored in minutes: cellHours*60 goes into two columns and 100*60 into the
        // third. The registration suffix is 'A' + id, so aircraft 1 becomes F-GEQB.
        sysExec(QStringLiteral("INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, HDVCELLNEUF, "
                            "HDVCELLDERRG, HDVCELLDERVIS, DATEPRMCDN) "
                            "VALUES (?, ?, 'Robin', 'DR400-140B', ?, ?, ?, '1995-01-01')"),
             {id, QStringLiteral("F-GEQ%1").arg(QChar(u'A' + id)), cellHours * 60, cellHours * 60, 100 * 60});
        return id;
    }
    void params(int jours, int heures)
    {
        sysExec(QStringLiteral("UPDATE TBPARAM SET VPARAM = ? WHERE CPARAM = 'ALERTEJOUR'"), {QString::number(jours)});
        sysExec(QStringLiteral("UPDATE TBPARAM SET VPARAM = ? WHERE CPARAM = 'ALERTEHEUR'"), {QString::number(heures)});
        // Mirrors the new lead times into dm's fields, so the module and TBPARAM hold the same
        // values.
        dm.ParamAlterteJour = jours;
        dm.ParamAlterteHeure = heures;
    }
    // Returns the number of alerts the generation created. The tests read 0 as meaning every due
    // item already had its alert.
    int gene() { return generateAlerts(dm); }
    // Each alert as "type:number:designation of the item it points at".
    QStringList alerts()
    {
        // The LEFT JOIN keeps alerts whose key matches no item. They show "<aucun>", so an alert
        // left behind by a renumbering or deletion shows up in the comparison.
        return column(QStringLiteral("SELECT L.IDTYPEEQP || ':' || L.IDEQP || ':' || COALESCE(E.DESIGNATION, '<aucun>') "
                                     "FROM TBALARME L LEFT JOIN TBEQUIPEMENT E ON E.IDAIRCRAFT = L.IDAIRCRAFT "
                                     "AND E.TYPTYPEEQP = L.TYPTYPEEQP AND E.IDTYPEEQP = L.IDTYPEEQP "
                                     "AND E.IDEQP = L.IDEQP ORDER BY 1"));
    }
    // Items of an aircraft as "type:number:designation" in display order.
    QStringList items(int idaircraft)
    {
        // Only kind EQP is listed, so AD/SB rows (ABS) on the same aircraft never appear here.
        return column(QStringLiteral("SELECT IDTYPEEQP || ':' || IDEQP || ':' || DESIGNATION FROM TBEQUIPEMENT "
                                     "WHERE IDAIRCRAFT = ? AND TYPTYPEEQP = 'EQP' ORDER BY IDTYPEEQP, IDEQP"),
                      {idaircraft});
    }
};

// An engine followed by calendar and hours: fitted today at `cellHours`,
// 2000 h and 12 years of potential, 300 h since overhaul before fitting.
TEquipement moteur(int idaircraft, const QString &type, const QString &designation, int cellHours = 1000)
{
    TEquipement e = InitEquipement();
    e.IDAIRCRAFT = QString::number(idaircraft);
    e.TYPTYPEEQP = QStringLiteral("EQP");
    e.NEWIDTYPEEQP = type;
    e.DESIGNATION = designation;
    e.SN = QStringLiteral("L-1234-27A");
    e.PN = QStringLiteral("O-320-E2A");
    e.IDTYPESUIVI = QStringLiteral("2");
    e.DATEPRPOSE = TDataModule1::FormatDate(kToday);
    e.DATEPOSE = TDataModule1::FormatDate(kToday);
    // HT 1500 against HGV 300 satisfies the rule that HT may not be below HGV. The refused case
    // sets HT to 100 to break it.
    e.HTAVPOSEH = QStringLiteral("1500");
    e.HTAVPOSEM = QStringLiteral("00");
    e.HDVAVPOSEH = QStringLiteral("300");
    e.HDVAVPOSEM = QStringLiteral("00");
    e.HDVPOSEH = QString::number(cellHours);
    e.HDVPOSEM = QStringLiteral("00");
    e.POTCAL = QStringLiteral("12");
    e.POTCALUNIT = QStringLiteral("2");
    e.POTHDVH = QStringLiteral("2000");
    e.POTHDVM = QStringLiteral("00");
    e.IDTYPEACTION = QStringLiteral("1");
    return e;
}

// Takes e by value, so the IDEQP, CR and MSG filled in by the call stay local. It returns the new
// number, or "refused: " plus the message when the call fails or CR is not "0".
QString insert(EquipShop &shop, TEquipement e)
{
    if (!UpdateEquipementById(shop.dm, e, QStringLiteral("insert")) || e.CR != QLatin1String("0"))
        return QStringLiteral("refused: ") + e.MSG;
    return e.IDEQP;
}

// Direction 0 reads exactly the named item. Directions 1 and 2 navigate, as checked in
// insertNumbersWithinType.
TEquipement read(EquipShop &shop, int idaircraft, const QString &type, const QString &ideqp)
{
    bool trtok = false;
    return GetEquipById(shop.dm, QString::number(idaircraft), QStringLiteral("EQP"), type, ideqp, 0, true, trtok);
}

} // namespace

class TstEquip : public QObject {
    Q_OBJECT

private slots:
    // Run once before every test, so each test's files go to isolated folders.
    void initTestCase() { isolateFolders(); }

    // Numbers run 1..n within each type; the figures come back computed.
    void insertNumbersWithinType()
    {
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        QCOMPARE(insert(shop, moteur(1, "72", "Moteur gauche")), QStringLiteral("1"));
        QCOMPARE(insert(shop, moteur(1, "72", "Moteur droit")), QStringLiteral("2"));
        // Type 60 restarts at 1, and items() lists it first because it orders by type, then
        // number.
        QCOMPARE(insert(shop, moteur(1, "60", "Hélice")), QStringLiteral("1"));
        QCOMPARE(shop.items(1), QStringList({"60:1:Hélice", "72:1:Moteur gauche", "72:2:Moteur droit"}));

        const TEquipement e = read(shop, 1, "72", "2");
        QCOMPARE(e.DESIGNATION, QStringLiteral("Moteur droit"));
        QCOMPARE(e.NEWIDTYPEEQP, QStringLiteral("72"));
        QCOMPARE(e.LIBTYPEEQP, QStringLiteral("Moteur"));
        // 1000 h at fitting + 2000 h - 300 h already used since overhaul
        QCOMPARE(e.BUTHDVH + "h" + e.BUTHDVM, QStringLiteral("2700h00"));
        QCOMPARE(e.POTRESHDVH + "h" + e.POTRESHDVM, QStringLiteral("1700h00"));
        QCOMPARE(e.BUTDATE, TDataModule1::FormatDate(kToday.addYears(12)));
        // The calendar potential is given in years but the remainder comes back in days. The day
        // count depends on the leap years in the next twelve, hence daysTo.
        QCOMPARE(e.POTRESCAL, QString::number(kToday.daysTo(kToday.addYears(12))));
        QCOMPARE(e.POTRESCALUNIT, QStringLiteral("jours"));
        // Hours since overhaul before fitting, in minutes: 300 h becomes 18000.
        QCOMPARE(e.HDVAVPOSEMIN, 300LL * 60);
        QCOMPARE(e.LIBCALUNIT, QStringLiteral("années"));

        bool trtok = false;
        // With an empty number it counts both type-72 items. Given number "2" it yields 1, and a
        // type with no items yields 0.
        QCOMPARE(GetNbeGroupMotoPropulseur(shop.dm, "1", "EQP", "72", "", true, trtok), 2);
        QCOMPARE(GetNbeGroupMotoPropulseur(shop.dm, "1", "EQP", "72", "2", true, trtok), 1);
        QCOMPARE(GetNbeGroupMotoPropulseur(shop.dm, "1", "EQP", "74", "", true, trtok), 0);

        // navigation within aircraft, kind and type
        QCOMPARE(GetEquipById(shop.dm, "1", "EQP", "72", "1", 1, true, trtok).DESIGNATION, QStringLiteral("Moteur droit"));
        QCOMPARE(GetEquipById(shop.dm, "1", "EQP", "72", "", 2, true, trtok).IDEQP, QStringLiteral("2"));
        // Stepping past the last item gives an empty IDEQP, yet trtok stays true: running out of
        // items is not a failure.
        QVERIFY(GetEquipById(shop.dm, "1", "EQP", "72", "2", 1, true, trtok).IDEQP.isEmpty());
        QVERIFY(trtok);
        QVERIFY(rec.shown.isEmpty());
    }

    // The database refuses what the screen would refuse, and changes nothing.
    void insertRefused_data()
    {
        // Each row names the field to spoil, the value put in it, and the message the database
        // must answer with.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("msg");
        QTest::newRow("HT below HGV") << "HTAVPOSEH" << "100"
                                      << "Statut des équipements au moment de la pose : les HT ne peuvent être "
                                         "inférieures aux HGV.";
        QTest::newRow("unknown aircraft") << "IDAIRCRAFT" << "99" << "Appareil n° 99 inconnu : aucune modification.";
        QTest::newRow("blank designation") << "DESIGNATION" << "   " << "Désignation obligatoire.";
        QTest::newRow("unknown type") << "NEWIDTYPEEQP" << "99" << "Type d'équipement inconnu : aucune modification.";
        QTest::newRow("unknown action") << "IDTYPEACTION" << "42" << "Type d'action inconnu : aucune modification.";
        // The maximum is the largest signed 32-bit count of minutes: 2147483647 / 60 = 35791394 h
        // with 7 minutes left over.
        QTest::newRow("potential past the maximum")
            << "POTHDVH" << "99999999" << "Les heures et les potentiels ne peuvent pas dépasser 35791394h07.";
        QTest::newRow("hours at fitting past the maximum")
            << "HDVPOSEH" << "40000000" << "Les heures et les potentiels ne peuvent pas dépasser 35791394h07.";
    }
    void insertRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, msg);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        TEquipement e = moteur(1, "72", "Moteur");
        if (field == "HTAVPOSEH") e.HTAVPOSEH = value;
        if (field == "IDAIRCRAFT") e.IDAIRCRAFT = value;
        if (field == "DESIGNATION") e.DESIGNATION = value;
        if (field == "NEWIDTYPEEQP") e.NEWIDTYPEEQP = value;
        if (field == "IDTYPEACTION") e.IDTYPEACTION = value;
        if (field == "POTHDVH") e.POTHDVH = value;
        if (field == "HDVPOSEH") e.HDVPOSEH = value;
        // 99999999 h is 5999999940 minutes and 40000000 h is 2400000000 minutes, both beyond
        // 2147483647. UpdateEquipementById fails before reaching the database and shows one
        // message. The check procedure is then called directly, with the minute figure written
        // into the statement.
        if ((field == "POTHDVH" || field == "HDVPOSEH") && value.toLongLong() * 60 > 2147483647LL) {
            // Never sent: the figure does not fit the call; the database
            // refuses it too, for callers that would send it.
            QVERIFY(!UpdateEquipementById(shop.dm, e, "insert"));
            QCOMPARE(rec.shown.size(), 1);
            QVERIFY(shop.items(1).isEmpty());
            const QString pot = field == "POTHDVH" ? QString::number(value.toLongLong() * 60) : QStringLiteral("0");
            const QString fit = field == "HDVPOSEH" ? QString::number(value.toLongLong() * 60) : QStringLiteral("0");
            QVariantList r;
            bool trtok = true;
            shop.sys->runRead(SqlStmt{"SELECT MSG FROM CHECK_TBEQUIPEMENT(1, 'EQP', 72, 'Moteur', 1, NULL, NULL, "
                                    + pot + ", 0, 0, " + fit + ", 1)"},
                            true, trtok, ErrLayout::A, [&](QSqlQuery &q) { r << q.value(0); }, false);
            QCOMPARE(r.value(0).toString(), msg);
            return;
        }
        // A refusal from the database is still a successful call: it comes back as CR "1" with a
        // message, and no row is written.
        QVERIFY(UpdateEquipementById(shop.dm, e, "insert"));
        QCOMPARE(e.CR, QStringLiteral("1"));
        QCOMPARE(e.MSG, msg);
        QVERIFY(shop.items(1).isEmpty());
        QVERIFY(rec.shown.isEmpty());
    }

    // A changed type takes the next number of the new type and closes the
    // gap in the old one; the alerts follow their items.
    void typeChangeClosesGap()
    {
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        // Each engine has 1700 h remaining, which is within the 2000 h lead time, so all four
        // items are due.
        shop.params(30, 2000);   // every item is due: each gets its alert
        for (const char *d : {"M1", "M2", "M3"})
            QCOMPARE(insert(shop, moteur(1, "72", d)).toInt() > 0, true);
        QCOMPARE(insert(shop, moteur(1, "60", "H1")), QStringLiteral("1"));
        // Four alerts: the three engines and the propeller.
        QCOMPARE(shop.gene(), 4);

        TEquipement e = read(shop, 1, "72", "1");
        e.NEWIDTYPEEQP = "60";
        e.DESIGNATION = "M1 devenu hélice";
        // Item 72:1 moves to type 60 and takes number 2, after H1. M2 and M3 move down to 72:1 and
        // 72:2, and their alerts are re-keyed with them.
        QVERIFY(UpdateEquipementById(shop.dm, e, "update"));
        QCOMPARE(e.CR, QStringLiteral("0"));
        QCOMPARE(shop.items(1), QStringList({"60:1:H1", "60:2:M1 devenu hélice", "72:1:M2", "72:2:M3"}));
        QCOMPARE(shop.alerts(), QStringList({"60:1:H1", "60:2:M1 devenu hélice", "72:1:M2", "72:2:M3"}));
        // Nothing new to generate, so no alert was lost in the re-keying.
        QCOMPARE(shop.gene(), 0);

        // an item changed meanwhile by another workstation
        e = read(shop, 1, "72", "2");
        // Number 7 matches no type-72 item, so the update is answered with CR "1" rather than a
        // failed call.
        e.IDEQP = "7";
        QVERIFY(UpdateEquipementById(shop.dm, e, "update"));
        QCOMPARE(e.CR, QStringLiteral("1"));

        // deletion closes the gap and takes the alert away
        e = read(shop, 1, "72", "1");
        // After the gap closed, 72:1 is M2. The deletion message names it, and M3 becomes 72:1.
        QVERIFY(UpdateEquipementById(shop.dm, e, "delete"));
        QCOMPARE(e.CR, QStringLiteral("0"));
        QCOMPARE(e.MSG, QStringLiteral("Elément « M2 » supprimé."));
        QCOMPARE(shop.items(1), QStringList({"60:1:H1", "60:2:M1 devenu hélice", "72:1:M3"}));
        QCOMPARE(shop.alerts(), QStringList({"60:1:H1", "60:2:M1 devenu hélice", "72:1:M3"}));
        QVERIFY(rec.shown.isEmpty());
    }

    void renumber_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("sens");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<int>("newNumber");
        QTest::addColumn<QString>("order");
        // Directions seen here: -2 to first, -1 up one, 1 down one, 2 to last. For example, B
        // (number 2) with 1 swaps with C, giving A C B D, and B becomes number 3.
        QTest::newRow("last to first") << 4 << "-2" << "0" << 1 << "D A B C";
        QTest::newRow("second up") << 2 << "-1" << "0" << 1 << "B A C D";
        QTest::newRow("second down") << 2 << "1" << "0" << 3 << "A C B D";
        QTest::newRow("first to last") << 1 << "2" << "0" << 4 << "B C D A";
        QTest::newRow("first up: refused") << 1 << "-1" << "1" << 1 << "A B C D";
        QTest::newRow("first to first: refused") << 1 << "-2" << "1" << 1 << "A B C D";
        QTest::newRow("last down: refused") << 4 << "1" << "1" << 4 << "A B C D";
        QTest::newRow("unknown direction") << 2 << "3" << "1" << 2 << "A B C D";
    }
    // Numbers stay 1..n; another type with the same numbers is untouched;
    // the alerts are re-keyed with their items.
    void renumber()
    {
        QFETCH(int, item);
        QFETCH(QString, sens);
        QFETCH(QString, cr);
        QFETCH(int, newNumber);
        QFETCH(QString, order);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        shop.params(30, 2000);
        for (const char *d : {"A", "B", "C", "D"})
            QVERIFY(insert(shop, moteur(1, "72", d)).toInt() > 0);
        QCOMPARE(insert(shop, moteur(1, "74", "Magneto")), QStringLiteral("1"));
        // Five alerts: the four type-72 engines and the magneto, which is also built by moteur
        // with 1700 h remaining.
        QCOMPARE(shop.gene(), 5);

        TEquipement e = read(shop, 1, "72", QString::number(item));
        QVERIFY(RenumEquipementById(shop.dm, e, sens));
        QCOMPARE(e.CR, cr);
        QCOMPARE(e.IDEQP, QString::number(newNumber));
        QVERIFY(!e.MSG.isEmpty());
        // The unknown direction "3" is refused with a different message, so only its non-empty MSG
        // is checked.
        if (cr == "1" && sens != "3")
            QVERIFY2(e.MSG.startsWith("Cet équipement est déjà le"), qPrintable(e.MSG));

        // Letters take numbers 1 to n in their resulting order. The list is sorted because items()
        // is sorted before comparing, while alerts() relies on its ORDER BY 1 giving the same
        // order.
        QStringList expected;
        const QStringList letters = order.split(' ');
        for (int i = 0; i < letters.size(); ++i)
            expected << QStringLiteral("72:%1:%2").arg(i + 1).arg(letters.at(i));
        expected.prepend(QStringLiteral("74:1:Magneto"));
        expected.sort();
        QStringList items = shop.items(1);
        items.sort();
        QCOMPARE(items, expected);
        QStringList alerts = shop.alerts();
        QCOMPARE(alerts, expected);
        // Zero new alerts shows that every item kept its alert through the move.
        QCOMPARE(shop.gene(), 0);
        QVERIFY(rec.shown.isEmpty());
    }

    // The copy replaces every item of the kind and only those; never onto itself.
    void copy()
    {
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        shop.aircraft(2, 1000);
        shop.aircraft(3, 1000);
        shop.params(30, 2000);
        QVERIFY(insert(shop, moteur(1, "72", "Source moteur")) == "1");
        QVERIFY(insert(shop, moteur(1, "60", "Source hélice")) == "1");
        QVERIFY(insert(shop, moteur(2, "72", "Ancien moteur")) == "1");
        QVERIFY(insert(shop, moteur(2, "31", "Ancien altimètre")) == "1");
        // An AD/SB row (kind ABS) on aircraft 2, written directly. A copy of kind EQP must leave
        // it in place.
        QVERIFY(shop.sysExec("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, "
                          "IDTYPESUIVI, IDTYPEACTION) VALUES (2, 'ABS', 0, 1, 'AD 2001-01', 3, 3)"));
        // Four alerts: the two EQP items on each aircraft. The ABS row gets none from the
        // generation, so one is inserted by hand below.
        QCOMPARE(shop.gene(), 4);
        QVERIFY(shop.sysExec("INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP) "
                          "VALUES (100, 2, 'ABS', 0, 1)"));

        QString msg;
        // Copying onto the same aircraft and copying from an aircraft with no items are both
        // refused. Aircraft 2 then still has its two items.
        QVERIFY(!copy_tbequipement(shop.dm, "EQP", "2", "2", msg));
        QCOMPARE(msg, QStringLiteral("Vous ne pouvez pas recopier les équipements d'un appareil sur le même appareil."));
        QVERIFY(!copy_tbequipement(shop.dm, "EQP", "3", "2", msg));
        QCOMPARE(msg, QStringLiteral("L'appareil n° 3 n'a aucun élément à recopier : aucune modification."));
        QCOMPARE(shop.items(2).size(), 2);

        // Aircraft 2's types 72 and 31 are replaced by copies of aircraft 1's 72 and 60, while the
        // source is unchanged.
        QVERIFY(copy_tbequipement(shop.dm, "EQP", "1", "2", msg));
        QCOMPARE(msg, QStringLiteral("2 élément(s) recopié(s) de l'appareil n° 1 sur l'appareil n° 2."));
        QCOMPARE(shop.items(2), QStringList({"60:1:Source hélice", "72:1:Source moteur"}));
        QCOMPARE(shop.items(1), QStringList({"60:1:Source hélice", "72:1:Source moteur"}));
        QCOMPARE(shop.column("SELECT COUNT(*) FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 2 AND TYPTYPEEQP = 'ABS'"),
                 QStringList{"1"});
        // the destination's equipment alerts went with its items; the AD/SB keeps its own
        QCOMPARE(shop.column("SELECT IDAIRCRAFT || TYPTYPEEQP FROM TBALARME ORDER BY 1"),
                 QStringList({"1EQP", "1EQP", "2ABS"}));
        // Regenerating adds alerts for the two copied items. Aircraft 2 then holds three alerts:
        // two EQP and the ABS one.
        QCOMPARE(shop.gene(), 2);
        QCOMPARE(shop.column("SELECT COUNT(*) FROM TBALARME WHERE IDAIRCRAFT = 2"), QStringList{"3"});
        QVERIFY(rec.shown.isEmpty());
    }

    // Who created or changed an item is the connected user, whatever name
    // the call passes.
    void stampsAreTheConnections_data()
    {
        // In each call, ? is bound to "GERANT" while dm is connected as MECANO.
        QTest::addColumn<QString>("call");    // ? = the name passed
        QTest::addColumn<QString>("stamp");
        QTest::newRow("creation")
            << "SELECT CR, MSG, IDEQP FROM INSERT_TBEQUIPEMENT(1, 'EQP', 72, 'C', NULL, NULL, NULL, NULL, NULL, "
               "NULL, NULL, 3, ?, NULL, NULL, NULL, 1, NULL)"
            << "SELECT COPECRE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDEQP = 3";
        QTest::newRow("change")
            << "SELECT CR, MSG FROM UPDATE_TBEQUIPEMENT(1, 'EQP', 72, 1, 72, 'A2', NULL, NULL, NULL, NULL, NULL, "
               "NULL, NULL, 3, ?, NULL, NULL, NULL, 1, NULL)"
            << "SELECT COPEMAJ FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDEQP = 1";
        // Item 2 moved up one becomes number 1, which is why the stamp is read at IDEQP 1.
        QTest::newRow("move") << "SELECT CR, MSG, NEWIDEQP FROM RENUM_TBEQUIPEMENT(1, 'EQP', 72, 2, -1, ?)"
                              << "SELECT COPEMAJ FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDEQP = 1";
        QTest::newRow("copy") << "SELECT CR, MSG FROM COPY_TBEQUIPEMENT(1, 2, 'EQP', ?)"
                              << "SELECT DISTINCT COPECRE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 2";
    }
    void stampsAreTheConnections()
    {
        QFETCH(QString, call);
        QFETCH(QString, stamp);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        shop.aircraft(2, 1000);
        // Numbers come from items(1).size() + 1, so A gets 1 and B gets 2 without going through
        // the write procedures.
        for (const char *d : {"A", "B"})
            QVERIFY(shop.sysExec("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, "
                              "IDTYPESUIVI, IDTYPEACTION) VALUES (1, 'EQP', 72, ?, ?, 3, 1)",
                              {shop.items(1).size() + 1, d}));
        QString cr;
        QVERIFY(shop.dm.runWrite(bound(call, {"GERANT"}), ErrLayout::G,
                                 [&](QSqlQuery &q) { cr = q.value(0).toString(); }));
        QCOMPARE(cr, QStringLiteral("0"));
        // The stored stamp is the connection's user, not the "GERANT" that was passed.
        QCOMPARE(shop.column(stamp), QStringList{"MECANO"});
        QVERIFY(rec.shown.isEmpty());
    }

    // Two workstations on the items of one aircraft: the one that has to
    // wait for the other's change gets the database's answer, not an engine
    // error, and the other's change stands.
    void itemsChangedElsewhere_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("msg");
        QTest::newRow("change") << "UPDATE_TBEQUIPEMENT"
                                << "Un autre poste modifie les équipements de cet appareil : veuillez valider à nouveau.";
        QTest::newRow("deletion") << "DELETE_TBEQUIPEMENT"
                                  << "Un autre poste modifie les équipements de cet appareil : veuillez recommencer.";
        QTest::newRow("move") << "RENUM_TBEQUIPEMENT"
                              << "Un autre poste modifie les équipements de cet appareil : veuillez recommencer.";
        QTest::newRow("copy") << "COPY_TBEQUIPEMENT"
                              << "Un autre poste modifie les équipements de ces appareils : veuillez recommencer.";
    }
    void itemsChangedElsewhere()
    {
        QFETCH(QString, call);
        QFETCH(QString, msg);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        shop.aircraft(2, 1000);
        // Numbering is per aircraft, so M1 and M2 take numbers 1 and 2 on both aircraft.
        for (int n : {1, 2})
            for (int id : {1, 2})
                QVERIFY(insert(shop, moteur(id, "72", QStringLiteral("M%1").arg(n))) == QString::number(n));
        // Another connection updates every TBEQUIPEMENT row and keeps its change open. held()
        // confirms this before the tested call runs, and the procedure name is passed along with
        // it.
        HeldChange other(shop.path, QStringLiteral("UPDATE TBEQUIPEMENT SET SN = 'AUTRE POSTE'"), {}, call);
        other.start();
        QVERIFY2(other.held(), qPrintable(other.error));
        TEquipement e = read(shop, 2, "72", "2");
        bool ran = false;
        QString copyMsg;
        if (call == QLatin1String("UPDATE_TBEQUIPEMENT"))
            ran = UpdateEquipementById(shop.dm, e, QStringLiteral("update"));
        else if (call == QLatin1String("DELETE_TBEQUIPEMENT"))
            ran = UpdateEquipementById(shop.dm, e, QStringLiteral("delete"));
        else if (call == QLatin1String("RENUM_TBEQUIPEMENT"))
            ran = RenumEquipementById(shop.dm, e, QStringLiteral("-1"));
        else
            ran = !copy_tbequipement(shop.dm, QStringLiteral("EQP"), QStringLiteral("1"), QStringLiteral("2"), copyMsg);
        other.wait();
        // sawWaiter shows that the tested call really waited on the other connection's change.
        QVERIFY(other.sawWaiter);
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(ran);
        if (call == QLatin1String("COPY_TBEQUIPEMENT")) {
            QCOMPARE(copyMsg, msg);
        } else {
            QCOMPARE(e.CR, QStringLiteral("1"));
            QCOMPARE(e.MSG, msg);
        }
        // The refused call changed nothing on aircraft 2, and every SN shows that the other
        // connection's change committed.
        QCOMPARE(shop.items(2), QStringList({"72:1:M1", "72:2:M2"}));
        QCOMPARE(shop.column(QStringLiteral("SELECT DISTINCT SN FROM TBEQUIPEMENT")), QStringList{"AUTRE POSTE"});
    }

    // Red "Butée" and "Restant" at the lead time (at most, as the
    // generation), black one step above and when no figure is filled.
    void gridColours_data()
    {
        QTest::addColumn<int>("potcalDays");    // -1: none
        QTest::addColumn<int>("potMinutesLeft"); // -1: none
        QTest::addColumn<bool>("red");
        QTest::newRow("30 days: at the lead time") << 30 << -1 << true;
        QTest::newRow("31 days") << 31 << -1 << false;
        QTest::newRow("exceeded by a day") << -1 << -1 << false;
        QTest::newRow("10h00 left: at the lead time") << -1 << 600 << true;
        QTest::newRow("10h01 left") << -1 << 601 << false;
        QTest::newRow("30 minutes over") << -1 << -30 << true;
    }
    void gridColours()
    {
        QFETCH(int, potcalDays);
        QFETCH(int, potMinutesLeft);
        QFETCH(bool, red);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        // Lead times of 30 days and 10 h (600 minutes): 600 minutes left is red, 601 is black.
        shop.params(30, 10);
        TEquipement e = moteur(1, "31", "Altimètre");
        // The follow-up code is chosen by which figure is filled: calendar, hours, or neither.
        e.IDTYPESUIVI = potcalDays >= 0 ? "0" : potMinutesLeft != -1 ? "1" : "3";
        e.POTCAL = potcalDays >= 0 ? QString::number(potcalDays) : QString();
        e.POTCALUNIT = potcalDays >= 0 ? "0" : QString();
        e.HTAVPOSEH = e.HDVAVPOSEH = "0";
        e.HDVPOSEH = "0";
        // The item is fitted at 0 h with HT and HGV at 0, so its limit is the potential. With the
        // aircraft at 1000 h (60000 minutes), the remainder is exactly potMinutesLeft. For
        // example, 600 gives a 60600-minute potential and 10h00 left.
        const int pot = 1000 * 60 + potMinutesLeft;
        // MintoHeure splits the minutes into the hour and minute parts: -30 gives 59970, that is
        // 999 h and 30 min.
        e.POTHDVH = potMinutesLeft != -1 ? TDataModule1::MintoHeure(pot, "h") : QString();
        e.POTHDVM = potMinutesLeft != -1 ? TDataModule1::MintoHeure(pot, "m") : QString();
        QCOMPARE(insert(shop, e), QStringLiteral("1"));

        TAdvStringGrid grid;
        bool trtok = false;
        QCOMPARE(ChargeListeEquip(shop.dm, "1", "EQP", &grid, true, trtok), 1);
        QVERIFY(trtok);
        const QColor want = red ? QColor(Qt::red) : QColor(Qt::black);
        QCOMPARE(grid.cellForeground(10, 1), want);
        QCOMPARE(grid.cellForeground(11, 1), want);
        // Red and alert go together: one alert exactly when the line is red.
        QCOMPARE(shop.gene(), red ? 1 : 0);   // a red line always has its alert
        QVERIFY(rec.shown.isEmpty());
    }

    // The cells of the list: the HGV line for the power-plant types only.
    void gridCells()
    {
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        QCOMPARE(insert(shop, moteur(1, "72", "Lycoming O-320")), QStringLiteral("1"));
        TEquipement alti = moteur(1, "31", "Altimètre");
        alti.IDTYPESUIVI = "1";
        alti.POTCAL.clear();
        alti.POTCALUNIT.clear();
        // HGV set equal to HT (1500) keeps the rule that HT may not be below HGV. Type 31 shows no
        // HGV line in the grid anyway.
        alti.HDVAVPOSEH = alti.HTAVPOSEH;
        QCOMPARE(insert(shop, alti), QStringLiteral("1"));

        TAdvStringGrid grid;
        bool trtok = false;
        QCOMPARE(ChargeListeEquip(shop.dm, "1", "EQP", &grid, true, trtok), 2);
        // With an aircraft, column 13 is hidden and column 4 is headed "ATA". Without one, column
        // 13 shows, column 7 is hidden and column 4 reads "Type".
        QCOMPARE(grid.colCount(), 14);
        QCOMPARE(grid.cellText(4, 0), QStringLiteral("ATA"));
        QCOMPARE(grid.colWidth(13), 0);
        const QString date = TDataModule1::FormatDate(kToday);
        // row 1: type 31, row 2: type 72
        QCOMPARE(grid.cellText(4, 1), QStringLiteral("[31]\nInstru"));
        QCOMPARE(grid.cellText(5, 1), QStringLiteral("Altimètre\nSN : L-1234-27A\nPN : O-320-E2A"));
        QCOMPARE(grid.cellText(7, 1), "Date: " + date + "\nHT  : 1500h00");
        QCOMPARE(grid.cellText(9, 1), QStringLiteral("2000h00"));
        // 1000 + 2000 - 1500 (an ordinary item's hours before fitting count in full)
        QCOMPARE(grid.cellText(10, 1), QStringLiteral("Hdv : 1500h00"));
        QCOMPARE(grid.cellText(11, 1), QStringLiteral("Hdv : 500h00"));
        QCOMPARE(grid.cellText(7, 2), "Date: " + date + "\nHT  : 1500h00\nHGV : 300h00");
        QCOMPARE(grid.cellText(8, 2), "Date: " + date + "\nHdv : 1000h00");
        // The engine is followed by both calendar and hours, so both potentials appear, one per
        // line.
        QCOMPARE(grid.cellText(9, 2), QStringLiteral("12 années\n2000h00"));
        QCOMPARE(grid.cellText(10, 2), "Date: " + TDataModule1::FormatDate(kToday.addYears(12)) + "\nHdv : 2700h00");
        QCOMPARE(grid.cellText(11, 2), QString::number(kToday.daysTo(kToday.addYears(12))) + " jours\nHdv : 1700h00");
        QCOMPARE(grid.cellText(12, 2), QStringLiteral("Révision générale"));

        // without an aircraft: the headers only
        QCOMPARE(ChargeListeEquip(shop.dm, "", "ABS", &grid, true, trtok), 0);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.cellText(4, 0), QStringLiteral("Type"));
        QVERIFY(grid.colWidth(13) > 0);
        QCOMPARE(grid.colWidth(7), 0);

        // the chooser lists every item of the kind
        TAdvStringGrid chooser;
        // The chooser uses its own layout: designation in column 6 and hours potential in column
        // 13.
        QCOMPARE(ChargeListeChoixEquip(shop.dm, "EQP", &chooser, true, trtok), 2);
        QCOMPARE(chooser.cellText(6, 1), QStringLiteral("Altimètre"));
        QCOMPARE(chooser.cellText(13, 2), QStringLiteral("2000h00"));
        QVERIFY(rec.shown.isEmpty());
    }

    // An hour addition (or a withdrawal) moves every remaining hour figure
    // of the aircraft at once and nothing else.
    void hourAdditionMovesRemaining_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("+12h30") << 750;
        QTest::newRow("-1h05") << -65;
    }
    void hourAdditionMovesRemaining()
    {
        QFETCH(int, minutes);
        Recorder rec;
        EquipShop shop;
        QVERIFY(shop.open());
        shop.aircraft(1, 1000);
        shop.aircraft(2, 1000);
        for (const char *d : {"A", "B", "C"})
            QVERIFY(insert(shop, moteur(1, "72", d)).toInt() > 0);
        QVERIFY(insert(shop, moteur(2, "72", "Autre")) == "1");
        // The ORDER BY lines up the before and after rows, and the figures are compared in
        // minutes.
        const QString sql = "SELECT IDAIRCRAFT, POTRESHDV, BUTHDV, POTRESCAL FROM VEQUIPEMENT ORDER BY IDAIRCRAFT, IDEQP";
        const QStringList before = shop.column(sql);

        // The statement is built piece by piece: aircraft 1 and the minutes as integers, then the
        // user name as a string.
        SqlStmt s{QStringLiteral("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(")};
        s.integer("1").append(",");
        s.integer(QString::number(minutes)).append(",");
        s.str(shop.dm.userName()).append(")");
        QVERIFY(shop.dm.runWrite(s, ErrLayout::A));

        const QStringList after = shop.column(sql);
        QCOMPARE(after.size(), 4);
        // Only aircraft 1 rows move. For example, 1700 h (102000 minutes) remaining becomes 101250
        // after +750, or 102065 after -65, while the limit and the calendar remainder stay the
        // same.
        for (int i = 0; i < after.size(); ++i) {
            const QStringList b = before.at(i).split('|'), a = after.at(i).split('|');
            const int moved = a.at(0) == "1" ? minutes : 0;
            QCOMPARE(a.at(1).toInt(), b.at(1).toInt() - moved);
            QCOMPARE(a.at(2), b.at(2));
            QCOMPARE(a.at(3), b.at(3));
        }
        QVERIFY(rec.shown.isEmpty());
    }
};

QTEST_MAIN(TstEquip)
#include "tst_equip.moc"
