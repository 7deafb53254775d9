/*
 * Tests the aircraft data functions (reads, inserts, updates, deletes, hour additions, list and
 * grid loaders, text wrapping) against a real database. Each test row gets a new
 * TestSupport::Workstation from init, calls the functions through m_dm, then checks the results in
 * two ways: the returned CR and MSG, and direct queries run through m_sys. The messages shown to
 * the user are captured by m_rec and checked too. Several tests open extra TDataModule1
 * connections or threads to act as another workstation, so their outcome depends on row locks and
 * on which transaction sees which change. cleanup drops the workstation, so no test row inherits
 * another's state.
 */
#include "aircraft.h"
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>
#include <memory>

#include <atomic>

// Aircraft reads and writes and flight hour additions against a real
// database (demo fleet: aircraft 1 to 6; 1 flies for operator 1 with items).
class TstAircraftData : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readAndNavigate_data();
    void readAndNavigate();
    void insertUpdateDelete();
    void refusals_data();
    void refusals();
    void validateWhileHoursAdded_data();
    void validateWhileHoursAdded();
    void integersBeyondTheColumnsAreNotSent_data();
    void integersBeyondTheColumnsAreNotSent();
    void numbering_data();
    void numbering();
    void deleteRefusedWhileReferenced();
    void lists();
    void addHours_data();
    void addHours();
    void addHoursRefused();
    void addHoursOutOfRange_data();
    void addHoursOutOfRange();
    void addHoursMovesItems();
    void addHoursInAnOldTransaction();
    void addHoursAfterReadsAndOwnChange();
    void twoConnectionsAddingAtOnce();
    void plainUserRights();
    void stampsAreTheConnections_data();
    void stampsAreTheConnections();
    void wrap_data();
    void wrap();

private:
    QVariantList sysRow(const QString &sql);
    void sys(const QString &sql);
    TAvion sample();

    // Owns the test database setup for one row; the three raw pointers below borrow from it and
    // are valid only between init and cleanup.
    std::unique_ptr<TestSupport::Workstation> m_ws;
    TestSupport::Recorder *m_rec = nullptr;
    // m_sys runs checks and setting changes outside the code under test, and m_dm is the
    // connection the tested functions receive.
    TDataModule1 *m_sys = nullptr;
    TDataModule1 *m_dm = nullptr;
};

void TstAircraftData::init()
{
    // The pointers are taken only after open succeeds; a failed open stops init before they are
    // set.
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->open());
    m_rec = m_ws->rec.get();
    m_sys = m_ws->sys.get();
    m_dm = m_ws->dm.get();
}

void TstAircraftData::cleanup()
{
    // Resetting leaves m_rec, m_sys and m_dm dangling until the next init reassigns them.
    m_ws.reset();
}

QVariantList TstAircraftData::sysRow(const QString &sql)
{
    return m_ws->sysRow(sql);
}

// A refused write fails the current test with the statement as the message. QVERIFY2 returns only
// from this helper, so the caller keeps running after the failure is recorded.
void TstAircraftData::sys(const QString &sql)
{
    SqlStmt s{sql};
    QVERIFY2(m_sys->runWrite(s, ErrLayout::C), qPrintable(sql));
}

// Builds a valid aircraft for operator 1, with the counters entered as hour and minute strings.
// Tests change one field from here to provoke one refusal. The last-visit counter 1h05 becomes 65
// minutes and since-new 100h30 becomes 6030, as insertUpdateDelete checks.
TAvion TstAircraftData::sample()
{
    TAvion a = InitAvion();
    a.DDEBACT = "01/02/2026";
    a.CONSTRUCTEUR = "Robin";
    a.MODELE = "DR400-140B";
    a.SN = "2501";
    a.PN = "DR400";
    a.IMMAT = "F-GNEW";
    a.HDVCELLDERVISH = "1";
    a.HDVCELLDERVISM = "05";
    a.HDVCELLDERRGH = "10";
    a.HDVCELLDERRGM = "00";
    a.HDVCELLNEUFH = "100";
    a.HDVCELLNEUFM = "30";
    a.IDCLIENT = "1";
    // The leading and trailing blanks and the embedded newline check that free text is stored as
    // typed, without trimming.
    a.TEXTELIBRE = "  ligne 1 l'avion\nligne 2  ";
    a.RGPERCAL = "10";
    a.RGPERHDV = "2000";
    a.DATEPRMCDN = "15/01/2026";
    a.MTOW = "1000";
    return a;
}

void TstAircraftData::readAndNavigate_data()
{
    // In the rows, action 0 reads the id itself, -1 and 1 read its neighbours, -2 and 2 the first
    // and last whatever the id. An empty expected value means no aircraft is returned.
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("this") << "2" << 0 << "2";
    QTest::newRow("previous") << "2" << -1 << "1";
    QTest::newRow("next") << "2" << 1 << "3";
    QTest::newRow("first from empty") << "" << -2 << "1";
    QTest::newRow("last") << "" << 2 << "6";
    QTest::newRow("before the first") << "1" << -1 << "";
    QTest::newRow("after the last") << "6" << 1 << "";
    QTest::newRow("unknown") << "999" << 0 << "";
}

void TstAircraftData::readAndNavigate()
{
    QFETCH(QString, id);
    QFETCH(int, action);
    QFETCH(QString, expected);
    bool trtok = true;
    // trtok starts true and must stay true, so a missing aircraft is an empty result, not an
    // error, and nothing is shown to the user.
    const TAvion a = GetAvionById(*m_dm, id, action, true, trtok);
    QVERIFY(trtok);
    QCOMPARE(a.ID, expected);
    QVERIFY(m_rec->shown.isEmpty());
    if (expected == "1") {
        QCOMPARE(a.IMMAT, QString("F-GKQA"));
        QCOMPARE(a.HDVCELLNEUFH, QString("8452"));
        QCOMPARE(a.HDVCELLNEUFM, QString("35"));
        // The since-new counter is also kept in minutes: 8452h35 gives 8452 * 60 + 35 = 507155.
        QCOMPARE(a.HDVCELLNEUFMIN, 8452LL * 60 + 35);
        QCOMPARE(a.DDEBACT, QString("01/01/2015"));
        QVERIFY(!a.DCRE.isEmpty());
        QVERIFY(!a.RAISOC.isEmpty() || !a.NOM.isEmpty());
    }
}

void TstAircraftData::insertUpdateDelete()
{
    TAvion a = sample();
    // A successful insert fills a.ID with a new whole number and sets CR to "0". The mixed INSERT,
    // update and delete spellings show the action word is accepted in any case.
    QVERIFY(UpdateAvionById(*m_dm, a, "INSERT"));
    QCOMPARE(a.CR, QString("0"));
    QVERIFY(TDataModule1::isWholeNumber(a.ID));
    bool trtok = true;
    TAvion r = GetAvionById(*m_dm, a.ID, 0, true, trtok);
    QCOMPARE(r.IMMAT, QString("F-GNEW"));
    QCOMPARE(r.HDVCELLDERVISMIN, 65LL);
    QCOMPARE(r.HDVCELLNEUFMIN, 100LL * 60 + 30);
    QCOMPARE(r.TEXTELIBRE, a.TEXTELIBRE);   // saved as typed
    // COPECRE was never set by the test; it comes from the user connected on m_dm.
    QCOMPARE(r.COPECRE, QString("GERANT"));
    QCOMPARE(r.DATEPRMCDN, QString("15/01/2026"));
    QCOMPARE(r.MTOW, QString("1000"));

    r.IMMAT = "F-GMOD";
    r.DFINACT = "31/12/2030";
    // Lowering since-new to 0h10 is accepted because no other connection moved the counter since
    // the read.
    r.HDVCELLNEUFH = "0";
    r.HDVCELLNEUFM = "10";
    QVERIFY(UpdateAvionById(*m_dm, r, "update"));
    QCOMPARE(r.CR, QString("0"));
    QVERIFY(!r.MSG.isEmpty());
    const TAvion u = GetAvionById(*m_dm, a.ID, 0, true, trtok);
    QCOMPARE(u.IMMAT, QString("F-GMOD"));
    QCOMPARE(u.DFINACT, QString("31/12/2030"));
    QCOMPARE(u.COPEMAJ, QString("GERANT"));
    QVERIFY(!u.DMAJ.isEmpty());

    QVERIFY(UpdateAvionById(*m_dm, r, "delete"));
    // After the delete the read gives an empty ID, the same as for an unknown aircraft.
    QCOMPARE(GetAvionById(*m_dm, a.ID, 0, true, trtok).ID, QString());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstAircraftData::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Each rule is refused both on insert and on update; message is only a fragment that MSG must
    // contain.
    for (const char *t : {"insert", "update"}) {
        QTest::newRow(qPrintable(QString(t) + " unknown operator")) << t << "IDCLIENT" << "999"
            << "L'exploitant n°999 n'existe pas";
        QTest::newRow(qPrintable(QString(t) + " supplier as operator")) << t << "IDCLIENT" << "7"
            << "n'est pas un exploitant";
        QTest::newRow(qPrintable(QString(t) + " no registration")) << t << "IMMAT" << ""
            << "Immatriculation obligatoire.";
        QTest::newRow(qPrintable(QString(t) + " end before start")) << t << "DFINACT" << "01/01/2000"
            << "La date de fin de suivi précède";
        QTest::newRow(qPrintable(QString(t) + " negative hours")) << t << "HDVCELLNEUFH" << "-5"
            << "ne peuvent pas être négatives";
        // 99999999 hours is 5999999940 minutes, above 2147483647, so this row takes the early
        // branch in refusals. The limit 35791394h07 is 35791394 * 60 + 7 = 2147483647.
        QTest::newRow(qPrintable(QString(t) + " hours past the maximum")) << t << "HDVCELLNEUFH" << "99999999"
            << "Les heures de la cellule ne peuvent pas dépasser 35791394h07.";
    }
    QTest::newRow("update of a deleted aircraft") << "update" << "ID" << "999" << "Appareil n°999 introuvable";
}

void TstAircraftData::refusals()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TAvion a = sample();
    // Updates target aircraft 2, registered F-HBXC, so the read at the end proves it kept its
    // registration.
    if (type == "update")
        a.ID = "2";
    if (field == "IDCLIENT") a.IDCLIENT = value;
    if (field == "IMMAT") a.IMMAT = value;
    if (field == "DFINACT") a.DFINACT = value;
    if (field == "HDVCELLNEUFH") a.HDVCELLNEUFH = value;
    if (field == "ID") a.ID = value;
    // The count and the highest registration together catch both an added row and a changed one.
    const QVariantList before = sysRow("SELECT COUNT(*), MAX(IMMAT) FROM TBAVION");
    // For the other fields the product stays small, so only the too-large hours row passes the
    // limit.
    const long long minutes = value.toLongLong() * 60;
    if (field == "HDVCELLNEUFH" && minutes > 2147483647LL) {
        // Never sent: the figure does not fit the call. The database refuses
        // it too, for callers that would send it.
        QVERIFY(!UpdateAvionById(*m_dm, a, type));
        QCOMPARE(m_rec->shown.size(), 1);
        QVERIFY2(m_rec->last().contains("dépasse la capacité d'un nombre entier"), qPrintable(m_rec->last()));
        QCOMPARE(sysRow("SELECT COUNT(*), MAX(IMMAT) FROM TBAVION"), before);
        // The database check is called directly with the out-of-range minutes to show the same
        // limit holds there; r holds only its MSG column.
        const QVariantList r = sysRow("SELECT MSG FROM CHECK_TBAVION('F-X', 0, 0, " + QString::number(minutes)
                                      + ", 2, CURRENT_DATE, NULL, NULL, NULL)");
        QVERIFY2(r.value(0).toString().contains(message), qPrintable(r.value(0).toString()));
        return;
    }
    // A refusal by the rules still returns true, because the call itself worked. The refusal comes
    // back as CR "1" with the reason in MSG.
    QVERIFY(UpdateAvionById(*m_dm, a, type));
    QCOMPARE(a.CR, QString("1"));
    QVERIFY2(a.MSG.contains(message), qPrintable(a.MSG));
    // A refused insert leaves no id behind.
    if (type == "insert")
        QVERIFY(a.ID.isEmpty());
    QCOMPARE(sysRow("SELECT COUNT(*), MAX(IMMAT) FROM TBAVION"), before);
    bool trtok = true;
    QCOMPARE(GetAvionById(*m_dm, "2", 0, true, trtok).IMMAT, QString("F-HBXC"));
}

// The counters as the screen read them go with the change: a counter
// left as read stays as stored (hours added meanwhile survive), a counter
// changed is written only if nobody moved it since the read.
void TstAircraftData::validateWhileHoursAdded_data()
{
    QTest::addColumn<QString>("change");     // "immat" or "neuf"
    QTest::addColumn<int>("addedSinceRead");  // minutes added on another workstation
    QTest::addColumn<bool>("addedWhileValidating");
    QTest::addColumn<QString>("cr");
    QTest::addColumn<QString>("msg");
    const QString done = "Appareil n°2 modifié.";
    QTest::newRow("registration") << "immat" << 0 << false << "0" << done;
    QTest::newRow("registration, hours added since the read") << "immat" << 60 << false << "0" << done;
    QTest::newRow("counter") << "neuf" << 0 << false << "0" << done;
    // Aircraft 2 was read at 3120h10, and one hour added elsewhere makes 3121h10 stored. Since the
    // counter itself was edited, the update is refused with CR "2", which asks the screen to read
    // the aircraft again.
    QTest::newRow("counter, hours added since the read")
        << "neuf" << 60 << false << "2"   // changed elsewhere: the screen reads the aircraft again
        << "Les heures de l'appareil ont été modifiées depuis un autre poste (heures depuis neuf : "
           "3121h10 enregistrées, 3120h10 lues) : relisez l'appareil avant de changer ses compteurs. "
           "Modifications non enregistrées.";
    // A HeldChange keeps an uncommitted change on the row while the update runs. The update gives
    // up with CR "1", asking for a new validation, and writes nothing.
    QTest::newRow("registration, hours added while validating")
        << "immat" << 0 << true << "1"
        << "L'appareil n°2 vient d'être modifié depuis un autre poste : validez à nouveau. "
           "Modifications non enregistrées.";
}

void TstAircraftData::validateWhileHoursAdded()
{
    QFETCH(QString, change);
    QFETCH(int, addedSinceRead);
    QFETCH(bool, addedWhileValidating);
    QFETCH(QString, cr);
    QFETCH(QString, msg);
    const QString counters = "SELECT HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF FROM TBAVION WHERE ID = 2";
    bool trtok = true;
    TAvion a = GetAvionById(*m_dm, "2", 0, true, trtok);
    QCOMPARE(a.HDVCELLNEUFMIN, 3120LL * 60 + 10);
    // A second connection under the MECANO user plays the other workstation.
    TDataModule1 other;
    QVERIFY(TestSupport::connectEmbedded(other, m_ws->path, "MECANO", "USERTAVMR"));
    if (addedSinceRead)
        QVERIFY(Add_Hour_To_Avion(other, "2", "0", QString::number(addedSinceRead), true));
    // before is taken after that addition, so the expected counters already include it.
    const QVariantList before = sysRow(counters);
    if (change == "immat")
        a.IMMAT = "F-HNEW";
    else
        a.HDVCELLNEUFH = "3130";
    std::unique_ptr<TestSupport::HeldChange> held;
    if (addedWhileValidating) {
        // The held statement adds one minute to each counter on its own connection. held() must be
        // true before the update starts, so that the update meets the pending change.
        held = std::make_unique<TestSupport::HeldChange>(
            m_ws->path, "UPDATE TBAVION SET HDVCELLDERVIS = HDVCELLDERVIS + 1, HDVCELLDERRG = HDVCELLDERRG + 1, "
                        "HDVCELLNEUF = HDVCELLNEUF + 1 WHERE ID = 2", QVariantList(), "UPDATE_TBAVION");
        held->start();
        QVERIFY2(held->held(), qPrintable(held->error));
    }
    QVERIFY(UpdateAvionById(*m_dm, a, "update"));
    QCOMPARE(a.CR, cr);
    QCOMPARE(a.MSG, msg);
    QList<long long> expected;
    for (const QVariant &v : before)
        expected << v.toLongLong() + (addedWhileValidating ? 1 : 0);
    if (held) {
        // The held change's results are final only after wait. The test requires sawWaiter to be
        // true and error to be empty.
        held->wait();
        QVERIFY(held->sawWaiter);
        QVERIFY2(held->error.isEmpty(), qPrintable(held->error));
    }
    // Only an accepted counter change writes the entered value. The minutes stay 10 from the read,
    // so 3130h10 becomes 3130 * 60 + 10 = 187810.
    if (cr == "0" && change == "neuf")
        expected[2] = 3130LL * 60 + 10;
    const QVariantList after = sysRow(counters);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(after.value(i).toLongLong(), expected.at(i));
    QCOMPARE(sysRow("SELECT IMMAT FROM TBAVION WHERE ID = 2").value(0).toString(),
             QString(cr == "0" && change == "immat" ? "F-HNEW" : "F-HBXC"));
    // In every case the outcome comes back through CR and MSG, and no message box appears.
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("\n")));
}

void TstAircraftData::integersBeyondTheColumnsAreNotSent_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    // 2^32 + 1 cut to 32 bits would become 1, so a narrowing conversion would store a plausible
    // small value instead of being refused.
    QTest::newRow("MTOW 2^32 + 1") << "MTOW" << "4294967297" << "";
    QTest::newRow("calendar RG") << "RGPERCAL" << "9999999999" << "";
    QTest::newRow("hour RG") << "RGPERHDV" << "4294967297" << "";
    // 2147483648h00 and 35791394h08 both pass the minute limit; 35791394 * 60 + 8 = 2147483648,
    // one above 2147483647.
    QTest::newRow("since new") << "HDVCELLNEUF" << "2147483648" << "00";
    QTest::newRow("since last visit") << "HDVCELLDERVIS" << "35791394" << "08";
    QTest::newRow("addition") << "ADD" << "99999999" << "00";
    QTest::newRow("negative addition") << "ADD" << "-9999999999" << "00";
}

void TstAircraftData::integersBeyondTheColumnsAreNotSent()
{
    QFETCH(QString, field);
    QFETCH(QString, h);
    QFETCH(QString, m);
    // The history count is part of the row, so an addition that slipped through would also show.
    const QString row = "SELECT MTOW, RGPERCAL, RGPERHDV, HDVCELLNEUF, HDVCELLDERVIS, HDVCELLDERRG, "
                        "(SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2";
    const QVariantList before = sysRow(row);
    if (field == "ADD") {
        QVERIFY(!Add_Hour_To_Avion(*m_dm, "2", h, m, true));
    } else {
        bool trtok = true;
        TAvion a = GetAvionById(*m_dm, "2", 0, true, trtok);
        if (field == "MTOW") a.MTOW = h;
        if (field == "RGPERCAL") a.RGPERCAL = h;
        if (field == "RGPERHDV") a.RGPERHDV = h;
        if (field == "HDVCELLNEUF") { a.HDVCELLNEUFH = h; a.HDVCELLNEUFM = m; }
        if (field == "HDVCELLDERVIS") { a.HDVCELLDERVISH = h; a.HDVCELLDERVISM = m; }
        QVERIFY(!UpdateAvionById(*m_dm, a, "update"));
    }
    // Each case must be stopped before reaching the database: the call returns false and exactly
    // one message is shown.
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(sysRow(row), before);
}

void TstAircraftData::numbering_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("first");
    // The expected first numbers depend on the current date. For year Y and month MM, "A" gives
    // Y's last digit then 000001, "AAAAMM" gives Y, MM, then 0001. Running numbering follows the
    // six demo aircraft with 7.
    const QDate d = QDate::currentDate();
    const QString y = QString::number(d.year());
    const QString m = QString("%1").arg(d.month(), 2, 10, QChar('0'));
    QTest::newRow("running") << "" << "7";
    QTest::newRow("A") << "A" << y.right(1) + "000001";
    QTest::newRow("AAMM") << "AAMM" << y.right(2) + m + "0001";
    QTest::newRow("AAAA") << "AAAA" << y + "000001";
    QTest::newRow("AAAAMM") << "AAAAMM" << y + m + "0001";
}

void TstAircraftData::numbering()
{
    QFETCH(QString, prefix);
    QFETCH(QString, first);
    // NAIRCRAFT selects the numbering scheme used for new aircraft.
    sys("UPDATE TBPARAM SET VPARAM = '" + prefix + "' WHERE CPARAM = 'NAIRCRAFT'");
    TAvion a = sample();
    QVERIFY(UpdateAvionById(*m_dm, a, "insert"));
    QCOMPARE(a.CR, QString("0"));
    QCOMPARE(a.ID, first);
    TAvion b = sample();
    QVERIFY(UpdateAvionById(*m_dm, b, "insert"));
    // The second insert takes the next number in the same series.
    QCOMPARE(b.ID.toLongLong(), first.toLongLong() + 1);

    // stored before the database checked the prefixes
    QVERIFY(TestSupport::storeSettingUnchecked(*m_sys, "NAIRCRAFT", "XYZ"));
    TAvion c = sample();
    QVERIFY(UpdateAvionById(*m_dm, c, "insert"));
    QCOMPARE(c.CR, QString("1"));
    QVERIFY(c.ID.isEmpty());
    QVERIFY(c.MSG.contains("Numérotation des appareils incorrecte"));
}

void TstAircraftData::deleteRefusedWhileReferenced()
{
    // aircraft 1 has items and visits
    TAvion a = InitAvion();
    a.ID = "1";
    // A referenced aircraft makes the call itself fail with one message. Rule refusals instead
    // come back through CR.
    QVERIFY(!UpdateAvionById(*m_dm, a, "delete"));
    QCOMPARE(m_rec->shown.size(), 1);
    // said in French, without the statement
    QVERIFY2(m_rec->last().startsWith("Cet enregistrement est utilisé ailleurs"), qPrintable(m_rec->last()));
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBAVION WHERE ID = 1").value(0).toInt(), 1);

    // its hour history goes with a deleted aircraft
    TAvion b = sample();
    QVERIFY(UpdateAvionById(*m_dm, b, "insert"));
    // One added hour creates a history row. The delete must remove it along with the aircraft
    // rather than be blocked by it.
    QVERIFY(Add_Hour_To_Avion(*m_dm, b.ID, "1", "00", true));
    QVERIFY(UpdateAvionById(*m_dm, b, "delete"));
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = " + b.ID).value(0).toInt(), 0);
}

void TstAircraftData::lists()
{
    bool trtok = true;
    // An empty operator lists every aircraft; "1" lists only those of operator 1.
    const TTabAvion all = GetListeAvion(*m_dm, "", true, trtok);
    QVERIFY(trtok);
    QCOMPARE(all.size(), sysRow("SELECT COUNT(*) FROM TBAVION").value(0).toInt());
    const TTabAvion one = GetListeAvion(*m_dm, "1", true, trtok);
    QVERIFY(!one.isEmpty());
    for (const TAvion &a : one)
        QCOMPARE(a.IDCLIENT, QString("1"));

    TAdvStringGrid g;
    const int n = ChargeListeAircraft(*m_dm, "", &g, true, trtok);
    QCOMPARE(n, all.size());
    // Row 0 of the grid holds the headers, so n aircraft give n + 1 rows.
    QCOMPARE(g.rowCount(), n + 1);
    QCOMPARE(g.headers(), QStringList({"N°", "Immat", "Constructeur", "Modèle", "Exploitant", "N° Exploitant", "Radié le"}));
    // sorted by registration; an ended aircraft or operator is red, today included
    sys("UPDATE TBAVION SET DFINACT = CURRENT_DATE WHERE ID = 2");
    ChargeListeAircraft(*m_dm, "", &g, true, trtok);
    for (int r = 1; r < g.rowCount(); ++r) {
        if (r > 1)
            QVERIFY(g.Cells(1, r - 1) <= g.Cells(1, r));
        // A row is expected red when it is aircraft 2 or has a date in column 6.
        const bool ended = g.Cells(0, r) == "2" || !g.Cells(6, r).isEmpty();
        QCOMPARE(g.cellForeground(0, r), ended ? QColor(Qt::red) : QColor(Qt::black));
    }
    QCOMPARE(ChargeListeAircraft(*m_dm, "1", &g, true, trtok), one.size());

    // An empty maker gives no models. A maker containing a quote and comment marks finds nothing
    // and still leaves trtok true.
    QVERIFY(GetListeModele(*m_dm, "", true, trtok).isEmpty());
    const QStringList models = GetListeModele(*m_dm, "ROBIN", true, trtok);
    QVERIFY(models.contains("DR400-120 Petit Prince"));
    QVERIFY(GetListeModele(*m_dm, "Robin'; --", true, trtok).isEmpty());
    QVERIFY(trtok);
}

void TstAircraftData::addHours_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<int>("minutes");
    // The sign on the hours covers the minutes too: -1h30 is -90 minutes, not -60 + 30. "-0" keeps
    // the sign, so -0h30 is -30.
    QTest::newRow("12h30") << "12" << "30" << 750;
    QTest::newRow("-2h00") << "-2" << "00" << -120;
    QTest::newRow("-1h30 takes off 90 minutes") << "-1" << "30" << -90;
    QTest::newRow("-0h30") << "-0" << "30" << -30;
}

void TstAircraftData::addHours()
{
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(int, minutes);
    const QVariantList before = sysRow("SELECT HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF FROM TBAVION WHERE ID = 2");
    QVERIFY(Add_Hour_To_Avion(*m_dm, "2", h, m, true));
    // The addition commits by itself and leaves no transaction open on m_dm.
    QVERIFY(!m_dm->inTransaction());
    const QVariantList after = sysRow("SELECT HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF FROM TBAVION WHERE ID = 2");
    // All three counters move by the same signed amount.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(after.value(i).toInt(), before.value(i).toInt() + minutes);
    // The history row holds the since-new counter before the addition, the signed minutes, and the
    // connected user.
    const QVariantList hist = sysRow("SELECT HDVCELLNEUFAVANT, ADDHOUR, COPECRE FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 2");
    QCOMPARE(hist.value(0).toInt(), before.value(2).toInt());
    QCOMPARE(hist.value(1).toInt(), minutes);
    QCOMPARE(hist.value(2).toString(), QString("GERANT"));
    QVERIFY(m_rec->shown.isEmpty());
}

void TstAircraftData::addHoursRefused()
{
    const QVariantList before = sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2");
    // unknown aircraft: nothing moved, no message
    QVERIFY(!Add_Hour_To_Avion(*m_dm, "999", "1", "00", true));
    QVERIFY(m_rec->shown.isEmpty());
    // bad amounts are not sent
    QVERIFY(!Add_Hour_To_Avion(*m_dm, "2", "abc", "00", true));
    QVERIFY(!Add_Hour_To_Avion(*m_dm, "x", "1", "00", true));
    QVERIFY(m_rec->shown.isEmpty());
    // taking off more than flown: refused with the reason
    QVERIFY(!Add_Hour_To_Avion(*m_dm, "2", "-99999", "00", true));
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY2(m_rec->last().startsWith("Erreur dans SELECT NAIRCRAFT"), qPrintable(m_rec->last()));
    QVERIFY(m_rec->last().contains("deviendraient négatives"));
    QCOMPARE(sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2"), before);
}

// A counter never passes what its column holds: the amount is refused as
// a whole, with the reason, and nothing moves.
void TstAircraftData::addHoursOutOfRange_data()
{
    QTest::addColumn<long long>("minutes");   // -1: 99999999 h
    QTest::addColumn<bool>("accepted");
    // Aircraft 2 stands at 3120h10 = 187210 minutes since new, leaving 2147483647 - 187210 =
    // 2147296437 minutes of room.
    const long long room = 2147483647LL - (3120LL * 60 + 10);   // aircraft 2, since new
    QTest::newRow("99999999 h") << -1LL << false;
    QTest::newRow("one minute too many") << room + 1 << false;
    QTest::newRow("up to the maximum") << room << true;
}

void TstAircraftData::addHoursOutOfRange()
{
    QFETCH(long long, minutes);
    QFETCH(bool, accepted);
    // Positive minutes are split into hours and two-digit minutes: 2147296437 gives 35788273 h and
    // 57.
    const QString h = minutes < 0 ? QString("99999999") : QString::number(minutes / 60);
    const QString m = minutes < 0 ? QString("00") : QString("%1").arg(minutes % 60, 2, 10, QChar('0'));
    const QString state = "SELECT HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF, "
                          "(SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2";
    const QVariantList before = sysRow(state);
    if (minutes < 0) {
        // Too large to be sent at all: refused by the client, and by the
        // database for a caller that sends it as a whole.
        QVERIFY(!Add_Hour_To_Avion(*m_dm, "2", h, m, true));
        QCOMPARE(sysRow(state), before);
        // Clearing the recorder leaves only the message from the direct call below to check.
        m_rec->clear();
        // The whole amount goes straight to the procedure as 5999999940 minutes, and the database
        // must refuse it.
        QVERIFY(!m_dm->runWrite(TestSupport::bound("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(2, ?, NULL)",
                                                   {QVariant(99999999LL * 60)}), ErrLayout::B));
    } else {
        QCOMPARE(Add_Hour_To_Avion(*m_dm, "2", h, m, true), accepted);
    }
    if (accepted) {
        QVERIFY(m_rec->shown.isEmpty());
        // Accepted exactly at the limit: the since-new counter now holds 2147483647.
        QCOMPARE(sysRow(state).value(2).toLongLong(), 2147483647LL);
        return;
    }
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY2(m_rec->last().startsWith("Erreur dans SELECT NAIRCRAFT"), qPrintable(m_rec->last()));
    QVERIFY2(m_rec->last().contains("Ajout refusé : les heures de la cellule de l'appareil n°2 dépasseraient "
                                    "35791394h07, le plus grand nombre d'heures enregistrable."),
             qPrintable(m_rec->last()));
    QCOMPARE(sysRow(state), before);
}

void TstAircraftData::addHoursMovesItems()
{
    // the items' remaining hours follow the airframe
    const QVariantList before = sysRow("SELECT SUM(POTRESHDV), COUNT(POTRESHDV) FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1");
    QVERIFY(before.value(1).toInt() > 0);
    QVERIFY(Add_Hour_To_Avion(*m_dm, "1", "3", "15", true));
    const QVariantList after = sysRow("SELECT SUM(POTRESHDV), COUNT(POTRESHDV) FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1");
    // 3h15 is 195 minutes off each item's remaining hours, so the sum drops by 195 times the count
    // of items with a value.
    QCOMPARE(after.value(0).toLongLong(), before.value(0).toLongLong() - 195LL * before.value(1).toInt());

    // history newest first
    QVERIFY(Add_Hour_To_Avion(*m_dm, "1", "-1", "30", true));
    TAdvStringGrid g;
    bool trtok = true;
    // Two additions, newest first: row 1 is -1h30 made from 8455h50, row 2 is 3h15 from 8452h35,
    // and 8452h35 + 3h15 = 8455h50.
    QCOMPARE(ChargeListeHistoAddHoour(*m_dm, "1", &g, true, trtok), 2);
    QCOMPARE(g.headers(), QStringList({"Hdv Cellule Depuis Neuf Avant Ajout", "Heures ajoutées", "Ajoutées par", "Ajoutées le"}));
    QCOMPARE(g.Cells(1, 1), QString("-1 h 30"));
    QCOMPARE(g.Cells(1, 2), QString("3 h 15"));
    QCOMPARE(g.Cells(0, 2), QString("8452 h 35"));
    QCOMPARE(g.Cells(0, 1), QString("8455 h 50"));
    QCOMPARE(g.Cells(2, 1), QString("GERANT"));
    QCOMPARE(ChargeListeHistoAddHoour(*m_dm, "2", &g, true, trtok), 0);
    // An aircraft without history leaves only the header row.
    QCOMPARE(g.rowCount(), 1);
}

void TstAircraftData::addHoursInAnOldTransaction()
{
    // The second workstation's transaction began before the first added
    // hours: its addition still counts on top of the first one.
    TDataModule1 other;
    QVERIFY(TestSupport::connectEmbedded(other, m_ws->path, "MECANO", "USERTAVMR"));
    QVERIFY(other.StartTransaction());
    bool trtok = true;
    // The transaction is opened and aircraft 3 read in it before m_dm adds 2 hours, so seen holds
    // the counter before both additions.
    const TAvion seen = GetAvionById(other, "3", 0, false, trtok);
    QVERIFY(Add_Hour_To_Avion(*m_dm, "3", "2", "00", true));
    {
        QSqlQuery q(QSqlDatabase::database(other.connectionName()));
        // 60 minutes are added directly inside the old transaction, whose read predates the first
        // addition.
        QVERIFY(q.exec("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(3, 60, 'MECANO')"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QVERIFY(other.CommitTransaction());
    // 120 + 60 = 180 minutes over seen: the second addition counted on top of the committed first
    // one, not on the old read.
    QCOMPARE(sysRow("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 3").value(0).toLongLong(), seen.HDVCELLNEUFMIN + 180);
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 3").value(0).toInt(), 2);
}

void TstAircraftData::addHoursAfterReadsAndOwnChange()
{
    // As the equipment screen does it: the aircraft and its grid read on the
    // shared transaction, left open, then the addition.
    bool trtok = true;
    // Passing false leaves m_dm's transaction open after the reads, which the addition must cope
    // with.
    const TAvion before = GetAvionById(*m_dm, "1", 0, false, trtok);
    TAdvStringGrid g;
    QVERIFY(ChargeListeEquip(*m_dm, "1", "EQP", &g, false, trtok) > 0);
    QVERIFY(m_dm->inTransaction());
    QVERIFY(Add_Hour_To_Avion(*m_dm, "1", "1", "00", true));
    QVERIFY(m_rec->shown.isEmpty());
    // Read again with true, the counter is exactly one hour higher.
    QCOMPARE(GetAvionById(*m_dm, "1", 0, true, trtok).HDVCELLNEUFMIN, before.HDVCELLNEUFMIN + 60);

    // A transaction that changed the aircraft without committing: its own
    // addition is refused at once (it would wait for itself), nothing moves.
    TDataModule1 other;
    // This connection uses connectEmbedded's default user.
    QVERIFY(TestSupport::connectEmbedded(other, m_ws->path));
    QVERIFY(other.StartTransaction());
    {
        QSqlQuery q(QSqlDatabase::database(other.connectionName()));
        // Locking the row makes it count as changed by this transaction.
        QVERIFY(q.exec("SELECT ID FROM TBAVION WHERE ID = 1 WITH LOCK"));
        QVERIFY(q.next());
        q.finish();
        // the procedure runs when its row is fetched
        QVERIFY(!(q.exec("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(1, 60, 'MECANO')") && q.next()));
        QVERIFY2(q.lastError().text().contains(QString::fromUtf8("modifié dans la transaction en cours")),
                 qPrintable(q.lastError().text()));
    }
    QVERIFY(other.RollBackTransaction());
    // Only m_dm's one-hour addition remains, with its single history row.
    QCOMPARE(sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 1) "
                    "FROM TBAVION WHERE ID = 1"),
             QVariantList({before.HDVCELLNEUFMIN + 60, 1}));
    // After the rollback the same connection can add hours normally.
    QVERIFY(Add_Hour_To_Avion(other, "1", "0", "30", true));
}

namespace {
// One workstation adding one minute n times, each in its own transaction.
class Adder : public QThread {
public:
    Adder(QString path, QString name, int n) : m_path(std::move(path)), m_name(std::move(name)), m_n(n) {}
    // done is atomic because the test thread reads it. error is read only after wait returns.
    std::atomic<int> done{0};
    QString error;
protected:
    void run() override
    {
        {
            // The connection is created inside run so it belongs to this thread. m_name serves
            // both as the connection name and as the name passed to the procedure.
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", m_name);
            db.setDatabaseName(m_path);
            db.setUserName("SYSDBA");
            db.setPassword("x");
            if (!db.open()) {
                error = db.lastError().text();
                return;
            }
            for (int i = 0; i < m_n; ++i) {
                db.transaction();
                QSqlQuery q(db);
                // The query must both execute and return a row, since the procedure runs when its
                // row is fetched.
                if (!q.exec("SELECT NAIRCRAFT FROM ADD_AVION_HOUR(4, 1, '" + m_name + "')") || !q.next()) {
                    error = q.lastError().text();
                    db.rollback();
                    break;
                }
                // The result set is released before commit.
                q.finish();
                if (!db.commit()) {
                    error = db.lastError().text();
                    break;
                }
                ++done;
            }
            db.close();
        }
        // db went out of scope in the block above, so no handle remains when the connection is
        // removed.
        QSqlDatabase::removeDatabase(m_name);
    }
private:
    QString m_path, m_name;
    int m_n;
};
} // namespace

void TstAircraftData::twoConnectionsAddingAtOnce()
{
    const long long before = sysRow("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 4").value(0).toLongLong();
    // Two threads, 40 additions each, all on aircraft 4, to make their transactions collide.
    Adder a(m_ws->path, "POSTE1", 40), b(m_ws->path, "POSTE2", 40);
    a.start();
    b.start();
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    // All 80 one-minute additions must commit with none lost: the counter rises by 80, and there
    // are 80 history rows summing to 80.
    QCOMPARE(a.done.load() + b.done.load(), 80);
    QCOMPARE(sysRow("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 4").value(0).toLongLong(), before + 80);
    QCOMPARE(sysRow("SELECT COUNT(*), SUM(ADDHOUR) FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 4"),
             QVariantList({80, 80}));
}

void TstAircraftData::plainUserRights()
{
    TDataModule1 user;
    // The plain MECANO user must be able to do the whole cycle without any message shown.
    QVERIFY(TestSupport::connectEmbedded(user, m_ws->path, "MECANO", "USERTAVMR"));
    TAvion a = sample();
    QVERIFY(UpdateAvionById(user, a, "insert"));
    QCOMPARE(a.CR, QString("0"));
    a.IMMAT = "F-GUSR";
    QVERIFY(UpdateAvionById(user, a, "update"));
    QCOMPARE(a.CR, QString("0"));
    QVERIFY(Add_Hour_To_Avion(user, a.ID, "1", "00", true));
    TAdvStringGrid g;
    bool trtok = true;
    // One addition gives exactly one history row for the new aircraft.
    QCOMPARE(ChargeListeHistoAddHoour(user, a.ID, &g, true, trtok), 1);
    QVERIFY(UpdateAvionById(user, a, "delete"));
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("\n")));
}

// Who created or changed is the connected user, whatever name the call
// passes.
void TstAircraftData::stampsAreTheConnections_data()
{
    QTest::addColumn<QString>("call");    // ? = the name passed
    QTest::addColumn<QString>("stamp");
    QTest::newRow("hour addition") << "SELECT NAIRCRAFT FROM ADD_AVION_HOUR(2, 60, ?)"
                                   << "SELECT COPECRE FROM TBHISTOADDHOUR WHERE IDAIRCRAFT = 2";
    QTest::newRow("creation") << "SELECT ID, CR, MSG FROM INSERT_TBAVION(DATE '2026-01-01', NULL, 'Robin', "
                                 "'DR400', NULL, NULL, 'F-GSTP', 0, 0, 0, NULL, ?, 1, NULL, NULL, 2000, NULL, "
                                 "DATE '2026-01-01', 1000)"
                              << "SELECT COPECRE FROM TBAVION WHERE IMMAT = 'F-GSTP'";
    QTest::newRow("change") << "SELECT CR, MSG FROM UPDATE_TBAVION(2, DATE '2016-06-01', NULL, 'Cessna', "
                               "'172S Skyhawk SP', NULL, NULL, 'F-HBXC', NULL, NULL, NULL, NULL, ?, 2, NULL, 12, "
                               "2000, NULL, DATE '2012-03-20', 1157, NULL, NULL, NULL)"
                            << "SELECT COPEMAJ FROM TBAVION WHERE ID = 2";
}

void TstAircraftData::stampsAreTheConnections()
{
    QFETCH(QString, call);
    QFETCH(QString, stamp);
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_ws->path, "MECANO", "USERTAVMR"));
    // GERANT is passed as the name, yet the stamp must read MECANO, the connected user.
    QVERIFY(user.runWrite(TestSupport::bound(call, {"GERANT"}), ErrLayout::B));
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("\n")));
    QCOMPARE(sysRow(stamp), QVariantList({"MECANO"}));
}

void TstAircraftData::wrap_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // At width 20, a line breaks at the last blank before the limit: "aaaa bbbb cccc dddd" is 19
    // characters, and adding " eeee" would make 24.
    QTest::newRow("short") << "abc def" << "abc def";
    QTest::newRow("blanks") << "aaaa bbbb cccc dddd eeee ffff" << "aaaa bbbb cccc dddd\neeee ffff";
    // A hyphen is also a break point and stays at the end of the first line.
    QTest::newRow("hyphen") << "aaaaaaaaaaaaa-bbbbbbbbbbbb" << "aaaaaaaaaaaaa-\nbbbbbbbbbbbb";
    QTest::newRow("kept breaks") << "a\nb" << "a\nb";
    // A word longer than the width is kept whole on its own line.
    QTest::newRow("long word") << "abcdefghijklmnopqrstuvwxyz end" << "abcdefghijklmnopqrstuvwxyz\nend";
}

void TstAircraftData::wrap()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(WrapText(in, 20), out);
}

// QTEST_MAIN supplies main, and the moc include provides the Q_OBJECT code for a class declared in
// this .cpp.
QTEST_MAIN(TstAircraftData)
#include "tst_aircraft_data.moc"
