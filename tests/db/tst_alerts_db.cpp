// The database's side of the alerts: limits and remaining potentials of the
// views, alert generation, and the status change and deletion procedures,
// run through the data module against a fresh embedded database.
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <limits>
#include <memory>

using namespace TestSupport;

namespace {

// The date calendar remainders are measured from: POTRESCAL is compared with the days from it to
// the expected limit.
const QDate kToday = QDate::currentDate();

using Row = QVariantMap;

// Same reading as the shared helper: each row as a map keyed by upper-cased column name, with *ok
// set from the transaction's outcome.
QList<Row> select(TDataModule1 &dm, const SqlStmt &s, bool *ok = nullptr)
{
    QList<Row> rows;
    bool trtok = false;
    dm.runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        Row r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), q.value(i));
        rows << r;
    });
    if (ok)
        *ok = trtok;
    return rows;
}

// A null QVariant for the data rows: the column is left null.
QVariant nul() { return QVariant(); }

// A fresh shop without demo data; the administrator's connection fills it.
struct Shop {
    // Path of the database freshEmbeddedDb made; open() treats an empty path as failure.
    QString db;
    // The administrator's connection: open() connects it, exec() runs every setup write through
    // it, and storeSettingUnchecked writes settings with it.
    std::unique_ptr<TDataModule1> adm = std::make_unique<TDataModule1>();
    // Aircraft IDs are handed out as 1, 2, 3 in creation order.
    int lastAircraft = 0;

    // Creates the blank database, connects the administrator and gives MECANO and GERANT their
    // roles. && stops at the first step that fails and returns false.
    bool open()
    {
        db = freshEmbeddedDb(false);
        if (db.isEmpty() || !connectEmbedded(*adm, db))
            return false;
        return exec(QStringLiteral("GRANT USERTAVMR TO MECANO")) && exec(QStringLiteral("GRANT GESTTAVMR TO GERANT"));
    }
    // Binds `values` to the ? marks in order and runs the write on the administrator's connection.
    bool exec(const QString &sql, const QVariantList &values = {})
    {
        return adm->runWrite(bound(sql, values), ErrLayout::A);
    }
    // An aircraft with `cell` airframe minutes since new.
    int aircraft(int cell, const QVariant &cn = QVariant(), const QVariant &dfinact = QVariant())
    {
        // The first aircraft gets ID 1, registration "F-TST" + ('A' + 1) = "F-TSTB" and serial
        // "SN1", the values itemFigures and alertListQuery check.
        ++lastAircraft;
        exec(QStringLiteral("INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUF, "
                            "DATEPRMCDN, DFINACT) VALUES (?, ?, 'Robin', 'DR400-140B', ?, 'DR400/140B', ?, ?, ?)"),
             {lastAircraft, QStringLiteral("F-TST%1").arg(QChar(u'A' + lastAircraft)),
              QStringLiteral("SN%1").arg(lastAircraft), cell, cn, dfinact});
        return lastAircraft;
    }
    struct Item {
        QString typ = QStringLiteral("EQP");
        int idtype = 72;
        int ideqp = 1;
        int suivi = 2;   // 0 date, 1 hours, 2 both, 3 none
        QVariant dateprpose, hdvavpose, datepose, hdvpose, potcal, potcalunit, pothdv;
    };
    bool item(int idaircraft, const Item &it)
    {
        // hdvavpose fills both HDVAVPOSE and HTAVPOSE. Designation, SN, PN and action type 1 are
        // fixed texts that alertListQuery checks.
        return exec(QStringLiteral("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                   "DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, "
                                   "HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION) "
                                   "VALUES (?, ?, ?, ?, 'Moteur Lycoming O-320-E2A', 'L-1234-27A', 'O-320-E2A', "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {idaircraft, it.typ, it.idtype, it.ideqp, it.suivi, it.dateprpose, it.hdvavpose,
                     it.hdvavpose, it.datepose, it.hdvpose, it.potcal, it.potcalunit, it.pothdv});
    }
    // An aircraft at 1000 h whose engine, fitted at 0 h with 1000 h of
    // potential, has just used it up: one item due.  0 when it failed.
    int dueAircraft()
    {
        // 60000 minutes on the aircraft, fitted at 0 with 60000 minutes of potential: limit 60000,
        // 0 minutes left.
        const int id = aircraft(1000 * 60);
        Item it;
        it.suivi = 1;
        it.hdvpose = 0;
        it.pothdv = 1000 * 60;
        return item(id, it) ? id : 0;
    }
    // hdvvis is in whole hours whereas hdvcellder is in minutes: 50 done at 60000 gives the
    // 1050h00 limit in visitFigures.
    bool visit(int idaircraft, int idvis, const QVariant &hdvvis, const QVariant &calvis,
               const QVariant &calunit, const QVariant &ddervis, const QVariant &hdvcellder)
    {
        return exec(QStringLiteral("INSERT INTO TBVISITE (IDAIRCRAFT, IDVIS, DESIGNATION, HDVVIS, CALVIS, "
                                   "CALUNIT, DDERVIS, HDVCELLDERVIS) VALUES (?, ?, 'Visite test', ?, ?, ?, ?, ?)"),
                    {idaircraft, idvis, hdvvis, calvis, calunit, ddervis, hdvcellder});
    }
};

// A plain user's connection.
bool connectMecano(TDataModule1 &dm, const Shop &shop)
{
    // MECANO logs in with role USERTAVMR, which open() granted.
    return connectEmbedded(dm, shop.db, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR"));
}

int geneAlarme(TDataModule1 &dm)
{
    // GENE_ALARME receives the connected user's name through SqlStmt::str; its NBALARME is the
    // number of alerts created.
    SqlStmt s{QStringLiteral("SELECT NBALARME FROM GENE_ALARME(")};
    s.str(dm.userName()).append(QStringLiteral(");"));
    int n = -1;
    bool trtok = false;
    dm.runRead(s, true, trtok, ErrLayout::E, [&](QSqlQuery &q) { n = q.value(0).toInt(); });
    // -1 when the read failed, so a test expecting 0 or more fails.
    return trtok ? n : -1;
}

// The procedures' CR and MSG, run as the write discipline runs them.
QPair<QString, QString> crMsg(TDataModule1 &dm, const SqlStmt &s)
{
    // Runs the call through the data module's write path with error layout C; the callback takes
    // CR and MSG, the procedure's verdict. CR becomes "failed" when the write itself failed, so
    // any comparison against "0" or "1" fails.
    QPair<QString, QString> r;
    if (!dm.runWrite(s, ErrLayout::C, [&](QSqlQuery &q) {
            r.first = q.value(0).toString();
            r.second = q.value(1).toString();
        }))
        r.first = QStringLiteral("failed");
    return r;
}

// Calls DELETE_ALARME(idalarme, statut); the procedure's CR and MSG come back through crMsg.
QPair<QString, QString> deleteAlarme(TDataModule1 &dm, int idalarme, int statut)
{
    SqlStmt s{QStringLiteral("SELECT CR,MSG FROM DELETE_ALARME(")};
    s.integer(QString::number(idalarme)).append(QStringLiteral(","));
    s << QString();
    s.integer(QString::number(statut)).append(QStringLiteral(");"));
    return crMsg(dm, s);
}

QPair<QString, QString> updateAlarme(TDataModule1 &dm, int idalarme, int idaircraft, const QString &typ,
                                     int idtype, int ideqp, int statut)
{
    // Arguments in order: alert number, aircraft, typ, type, item, new status and the connected
    // user.
    SqlStmt s{QStringLiteral("SELECT CR,MSG FROM UPDATE_ALARME(")};
    s << QString();
    s.integer(QString::number(idalarme)).append(QStringLiteral(","));
    s << QString();
    s.integer(QString::number(idaircraft)).append(QStringLiteral(","));
    s << QString();
    s.str(typ).append(QStringLiteral(","));
    s << QString();
    s.integer(QString::number(idtype)).append(QStringLiteral(","));
    s << QString();
    s.integer(QString::number(ideqp)).append(QStringLiteral(","));
    s << QString();
    s.integer(QString::number(statut)).append(QStringLiteral(","));
    s << QString();
    s.str(dm.userName()).append(QStringLiteral(");"));
    return crMsg(dm, s);
}

QList<Row> alarmes(TDataModule1 &dm)
{
    return select(dm, SqlStmt{QStringLiteral("SELECT * FROM TBALARME ORDER BY IDALARME")});
}

} // namespace

// A shop whose one aircraft has an item due, its one alert generated by
// the plain user on dm: false when any step fails.
bool oneAlert(Shop &shop, TDataModule1 &dm, int &id, int &idalarme)
{
    // id is assigned inside the condition. Any failing step, or a generation count other than 1,
    // returns false before idalarme is read.
    if (!shop.open() || (id = shop.dueAircraft()) <= 0 || !connectMecano(dm, shop) || geneAlarme(dm) != 1)
        return false;
    // The only row, since exactly one alert was generated.
    idalarme = alarmes(dm).first().value("IDALARME").toInt();
    return true;
}

class TstAlertsDb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { isolateFolders(); }

    // Limits and remaining potentials of equipment and AD/SB, read by a
    // plain user from VEQUIPEMENT.
    void itemFigures_data()
    {
        // Follow-up type: 0 counts the calendar only, 1 hours only, 2 both, 3 neither, as the rows
        // below bear out.
        QTest::addColumn<int>("suivi");
        QTest::addColumn<QVariant>("dateprpose");
        QTest::addColumn<QVariant>("datepose");
        // Hours used before fitting, written into both HDVAVPOSE and HTAVPOSE.
        QTest::addColumn<QVariant>("hgv");
        QTest::addColumn<QVariant>("hdvpose");
        QTest::addColumn<QVariant>("potcal");
        QTest::addColumn<QVariant>("unit");    // 0 days, 1 months, 2 years
        QTest::addColumn<QVariant>("pothdv");
        // Aircraft minutes, from which the remaining hours are derived.
        QTest::addColumn<int>("cell");
        // DATEPRMCDN of the aircraft.
        QTest::addColumn<QVariant>("cn");
        QTest::addColumn<QDate>("butdate");    // invalid: null
        // Expected limit in minutes; null when there is none.
        QTest::addColumn<QVariant>("buthdv");
        QTest::addColumn<QString>("buthdvs");
        QTest::addColumn<QString>("potreshdvs");

        // Minutes again: h1000 is 1000 h.
        const QVariant h1000 = 1000 * 60, h1200 = 1200 * 60;
        auto d = [](int y, int m, int dd) { return QVariant(QDate(y, m, dd)); };
        // Calendar only: 2 years from 15 January gives the limit two years on. The 100 h potential
        // yields no hours figure and empty texts.
        QTest::newRow("calendar only: hours ignored")
                << 0 << d(2024, 1, 15) << d(2024, 1, 15) << QVariant(0) << h1000 << QVariant(2) << QVariant(2)
                << QVariant(100 * 60) << 1200 * 60 << nul() << QDate(2026, 1, 15) << nul() << "" << "";
        // 1000 h + 500 h = 1500 h limit; at 1200 h, 300 h remain. The 12-month calendar term gives
        // no date.
        QTest::newRow("hours only: calendar ignored")
                << 1 << d(2024, 1, 15) << d(2024, 1, 15) << QVariant(0) << h1000 << QVariant(12) << QVariant(1)
                << QVariant(500 * 60) << 1200 * 60 << nul() << QDate() << QVariant(1500 * 60) << "1500h00"
                << "300h00";
        // Both terms: 6 months from 10 March gives 10 September. 1000 h + 50 h = 1050 h, one hour
        // past the aircraft's 1049 h.
        QTest::newRow("both")
                << 2 << d(2024, 3, 10) << d(2024, 3, 10) << QVariant(0) << h1000 << QVariant(6) << QVariant(1)
                << QVariant(50 * 60) << 1049 * 60 << nul() << QDate(2024, 9, 10) << QVariant(1050 * 60)
                << "1050h00" << "1h00";
        QTest::newRow("neither: no figure at all")
                << 3 << d(2024, 3, 10) << d(2024, 3, 10) << QVariant(0) << h1000 << QVariant(6) << QVariant(1)
                << QVariant(50 * 60) << 1049 * 60 << nul() << QDate() << nul() << "" << "";
        // Follow-up type 0 and a potential of 6 but no unit: no calendar limit at all.
        QTest::newRow("calendar without unit: none")
                << 0 << d(2024, 3, 10) << d(2024, 3, 10) << QVariant(0) << h1000 << QVariant(6) << nul()
                << nul() << 1049 * 60 << nul() << QDate() << nul() << "" << "";
        // Hours used before fitting are subtracted: 1000 h + 2000 h - 1200h30 = 1799h30; at 1200
        // h, 599h30 remain.
        QTest::newRow("HGV used before fitting")
                << 1 << d(2020, 1, 1) << d(2020, 1, 1) << QVariant(1200 * 60 + 30) << h1000 << nul() << nul()
                << QVariant(2000 * 60) << 1200 * 60 << nul() << QDate() << QVariant(1799 * 60 + 30) << "1799h30"
                << "599h30";
        // 30 April + 1 month gives 31 May, not 30 May: a month end stays a month end.
        QTest::newRow("month end + 1 month stays a month end")
                << 0 << d(2023, 4, 30) << d(2023, 4, 30) << nul() << h1000 << QVariant(1) << QVariant(1) << nul()
                << 1200 * 60 << nul() << QDate(2023, 5, 31) << nul() << "" << "";
        // 31 January + 1 month is cut to the last day of a leap February.
        QTest::newRow("31 january + 1 month")
                << 0 << d(2024, 1, 31) << d(2024, 1, 31) << nul() << h1000 << QVariant(1) << QVariant(1) << nul()
                << 1200 * 60 << nul() << QDate(2024, 2, 29) << nul() << "" << "";
        // 28 February of a common year is a month end, so one year on is 29 February.
        QTest::newRow("28 february + 1 year")
                << 0 << d(2023, 2, 28) << d(2023, 2, 28) << nul() << h1000 << QVariant(1) << QVariant(2) << nul()
                << 1200 * 60 << nul() << QDate(2024, 2, 29) << nul() << "" << "";
        // 29 February + 1 year falls back to 28 February.
        QTest::newRow("29 february + 1 year")
                << 0 << d(2024, 2, 29) << d(2024, 2, 29) << nul() << h1000 << QVariant(1) << QVariant(2) << nul()
                << 1200 * 60 << nul() << QDate(2025, 2, 28) << nul() << "" << "";
        QTest::newRow("mid-month + 1 month keeps the day")
                << 0 << d(2024, 1, 15) << d(2024, 1, 15) << nul() << h1000 << QVariant(1) << QVariant(1) << nul()
                << 1200 * 60 << nul() << QDate(2024, 2, 15) << nul() << "" << "";
        // Unit 0 counts days: 31 January + 10 days is 10 February.
        QTest::newRow("month end + 10 days")
                << 0 << d(2024, 1, 31) << d(2024, 1, 31) << nul() << h1000 << QVariant(10) << QVariant(0) << nul()
                << 1200 * 60 << nul() << QDate(2024, 2, 10) << nul() << "" << "";
        // Fitted before the first certificate: 12 months run from the certificate instead.
        QTest::newRow("first certificate later than fitting")
                << 0 << d(2020, 1, 10) << d(2020, 1, 10) << nul() << QVariant(0) << QVariant(12) << QVariant(1)
                << nul() << 100 * 60 << d(2020, 6, 1) << QDate(2021, 6, 1) << nul() << "" << "";
        // 5 years run from the first fitting, not from the later fitting nor the much earlier
        // certificate.
        QTest::newRow("first fitting before this fitting")
                << 0 << d(2018, 3, 1) << d(2021, 5, 5) << nul() << h1000 << QVariant(5) << QVariant(2) << nul()
                << 1200 * 60 << d(1990, 6, 1) << QDate(2023, 3, 1) << nul() << "" << "";
        // With no first fitting date, the fitting date is the start.
        QTest::newRow("no first fitting date: the fitting date")
                << 0 << nul() << d(2021, 5, 5) << nul() << h1000 << QVariant(5) << QVariant(2) << nul()
                << 1200 * 60 << nul() << QDate(2026, 5, 5) << nul() << "" << "";
        // With no fitting date at all, the first certificate is the start.
        QTest::newRow("no fitting date at all: the first certificate")
                << 0 << nul() << nul() << nul() << QVariant(0) << QVariant(12) << QVariant(1)
                << nul() << 100 * 60 << d(2020, 6, 1) << QDate(2021, 6, 1) << nul() << "" << "";
        // 1000 h + 100 h = 1100 h limit; the aircraft at 1100h30 gives "-0h30".
        QTest::newRow("exceeded by 30 minutes")
                << 1 << nul() << d(2021, 5, 5) << QVariant(0) << h1000 << nul() << nul() << QVariant(100 * 60)
                << 1100 * 60 + 30 << nul() << QDate() << QVariant(1100 * 60) << "1100h00" << "-0h30";
        // 125 minutes before the limit reads "2h05".
        QTest::newRow("125 minutes left")
                << 1 << nul() << d(2021, 5, 5) << QVariant(0) << h1000 << nul() << nul() << QVariant(100 * 60)
                << 1100 * 60 - 125 << nul() << QDate() << QVariant(1100 * 60) << "1100h00" << "2h05";
        // 9000 years from the fitting lies past year 9999: no limit, no remainder, and the row is
        // still returned.
        QTest::newRow("limit beyond the calendar: none, the view still reads")
                << 0 << d(2020, 1, 31) << d(2020, 1, 31) << nul() << h1000 << QVariant(9000) << QVariant(2) << nul()
                << 1200 * 60 << nul() << QDate() << nul() << "" << "";
        // 365 days counted from 400 days ago: the limit is 35 days ago and POTRESCAL comes out
        // negative.
        QTest::newRow("calendar exceeded")
                << 0 << QVariant(kToday.addDays(-400)) << QVariant(kToday.addDays(-400)) << nul() << h1200
                << QVariant(365) << QVariant(0) << nul() << 1200 * 60 << nul() << kToday.addDays(-35) << nul()
                << "" << "";
    }
    void itemFigures()
    {
        QFETCH(int, suivi);
        QFETCH(QVariant, dateprpose);
        QFETCH(QVariant, datepose);
        QFETCH(QVariant, hgv);
        QFETCH(QVariant, hdvpose);
        QFETCH(QVariant, potcal);
        QFETCH(QVariant, unit);
        QFETCH(QVariant, pothdv);
        QFETCH(int, cell);
        QFETCH(QVariant, cn);
        QFETCH(QDate, butdate);
        QFETCH(QVariant, buthdv);
        QFETCH(QString, buthdvs);
        QFETCH(QString, potreshdvs);

        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        // The first aircraft of the shop, so its registration is F-TSTB.
        const int id = shop.aircraft(cell, cn);
        Shop::Item it;
        it.suivi = suivi;
        it.dateprpose = dateprpose;
        it.datepose = datepose;
        it.hdvavpose = hgv;
        it.hdvpose = hdvpose;
        it.potcal = potcal;
        it.potcalunit = unit;
        it.pothdv = pothdv;
        QVERIFY(shop.item(id, it));

        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        bool ok = false;
        // As MECANO, reads the one item through VEQUIPEMENT.
        const QList<Row> rows = select(dm, bound(QStringLiteral("SELECT * FROM VEQUIPEMENT WHERE IDAIRCRAFT = ?"),
                                                 {id}), &ok);
        QVERIFY(ok);
        QCOMPARE(rows.size(), 1);
        const Row r = rows.first();
        QCOMPARE(r.value("BUTDATE").toDate(), butdate);
        if (butdate.isValid()) {
            // The remaining calendar potential is always in days, counted from today to the limit.
            QCOMPARE(r.value("POTRESCAL").toInt(), int(kToday.daysTo(butdate)));
            QCOMPARE(r.value("POTRESCALUNIT").toString(), QStringLiteral("jours"));
        } else {
            QVERIFY(r.value("POTRESCAL").isNull());
            QVERIFY(r.value("POTRESCALUNIT").isNull());
        }
        QCOMPARE(r.value("BUTHDV").isNull(), buthdv.isNull());
        if (!buthdv.isNull()) {
            QCOMPARE(r.value("BUTHDV").toInt(), buthdv.toInt());
            // Remaining hours are the limit minus the aircraft's minutes.
            QCOMPARE(r.value("POTRESHDV").toInt(), buthdv.toInt() - cell);
        } else {
            QVERIFY(r.value("POTRESHDV").isNull());
        }
        // Text forms such as "1500h00", empty when there is no hours limit.
        QCOMPARE(r.value("BUTHDVS").toString(), buthdvs);
        QCOMPARE(r.value("POTRESHDVS").toString(), potreshdvs);
        QCOMPARE(r.value("IMMAT").toString(), QStringLiteral("F-TSTB"));
        QCOMPARE(r.value("LIBTYPEEQP").toString(), QStringLiteral("Moteur"));
        QVERIFY(rec.shown.isEmpty());
    }

    // Visits count from their last execution; one never executed counts
    // from zero hours and the first certificate of airworthiness.
    void visitFigures_data()
    {
        QTest::addColumn<QVariant>("hdvvis");
        QTest::addColumn<QVariant>("calvis");
        QTest::addColumn<QVariant>("calunit");
        QTest::addColumn<QVariant>("ddervis");
        QTest::addColumn<QVariant>("hdvcellder");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QDate>("butdate");
        QTest::addColumn<QString>("buthdvs");
        QTest::addColumn<QString>("potreshdvs");
        // A 50-hour visit done at 1000 h: limit 1050 h; at 1060 h, "-10h00". No calendar term, so
        // no date.
        QTest::newRow("50 hours, 10 hours over")
                << QVariant(50) << nul() << nul() << QVariant(QDate(2025, 3, 1)) << QVariant(1000 * 60) << 1060 * 60
                << QDate() << "1050h00" << "-10h00";
        // 12 months from 30 April stays on 30 April, the month end; no hours term, so the texts
        // are empty.
        QTest::newRow("12 months from a month end")
                << nul() << QVariant(12) << QVariant(1) << QVariant(QDate(2024, 4, 30)) << QVariant(1000 * 60)
                << 1060 * 60 << QDate(2025, 4, 30) << "" << "";
        // Never executed: 100 h from zero gives "100h00", and at 250 h "-150h00". 1 year from the
        // certificate gives the date one year after it.
        QTest::newRow("never executed")
                << QVariant(100) << QVariant(1) << QVariant(2) << nul() << nul() << 250 * 60 << QDate(2021, 2, 10)
                << "100h00" << "-150h00";
    }
    void visitFigures()
    {
        QFETCH(QVariant, hdvvis);
        QFETCH(QVariant, calvis);
        QFETCH(QVariant, calunit);
        QFETCH(QVariant, ddervis);
        QFETCH(QVariant, hdvcellder);
        QFETCH(int, cell);
        QFETCH(QDate, butdate);
        QFETCH(QString, buthdvs);
        QFETCH(QString, potreshdvs);
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        // Every row's aircraft has the same certificate date, which the never-executed visit
        // counts from.
        const int id = shop.aircraft(cell, QDate(2020, 2, 10));
        QVERIFY(shop.visit(id, 7, hdvvis, calvis, calunit, ddervis, hdvcellder));
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        const QList<Row> rows = select(dm, SqlStmt{QStringLiteral("SELECT * FROM VVISITE")});
        QCOMPARE(rows.size(), 1);
        const Row r = rows.first();
        QCOMPARE(r.value("BUTDATE").toDate(), butdate);
        QCOMPARE(r.value("POTRESCAL").isNull(), !butdate.isValid());
        if (butdate.isValid())
            QCOMPARE(r.value("POTRESCAL").toInt(), int(kToday.daysTo(butdate)));
        QCOMPARE(r.value("BUTHDVS").toString(), buthdvs);
        QCOMPARE(r.value("POTRESHDVS").toString(), potreshdvs);
    }

    // One alert per item that comes within the lead times, for each kind.
    void generation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("daysLeft");
        QTest::addColumn<QVariant>("minutesLeft");
        QTest::addColumn<QVariant>("endOfFollowUp");   // days from today
        // Stored lead times: ALERTEJOUR in days, ALERTEHEUR in hours.
        QTest::addColumn<QString>("alerteJour");
        QTest::addColumn<QString>("alerteHeur");
        QTest::addColumn<bool>("alert");
        const QVariant n;
        // Against a 30-day lead, 31 days left gives no alert; 30 and fewer do, the bound included.
        QTest::newRow("31 days left") << "EQP" << QVariant(31) << n << n << "30" << "10" << false;
        QTest::newRow("30 days left") << "EQP" << QVariant(30) << n << n << "30" << "10" << true;
        QTest::newRow("29 days left") << "EQP" << QVariant(29) << n << n << "30" << "10" << true;
        QTest::newRow("1 day over") << "EQP" << QVariant(-1) << n << n << "30" << "10" << true;
        // 601 minutes is 10h01, just over the 10-hour lead; 600 is on it and alerts.
        QTest::newRow("10h01 left") << "EQP" << n << QVariant(601) << n << "30" << "10" << false;
        QTest::newRow("10h00 left") << "EQP" << n << QVariant(600) << n << "30" << "10" << true;
        QTest::newRow("9h59 left") << "EQP" << n << QVariant(599) << n << "30" << "10" << true;
        QTest::newRow("AD/SB due") << "ABS" << n << QVariant(300) << n << "30" << "10" << true;
        QTest::newRow("AD/SB far") << "ABS" << n << QVariant(5000) << n << "30" << "10" << false;
        QTest::newRow("visit due by hours") << "VIS" << n << QVariant(120) << n << "30" << "10" << true;
        QTest::newRow("visit due by calendar") << "VIS" << QVariant(10) << n << n << "30" << "10" << true;
        QTest::newRow("visit far") << "VIS" << n << QVariant(3000) << n << "30" << "10" << false;
        // Follow-up ended yesterday: even an item 10 days over gives no alert; ending today still
        // alerts.
        QTest::newRow("follow-up ended yesterday") << "EQP" << QVariant(-10) << n << QVariant(-1) << "30" << "10"
                                                   << false;
        QTest::newRow("visit, follow-up ended") << "VIS" << n << QVariant(-60) << QVariant(-1) << "30" << "10"
                                                << false;
        QTest::newRow("follow-up ends today") << "EQP" << QVariant(-10) << n << QVariant(0) << "30" << "10"
                                              << true;
        QTest::newRow("follow-up ends later") << "EQP" << QVariant(5) << n << QVariant(30) << "30" << "10"
                                              << true;
        QTest::newRow("lead time 40 days") << "EQP" << QVariant(35) << n << n << "40" << "10" << true;
        // A zero lead alerts only at or past the limit, so 30 minutes left is not enough.
        QTest::newRow("lead time 0 hours") << "EQP" << n << QVariant(30) << n << "30" << "0" << false;
        // A lead that is not a number gives no alert on 30 minutes left, yet an exceeded item
        // still alerts.
        QTest::newRow("lead time not a number") << "EQP" << n << QVariant(30) << n << "30" << "abc" << false;
        QTest::newRow("exceeded, lead time not a number")
                << "EQP" << n << QVariant(-5) << n << "30" << "abc" << true;
    }
    void generation()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, daysLeft);
        QFETCH(QVariant, minutesLeft);
        QFETCH(QVariant, endOfFollowUp);
        QFETCH(QString, alerteJour);
        QFETCH(QString, alerteHeur);
        QFETCH(bool, alert);

        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        const int cell = 1000 * 60;
        // endOfFollowUp becomes DFINACT, counted in days from today.
        const QVariant end = endOfFollowUp.isNull() ? QVariant() : QVariant(kToday.addDays(endOfFollowUp.toInt()));
        const int id = shop.aircraft(cell, QDate(1995, 1, 1), end);
        // A second aircraft far from any limit.
        const int other = shop.aircraft(cell, QDate(1995, 1, 1));
        int ideqp = 1;
        if (kind == QLatin1String("VIS")) {
            // Hours rows: a 50-hour visit done at cell - 50 h + minutesLeft has its limit at cell
            // + minutesLeft. Calendar rows: daysLeft of unit 0 from today.
            ideqp = 42;
            // calendar: N days from today; hours: a 50-hour visit done at the right time
            QVERIFY(shop.visit(id, ideqp, minutesLeft.isNull() ? QVariant() : QVariant(50),
                               daysLeft, daysLeft.isNull() ? QVariant() : QVariant(0),
                               daysLeft.isNull() ? QVariant() : QVariant(kToday),
                               minutesLeft.isNull() ? QVariant() : QVariant(cell - 50 * 60 + minutesLeft.toInt())));
            // The other aircraft's visit, done today at cell: 50 h left.
            QVERIFY(shop.visit(other, 43, 50, nul(), nul(), kToday, cell));
        } else {
            Shop::Item it;
            it.typ = kind;
            it.idtype = kind == QLatin1String("EQP") ? 72 : 0;
            // Follow-up type 0 for calendar rows, 1 for hours rows.
            it.suivi = daysLeft.isNull() ? 1 : 0;
            it.datepose = kToday;
            it.dateprpose = kToday;
            it.hdvavpose = 0;
            it.hdvpose = 0;
            it.potcal = daysLeft;
            it.potcalunit = daysLeft.isNull() ? QVariant() : QVariant(0);
            // Fitted at 0 hours, so a potential of cell + minutesLeft leaves exactly minutesLeft.
            it.pothdv = minutesLeft.isNull() ? QVariant() : QVariant(cell + minutesLeft.toInt());
            QVERIFY(shop.item(id, it));
            // The other aircraft's copy: 400 days and 6000 minutes left, on both terms.
            it.potcal = 400;
            it.potcalunit = 0;
            it.pothdv = cell + 6000;
            it.suivi = 2;
            QVERIFY(shop.item(other, it));
        }
        // whatever is stored, even what the bounds would refuse now
        QVERIFY(storeSettingUnchecked(*shop.adm, QStringLiteral("ALERTEJOUR"), alerteJour));
        QVERIFY(storeSettingUnchecked(*shop.adm, QStringLiteral("ALERTEHEUR"), alerteHeur));

        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // As MECANO: exactly one alert or none.
        QCOMPARE(geneAlarme(dm), alert ? 1 : 0);
        QVERIFY(rec.shown.isEmpty());
        const QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.size(), alert ? 1 : 0);
        if (!alert)
            return;
        const Row r = rows.first();
        QCOMPARE(r.value("IDAIRCRAFT").toInt(), id);
        QCOMPARE(r.value("TYPTYPEEQP").toString(), kind);
        // IDTYPEEQP is 72 for EQP, 0 for ABS and 5 for visits.
        QCOMPARE(r.value("IDTYPEEQP").toInt(), kind == QLatin1String("EQP") ? 72 : kind == QLatin1String("ABS") ? 0 : 5);
        QCOMPARE(r.value("IDEQP").toInt(), ideqp);
        QCOMPARE(r.value("IDSTATUTALERTE").toInt(), 0);
        // COPECRE records the user who ran the generation.
        QCOMPARE(r.value("COPECRE").toString(), QStringLiteral("MECANO"));
        QVERIFY(!r.value("DCRE").isNull());
    }

    // An item keeps one alert, whatever its status, until it is deleted.
    void noSecondAlertForAnItem()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        const int id = shop.aircraft(1000 * 60);
        Shop::Item it;
        it.suivi = 1;
        it.hdvpose = 0;
        // 5 minutes past its limit: due throughout the test.
        it.pothdv = 1000 * 60 - 5;
        QVERIFY(shop.item(id, it));
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // Generated once, then nothing: one alert per item.
        QCOMPARE(geneAlarme(dm), 1);
        QCOMPARE(geneAlarme(dm), 0);
        const int first = alarmes(dm).first().value("IDALARME").toInt();
        // Marked treated, the alert still belongs to the item, so generation adds nothing.
        QCOMPARE(updateAlarme(dm, first, id, QStringLiteral("EQP"), 72, 1, 2).first, QStringLiteral("0"));
        QCOMPARE(geneAlarme(dm), 0);
        // Once deleted, the still-due item gets a new alert with a higher number.
        QCOMPARE(deleteAlarme(dm, first, 2).first, QStringLiteral("0"));
        QCOMPARE(geneAlarme(dm), 1);
        const QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first().value("IDALARME").toInt() > first);
        QVERIFY(rec.shown.isEmpty());
    }

    // The database decides from the STORED status, not from the one sent.
    void deleteChecksStoredStatus_data()
    {
        QTest::addColumn<int>("stored");     // -1: no such alert
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("msg");
        // Refused while unread; MSG names the status actually stored.
        QTest::newRow("unread") << 0 << "1"
                                << "Suppression refusée : seule une alerte au statut « Traitée » peut être "
                                   "supprimée (statut actuel : « Non lue »).";
        QTest::newRow("read, waiting") << 1 << "1"
                                       << "Suppression refusée : seule une alerte au statut « Traitée » peut être "
                                          "supprimée (statut actuel : « Lue, en attente »).";
        // Only a treated alert is deleted; "%1" is replaced by its number.
        QTest::newRow("done") << 2 << "0" << "Alerte n° %1 supprimée.";
        // 100 past the real number, which no row has.
        QTest::newRow("missing") << -1 << "1" << "Alerte introuvable : elle a peut-être déjà été supprimée.";
    }
    void deleteChecksStoredStatus()
    {
        QFETCH(int, stored);
        QFETCH(QString, cr);
        QFETCH(QString, msg);
        Recorder rec;
        Shop shop;
        TDataModule1 dm;
        int id = 0, idalarme = 0;
        QVERIFY(oneAlert(shop, dm, id, idalarme));
        // The stored status is written directly on the administrator's connection.
        if (stored >= 0)
            QVERIFY(shop.exec(QStringLiteral("UPDATE TBALARME SET IDSTATUTALERTE = ?"), {stored}));
        else
            idalarme += 100;
        // The program would grey the item; a client that sends 2 anyway is refused.
        const auto res = deleteAlarme(dm, idalarme, 2);
        QCOMPARE(res.first, cr);
        QCOMPARE(res.second, msg.contains(QLatin1String("%1")) ? msg.arg(idalarme) : msg);
        // The row is gone only when the stored status was 2.
        QCOMPARE(alarmes(dm).size(), stored == 2 ? 0 : 1);

        // Nor can a plain user go round the procedure.
        if (stored >= 0 && stored != 2) {
            // Cleared so that the refused DELETE's message is counted alone.
            rec.clear();
            QVERIFY(!dm.runWrite(SqlStmt{QStringLiteral("DELETE FROM TBALARME")}, ErrLayout::C));
            // Exactly one message, for the refused DELETE.
            QCOMPARE(rec.shown.size(), 1);
            // The direct UPDATE is refused too, and the row keeps its stored status.
            QVERIFY(!dm.runWrite(SqlStmt{QStringLiteral("UPDATE TBALARME SET IDSTATUTALERTE = 2")}, ErrLayout::C));
            QCOMPARE(alarmes(dm).size(), 1);
            QCOMPARE(alarmes(dm).first().value("IDSTATUTALERTE").toInt(), stored);
        }
    }

    void updateStatus_data()
    {
        QTest::addColumn<int>("alarmeDelta");   // added to the real number
        // Item number sent; 1 is the alerted item.
        QTest::addColumn<int>("ideqp");
        // Status sent.
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("msg");
        // Status stored after the call.
        QTest::addColumn<int>("storedAfter");
        // Status 1 accepted: CR "0" and a MSG naming the alert and the label.
        QTest::newRow("read, waiting") << 0 << 1 << 1 << "0"
                                       << "Alerte n° %1 : statut « Lue, en attente » enregistré." << 1;
        // Unread sent on an unread alert is still accepted.
        QTest::newRow("back to unread") << 0 << 1 << 0 << "0" << "Alerte n° %1 : statut « Non lue » enregistré." << 0;
        QTest::newRow("done") << 0 << 1 << 2 << "0" << "Alerte n° %1 : statut « Traitée » enregistré." << 2;
        // Item 2 is not the alert's item: refused, status unchanged.
        QTest::newRow("another item") << 0 << 2 << 1 << "1"
                                      << "Cette alerte ne correspond plus à l'élément affiché : aucune modification. "
                                         "Rafraîchissez la liste des alertes." << 0;
        // 9 is not one of the statuses 0, 1 or 2.
        QTest::newRow("unknown status") << 0 << 1 << 9 << "1" << "Statut d'alerte inconnu : aucune modification." << 0;
        // 50 past the real number: no such alert, and the real one stays unread.
        QTest::newRow("missing alert") << 50 << 1 << 1 << "1"
                                       << "Alerte introuvable : elle a peut-être été supprimée entre-temps. "
                                          "Rafraîchissez la liste des alertes." << 0;
    }
    void updateStatus()
    {
        QFETCH(int, alarmeDelta);
        QFETCH(int, ideqp);
        QFETCH(int, statut);
        QFETCH(QString, cr);
        QFETCH(QString, msg);
        QFETCH(int, storedAfter);
        Recorder rec;
        Shop shop;
        TDataModule1 dm;
        int id = 0, idalarme = 0;
        QVERIFY(oneAlert(shop, dm, id, idalarme));
        // Aircraft, typ and type are always those of the alert; only the number, item and status
        // vary.
        const auto res = updateAlarme(dm, idalarme + alarmeDelta, id, QStringLiteral("EQP"), 72, ideqp, statut);
        QCOMPARE(res.first, cr);
        QCOMPARE(res.second, msg.contains(QLatin1String("%1")) ? msg.arg(idalarme) : msg);
        // The one alert, read back whatever the call did.
        const Row r = alarmes(dm).first();
        QCOMPARE(r.value("IDSTATUTALERTE").toInt(), storedAfter);
        // An accepted change records MECANO as modifier, with a date.
        if (cr == QLatin1String("0")) {
            QCOMPARE(r.value("COPEMAJ").toString(), QStringLiteral("MECANO"));
            QVERIFY(!r.value("DMAJ").isNull());
        }
    }

    // The main window's query, as it is sent, over one alert of each kind.
    void alertListQuery()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        // 1234 h 05 min on the aircraft; HDVCELLNEUFHS must read 1234h05.
        const int id = shop.aircraft(1234 * 60 + 5, QDate(2001, 6, 8));
        Shop::Item eqp;   // engine: 12 years from 05/05/2014 (calendar) and 4h55 over
        eqp.suivi = 2;
        eqp.dateprpose = QDate(2014, 5, 5);
        eqp.datepose = QDate(2015, 1, 20);
        eqp.hdvavpose = 120 * 60;
        eqp.hdvpose = 300 * 60;
        eqp.potcal = 12;
        eqp.potcalunit = 2;
        // Hours limit 300 h + 1050 h - 120 h used before fitting = 1230 h; at 1234h05 that is
        // "-4h05".
        eqp.pothdv = 1050 * 60;
        QVERIFY(shop.item(id, eqp));
        Shop::Item abs;   // AD every 100 hours, 20 minutes left
        abs.typ = QStringLiteral("ABS");
        abs.idtype = 0;
        abs.suivi = 1;
        abs.datepose = QDate(2026, 1, 10);
        abs.dateprpose = QDate(2026, 1, 10);
        abs.hdvavpose = 0;
        // 1134h25 + 100 h = 1234h25, 20 minutes past the aircraft's 1234h05.
        abs.hdvpose = 1134 * 60 + 25;
        abs.pothdv = 100 * 60;
        QVERIFY(shop.item(id, abs));
        QVERIFY(shop.visit(id, 9, 50, 12, 1, QDate(2025, 11, 30), 1180 * 60));   // 50h: 4h05 over
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // All three items are due: three alerts.
        QCOMPARE(geneAlarme(dm), 3);

        // The text as the main window sends it. It joins VALARME with the equipment type labels
        // and left-joins the calendar unit labels, since an hours-only AD has no unit.
        SqlStmt s{
            "select A.IDALARME    , A.IDAIRCRAFT    , A.TYPTYPEEQP,",
            "       A.IDTYPEEQP   ,A.IDEQP          , A.IDSTATUTALERTE,",
            "       A.IMMAT       , TE.LIB AS LIBTYPEEQUIP,",
            "       A.POTRESCAL   , A.POTRESCALUNIT , ",
            "       A.POTRESHDVS  , A.POTRESHDV     , ",
            "       A.BUTDATE     , A.BUTHDVS       , A.BUTHDV   ,",
            "       A.LIBSTATUTALERTE, A.LIBTYPEACTION,",
            "       A.DESIGNATION , A.SN            , A.PN       ,",
            "       A.DATEPRPOSE  , A.HDVAVPOSES    , A.HDVAVPOSE,",
            "       A.HTAVPOSES   , A.HTAVPOSE      ,",
            "       A.DATEPOSE    , A.HDVPOSES      , A.HDVPOSE  ,",
            "       A.POTCAL      , A.POTCALUNIT    ,",
            "CL.LIB AS LIBPOTCALUNIT, A.POTHDVS     , A.POTHDV    ,",
            "       A.CONSTRUCTEUR, A.MODELE        , A.SNAPPAREIL,",
            "       A.PNAPPAREIL  , A.HDVCELLNEUFHS ",
            "FROM VALARME A",
            "INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID = A.IDTYPEEQP",
            "LEFT JOIN TBCALUNIT    CL ON A.POTCALUNIT=CL.ID",
            "ORDER BY IDALARME DESC"};
        bool ok = false;
        const QList<Row> rows = select(dm, s, &ok);
        QVERIFY(ok);
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(rows.size(), 3);
        // Keyed by typ: there is one alert of each kind.
        QMap<QString, Row> byKind;
        for (const Row &r : rows)
            byKind.insert(r.value("TYPTYPEEQP").toString(), r);
        // ORDER BY IDALARME DESC puts the newest first.
        QVERIFY(rows.first().value("IDALARME").toInt() > rows.last().value("IDALARME").toInt());
        // The aircraft's columns repeat on every alert.
        for (const Row &r : rows) {
            QCOMPARE(r.value("IMMAT").toString(), QStringLiteral("F-TSTB"));
            QCOMPARE(r.value("LIBSTATUTALERTE").toString(), QStringLiteral("Non lue"));
            QCOMPARE(r.value("CONSTRUCTEUR").toString(), QStringLiteral("Robin"));
            QCOMPARE(r.value("MODELE").toString(), QStringLiteral("DR400-140B"));
            QCOMPARE(r.value("SNAPPAREIL").toString(), QStringLiteral("SN1"));
            QCOMPARE(r.value("PNAPPAREIL").toString(), QStringLiteral("DR400/140B"));
            QCOMPARE(r.value("HDVCELLNEUFHS").toString(), QStringLiteral("1234h05"));
        }

        const Row e = byKind.value("EQP");
        QCOMPARE(e.value("LIBTYPEEQUIP").toString(), QStringLiteral("Moteur"));
        QCOMPARE(e.value("DESIGNATION").toString(), QStringLiteral("Moteur Lycoming O-320-E2A"));
        QCOMPARE(e.value("SN").toString(), QStringLiteral("L-1234-27A"));
        QCOMPARE(e.value("PN").toString(), QStringLiteral("O-320-E2A"));
        // Dates come back as dd/MM/yyyy text.
        QCOMPARE(e.value("DATEPRPOSE").toString(), QStringLiteral("05/05/2014"));
        QCOMPARE(e.value("DATEPOSE").toString(), QStringLiteral("20/01/2015"));
        QCOMPARE(e.value("HDVAVPOSES").toString(), QStringLiteral("120h00"));
        QCOMPARE(e.value("HTAVPOSES").toString(), QStringLiteral("120h00"));
        QCOMPARE(e.value("HDVPOSES").toString(), QStringLiteral("300h00"));
        // 12 years from the first fitting.
        QCOMPARE(e.value("BUTDATE").toString(), QStringLiteral("05/05/2026"));
        QCOMPARE(e.value("BUTHDVS").toString(), QStringLiteral("1230h00"));
        QCOMPARE(e.value("POTRESHDVS").toString(), QStringLiteral("-4h05"));
        QVERIFY(e.value("POTRESHDV").toString().startsWith(QLatin1Char('-')));
        // POTRESCAL is in days from today, so it shrinks from run to run.
        QCOMPARE(e.value("POTRESCAL").toInt(), int(kToday.daysTo(QDate(2026, 5, 5))));
        QCOMPARE(e.value("POTRESCALUNIT").toString(), QStringLiteral("jours"));
        QCOMPARE(e.value("POTCAL").toInt(), 12);
        QCOMPARE(e.value("LIBPOTCALUNIT").toString(), QStringLiteral("années"));
        QCOMPARE(e.value("POTHDVS").toString(), QStringLiteral("1050h00"));
        QCOMPARE(e.value("LIBTYPEACTION").toString(), QStringLiteral("Révision générale"));

        const Row a = byKind.value("ABS");
        QCOMPARE(a.value("LIBTYPEEQUIP").toString(), QStringLiteral("AD"));
        QCOMPARE(a.value("POTRESHDVS").toString(), QStringLiteral("0h20"));
        // An hours-only AD has no calendar figure at all.
        QVERIFY(a.value("POTRESCAL").isNull());
        QVERIFY(a.value("BUTDATE").isNull());
        QVERIFY(a.value("LIBPOTCALUNIT").isNull());

        const Row v = byKind.value("VIS");
        QCOMPARE(v.value("IDTYPEEQP").toInt(), 5);
        QCOMPARE(v.value("IDEQP").toInt(), 9);
        QCOMPARE(v.value("LIBTYPEEQUIP").toString(), QStringLiteral("Visite"));
        QCOMPARE(v.value("DESIGNATION").toString(), QStringLiteral("Visite test"));
        QCOMPARE(v.value("DATEPOSE").toString(), QStringLiteral("30/11/2025"));
        QCOMPARE(v.value("HDVPOSES").toString(), QStringLiteral("1180h00"));
        // 12 months from the last execution.
        QCOMPARE(v.value("BUTDATE").toString(), QStringLiteral("30/11/2026"));
        QCOMPARE(v.value("BUTHDVS").toString(), QStringLiteral("1230h00"));
        QCOMPARE(v.value("POTRESHDVS").toString(), QStringLiteral("-4h05"));
        QCOMPARE(v.value("LIBPOTCALUNIT").toString(), QStringLiteral("mois"));
        QCOMPARE(v.value("POTHDVS").toString(), QStringLiteral("50h00"));
        // Columns a visit has no value for come back null.
        QVERIFY(v.value("SN").isNull());
        QVERIFY(v.value("HDVAVPOSES").isNull());
    }

    // An alert never points at another item: it moves with its item and
    // goes with it.
    void alertFollowsItsItem()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        const int id = shop.dueAircraft();
        QVERIFY(id > 0);
        // A 50-hour visit done today at 960 h: limit 1010 h, 10 h left at 1000 h. With the engine,
        // 2 alerts.
        QVERIFY(shop.visit(id, 3, 50, nul(), nul(), kToday, 960 * 60));
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        QCOMPARE(geneAlarme(dm), 2);

        // Renumbers and retypes the engine; its alert must carry the new keys.
        QVERIFY(shop.exec(QStringLiteral("UPDATE TBEQUIPEMENT SET IDEQP = 4, IDTYPEEQP = 74")));
        QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.first().value("IDTYPEEQP").toInt(), 74);
        QCOMPARE(rows.first().value("IDEQP").toInt(), 4);
        // VALARME still finds the items of both alerts after the move.
        QCOMPARE(select(dm, SqlStmt{QStringLiteral("SELECT * FROM VALARME")}).size(), 2);

        // Deleting the items takes their alerts with them.
        QVERIFY(shop.exec(QStringLiteral("DELETE FROM TBEQUIPEMENT")));
        QVERIFY(shop.exec(QStringLiteral("DELETE FROM TBVISITE")));
        QVERIFY(alarmes(dm).isEmpty());
        QVERIFY(rec.shown.isEmpty());
    }

    // Two workstations on one alert: the one that has to wait for the
    // other's change gets the database's answer, not an engine error, and
    // the other's change stands.
    void alertChangedElsewhere_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("msg");
        QTest::newRow("status") << "UPDATE_ALARME"
                                << "Cette alerte vient d'être modifiée depuis un autre poste : aucune modification. "
                                   "Rafraîchissez la liste des alertes et réessayez.";
        QTest::newRow("deletion") << "DELETE_ALARME"
                                  << "Cette alerte vient d'être modifiée depuis un autre poste : elle n'a pas été "
                                     "supprimée. Rafraîchissez la liste des alertes et réessayez.";
    }
    void alertChangedElsewhere()
    {
        QFETCH(QString, call);
        QFETCH(QString, msg);
        Recorder rec;
        Shop shop;
        TDataModule1 dm;
        int id = 0, idalarme = 0;
        QVERIFY(oneAlert(shop, dm, id, idalarme));
        // Treated first, so the deletion would go through if the other workstation had not changed
        // the row.
        QVERIFY(shop.exec(QStringLiteral("UPDATE TBALARME SET IDSTATUTALERTE = 2")));
        // The data module's transactions wait for a row another one holds:
        // the call goes on once the other workstation has committed.
        HeldChange other(shop.db, QStringLiteral("UPDATE TBALARME SET COPEMAJ = 'GERANT', DMAJ = CURRENT_TIMESTAMP"),
                         {}, call);
        // The other connection updates the alert and holds its commit while the call below waits
        // on the row.
        other.start();
        QVERIFY2(other.held(), qPrintable(other.error));
        // Sent while the other change is held: it waits, then meets the committed change.
        const auto res = call == QLatin1String("DELETE_ALARME")
                ? deleteAlarme(dm, idalarme, 2)
                : updateAlarme(dm, idalarme, id, QStringLiteral("EQP"), 72, 1, 1);
        other.wait();
        QVERIFY(other.sawWaiter);
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        // CR 1 with the database's message, and rec shows no engine error reached the user.
        QCOMPARE(res.first, QStringLiteral("1"));
        QCOMPARE(res.second, msg);
        const QList<Row> rows = alarmes(dm);
        QCOMPARE(rows.size(), 1);
        // The other's change stands: still treated, last modified by GERANT.
        QCOMPARE(rows.first().value("IDSTATUTALERTE").toInt(), 2);
        QCOMPARE(rows.first().value("COPEMAJ").toString(), QStringLiteral("GERANT"));
    }

    // A lead time stored past its bound (before the bounds, say) counts as
    // the bound: the generation that every login runs still works.
    void leadTimePastItsBound_data()
    {
        QTest::addColumn<QString>("alerteHeur");
        QTest::addColumn<int>("minutesLeft");
        QTest::addColumn<int>("alerts");
        // 40000000 h counts as 10000 h: 10000 h left still alerts, one minute more does not.
        QTest::newRow("40000000 hours, 10000 h left") << "40000000" << 10000 * 60 << 1;
        QTest::newRow("40000000 hours, 10000h01 left") << "40000000" << 10000 * 60 + 1 << 0;
        // A value past even a 64-bit integer is still read as the bound.
        QTest::newRow("20 digits, 30 minutes left") << "99999999999999999999" << 30 << 1;
        // A negative lead counts as 0, so an item exactly at its limit still alerts.
        QTest::newRow("-40000000 hours, 0 minutes left") << "-40000000" << 0 << 1;
    }
    void leadTimePastItsBound()
    {
        QFETCH(QString, alerteHeur);
        QFETCH(int, minutesLeft);
        QFETCH(int, alerts);
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        const int id = shop.aircraft(1000 * 60);
        Shop::Item it;
        it.suivi = 1;
        it.hdvpose = 0;
        // Fitted at 0 hours, so the limit leaves exactly minutesLeft.
        it.pothdv = 1000 * 60 + minutesLeft;
        QVERIFY(shop.item(id, it));
        QVERIFY(storeSettingUnchecked(*shop.adm, QStringLiteral("ALERTEHEUR"), alerteHeur));
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        QCOMPARE(geneAlarme(dm), alerts);
        QVERIFY2(rec.shown.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }

    // Numeric settings are stored within their bounds only, whoever
    // writes them; the refusal says why.
    void settingBounds_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");   // empty: stored
        // The refusal texts name the ranges: 0 to 10000 hours and 0 to 3650 days.
        const QString hours = QStringLiteral("Délai des alertes horaires incorrect : « %1 » n'est pas un nombre "
                                             "entier de 0 à 10000 heures. Paramètre non enregistré.");
        const QString days = QStringLiteral("Délai des alertes calendaires incorrect : « %1 » n'est pas un nombre "
                                            "entier de 0 à 3650 jours. Paramètre non enregistré.");
        QTest::newRow("40000000 hours") << "MECANO" << "ALERTEHEUR" << "40000000" << hours.arg("40000000");
        // Both ends of the range are accepted.
        QTest::newRow("10000 hours") << "MECANO" << "ALERTEHEUR" << "10000" << "";
        QTest::newRow("0 hours") << "MECANO" << "ALERTEHEUR" << "0" << "";
        QTest::newRow("3651 days") << "MECANO" << "ALERTEJOUR" << "3651" << days.arg("3651");
        QTest::newRow("-1 day") << "MECANO" << "ALERTEJOUR" << "-1" << days.arg("-1");
        QTest::newRow("days not a number") << "MECANO" << "ALERTEJOUR" << "abc" << days.arg("abc");
        // An empty value is refused as well.
        QTest::newRow("no days") << "MECANO" << "ALERTEJOUR" << "" << days.arg("");
        // The bounds apply to the manager as much as to the plain user.
        QTest::newRow("manager too") << "GERANT" << "ALERTEHEUR" << "10001" << hours.arg("10001");
        QTest::newRow("100 copies of a sheet")
                << "GERANT" << "IMPEXPENT" << "100"
                << "Nombre d'exemplaires des fiches d'entretien incorrect : « 100 » n'est pas un nombre entier "
                   "de 0 à 99 exemplaires. Paramètre non enregistré.";
        QTest::newRow("12 copies of a statement") << "GERANT" << "IMPEXPREL" << "12" << "";
        QTest::newRow("VAT 5.5") << "GERANT" << "TTVA" << "5.5" << "";
        QTest::newRow("VAT 150")
                << "GERANT" << "TTVA" << "150"
                << "Taux de TVA par défaut incorrect : « 150 » n'est pas un nombre de 0 à 100 %, 2 décimales "
                   "au plus. Paramètre non enregistré.";
    }
    void settingBounds()
    {
        QFETCH(QString, user);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        TDataModule1 dm;
        // GERANT logs in with the manager's role GESTTAVMR, MECANO with USERTAVMR.
        QVERIFY(connectEmbedded(dm, shop.db, user, user == QLatin1String("GERANT") ? QStringLiteral("GESTTAVMR")
                                                                                   : QStringLiteral("USERTAVMR")));
        bool trtok = false;
        // The value before the attempt, to check that a refusal leaves it unchanged.
        const QString before = dm.GetParam(key, true, trtok);
        // UpdateParam returns true only when the value was stored.
        QCOMPARE(dm.UpdateParam(key, value), refusal.isEmpty());
        QCOMPARE(dm.GetParam(key, true, trtok), refusal.isEmpty() ? value : before);
        if (refusal.isEmpty()) {
            QVERIFY(rec.shown.isEmpty());
        } else {
            QCOMPARE(rec.shown.size(), 1);
            // The one message shown must contain the refusal text.
            QVERIFY2(rec.last().contains(refusal), qPrintable(rec.last()));
        }
    }

    // Figures at the ends of the columns' range: the views and the
    // generation still read them.
    void extremeFigures()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        // The largest int goes into every hours column.
        const int max = std::numeric_limits<int>::max();
        const int id = shop.aircraft(max);
        Shop::Item it;
        it.suivi = 1;
        it.hdvavpose = 0;
        // Fitted at max with max potential: the limit is 2 * max, past the 32-bit range.
        it.hdvpose = max;
        it.pothdv = max;
        QVERIFY(shop.item(id, it));
        // The visit's hdvvis is in hours: max hours is 60 * max minutes, and done at max gives a
        // limit of 61 * max.
        QVERIFY(shop.visit(id, 1, max, nul(), nul(), nul(), max));
        // Past the bound, so 10000 h counts; max minutes left is far beyond that, hence no alert.
        QVERIFY(storeSettingUnchecked(*shop.adm, QStringLiteral("ALERTEHEUR"), QStringLiteral("99999999999")));
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        QCOMPARE(geneAlarme(dm), 0);
        bool ok = false;
        QList<Row> rows = select(dm, SqlStmt{QStringLiteral("SELECT BUTHDV, POTRESHDV FROM VEQUIPEMENT")}, &ok);
        QVERIFY(ok);
        // Read as 64-bit: a limit of 2 * max and 2 * max - max = max remaining.
        QCOMPARE(rows.value(0).value("BUTHDV").toLongLong(), 2LL * max);
        QCOMPARE(rows.value(0).value("POTRESHDV").toLongLong(), 1LL * max);
        rows = select(dm, SqlStmt{QStringLiteral("SELECT POTHDV, BUTHDV, POTRESHDVS FROM VVISITE")}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows.value(0).value("POTHDV").toLongLong(), 60LL * max);
        QCOMPARE(rows.value(0).value("BUTHDV").toLongLong(), 61LL * max);
        QVERIFY(rec.shown.isEmpty());
    }

    // Lead times stay open to plain users; other settings are the manager's.
    void plainUserChangesLeadTimes()
    {
        Recorder rec;
        Shop shop;
        QVERIFY(shop.open());
        TDataModule1 dm;
        QVERIFY(connectMecano(dm, shop));
        // Both lead times are open to MECANO.
        QVERIFY(dm.UpdateParam(QStringLiteral("ALERTEJOUR"), QStringLiteral("45")));
        QVERIFY(dm.UpdateParam(QStringLiteral("ALERTEHEUR"), QStringLiteral("15")));
        QVERIFY(rec.shown.isEmpty());
        // TTVA is refused to the plain user, with one message.
        QVERIFY(!dm.UpdateParam(QStringLiteral("TTVA"), QStringLiteral("5.5")));
        QCOMPARE(rec.shown.size(), 1);
        bool trtok = false;
        QCOMPARE(dm.GetParam(QStringLiteral("ALERTEJOUR"), true, trtok), QStringLiteral("45"));
        // TTVA keeps the blank shop's 20.00.
        QCOMPARE(dm.GetParam(QStringLiteral("TTVA"), true, trtok), QStringLiteral("20.00"));
    }
};

QTEST_MAIN(TstAlertsDb)
#include "tst_alerts_db.moc"
