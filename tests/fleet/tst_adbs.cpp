// Repetitive AD/SB: the next due figures the database derives from the last
// application and the repetition period, moved by a renewal; the multiple
// entry's search over a small fleet and its generation, one AD/SB per
// aircraft chosen.  Against a fresh embedded database.
#include "adbs.h"
#include "adbsmultipleform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"
#include "gridrows.h"
#include "itemscreens.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace {

// An AD/SB as the screen sends it: applied at a date and airframe hours,
// nothing before the application.
TEquipement adbs(int idaircraft, const QString &suivi, const QString &potcal, const QString &unit,
                 const QString &pothdv, const QString &applied, const QString &hours)
{
    // Starts from InitEquipement's blank record and fills only what an AD/SB entry needs; the
    // caller's figures (follow-up type, calendar and hour periods, application date and hours) are
    // the only parts that vary between data rows.
    TEquipement e = InitEquipement();
    e.IDAIRCRAFT = QString::number(idaircraft);
    e.TYPTYPEEQP = QStringLiteral("ABS");
    e.NEWIDTYPEEQP = QStringLiteral("0");
    e.DESIGNATION = QStringLiteral("Ferrures d'attache de voilure");
    e.SN = QStringLiteral("F-2019-0123");
    e.IDTYPESUIVI = suivi;
    // The first-fitted date and the application date are set to the same day, so the record
    // carries no separate earlier date.
    e.DATEPRPOSE = e.DATEPOSE = applied;
    // The hours before application are zero in both counters, as the screen sends for an AD/SB.
    e.HTAVPOSEH = e.HDVAVPOSEH = QStringLiteral("0");
    e.HTAVPOSEM = e.HDVAVPOSEM = QStringLiteral("00");
    // HDVPOSEH is the airframe hours at the last application; the due-hours limit in the expected
    // figures is this plus the period, for example 1000 plus 100 giving 1100h00.
    e.HDVPOSEH = hours;
    e.HDVPOSEM = QStringLiteral("00");
    e.POTCAL = potcal;
    e.POTCALUNIT = unit;
    e.POTHDVH = pothdv;
    // The minutes stay empty when there is no hour period, so the row has no hour limit at all
    // rather than a zero one.
    e.POTHDVM = pothdv.isEmpty() ? QString() : QStringLiteral("00");
    // The same action type 3 is used by every AD/SB this file writes directly.
    e.IDTYPEACTION = QStringLiteral("3");
    e.SB_REF = QStringLiteral("Robin SB 145");
    return e;
}

// Formats an hours/minutes pair as "1100h00"; an empty hours part gives an empty string, so a
// blank limit shows as an empty field.
QString hours(const QString &h, const QString &m) { return h.isEmpty() ? QString() : h + QLatin1Char('h') + m; }

// "limit date | limit hours | remaining days | remaining hours"
QString dueFigures(const TEquipement &e)
{
    // Builds the four next-due figures read back from the database in the same order and separator
    // as expected(), so a single QCOMPARE checks them all.
    return QStringList{e.BUTDATE, hours(e.BUTHDVH, e.BUTHDVM), e.POTRESCAL, hours(e.POTRESHDVH, e.POTRESHDVM)}
        .join(QStringLiteral(" | "));
}

// Builds the string dueFigures() must produce; the remaining days are not fixed in the data but
// counted from today, because they change with the day the test runs.
QString expected(const QString &butdate, const QString &buthdv, const QString &reshdv)
{
    const QDate d = QDate::fromString(butdate, QStringLiteral("dd/MM/yyyy"));
    // With no limit date (hour-only or on-condition rows), the date does not parse and the
    // remaining days stay empty.
    const QString days = d.isValid() ? QString::number(QDate::currentDate().daysTo(d)) : QString();
    return QStringList{butdate, buthdv, days, reshdv}.join(QStringLiteral(" | "));
}

// A small fleet for the multiple entry, on a blank shop.
struct Fleet : Shop {
    // The data module the screen code reads and writes through; it is connected to the shop's
    // embedded database by open().
    TDataModule1 dm;
    // Collects the messages and questions shown during a test; tests clear it and set its answers
    // before each action they check.
    std::unique_ptr<Recorder> rec;
    // Database ids of the four aircraft, filled by open(); zero until then.
    int a1 = 0, a2 = 0, a3 = 0, gone = 0;

    // Creates a blank shop and fills it with three followed aircraft and one that is no longer
    // followed; returns false at the first failed step so the caller's QVERIFY stops the test.
    bool open()
    {
        if (!createBlank() || !connectEmbedded(dm, path, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")))
            return false;
        // Created only once the connection is open, so messages from the setup itself are not
        // recorded.
        rec = std::make_unique<Recorder>();
        // an "ABS" type whose number is not its place in the list
        if (!sysExec(QStringLiteral("INSERT INTO TBTYPEEQUIP (TYP, ID, LIB) VALUES ('ABS', 5, 'AD urgente')")))
            return false;
        // Aircraft hours are given in minutes: 1200 * 60 is 1200h00, and 850 * 60 + 30 is 850h30;
        // these totals come back as the application hours of the generated AD/SB (72000 and
        // 51030).
        a1 = aircraft(1200 * 60);   // engine, propeller and ELT
        a2 = aircraft(850 * 60 + 30);   // another engine
        a3 = aircraft(40 * 60);     // AD/SB only, no equipment
        // The end date on 31/12/2020 keeps this aircraft and its engine out of every search
        // result.
        gone = aircraft(3000 * 60, QVariant(), QDate(2020, 12, 31));   // not followed any more
        // The type numbers give the search's labels: 72 engine, 60 propeller and 25 other
        // equipment, as the search data's expected rows show; the manufacture dates are what the
        // "made since a date" criterion compares.
        return equip(a1, 72, 1, QStringLiteral("Moteur Lycoming O-320-E2A"), QStringLiteral("O-320-E2A"), QDate(2019, 5, 2))
               && equip(a1, 60, 1, QStringLiteral("Hélice Sensenich 74DM6"), QStringLiteral("74DM6-0-60"), QDate(2021, 3, 1))
               && equip(a1, 25, 1, QStringLiteral("Balise ELT Kannad"), QStringLiteral("S1821502-01"), QDate(2023, 1, 9))
               && equip(a2, 72, 1, QStringLiteral("Moteur Lycoming O-360-A4M"), QStringLiteral("O-360-A4M"), QDate(2018, 7, 7))
               && equip(gone, 72, 1, QStringLiteral("Moteur Lycoming O-320-E2A"), QStringLiteral("O-320-E2A"), QDate(2010, 1, 1))
               && sysExec(QStringLiteral("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                         "DESIGNATION, SN, IDTYPESUIVI, DATEPOSE, HDVPOSE, POTHDV, IDTYPEACTION) "
                                         "VALUES (?, 'ABS', 0, 1, 'Ferrures de voilure', 'F-2005-117', 1, "
                                         "CURRENT_DATE, 0, 6000, 3)"),
                          {a3});
    }
    // Inserts one fitted equipment item of kind 'EQP' with the given type and number, fitted on
    // its date of manufacture at zero airframe hours.
    bool equip(int idaircraft, int type, int ideqp, const QString &designation, const QString &pn, const QDate &made)
    {
        return sysExec(QStringLiteral("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                      "DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, DATEPOSE, HDVPOSE, "
                                      "IDTYPEACTION) VALUES (?, 'EQP', ?, ?, ?, 'SN-1', ?, 3, ?, ?, 0, 0)"),
                       {idaircraft, type, ideqp, designation, pn, made, made});
    }
    // Reads an aircraft's registration, which is what the selection grid shows in its registration
    // column.
    QString immat(int id) { return sysRow(QStringLiteral("SELECT IMMAT FROM TBAVION WHERE ID = %1").arg(id)).value(0).toString(); }
    // The AD/SB of the shop as "aircraft:type:number:designation:SN:hours at application:SB ref".
    QStringList adbsRows()
    {
        QStringList l;
        for (const QVariantList &r : sysRows(QStringLiteral(
                 "SELECT IDAIRCRAFT, IDTYPEEQP, IDEQP, DESIGNATION, SN, HDVPOSE, COALESCE(SB_REF, ''), DATEPOSE "
                 "FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'ABS' AND DESIGNATION <> 'Ferrures de voilure' "
                 "ORDER BY IDAIRCRAFT, IDTYPEEQP, IDEQP"))) {
            QStringList parts;
            // Only the first seven columns are joined, in the order given in the comment above.
            for (const QVariant &v : r.mid(0, 7))
                parts << v.toString();
            l << parts.join(QLatin1Char(':'));
        }
        return l;
    }
};

// Each row of the selection grid as "immat|type|designation".
QStringList rowsOf(const TAdvStringGrid &g)
{
    QStringList l;
    for (int r = 1; r < g.rowCount(); ++r)
        l << g.Cells(AdbsSelCol::Immat, r) + QLatin1Char('|') + g.Cells(7, r) + QLatin1Char('|') + g.Cells(8, r);
    return l;
}

} // namespace

class TstAdbs : public QObject {
    Q_OBJECT
private slots:
    // Keeps the test's files out of the user's folders for the whole run.
    void initTestCase() { isolateFolders(); }
    void dueFiguresAndRenewal_data();
    void dueFiguresAndRenewal();
    void search_data();
    void search();
    void generation();
    void generationChecksAndRefusal();
};

// Each row applies an AD/SB, checks the next due figures, then renews it and checks them again;
// the aircraft stands at 1050h throughout.
void TstAdbs::dueFiguresAndRenewal_data()
{
    QTest::addColumn<QString>("suivi");
    // In these rows unit 0 counts days, 1 months and 2 years, as the expected dates show.
    QTest::addColumn<QString>("potcal");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pothdv");
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("appliedHours");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("renewed");
    QTest::addColumn<QString>("renewedHours");
    QTest::addColumn<QString>("dueAfter");
    // the aircraft stands at 1050 h
    QTest::newRow("12 months and 100 h") << "2" << "12" << "1" << "100" << "15/03/2024" << "1000"
                                         << expected("15/03/2025", "1100h00", "50h00") << "10/01/2025" << "1050"
                                         << expected("10/01/2026", "1150h00", "100h00");
    // Applied at 1000h with a 50h period, the limit is 1050h, which the aircraft has reached: 0h00
    // remaining, and no limit date since there is no calendar period.
    QTest::newRow("every 50 h, due now") << "1" << "" << "" << "50" << "01/06/2024" << "1000"
                                         << expected("", "1050h00", "0h00") << "01/07/2024" << "1050"
                                         << expected("", "1100h00", "50h00");
    // 900h plus 100h gives a 1000h limit, 50h behind the aircraft's 1050h; renewed at 1040h the
    // limit becomes 1140h, leaving 90h.
    QTest::newRow("every 100 h, overdue") << "1" << "" << "" << "100" << "01/06/2023" << "900"
                                          << expected("", "1000h00", "-50h00") << "20/05/2024" << "1040"
                                          << expected("", "1140h00", "90h00");
    // 29/02/2024 plus two years lands in a year without 29 February, so the expected limit is the
    // 28th.
    QTest::newRow("2 years from a month end") << "0" << "2" << "2" << "" << "29/02/2024" << "1000"
                                              << expected("28/02/2026", "", "") << "31/01/2025" << "1040"
                                              << expected("31/01/2027", "", "");
    // 01/01/2025 plus 30 days is 31/01/2025; renewed that day, 30 more days cross a 28-day
    // February and give 02/03/2025.
    QTest::newRow("30 days") << "0" << "30" << "0" << "" << "01/01/2025" << "1000"
                             << expected("31/01/2025", "", "") << "31/01/2025" << "1010"
                             << expected("02/03/2025", "", "");
    // Follow-up type 3 with no period yields no limit and no remaining figure, before and after
    // renewal.
    QTest::newRow("on condition: nothing due") << "3" << "" << "" << "" << "01/01/2025" << "1000"
                                               << expected("", "", "") << "01/02/2025" << "1020"
                                               << expected("", "", "");
}

// Each data row runs on its own blank shop, so the AD/SB written is the aircraft's only one and
// always gets the same number.
void TstAdbs::dueFiguresAndRenewal()
{
    QFETCH(QString, suivi);
    QFETCH(QString, potcal);
    QFETCH(QString, unit);
    QFETCH(QString, pothdv);
    QFETCH(QString, applied);
    QFETCH(QString, appliedHours);
    QFETCH(QString, due);
    QFETCH(QString, renewed);
    QFETCH(QString, renewedHours);
    QFETCH(QString, dueAfter);
    Shop shop;
    QVERIFY(shop.createBlank());
    TDataModule1 dm;
    QVERIFY(connectEmbedded(dm, shop.path, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
    // 1050 * 60 minutes is the 1050h the expected remaining hours are counted against.
    const int id = shop.aircraft(1050 * 60, QDate(1995, 1, 1));

    TEquipement e = adbs(id, suivi, potcal, unit, pothdv, applied, appliedHours);
    // A CR of "0" after the insert is what the test takes as the write having succeeded.
    QVERIFY(UpdateEquipementById(dm, e, QStringLiteral("insert")));
    QCOMPARE(e.CR, QStringLiteral("0"));
    bool trtok = false;
    // Reads back the record the way the screen would, so the due figures come from the database's
    // derivation and not from the record that was sent.
    TEquipement shown = GetEquipById(dm, QString::number(id), "ABS", "0", e.IDEQP, 0, true, trtok);
    QVERIFY(trtok);
    QCOMPARE(dueFigures(shown), due);
    QCOMPARE(shown.SB_REF, QStringLiteral("Robin SB 145"));

    // Renewed: applied again later; the next due figures count from there.
    shown.DATEPOSE = shown.DATEPRPOSE = renewed;
    shown.HDVPOSEH = renewedHours;
    shown.HDVPOSEM = QStringLiteral("00");
    QVERIFY(UpdateEquipementById(dm, shown, QStringLiteral("update")));
    QCOMPARE(shown.CR, QStringLiteral("0"));
    const TEquipement after = GetEquipById(dm, QString::number(id), "ABS", "0", e.IDEQP, 0, true, trtok);
    QCOMPARE(dueFigures(after), dueAfter);
}

// Search criteria: an equipment set, then up to two criterion/value pairs; rows lists the expected
// grid rows in order.
void TstAdbs::search_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("cr2");
    QTest::addColumn<QString>("val2");
    QTest::addColumn<QString>("cr3");
    QTest::addColumn<QString>("val3");
    QTest::addColumn<QStringList>("rows");
    const QString e1 = "F-TSTB|Moteur|Moteur Lycoming O-320-E2A";
    const QString p1 = "F-TSTB|Hélice|Hélice Sensenich 74DM6";
    const QString elt = "F-TSTB|Equipements et aménagements|Balise ELT Kannad";
    const QString e2 = "F-TSTC|Moteur|Moteur Lycoming O-360-A4M";
    const QString cell3 = "F-TSTD|Cellule|";
    // With no set, each followed aircraft is listed; the third aircraft has no equipment and
    // appears once as its airframe, with an empty designation.
    QTest::newRow("no set: every followed aircraft, AD/SB-only one as its airframe")
        << "" << "pn" << "o-320" << "" << "" << QStringList{elt, p1, e1, e2, cell3};
    QTest::newRow("engines by part number") << "moteur" << "pn" << "o-320" << "" << "" << QStringList{e1};
    QTest::newRow("engines by maker: the designation") << "moteur" << "constructeur" << "lycoming" << "" << ""
                                                       << QStringList{e1, e2};
    // The second pair has a criterion but an empty value, so it filters nothing and both engines
    // remain.
    QTest::newRow("a criterion without value is dropped") << "moteur" << "pn" << "" << "sn" << ""
                                                          << QStringList{e1, e2};
    QTest::newRow("two criteria") << "moteur" << "constructeur" << "lycoming" << "pn" << "a4m" << QStringList{e2};
    QTest::newRow("propellers never list an airframe") << "hélice" << "" << "" << "" << "" << QStringList{p1};
    QTest::newRow("other equipment keeps the airframe without equipment") << "autre équipement" << "" << "" << ""
                                                                          << "" << QStringList{elt, cell3};
    // The airframe part number matches every followed aircraft here, and the expected result is
    // the same five rows as with no set.
    QTest::newRow("airframe by its part number") << "cellule" << "pn" << "dr400" << "" << ""
                                                 << QStringList{elt, p1, e1, e2, cell3};
    QTest::newRow("equipment made since a date") << "autre équipement" << "date" << "01/01/2022" << "" << ""
                                                 << QStringList{elt};
    // 31/02/2022 is no real date, so the date criterion is ignored and the propeller is still
    // listed.
    QTest::newRow("an impossible date is no criterion") << "hélice" << "date" << "31/02/2022" << "" << ""
                                                        << QStringList{p1};
    // The quote is matched as text: no row matches, trtok stays true and no message is shown.
    QTest::newRow("a quote is searched, not run") << "moteur" << "pn" << "o'320" << "" << "" << QStringList{};
}

void TstAdbs::search()
{
    QFETCH(QString, set);
    QFETCH(QString, cr2);
    QFETCH(QString, val2);
    QFETCH(QString, cr3);
    QFETCH(QString, val3);
    QFETCH(QStringList, rows);
    // The fleet is static so it is built once and shared by every data row; the recorder is
    // cleared per row instead.
    static std::unique_ptr<Fleet> fleet;
    if (!fleet) {
        fleet = std::make_unique<Fleet>();
        QVERIFY(fleet->open());
    }
    fleet->rec->clear();
    TAdvStringGrid g;
    bool trtok = false;
    // The return value is the number of data rows loaded into the grid, compared with the expected
    // row count.
    QCOMPARE(ChargeListeAppMultipleADBS(fleet->dm, set, cr2, val2, cr3, val3, &g, true, true, trtok), rows.size());
    QVERIFY(trtok);
    // Any message shown during the search fails the row, and the messages are printed to help
    // diagnose it.
    QVERIFY2(fleet->rec->shown.isEmpty(), qPrintable(fleet->rec->texts().join('\n')));
    QCOMPARE(rowsOf(g), rows);
    for (int r = 1; r < g.rowCount(); ++r)
        QVERIFY(g.hasCheckBox(AdbsSelCol::Check, r) && !g.isChecked(AdbsSelCol::Check, r));
}

void TstAdbs::generation()
{
    Fleet fleet;
    QVERIFY(fleet.open());
    TADMultipleForm f(fleet.dm);
    // Before any search the grid has its 18 columns and just the header row, with columns 4, 5, 6
    // and 17 hidden.
    QCOMPARE(f.GridSelection->colCount(), 18);
    QCOMPARE(f.GridSelection->rowCount(), 1);
    for (int c : {4, 5, 6, 17})
        QVERIFY(!f.GridSelection->isColumnVisible(c));

    // Every followed aircraft: three rows of the first, one of each other.
    f.ButtonSearchClick();
    // Five rows: engine, propeller and ELT of the first aircraft, the second's engine and the
    // third's airframe.
    QCOMPARE(f.GridSelection->rowCount() - 1, 5);
    f.ButtonAllClick();
    f.ButtonNoneClick();
    // Selecting all and then none leaves nothing checked, so generation returns -1 and warns
    // without writing.
    QCOMPARE(f.ButtonGenerateClick(), -1);
    QCOMPARE(fleet.rec->last(), QStringLiteral("Aucun équipement n'est sélectionné"));

    // All three rows of the first aircraft and the AD/SB-only one.
    f.ButtonAllClick();
    // Rows 1 to 3 belong to the first aircraft, so row 4 is the second aircraft's engine; the
    // comparison on the next line guards that assumption.
    const int secondAircraftRow = 4;
    QCOMPARE(f.GridSelection->Cells(AdbsSelCol::Immat, secondAircraftRow), fleet.immat(fleet.a2));
    f.GridSelection->setChecked(AdbsSelCol::Check, secondAircraftRow, false);

    // The leading and trailing spaces are expected to be trimmed away in the stored designation.
    f.EditLibelle->setText("  Ferrures de train - ressuage ");
    f.EditNum->setText("F-2024-0042");
    f.ComboBoxType->setCurrentIndex(2);   // "AD urgente", number 5
    QVERIFY(f.EditRefSb->isVisibleTo(&f));
    f.EditRefSb->setText("Robin SB 180");
    // Sets the repetition period; the database check below expects POTCAL 12 with unit 1 and
    // POTHDV 6000, which is 100h in minutes.
    ItemScreens::repeatEveryYearOr100h(f);
    fleet.rec->clear();
    fleet.rec->answers = {true};
    // Three checked rows of the first aircraft and one of the third give 2: one AD/SB per
    // aircraft, not per row.
    QCOMPARE(f.ButtonGenerateClick(), 2);
    QCOMPARE(fleet.rec->texts(),
             QStringList({"Générer cette AD/BS pour les 2 appareils concernés sélectionnés ?", "2 AD/BS générées"}));
    // Each generated row takes the aircraft's current hours as its application hours: 1200 * 60 =
    // 72000 and 40 * 60 = 2400.
    QCOMPARE(fleet.adbsRows(),
             QStringList({QStringLiteral("%1:5:1:Ferrures de train - ressuage:F-2024-0042:72000:Robin SB 180").arg(fleet.a1),
                          QStringLiteral("%1:5:1:Ferrures de train - ressuage:F-2024-0042:2400:Robin SB 180").arg(fleet.a3)}));
    // Both generated rows are applied today with zero hours before application and no part number,
    // and carry the follow-up type and action set on the form.
    QCOMPARE(fleet.sysRow(QStringLiteral("SELECT COUNT(*) FROM VEQUIPEMENT WHERE TYPTYPEEQP = 'ABS' AND IDTYPEEQP = 5 "
                                         "AND DATEPOSE = CURRENT_DATE AND DATEPRPOSE = CURRENT_DATE "
                                         "AND HDVAVPOSE = 0 AND HTAVPOSE = 0 AND PN IS NULL AND POTHDV = 6000 "
                                         "AND POTCAL = 12 AND POTCALUNIT = 1 AND IDTYPESUIVI = 2 AND IDTYPEACTION = 3"))
                 .value(0).toInt(),
             2);

    // One aircraft, by several of its rows: the question names it; a BS
    // carries no reference.
    f.ButtonNoneClick();
    // Only the second aircraft's single row is checked, so the question below names that aircraft
    // and its id.
    f.GridSelection->setChecked(AdbsSelCol::Check, secondAircraftRow, true);
    f.ComboBoxType->setCurrentIndex(1);   // BS
    // Choosing BS hides the SB reference and empties it, so the row written below has an empty
    // reference.
    QVERIFY(!f.EditRefSb->isVisibleTo(&f));
    QVERIFY(f.EditRefSb->text().isEmpty());
    fleet.rec->clear();
    // Answering no to the question cancels the generation: -1 and still two AD/SB.
    fleet.rec->answers = {false};
    QCOMPARE(f.ButtonGenerateClick(), -1);
    QCOMPARE(fleet.rec->texts(), QStringList{QStringLiteral("Générer cette AD/BS pour l'appareil  %1 ( n° %2 )  ?")
                                                 .arg(fleet.immat(fleet.a2)).arg(fleet.a2)});
    QCOMPARE(fleet.adbsRows().size(), 2);
    fleet.rec->answers = {true};
    QCOMPARE(f.ButtonGenerateClick(), 1);
    QCOMPARE(fleet.adbsRows().size(), 3);
    QVERIFY(fleet.adbsRows().contains(
        QStringLiteral("%1:1:1:Ferrures de train - ressuage:F-2024-0042:51030:").arg(fleet.a2)));
}

void TstAdbs::generationChecksAndRefusal()
{
    // A fresh fleet, so rows written by the generation test do not count here.
    Fleet fleet;
    QVERIFY(fleet.open());
    TADMultipleForm f(fleet.dm);
    f.ButtonSearchClick();
    f.ButtonAllClick();
    // checks in order, nothing written
    const QStringList messages{"Précisez s'il s'agit d'une AD ou d'un BS.", "Désignation obligatoire.",
                               "Type de suivi obligatoire.", "Potentiel calendaire incorrect.",
                               "Unitée calendaire du potentiel incorrecte.", "Potentiel horaire contructeur incorrect.",
                               "Type d'action obligatoire."};
    // The lambda at the same index corrects the field the message refers to and, where needed,
    // sets the next field wrong so the following check is the one that fires.
    const std::function<void()> fixes[] = {
        [&] { f.ComboBoxType->setCurrentIndex(0); },
        [&] { f.EditLibelle->setText("Bielles de commande - contrôle"); },
        [&] { f.ComboBoxSuivi->setCurrentIndex(2); f.EditPotCal->setText("12 mois"); },
        [&] { f.EditPotCal->setText("12"); },
        [&] { f.ComboBoxCalUnit->setCurrentIndex(1); f.EditPotHdvM->setText("75"); },
        [&] { f.EditPotHdvM->setText("00"); f.EditPotHdvH->setText("100"); },
        [&] { f.ComboBoxAction->setCurrentIndex(3); },
    };
    for (int i = 0; i < messages.size(); ++i) {
        fleet.rec->clear();
        // Every attempt in the loop is refused with a single warning before any write.
        QCOMPARE(f.ButtonGenerateClick(), -1);
        QCOMPARE(fleet.rec->texts(), QStringList{messages.at(i)});
        QCOMPARE(fleet.rec->shown.last().kind, Dlg::Kind::Warning);
        fixes[i]();
    }
    // No AD/SB at all after the seven refusals.
    QVERIFY(fleet.adbsRows().isEmpty());

    // The second aircraft refused by the database: the first one's AD/SB
    // stays, no count is shown.
    QVERIFY(fleet.sysExec(QStringLiteral("DELETE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = ?"), {fleet.a2}));
    QVERIFY(fleet.sysExec(QStringLiteral("DELETE FROM TBAVION WHERE ID = ?"), {fleet.a2}));
    fleet.rec->clear();
    fleet.rec->answers = {true};
    // Only the first aircraft's AD/SB is written: 1, and the third aircraft, after the refused one
    // in the grid, gets none either.
    QCOMPARE(f.ButtonGenerateClick(), 1);
    // The question and one warning naming the unknown aircraft; no count message follows.
    QCOMPARE(fleet.rec->texts().size(), 2);
    QCOMPARE(fleet.rec->shown.last().kind, Dlg::Kind::Warning);
    QVERIFY(fleet.rec->last().contains(QStringLiteral("inconnu")));
    QCOMPARE(fleet.adbsRows().size(), 1);
}

QTEST_MAIN(TstAdbs)
#include "tst_adbs.moc"
