// Work orders against a demo shop: the situation built from an aircraft,
// the screen driven as a user would, the save as one transaction, the search
// and the printed document read back with pdftotext.  Demo work order 1 is
// the 100 h visit of F-GKQA (aircraft 1), 2 the annual visit of F-HBXC.
#include "aircraft.h"
#include "aircraftform.h"
#include "advgrid.h"
#include "bandreport.h"
#include "bonlancement.h"
#include "bonlancementform.h"
#include "bonlancementprint.h"
#include "bonlancementsearchform.h"
#include "datamodule.h"
#include "gridrows.h"
#include "platform.h"
#include "printing.h"
#include "procanswer.h"
#include "screenregistry.h"
#include "screens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Formats the current date with the data module's own date format, so expected values match what
// the screen and the database hold on any day the tests run.
QString today() { return TDataModule1::FormatDate(QDate::currentDate()); }

// The lines of a grid: type, make, type, serial, H.T, H.R, H.G.V.
QList<QStringList> situation(const TAdvStringGrid *g)
{
    QList<QStringList> rows;
    // Starts at row 1 because row 0 is the header, so a grid holding only its header gives an
    // empty list; column 3 is left out of every line read.
    for (int r = 1; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c : {0, 1, 2, 4, 5, 6, 7, 8})
            cells << g->Cells(c, r);
        rows << cells;
    }
    return rows;
}

} // namespace

// QtTest runs initTestCase once, then init and cleanup around each test slot, and each data row of
// a _data slot is a separate run. Every test therefore gets a new Workstation attached to the same
// embedded database, which is built once.
class TstWorkOrders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void situationOfAnAircraft();
    void hourCells_data();
    void hourCells();
    void createThenModify();
    void aircraftChangeKeepsOnlyShownLines();
    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void refusalOnScreenKeepsWhatWasTyped();
    void navigationShowsOnlyItsLines();
    void search_data();
    void search();
    void printedWorkOrder();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
    void openedFromTheAircraftScreen();

private:
    // An aircraft at 1200h30 with engines and propellers fitted at 1000h00
    // after 500h00 (both figures) elsewhere; its id.
    int powerPlantAircraft(int engines, int propellers);
    // Ordered by IDTYPE then ID, so comparisons do not depend on the order the lines were written
    // in; idbon is put into the statement as it stands, so callers pass the number text.
    QList<QStringList> stored(const QString &idbon)
    {
        QList<QStringList> rows;
        for (const QVariantList &r : m_ws->sysRows(
                     "SELECT ID, IDTYPE, LTYPE, LSN, LHT, LHR, LHGV FROM TBBONLANCEQP WHERE IDBON = " + idbon
                     + " ORDER BY IDTYPE, ID")) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            rows << cells;
        }
        return rows;
    }
    // The first row of a read, each column as text (a text blob too).
    QStringList texts(const QString &sql)
    {
        QStringList l;
        for (const QVariant &v : m_ws->sysRow(sql))
            l << v.toString();
        return l;
    }
    // QList::value(0) on an empty row gives an invalid QVariant, so a read that returns nothing
    // counts as 0.
    int count(const QString &table) { return m_ws->sysRow("SELECT COUNT(*) FROM " + table).value(0).toInt(); }
    // The form takes the workstation's data module by reference, and the returned pointer dies at
    // the end of the test slot, which is before cleanup resets m_ws.
    std::unique_ptr<TBonLancementForm> newFor(int aircraft)
    {
        auto f = std::make_unique<TBonLancementForm>(*m_ws->dm);
        f->NewForAircraft(QString::number(aircraft));
        return f;
    }

    // Path of the embedded database made in initTestCase; every test attaches to it, so rows
    // written by one test are seen by the next unless init or the test removes them.
    QString m_db;
    // Rebuilt in init and dropped in cleanup, so recorded messages, opened files and onExec hooks
    // set by one test never reach another.
    std::unique_ptr<TestSupport::Workstation> m_ws;
};

void TstWorkOrders::initTestCase()
{
    // freshEmbeddedDb gives an empty path when the database cannot be made, which stops the whole
    // run here.
    m_db = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_db.isEmpty());
    // Registers the screen factories that the aircraft screen opens; openedFromTheAircraftScreen
    // replaces one of them and calls this again to put them back.
    RegisterScreens();
}

void TstWorkOrders::init()
{
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->attach(m_db));
    // Set from the current number of aircraft, so for example 3 rows in TBAVION give 103.
    m_ws->lastAircraft = 100 + int(m_ws->sysRow("SELECT COUNT(*) FROM TBAVION").value(0).toInt());
    // the demo work orders only
    QVERIFY(m_ws->sysExec("DELETE FROM TBBONLANC WHERE IDBON > 2"));
    // openedFromTheAircraftScreen switches this parameter to "word", so each test first sets it
    // back to the default screen.
    QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "DEFAUT"));
}

void TstWorkOrders::cleanup() { m_ws.reset(); }

// The aircraft's total time is 1200 * 60 + 30 = 72030 minutes; every fitted item is written by
// m_ws->item, and the first failure returns 0, which callers check with QVERIFY.
int TstWorkOrders::powerPlantAircraft(int engines, int propellers)
{
    const int id = m_ws->aircraft(1200 * 60 + 30);
    for (int i = 1; i <= engines + propellers; ++i) {
        TestSupport::Shop::Item it;
        // The first `engines` items get type 72 and numbers 1..engines; the rest get type 60 and
        // are numbered from 1 again, so (2, 2) gives engines 1, 2 and propellers 1, 2.
        it.idtype = i <= engines ? 72 : 60;
        it.ideqp = i <= engines ? i : i - engines;
        // Hours are in minutes: 500 * 60 = 30000 before fitting and 1000 * 60 = 60000 at fitting.
        it.hdvavpose = 500 * 60;
        it.hdvpose = 1000 * 60;
        it.datepose = QDate(2020, 1, 1);
        if (!m_ws->item(id, it))
            return 0;
    }
    // Gives each propeller its own designation and serial built from its number (H-1, H-2), which
    // the expected lines of the situation and of the saved work order compare.
    m_ws->sysExec("UPDATE TBEQUIPEMENT SET DESIGNATION = 'Hélice Sensenich ' || IDEQP, SN = 'H-' || IDEQP "
                  "WHERE IDTYPEEQP = 60 AND IDAIRCRAFT = ?", {id});
    return id;
}

// Airframe, then engines, then propellers, numbered 1 to 5; the hours
// derived from the installation figures.
void TstWorkOrders::situationOfAnAircraft()
{
    // Two engines and two propellers plus the airframe make the 5 lines expected below.
    const int id = powerPlantAircraft(2, 2);
    QVERIFY(id);
    bool trtok = true;
    // trtok is set to false by the call on failure, so it is checked after each call.
    const TAvion a = GetAvionById(*m_ws->dm, QString::number(id), 0, true, trtok);
    QVERIFY(trtok);
    const QList<TBonLancementEqp> lines = SituationAppareil(*m_ws->dm, a, trtok);
    QVERIFY(trtok);
    QStringList got;
    for (const TBonLancementEqp &l : lines)
        got << QStringList{l.ID, l.IDTYPE, l.LIBTYPE, l.LTYPE, l.LHT, l.LHR, l.LHGV}.join('|');
    // The airframe is IDTYPE -1 with its whole 1200h30; engines are 0 and propellers 1. Their
    // 700h30 is 500h00 before fitting plus the 200h30 flown since fitting at 1000h00 (1200h30 −
    // 1000h00), and their H.R stays empty while the airframe shows 0h00.
    QCOMPARE(got, QStringList({"1|-1|CELLULE|DR400-140B|1200h30|0h00|0h00",
                               "2|0|MOTEUR|Moteur Lycoming O-320-E2A|700h30||700h30",
                               "3|0|MOTEUR|Moteur Lycoming O-320-E2A|700h30||700h30",
                               "4|1|HELICE|Hélice Sensenich 1|700h30||700h30",
                               "5|1|HELICE|Hélice Sensenich 2|700h30||700h30"}));
    // the magnetos (74) are no part of it
    QVERIFY(m_ws->sysExec("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDTYPESUIVI, "
                          "IDTYPEACTION) VALUES (?, 'EQP', 74, 1, 3, 0)", {id}));
    // The newly inserted type 74 item still leaves the situation at 5 lines.
    QCOMPARE(SituationAppareil(*m_ws->dm, a, trtok).size(), 5);
}

void TstWorkOrders::hourCells_data()
{
    // Each row gives a cell text and whether both the screen's check and the database's insert
    // accept it.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "12h30" << true;
    QTest::newRow("blanks") << " 12 h 05 " << true;
    // A blank hour is accepted: a line may leave an hour unfilled.
    QTest::newRow("empty") << "" << true;
    // Minutes must stay below 60, so 12h60 is refused even though its form is right.
    QTest::newRow("60 minutes") << "12h60" << false;
    QTest::newRow("no h") << "12" << false;
    QTest::newRow("negative") << "-1h00" << false;
    QTest::newRow("letters") << "abch10" << false;
}

// The screen's rule and the database's agree.
void TstWorkOrders::hourCells()
{
    QFETCH(QString, cell);
    QFETCH(bool, ok);
    QCOMPARE(HeureBLValide(cell), ok);
    // An empty number makes a new work order, written in "insert" mode with a single airframe line
    // carrying the cell as its H.R.
    TBonLancement b = InitBonLancement(QString());
    b.IDAIRCRAFT = "1";
    b.DBON = today();
    TBonLancementEqp l;
    l.IDTYPE = "-1";
    l.ID = "1";
    l.LHR = cell;
    b.Lig << l;
    const ProcAnswer a = WriteBonLancement(*m_ws->dm, b, "insert");
    // ran tells that the database procedure was executed at all; accepted() then gives its
    // verdict, which must match HeureBLValide's.
    QVERIFY(a.ran);
    QCOMPARE(a.accepted(), ok);
}

void TstWorkOrders::createThenModify()
{
    const int id = powerPlantAircraft(1, 1);
    auto f = newFor(id);
    // Until the first save the number field shows "Automatique" instead of a number, and the date
    // defaults to today.
    QVERIFY(f->Inserting());
    QCOMPARE(f->EditIdBon->text(), QString("Automatique"));
    QCOMPARE(f->EditDBon->text(), today());
    QCOMPARE(f->EditAmendDate->text(), QString("01/01/2026"));
    QCOMPARE(f->LabelImmatTitre->text(), "IMMATRICULATION : " + m_ws->sysRow("SELECT IMMAT FROM TBAVION WHERE ID = "
                                                                               + QString::number(id)).value(0).toString());
    // Header row plus airframe, one engine and one propeller.
    QCOMPARE(f->GridSituation->rowCount(), 4);
    // Leading and trailing blanks are typed on purpose: the texts are stored trimmed, as the
    // comparison after saving shows.
    f->MemoNatTrvVis->setPlainText("  Visite 100 h  ");
    f->EditLibCN->setText("CN 2025-0187 ");
    f->MemoVisaLanc->setPlainText("P. Morel");
    // Column 7 of row 1 is the airframe's H.R, saved as its LHR.
    f->GridSituation->setCell(7, 1, "41h05");
    // Cleared so that only the messages of this save are compared.
    m_ws->rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_ws->rec->texts(), QStringList{"Modifications effectuées"});
    QVERIFY(!f->Modifying());
    const QString idbon = f->EditIdBon->text();
    // After saving, the number field holds the number the database gave instead of "Automatique".
    QVERIFY(TDataModule1::isWholeNumber(idbon));
    // The additional-work text was never typed, yet its stored value is the TrvSupModele()
    // template.
    QCOMPARE(texts("SELECT LNATTRVVIS, LLIBCN, LVISALANC, LTRVSUP1, IDAIRCRAFT FROM TBBONLANC WHERE IDBON = " + idbon),
             QStringList({"Visite 100 h", "CN 2025-0187", "P. Morel", TrvSupModele(), QString::number(id)}));
    // The airframe serial is "SN" followed by the aircraft id; the engine serial comes from the
    // shop's item data.
    QCOMPARE(stored(idbon), QList<QStringList>({{"1", "-1", "DR400-140B", "SN" + QString::number(id), "1200h30", "41h05", "0h00"},
                                                {"2", "0", "Moteur Lycoming O-320-E2A", "L-1234-27A", "700h30", "", "700h30"},
                                                {"3", "1", "Hélice Sensenich 1", "H-1", "700h30", "", "700h30"}}));
    // shown as stored, the command group on
    QVERIFY(f->ButtonPrint->isEnabled() && f->ButtonModif->isEnabled());
    QCOMPARE(f->GridSituation->Cells(7, 1), QString("41h05"));

    // Column 6 of row 2 is the engine's H.T, stored as its LHT.
    f->ButtonModifClick();
    f->MemoTrvReport->setPlainText("Peinture du capot à reprendre");
    f->GridSituation->setCell(6, 2, "701h00");
    f->ButtonValidClick();
    QVERIFY(!f->Modifying());
    // COPEMAJ records the workstation operator who made the change, here "GERANT".
    QCOMPARE(texts("SELECT LTRVREPORT, COPEMAJ FROM TBBONLANC WHERE IDBON = " + idbon),
             QStringList({"Peinture du capot à reprendre", "GERANT"}));
    QCOMPARE(stored(idbon).value(1).value(4), QString("701h00"));
    // Still 3 lines after the update: the lines are replaced, not added to.
    QCOMPARE(stored(idbon).size(), 3);
}

// After another aircraft is chosen, the stored lines are exactly those
// shown: none of the first aircraft's stays.
void TstWorkOrders::aircraftChangeKeepsOnlyShownLines()
{
    // The two aircraft give 5 and 3 lines, so any line left over from the first would show in the
    // count.
    const int big = powerPlantAircraft(2, 2);
    const int small = powerPlantAircraft(1, 1);
    auto f = newFor(big);
    f->ButtonValidClick();
    const QString idbon = f->EditIdBon->text();
    QCOMPARE(stored(idbon).size(), 5);

    f->ButtonModifClick();
    f->EditIdAirCraft->setText(QString::number(small));
    // Called as if the user had left the field; this reloads the registration and the situation
    // grid for the new id.
    f->EditIdAirCraftExit();
    // Header row plus the small aircraft's 3 lines.
    QCOMPARE(f->GridSituation->rowCount(), 4);
    f->ButtonValidClick();
    QVERIFY(!f->Modifying());
    QCOMPARE(m_ws->sysRow("SELECT IDAIRCRAFT FROM TBBONLANC WHERE IDBON = " + idbon).value(0).toInt(), small);
    const QList<QStringList> lines = stored(idbon);
    QCOMPARE(lines.size(), 3);
    // The airframe line now carries the small aircraft's serial.
    QCOMPARE(lines.value(0).value(3), "SN" + QString::number(small));
    QCOMPARE(situation(f->GridSituation).size(), 3);

    // a changed aircraft id with nothing behind it empties the panel and the grid
    f->ButtonModifClick();
    f->EditIdAirCraft->setText("99999");
    f->EditIdAirCraftExit();
    // The unknown id is reported by number.
    QCOMPARE(m_ws->rec->last(), QString("99999 ne correspond pas à un appareil connu"));
    // Only the header row is left, and the registration field is cleared with the rest of the
    // panel.
    QCOMPARE(f->GridSituation->rowCount(), 1);
    QVERIFY(f->EditImmat->text().isEmpty());
}

void TstWorkOrders::refusalWritesNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("message");
    // A future date is refused by the header check with a message containing "futur"; 1h60 is
    // refused by the line check with a message that quotes the value.
    const QString tomorrow = TDataModule1::FormatDate(QDate::currentDate().addDays(1));
    QTest::newRow("new, header refused") << "insert" << tomorrow << "1h00" << "futur";
    QTest::newRow("new, line refused") << "insert" << today() << "1h60" << "1h60";
    QTest::newRow("change, header refused") << "update" << tomorrow << "1h00" << "futur";
    QTest::newRow("change, line refused") << "update" << today() << "1h60" << "1h60";
}

// The header and its lines stand or fall together.
void TstWorkOrders::refusalWritesNothing()
{
    QFETCH(QString, mode);
    QFETCH(QString, date);
    QFETCH(QString, hours);
    QFETCH(QString, message);
    bool trtok = true;
    TBonLancement b = GetBLancementById(*m_ws->dm, "1", 0, true, trtok);
    // Demo work order 1 has airframe, engine and propeller lines; the tables are read before the
    // attempt so they can be compared after it.
    QCOMPARE(b.Lig.size(), 3);
    const QList<QStringList> before = stored("1");
    const int heads = count("TBBONLANC"), lines = count("TBBONLANCEQP");
    // another aircraft: the update would also take the old lines off
    b.IDAIRCRAFT = "2";
    b.DBON = date;
    b.LNATTRVVIS = "changé";
    // One line fewer and a changed aircraft mean a half-done write would show in both tables; the
    // bad hours go on the last line kept.
    b.Lig.removeLast();
    b.Lig.last().LHGV = hours;
    // The call returns false and leaves its reason in MSG and a non-"0" code in CR.
    QVERIFY(!UpdateBLById(*m_ws->dm, b, mode));
    QVERIFY2(b.MSG.contains(message), qPrintable(b.MSG));
    QVERIFY(b.CR != "0");
    // No transaction is left open, and both tables, the lines and the aircraft of work order 1 are
    // exactly as before.
    QVERIFY(!m_ws->dm->inTransaction());
    QCOMPARE(count("TBBONLANC"), heads);
    QCOMPARE(count("TBBONLANCEQP"), lines);
    QCOMPARE(stored("1"), before);
    QCOMPARE(m_ws->sysRow("SELECT IDAIRCRAFT FROM TBBONLANC WHERE IDBON = 1").value(0).toInt(), 1);
}

// The database's refusal is shown and the screen keeps what was typed.
void TstWorkOrders::refusalOnScreenKeepsWhatWasTyped()
{
    // Aircraft 2 gets a new work order, which is saved and then reopened for change.
    auto f = newFor(2);
    f->ButtonValidClick();
    const QString idbon = f->EditIdBon->text();
    f->ButtonModifClick();
    f->MemoTrvReport->setPlainText("Rail de siège à remplacer");
    f->GridSituation->setCell(8, 1, "12h05");
    // deleted meanwhile from another workstation
    QVERIFY(m_ws->sysExec("DELETE FROM TBBONLANC WHERE IDBON = ?", {idbon.toInt()}));
    m_ws->rec->clear();
    f->ButtonValidClick();
    // Exactly one message is shown, and it is a warning.
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Warning);
    QVERIFY2(m_ws->rec->last().contains("introuvable"), qPrintable(m_ws->rec->last()));
    // The screen stays in change mode and keeps the typed report and grid cell, so the user can
    // act on the refusal without typing again.
    QVERIFY(f->Modifying());
    QCOMPARE(f->MemoTrvReport->toPlainText(), QString("Rail de siège à remplacer"));
    QCOMPARE(f->GridSituation->Cells(8, 1), QString("12h05"));
    QCOMPARE(m_ws->sysRow("SELECT COUNT(*) FROM TBBONLANCEQP WHERE IDBON = " + idbon).value(0).toInt(), 0);

    // the screen's own checks, in order, before anything is sent
    f->GridSituation->setCell(6, 1, "12h60");
    f->EditDBon->setText(TDataModule1::FormatDate(QDate::currentDate().addDays(1)));
    m_ws->rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_ws->rec->texts(), QStringList{"La date ne pas être dans le futur"});
    f->EditDBon->setText(today());
    m_ws->rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_ws->rec->texts(), QStringList{"L'une des heures saisies dans la grille de données est incorrecte"});
}

void TstWorkOrders::navigationShowsOnlyItsLines()
{
    // A form opened without any work order; the First button loads number 1.
    TBonLancementForm f(*m_ws->dm);
    f.ButtonFirstClick();
    QCOMPARE(f.EditIdBon->text(), QString("1"));
    QCOMPARE(situation(f.GridSituation),
             QList<QStringList>({{"CELLULE", "1", "-1", "DR400-120 Petit Prince", "2198", "8452h35", "42h35", "1452h35"},
                                 {"MOTEUR", "2", "0", "Moteur Lycoming O-235-L2A", "L-21345-15", "6792h35", "", "1562h35"},
                                 {"HELICE", "3", "1", "Hélice bois Evra D6-161-M", "E-3356", "962h35", "", "552h35"}}));
    f.ButtonNextClick();
    QCOMPARE(f.EditIdBon->text(), QString("2"));
    QCOMPARE(f.EditImmat->text(), QString("F-HBXC"));
    QCOMPARE(situation(f.GridSituation).size(), 3);
    QCOMPARE(situation(f.GridSituation).value(1).value(3), QString("Moteur Lycoming IO-360-L2A"));
    // an empty additional work shows its template
    QCOMPARE(f.MemoTrvSup->toPlainText(), TrvSupModele());
    // "..." lists every work order, the latest first; a double click loads it
    QStringList listed;
    // Every dialog the form runs goes through this hook: anything other than the search list is
    // rejected, the search list is read as number (column 0) and registration (column 4), and row
    // 1 is double-clicked.
    m_ws->rec->onExec = [&](QDialog *d) {
        auto *s = qobject_cast<TBonLancementSearchForm *>(d);
        if (!s)
            return int(QDialog::Rejected);
        for (int r = 1; r < s->AdvStringGrid1->rowCount(); ++r)
            listed << s->AdvStringGrid1->Cells(0, r) + " " + s->AdvStringGrid1->Cells(4, r);
        // Work order 1 is dated later than 2, so it is listed first and the double-click on row 1
        // loads it.
        s->AdvStringGrid1DblClick(1);
        // Returns the dialog's result, as QDialog::exec would after the double-click closed it.
        return s->result();
    };
    f.ButtonSearchClick();
    QCOMPARE(listed, QStringList({"1 F-GKQA", "2 F-HBXC"}));
    QCOMPARE(f.EditIdBon->text(), QString("1"));
    QCOMPARE(f.EditImmat->text(), QString("F-GKQA"));
    QCOMPARE(situation(f.GridSituation).size(), 3);
    // An unknown number is reported and leaves only the header row in the grid.
    f.EditIdBon->setText("77");
    m_ws->rec->clear();
    f.ButtonConsultClick();
    QCOMPARE(m_ws->rec->texts(), QStringList{"77 ne correspond pas à un BL connu"});
    QCOMPARE(f.GridSituation->rowCount(), 1);
}

void TstWorkOrders::search_data()
{
    QTest::addColumn<QString>("aircraft");
    QTest::addColumn<int>("daysBack");   // -1: no date
    QTest::addColumn<QStringList>("numbers");
    // 1: aircraft 1, 7 days ago; 2: aircraft 2, a month ago; the new one on
    // the new aircraft of the operator with an apostrophe, 3 days ago
    QTest::newRow("no filter") << "" << -1 << QStringList{"new", "1", "2"};
    QTest::newRow("aircraft") << "1" << -1 << QStringList{"1"};
    // A start date 10 days back drops work order 2, which is a month old.
    QTest::newRow("date") << "" << 10 << QStringList{"new", "1"};
    // Aircraft 2's only work order is older than 10 days, so nothing matches.
    QTest::newRow("both") << "2" << 10 << QStringList{};
    QTest::newRow("both, found") << "new" << 3 << QStringList{"new"};
}

void TstWorkOrders::search()
{
    QFETCH(QString, aircraft);
    QFETCH(int, daysBack);
    QFETCH(QStringList, numbers);
    // The doubled quotes are SQL escapes for apostrophes in the operator's names, which the list
    // below must show as single apostrophes.
    QVERIFY(m_ws->sysExec("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODESTATUT, RAISOC, PRENOM, NOM) "
                          "VALUES (90, 1, 0, 'Aéro-club de l''Étang', 'Zoé', 'D''Arcy')"));
    const int id = m_ws->aircraft(100 * 60);
    QVERIFY(m_ws->sysExec("UPDATE TBAVION SET IDCLIENT = 90 WHERE ID = ?", {id}));
    TBonLancement b = InitBonLancement(QString());
    b.IDAIRCRAFT = QString::number(id);
    b.DBON = TDataModule1::FormatDate(QDate::currentDate().addDays(-3));
    // The insert fills b.IDBON with the new number, which replaces "new" in the expected list.
    QVERIFY(UpdateBLById(*m_ws->dm, b, "insert"));
    // The new aircraft's id and the new number are only known at run time, so the data rows name
    // them "new".
    if (aircraft == "new")
        aircraft = QString::number(id);
    numbers.replaceInStrings("new", b.IDBON);

    const QString from = daysBack < 0 ? QString() : TDataModule1::FormatDate(QDate::currentDate().addDays(-daysBack));
    // Starts false so the check proves ListeBonLancement set it.
    bool trtok = false;
    const GridRows rows = ListeBonLancement(*m_ws->dm, aircraft, from, true, trtok);
    QVERIFY(trtok);
    // A search that works shows no message, even when it finds nothing.
    QVERIFY(m_ws->rec->shown.isEmpty());
    QStringList got;
    for (const QStringList &r : rows.rows)
        got << r.value(0);
    QCOMPARE(got, numbers);
    for (const QStringList &r : rows.rows)
        if (r.value(0) == b.IDBON)
            QCOMPARE(r.value(3), QString("Aéro-club de l'Étang Zoé D'Arcy"));
    // Each data row inserts client 90 and a new aircraft again, so they are removed here; init
    // only removes work orders.
    m_ws->sysExec("DELETE FROM TBBONLANC WHERE IDAIRCRAFT = ?", {id});
    m_ws->sysExec("DELETE FROM TBAVION WHERE ID = ?", {id});
    m_ws->sysExec("DELETE FROM TBCLIENT WHERE IDCLIENT = 90");
}

void TstWorkOrders::printedWorkOrder()
{
    // A file with other content already sits at the output path, so the text checks below fail
    // unless printing replaces it.
    QFile stale(m_ws->dm->MesDocDir + "bon_lancement_1.pdf");
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("ancien");
    stale.close();
    const QString file = PrintBonLancement(*m_ws->dm, "1");
    QCOMPARE(file, m_ws->dm->MesDocDir + "bon_lancement_1.pdf");
    // The printed file is handed to the viewer once, and no message is shown.
    QCOMPARE(m_ws->opened, QStringList{file});
    QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join(" | ")));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
        QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/bon_lancement_1.pdf");
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/bon_lancement_1.pdf");
    }
    // pdftotext renders the cells of a row separated by blanks, hence the \s+ between the values
    // below.
    const QString t = RepTest::pdfText(file);
    QCOMPARE(RepTest::pdfPages(file), 1);
    for (const char *s : {"BON DE LANCEMENT ET D'EXECUTION", "N° 1", "IMMATRICULATION : F-GKQA", "NATURE DES TRAVAUX",
                          "VISAS RE/RN", "Lancement", "Exécution", "Visite 100 h cellule", "CN 2025-0187",
                          "Robin SB 145", "TRAVAUX SUPPLEMENTAIRES", "Découverts en visite",
                          "TRAVAUX REPORTES", "Peinture du capot", "NOTA : L'utilisation de cet imprimé est limité à 2 exécutants",
                          "MARQUE", "N° DE SERIE", "H.G.V", "Visa de l’exploitant/pilote/propriétaire",
                          "Amendement", "01/01/2026"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    const QRegularExpression row(R"(CELLULE\s+Robin\s+DR400-120 Petit Prince\s+2198\s+8452h35\s+42h35\s+1452h35)");
    QVERIFY2(t.contains(row), qPrintable(t));
    // No hours between the serial and 6792h35 because the engine's H.R is empty.
    QVERIFY(t.contains(QRegularExpression(R"(MOTEUR\s+Moteur Lycoming O-235-L2A\s+L-21345-15\s+6792h35\s+1562h35)")));
    // Lines print airframe first, then engines, then propellers.
    QVERIFY(t.indexOf("CELLULE") < t.indexOf("MOTEUR") && t.indexOf("MOTEUR") < t.indexOf("HELICE"));

    // an empty additional work prints its template; no work order chosen, no file
    const QString file2 = PrintBonLancement(*m_ws->dm, "2");
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
        QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/bon_lancement_2.pdf");
        QFile::copy(file2, qEnvironmentVariable("TAV_SHOTS") + "/bon_lancement_2.pdf");
    }
    const QString t2 = RepTest::pdfText(file2);
    // Work order 2's empty additional work prints the template's two headings.
    QVERIFY(t2.contains("-Programmés :") && t2.contains("- Découverts en visite :"));
    m_ws->rec->clear();
    // No number gives a request to choose a work order first; an unknown number gives "nothing to
    // print" and no file is written.
    QVERIFY(PrintBonLancement(*m_ws->dm, "").isEmpty());
    QCOMPARE(m_ws->rec->texts(), QStringList{"Veuillez d'abord choisir un bon de lancement."});
    m_ws->rec->clear();
    QVERIFY(PrintBonLancement(*m_ws->dm, "77").isEmpty());
    QCOMPARE(m_ws->rec->texts(), QStringList{"Aucune donnée à imprimer"});
    QVERIFY(!QFile::exists(m_ws->dm->MesDocDir + "bon_lancement_77.pdf"));
}

// Every column the work order prints, at the longest value the database
// takes (the visas and texts at the screen's limits), prints whole.
void TstWorkOrders::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("field");
    // One data row per printed column; the test slot then looks for that column's value in the
    // document.
    for (const char *f : {"IMMAT", "CONSTRUCTEUR", "MODELE", "SN", "RAISOCCLIENT", "PRENOMCLIENT", "NOMCLIENT",
                          "LNATTRVVIS", "LNATTRVPGM", "LVISALANC", "LVISAEXEC", "LLIBCN", "LLIBSB",
                          "LVISACNLANC", "LVISASBEXEC", "LTRVSUP1", "LTRVSUPLANC", "LTRVSUPEXEC", "LTRVREPORT",
                          "LAMENDPAGE", "LAMENDEDIT", "LAMENDNUM", "LAMENDDATE",
                          "LMARQUE", "LTYPE", "LSN", "LHT", "LHR", "LHGV"})
        QTest::newRow(f) << QString(f);
}

void TstWorkOrders::longestValuesPrintWhole()
{
    QFETCH(QString, field);
    // one document with every column at its longest, made once
    static QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEPPDF"));
    // Holds each column's generated value; empty only on the first row, which is what triggers the
    // build.
    static QMap<QString, QString> values;
    const QString pdf = dir.filePath("bon_long.pdf");
    // the free texts long enough to wrap over many lines, short enough to stay quick
    const int kText = 400;
    if (values.isEmpty()) {
        TBonLancement bl = InitBonLancement("9");
        // RepTest::longest fills the given length from the words, and the value is kept under the
        // column name for the later check.
        auto set = [&](QString &v, const QString &name, const char *words, int length) {
            v = RepTest::longest(QString::fromUtf8(words), length);
            values[name] = v;
        };
        set(bl.IMMAT, "IMMAT", "F-GKQAZ", 15);
        set(bl.CONSTRUCTEUR, "CONSTRUCTEUR", "Construction Aéronautique", 32);
        set(bl.MODELE, "MODELE", "Robin DR400-120 Petit Prince", 50);
        set(bl.SN, "SN", "SN2198-WMW", 32);
        set(bl.RAISOCCLIENT, "RAISOCCLIENT", "Aéro-club Étang Zoé", 32);
        set(bl.PRENOMCLIENT, "PRENOMCLIENT", "Marie-Héloïse", 32);
        set(bl.NOMCLIENT, "NOMCLIENT", "D'Arcy-Wasmuth", 32);
        set(bl.LNATTRVVIS, "LNATTRVVIS", "Visite 100 h cellule", kText);
        set(bl.LNATTRVPGM, "LNATTRVPGM", "Programme PE-0042 révision", kText);
        set(bl.LVISALANC, "LVISALANC", "Lancé J.Dupont", kText);
        set(bl.LVISAEXEC, "LVISAEXEC", "Exécuté M.Wernet", kText);
        set(bl.LLIBCN, "LLIBCN", "CN 2025-0187 contrôle", BlLimits::Ref);
        set(bl.LLIBSB, "LLIBSB", "Robin SB 145 longeron", BlLimits::Ref);
        set(bl.LVISACNLANC, "LVISACNLANC", "CNlancé Durand", kText);
        set(bl.LVISASBEXEC, "LVISASBEXEC", "SBexécuté Martin", kText);
        set(bl.LTRVSUP1, "LTRVSUP1", "Découverts en visite remplacement durite", BlLimits::TrvSup);
        set(bl.LTRVSUPLANC, "LTRVSUPLANC", "SupLancé Girard", kText);
        set(bl.LTRVSUPEXEC, "LTRVSUPEXEC", "SupExécuté Lambert", kText);
        set(bl.LTRVREPORT, "LTRVREPORT", "Peinture du capot reportée", kText);
        set(bl.LAMENDPAGE, "LAMENDPAGE", "PageWW", 32);
        set(bl.LAMENDEDIT, "LAMENDEDIT", "EditionMM", 32);
        set(bl.LAMENDNUM, "LAMENDNUM", "AmendWW", 32);
        set(bl.LAMENDDATE, "LAMENDDATE", "31/12/2026", 32);
        // A single propeller line (IDTYPE 1) carries the line columns at their limits.
        TBonLancementEqp l;
        l.IDTYPE = "1";
        l.LIBTYPE = LibTypeLigne("1");
        set(l.LMARQUE, "LMARQUE", "McCauley Propeller", BlLimits::Marque);
        set(l.LTYPE, "LTYPE", "Hélice McCauley 1C235/LFA757", BlLimits::Type);
        set(l.LSN, "LSN", "SN-WM-4521", BlLimits::Sn);
        set(l.LHT, "LHT", "99999h59", BlLimits::Heures);
        set(l.LHR, "LHR", "88888h58", BlLimits::Heures);
        set(l.LHGV, "LHGV", "77777h57", BlLimits::Heures);
        bl.Lig << l;
        Rpt::Report r;
        const Rpt::RowSet rows = LignesBonLancement(bl);
        // The report is built straight from the in-memory work order and its rows, with no
        // database read and an empty logo image.
        BuildBonLancement(r, Rpt::Organisation{"Atelier", "FR.145.0001"}, QImage(), bl, rows);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(r.writePdf(&f));
    }
    // pdfMissing gives what of the value cannot be found in the document's text; empty means it
    // printed whole.
    const QString missing = RepTest::pdfMissing(pdf, values.value(field));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

// "Bon Lancement" of the aircraft screen: a new work order for the
// aircraft, or its word-processor document.
void TstWorkOrders::openedFromTheAircraftScreen()
{
    QString shownAircraft;
    int rows = 0;
    bool inserting = false;
    // The hook records what the work-order screen shows when it is opened, and rejects every
    // dialog so nothing waits for a user.
    m_ws->rec->onExec = [&](QDialog *d) {
        if (auto *f = qobject_cast<TBonLancementForm *>(d)) {
            shownAircraft = f->EditIdAirCraft->text();
            // Minus the header row.
            rows = f->GridSituation->rowCount() - 1;
            inserting = f->Inserting();
            // Only when screenshots are asked for: the new work order is cancelled and work order
            // 1 loaded, so the picture shows saved data.
            if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
                f->ButtonCancelClick();
                f->ButtonFirstClick();
                f->resize(1180, 980);
                f->show();
                QTest::qWait(50);
                f->grab().save(qEnvironmentVariable("TAV_SHOTS") + "/bonlancement.png");
            }
        }
        return int(QDialog::Rejected);
    };
    {
        TAircraftForm a(*m_ws->dm);
        a.EditIdAirCraft->setText("1");
        a.ButtonConsultClick();
        // The button works only once an aircraft has been consulted.
        QVERIFY(a.ButtonBL->isEnabled());
        a.ButtonBL->click();
    }
    QCOMPARE(shownAircraft, QString("1"));
    QCOMPARE(rows, 3);
    QVERIFY(inserting);

    // word-processor documents: the document is made, no work-order screen
    QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "word"));
    QStringList documentFor;
    // This factory replaces the registered screen: it records the aircraft id it was given and
    // returns no dialog, so nothing is executed.
    Screens::add("bonlancement_word", [&](TDataModule1 &, QWidget *, const ScreenArgs &a) -> QDialog * {
        documentFor << a.aircraftId;
        return nullptr;
    });
    shownAircraft.clear();
    TAircraftForm a(*m_ws->dm);
    a.EditIdAirCraft->setText("1");
    a.ButtonConsultClick();
    a.ButtonBL->click();
    QCOMPARE(documentFor, QStringList{"1"});
    // shownAircraft stays empty: the work-order form was never opened.
    QCOMPARE(shownAircraft, QString());
    // Puts the real screen factories back for the tests that follow.
    RegisterScreens();
}

QTEST_MAIN(TstWorkOrders)
#include "tst_workorders.moc"
