// The visit and visit items screens driven as a user would, on the demo
// shop: F-GKQA (aircraft 1, 8452h35, RG 12 years / 2000 h) has the 50 h,
// the 100 h or 12 months and the 500 h visits and five items; F-HBXC
// (aircraft 2) the 50 h and the 100 h or 12 months.
#include "advgrid.h"
#include "aircraftpanel.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "fleet_screens.h"
#include "gridprint.h"
#include "mainform.h"
#include "sqlstmt.h"
#include "platform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "badinput.h"
#include "testsupport.h"
#include "visiteform.h"
#include "visiteitemform.h"
#include "visiteprint.h"
#include "../reports/reptest.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace TestSupport;

// Each slot runs on a fresh Workstation that init() opens and cleanup() releases. The helpers
// below open screens on an aircraft id and feed user input through the same paths the widgets use:
// focus events, the grid's item model and the recorder's exec hook.
class TstVisitsForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void consultShowsTheCycle();
    void checksInOrder_data();
    void checksInOrder();
    void createModifyDelete();
    void refusedWriteKeepsWhatWasTyped();
    void copyVisitsAskingWithDataRows();
    void closingWhileEditingAsks();
    void matrixFromTheLinks();
    void matrixTickingAndSaving();
    void missingLabelAndMoves();
    void copyItems();
    void printedCycle();
    void printedItemGrid();
    void openedFromTheRegistry();
    void screenshots();

private:
    // Consults the aircraft through the screen's own panel, so the visit grid is already loaded
    // when the test reads it; with no argument it opens aircraft 1, F-GKQA.
    std::unique_ptr<TVisiteForm> visits(const QString &id = QStringLiteral("1"))
    {
        auto f = std::make_unique<TVisiteForm>(*m_dm);
        f->PanelAircraft->consult(id);
        return f;
    }
    // Same as visits(), for the item matrix screen.
    std::unique_ptr<TVisiteItemForm> items(const QString &id = QStringLiteral("1"))
    {
        auto f = std::make_unique<TVisiteItemForm>(*m_dm);
        f->PanelAircraft->consult(id);
        return f;
    }
    // The user leaves a field: its reaction runs.
    static void leave(QWidget *w)
    {
        // Sent synchronously, so the field's exit reaction has run before the next line, for
        // example minutes "5" padded to "05" or the designation rebuilt; the widget needs no real
        // focus or window.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &out);
    }
    // Typing into a cell or clicking a box, as the grid's view does.
    static void typeCell(TAdvStringGrid *g, int col, int row, const QString &text)
    {
        // Grid rows count from 1 for the first data row, as rowCount() - 1 counts data rows here,
        // so grid row r is model row r - 1.
        QAbstractItemModel *m = g->view()->model();
        QVERIFY(m->setData(m->index(row - 1, col), text, Qt::EditRole));
    }
    static void clickBox(TAdvStringGrid *g, int col, int row)
    {
        QAbstractItemModel *m = g->view()->model();
        // Sends the opposite of the current state, so two clicks on the same box bring back the
        // stored value.
        QVERIFY(m->setData(m->index(row - 1, col), g->isChecked(col, row) ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole));
    }
    void chooseInSearch(const QString &id)
    {
        // Stays installed until replaced: each later exec of the aircraft search dialog acts as a
        // user who picked `id`, by setting idsearch and returning Accepted. Any other dialog run
        // through exec is rejected.
        m_rec->onExec = [this, id](QDialog *d) {
            if (qobject_cast<TAircraftSearchNameForm *>(d)) {
                m_dm->idsearch = id;
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        };
    }
    // Reads the first column of the first row; toInt() gives 0 when there is no row.
    int count(const QString &sql) { return m_ws->sysRow(sql).value(0).toInt(); }
    // Item links of an aircraft as "visit hour period:item number:label".
    QStringList linksOf(int aircraft)
    {
        // Sorted by item number, then by the visit's hour period, so two aircraft with the same
        // links give equal lists. COALESCE shows a visit without an hour period as 0. Example
        // entry: "50:1:Vidange huile moteur et remplacement du filtre".
        QStringList l;
        for (const QVariantList &r : m_ws->sysRows(QStringLiteral(
                 "SELECT COALESCE(V.HDVVIS, 0), I.IDITEMVISITE, I.LIBITEMVISITE FROM TBITEMVISITE I JOIN TBVISITE V "
                 "ON V.IDAIRCRAFT = I.IDAIRCRAFT AND V.IDVIS = I.IDVIS WHERE I.IDAIRCRAFT = %1 ORDER BY 2, 1").arg(aircraft)))
            l << QStringLiteral("%1:%2:%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return l;
    }

    // Owns the database, recorder and data module for one slot; m_rec and m_dm below point into it
    // and are only valid between init() and cleanup().
    std::unique_ptr<Workstation> m_ws;
    Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;
};

void TstVisitsForm::init()
{
    m_ws = std::make_unique<Workstation>();
    QVERIFY(m_ws->open());
    m_rec = m_ws->rec.get();
    m_dm = m_ws->dm.get();
    // Hooks are reset first, then the printer query gets a fixed answer, so the print slots do not
    // depend on the printers of the machine running the tests.
    Rpt::resetHooks();
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, QStringLiteral("Atelier"), true}; };
}

void TstVisitsForm::cleanup()
{
    // The workstation goes first, then the report hooks. The screen registry is emptied so that
    // registrations made in openedFromTheRegistry do not carry over into the next slot.
    m_ws.reset();
    Rpt::resetHooks();
    Screens::clear();
}

void TstVisitsForm::consultShowsTheCycle()
{
    // With no aircraft consulted, the visit group is disabled and New only warns.
    TVisiteForm empty(*m_dm);
    QCOMPARE(empty.windowTitle(), QStringLiteral("Visites"));
    QVERIFY(!empty.GroupBoxVisites->isEnabled());
    empty.ButtonNewClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Veuillez d'abord choisir un appareil.")}));

    auto f = visits();
    // Aircraft 1 shows 3 visits, sorted by hour period. The first four columns are hidden, column
    // 9 holds the last execution's airframe hours and column 10 starts with the creating user.
    QCOMPARE(f->GridVisites->colCount(), 12);
    QCOMPARE(f->GridVisites->rowCount() - 1, 3);
    QStringList order;
    for (int r = 1; r < f->GridVisites->rowCount(); ++r)
        order << f->GridVisites->Cells(7, r);
    QCOMPARE(order, QStringList({"50h00", "100h00 - 12 mois", "500h00"}));
    for (int c = 0; c < 4; ++c)
        QVERIFY(!f->GridVisites->isColumnVisible(c));
    QCOMPARE(f->GridVisites->Cells(9, 1), QStringLiteral("8410h00"));
    QVERIFY(f->GridVisites->Cells(10, 1).startsWith(QStringLiteral("GERANT, ")));
    QVERIFY(!f->GroupBoxPeriode->isEnabled());

    // Row 2 is the 100 h visit. Its stored last-execution hours come back split into whole hours
    // "8380" and zero-padded minutes "00".
    f->GridClick(2);
    QCOMPARE(f->EditHdvVis->text(), QStringLiteral("100"));
    QCOMPARE(f->EditCalVis->text(), QStringLiteral("12"));
    QCOMPARE(f->ComboBoxCalUnit->currentText(), QStringLiteral("mois"));
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("100h00 - 12 mois"));
    QCOMPARE(f->EditHDerVisH->text(), QStringLiteral("8380"));
    QCOMPARE(f->EditHDerVisM->text(), QStringLiteral("00"));

    // another number typed: nothing of the old aircraft stays
    f->EditIdAirCraft->setText("2");
    QCOMPARE(f->GridVisites->rowCount(), 1);
    QVERIFY(f->EditHdvVis->text().isEmpty());
}

// Each row: what is typed in a new visit, the one warning shown; nothing
// is written and the screen stays in editing.
void TstVisitsForm::checksInOrder_data()
{
    // Each row fills a new visit's fields and expects exactly one warning. The first row puts a
    // bad date together with bad minutes and gets only the date message, which shows that the date
    // is checked before the hours.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("hdv");
    QTest::addColumn<QString>("cal");
    QTest::addColumn<int>("unit");   // -1: none
    QTest::addColumn<QString>("message");
    // Built from today's date, so "tomorrow" stays in the future whatever day the test runs.
    const QString tomorrow = TDataModule1::FormatDate(QDate::currentDate().addDays(1));
    QTest::newRow("date tomorrow, hours wrong too") << tomorrow << "8400" << "75" << "" << "" << -1 << "Date de la dernière visite incorrecte.";
    QTest::newRow("no such date") << "31/02/2026" << "" << "" << "50" << "" << -1 << "Date de la dernière visite incorrecte.";
    QTest::newRow("minutes past 59") << "01/12/2026" << "8400" << "75" << "" << "" << -1 << "Heure cellule à la dernière visite incorrecte.";
    QTest::newRow("no period") << "" << "" << "" << "" << "" << -1 << "Il faut préciser au moins une périodicité (horaire ou calendaire ou les 2).";
    QTest::newRow("hour period zero") << "" << "" << "" << "0" << "12" << 1 << "Périodicité horaire incorrecte";
    // Aircraft 1's RG is 2000 h, so 2001 is refused. The two RG rows below convert units: with the
    // RG at 12 years (144 months), 13 years and 145 months are both over it.
    QTest::newRow("hour period past the RG") << "" << "" << "" << "2001" << "" << -1 << "Période horaire de la visite > à celle de la RG.";
    QTest::newRow("calendar period zero") << "" << "" << "" << "50" << "0" << 1 << "Périodicité calendaire incorrecte.";
    QTest::newRow("unit missing") << "" << "" << "" << "50" << "6" << -1 << "Unité calendaire manquante.";
    QTest::newRow("13 years, RG 12") << "" << "" << "" << "" << "13" << 2 << "Périodicité calendaire supérieure à celle de la RG.";
    QTest::newRow("145 months, RG 12 years") << "" << "" << "" << "" << "145" << 1 << "Périodicité calendaire supérieure à celle de la RG.";
    // what may be pasted into the hour period and the date (the mask keeps
    // nothing past a date's year: those rows are the date cases without it)
    for (const TestSupport::BadCase &c : TestSupport::numberCases({}))
        QTest::addRow("hour period: %s", qPrintable(c.name)) << "" << "" << "" << c.value << "" << -1 << "Périodicité horaire incorrecte";
    for (const TestSupport::BadCase &c : TestSupport::dateCases(true))
        if (c.value.size() <= 10 && c.value != "01/01/0001")
            QTest::addRow("date: %s", qPrintable(c.name)) << c.value << "" << "" << "50" << "" << -1 << "Date de la dernière visite incorrecte.";
}

void TstVisitsForm::checksInOrder()
{
    QFETCH(QString, date);
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(QString, hdv);
    QFETCH(QString, cal);
    QFETCH(int, unit);
    QFETCH(QString, message);
    auto f = visits();
    // Taken before New, so the count after the refused validation proves that nothing was
    // inserted.
    const int before = count("SELECT COUNT(*) FROM TBVISITE");
    f->ButtonNewClick();
    QVERIFY(f->Inserting());
    f->EditDDerVis->setText(date);
    f->EditHDerVisH->setText(h);
    f->EditHDerVisM->setText(m);
    f->EditHdvVis->setText(hdv);
    f->EditCalVis->setText(cal);
    // -1 in the data selects the combo's last entry, which the data column treats as no unit.
    f->ComboBoxCalUnit->setCurrentIndex(unit < 0 ? f->ComboBoxCalUnit->count() - 1 : unit);
    // Cleared just before validating, so only the validation warning is compared.
    m_rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({message}));
    QCOMPARE(count("SELECT COUNT(*) FROM TBVISITE"), before);
    QVERIFY(f->Modifying());
}

void TstVisitsForm::createModifyDelete()
{
    // Aircraft 2 starts with 2 visits. Leaving the period fields builds the designation: 50 h plus
    // 1 in unit index 1 ("mois") gives "50h00 - 1 mois".
    auto f = visits("2");
    f->ButtonNewClick();
    f->EditHdvVis->setText("50");
    leave(f->EditHdvVis);
    f->EditCalVis->setText("1");
    f->ComboBoxCalUnit->setCurrentIndex(1);
    leave(f->EditCalVis);
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("50h00 - 1 mois"));
    f->EditHDerVisH->setText("3100");
    f->EditHDerVisM->setText("5");
    leave(f->EditHDerVisM);
    QCOMPARE(f->EditHDerVisM->text(), QStringLiteral("05"));
    f->EditDDerVis->setText("01/12/2026");
    f->ButtonValidClick();
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join(" | ")));
    QVERIFY(!f->Modifying());
    QCOMPARE(f->GridVisites->rowCount() - 1, 3);
    const QVariantList row = m_ws->sysRow("SELECT IDVIS, DESIGNATION, HDVVIS, CALVIS, CALUNIT, HDVCELLDERVIS FROM TBVISITE "
                                          "WHERE IDAIRCRAFT = 2 AND CALVIS = 1");
    // The last execution is stored in minutes: 3100 h 05 gives 3100 * 60 + 5 = 186005.
    QCOMPARE(row.mid(1), QVariantList({"50h00 - 1 mois", 50, 1, 1, 3100 * 60 + 5}));
    const QString idvis = row.value(0).toString();
    QVERIFY(f->EditHdvVis->text().isEmpty());   // the empty visit

    // modify: the last execution
    const int r = f->FindRow(idvis);
    QVERIFY(r > 0);
    f->GridVisites->selectRow(r);
    f->ButtonModifClick();
    // While editing, the aircraft can't be changed.
    QVERIFY(!f->PanelAircraft->GroupBoxChgtId->isEnabled());
    f->EditHDerVisH->setText("3110");
    f->EditHDerVisM->clear();
    // Leaving the hours field with the minutes empty fills the minutes with "00", so the stored
    // value is 3110 * 60 = 186600. The update also records the user in COPEMAJ and in column 11.
    leave(f->EditHDerVisH);
    QCOMPARE(f->EditHDerVisM->text(), QStringLiteral("00"));
    f->ButtonValidClick();
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join(" | ")));
    QCOMPARE(m_ws->sysRow("SELECT HDVCELLDERVIS, COPEMAJ FROM TBVISITE WHERE IDAIRCRAFT = 2 AND IDVIS = " + idvis),
             QVariantList({3110 * 60, "GERANT"}));
    QVERIFY(f->GridVisites->Cells(11, f->FindRow(idvis)).startsWith("GERANT, "));

    // delete, with its item links
    QVERIFY(m_ws->sysExec("INSERT INTO TBITEMVISITE VALUES (2, " + idvis + ", 9, 'Essai')"));
    f->GridVisites->selectRow(f->FindRow(idvis));
    // The first question gets No, so nothing is deleted. With the answer list used up, the second
    // delete is answered Yes. The row is selected again before the second try.
    m_rec->answers = {false};
    f->ButtonDeleteClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Supprimer la visite sélectionnée et tous les items qui lui sont "
                                                         "éventuellement rattachés ?")}));
    QCOMPARE(count("SELECT COUNT(*) FROM TBVISITE WHERE IDAIRCRAFT = 2"), 3);
    f->GridVisites->selectRow(f->FindRow(idvis));
    f->ButtonDeleteClick();
    QCOMPARE(count("SELECT COUNT(*) FROM TBVISITE WHERE IDAIRCRAFT = 2"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM TBITEMVISITE WHERE IDAIRCRAFT = 2 AND IDVIS = " + idvis), 0);
    QCOMPARE(f->GridVisites->rowCount() - 1, 2);
}

// Another workstation deleted the visit meanwhile: the database's reason
// as a warning, the screen still editing with what was typed.
void TstVisitsForm::refusedWriteKeepsWhatWasTyped()
{
    auto f = visits();
    f->GridVisites->selectRow(1);
    f->ButtonModifClick();
    f->EditHDerVisH->setText("8440");
    f->EditDDerVis->setText("10/12/2026");
    // Deleting the row behind the screen's back makes the write fail. The database's reason is
    // shown and the typed hours and date stay in the fields.
    QVERIFY(m_ws->sysExec("DELETE FROM TBVISITE WHERE IDAIRCRAFT = 1 AND IDVIS = 1"));
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(),
             QStringList({QStringLiteral("Visite introuvable : elle a peut-être été supprimée depuis un autre poste.")}));
    QVERIFY(f->Modifying());
    QCOMPARE(f->EditHDerVisH->text(), QStringLiteral("8440"));
    QCOMPARE(f->EditDDerVis->text(), QStringLiteral("10/12/2026"));

    // the airframe hours of the execution beyond the aircraft's
    m_rec->clear();
    f->ButtonCancelClick();   // answered Yes
    f->GridVisites->selectRow(1);
    f->ButtonModifClick();
    // 9000 h is above the aircraft's 8452h35, so the screen refuses it before writing and stays in
    // editing.
    f->EditHDerVisH->setText("9000");
    f->ButtonValidClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Les heures cellule de la dernière exécution (9000h00) dépassent celles de "
                                           "l'appareil (8452h35)."));
    QVERIFY(f->Modifying());
}

void TstVisitsForm::copyVisitsAskingWithDataRows()
{
    auto f = visits();
    // Picking the aircraft already on screen is refused before any question.
    chooseInSearch("1");
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Vous ne pouvez pas copier les visites d'un appareil sur lui même.")}));

    chooseInSearch("2");
    m_rec->clear();
    // The warning counts the visits that would be replaced (3). Answering No leaves all 3 in the
    // database.
    m_rec->answers = {false};
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts(),
             QStringList({QStringLiteral("Attention, cette action supprimera les 3\n visites actuellement visibles et "
                                         "enregistrées\net les éventuels items qui y sont peut-être attachés.\n les visites "
                                         "seront remplacées par celles issues de l'appareil choisi.\nContinuer ?")}));
    QCOMPARE(count("SELECT COUNT(*) FROM TBVISITE WHERE IDAIRCRAFT = 1"), 3);

    // Yes, and the items too
    m_rec->clear();
    // No answers are queued, so both questions get Yes. The second question, about items, is the
    // second recorded text. Aircraft 1 then holds aircraft 2's two visits, with ids 4 and 5, and
    // the same item links.
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts().value(1), QStringLiteral("Voulez-vous également les éventuels items d'entretien ?"));
    QCOMPARE(f->GridVisites->rowCount() - 1, 2);
    QCOMPARE(count("SELECT COUNT(*) FROM TBVISITE WHERE IDAIRCRAFT = 1 AND IDVIS IN (4, 5)"), 2);
    QCOMPARE(linksOf(1), linksOf(2));
    QVERIFY(!linksOf(1).isEmpty());
}

void TstVisitsForm::closingWhileEditingAsks()
{
    auto f = visits();
    // Shown, so that isVisible() reflects whether reject() really closed the dialog.
    f->show();
    f->ButtonNewClick();
    m_rec->answers = {false};
    f->reject();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Annuler les modifications en cours et fermer l'écran ?")}));
    QVERIFY(f->isVisible());
    auto i = items();
    i->show();
    // Ticking one box in the item matrix is enough to put that screen into editing, so its
    // reject() asks as well.
    clickBox(i->GridItems, 3, 1);
    m_rec->clear();
    m_rec->answers = {false};
    i->reject();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Annuler les modifications en cours et fermer l'écran ?")}));
    QVERIFY(i->isVisible());
    // No answer is queued: Yes, and the screen closes.
    i->reject();   // Yes
    QVERIFY(!i->isVisible());
}

void TstVisitsForm::matrixFromTheLinks()
{
    auto f = items();
    QCOMPARE(f->windowTitle(), QStringLiteral("Items d'entretien"));
    TAdvStringGrid *g = f->GridItems;
    // Columns 3 to 5 are one per visit. The header puts the hour part on the first line and the
    // calendar part on the second, which is blank for visits with no calendar period.
    QCOMPARE(g->headers(), QStringList({"IDAirCraft", "N°", "Item", "Vis. 50h\n ", "Vis. 100h\n12 mois", "Vis. 500h\n "}));
    QCOMPARE(g->rowCount() - 1, 5);
    // item 1 in the three visits, item 2 in the 50 h and 100 h, item 5 in the 500 h only
    const QList<QList<bool>> expected{{true, true, true}, {true, true, false}, {false, true, true},
                                      {false, true, true}, {false, false, true}};
    for (int r = 1; r <= 5; ++r) {
        QCOMPARE(g->Cells(1, r), QString::number(r));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(g->isChecked(3 + c, r), expected.at(r - 1).at(c));
    }
    QCOMPARE(g->Cells(2, 5), QStringLiteral("Calage des magnétos"));
}

void TstVisitsForm::matrixTickingAndSaving()
{
    auto f = items();
    TAdvStringGrid *g = f->GridItems;
    // A single tick puts the screen into editing and locks the aircraft change group.
    clickBox(g, 3, 5);   // item 5 in the 50 h too
    QVERIFY(f->Modifying());
    QVERIFY(!f->PanelAircraft->GroupBoxChgtId->isEnabled());
    // item 4 in no visit any more: gone once saved
    clickBox(g, 4, 4);
    clickBox(g, 5, 4);
    // New inserts below the selected row 2. The new row gets number 3 and aircraft id 1 in column
    // 0, and the following rows are renumbered.
    g->selectRow(2);
    f->ButtonNewClick();
    QCOMPARE(g->rowCount() - 1, 6);
    QCOMPARE(g->Cells(1, 3), QStringLiteral("3"));
    QCOMPARE(g->Cells(0, 3), QStringLiteral("1"));
    typeCell(g, 2, 3, "Contrôle des magnétos");
    clickBox(g, 4, 3);
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Mise à jour effectuée")}));
    QVERIFY(!f->Modifying());
    // Numbers follow the grid rows at save time. Old item 3 became 4, and old item 5 became 6 with
    // its new 50 h link. Old item 4, now in no visit, was written with no link, which is why
    // number 5 is missing and the grid reloads with 5 rows.
    QCOMPARE(linksOf(1), QStringList({"50:1:Vidange huile moteur et remplacement du filtre",
                                      "100:1:Vidange huile moteur et remplacement du filtre",
                                      "500:1:Vidange huile moteur et remplacement du filtre",
                                      "50:2:Contrôle visuel des bougies", "100:2:Contrôle visuel des bougies",
                                      "100:3:Contrôle des magnétos",
                                      "100:4:Contrôle des compressions", "500:4:Contrôle des compressions",
                                      "50:6:Calage des magnétos", "500:6:Calage des magnétos"}));
    QCOMPARE(g->rowCount() - 1, 5);

    // cancelling brings the stored matrix back
    clickBox(g, 3, 1);
    m_rec->clear();
    f->ButtonCancelClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Annuler les modifications en cours et rafraichir l'écran ?")}));
    QVERIFY(g->isChecked(3, 1));
}

void TstVisitsForm::missingLabelAndMoves()
{
    auto f = items();
    TAdvStringGrid *g = f->GridItems;
    g->selectRow(5);
    f->ButtonNewClick();
    // The second New is refused, so only one row is added below row 5.
    f->ButtonNewClick();   // the new row has no label yet: no second one
    QCOMPARE(g->rowCount() - 1, 6);
    clickBox(g, 3, 6);
    // A row without a label stops the whole save, with its row number in the message. The 10
    // stored links stay unchanged.
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Libellé manquant ligne n°6 incorecte")}));
    QCOMPARE(linksOf(1).size(), 10);

    // the last item to the top, its boxes with it
    g->selectRow(5);
    // "-2" takes the selected row to the top: row 5 becomes row 1 with number 1 and its own boxes
    // (50 h unticked, 500 h ticked), and the former first item becomes number 2.
    f->Move("-2");
    QCOMPARE(g->selectedRow(), 1);
    QCOMPARE(g->Cells(2, 1), QStringLiteral("Calage des magnétos"));
    QCOMPARE(g->Cells(1, 1), QStringLiteral("1"));
    QVERIFY(!g->isChecked(3, 1) && g->isChecked(5, 1));
    QCOMPARE(g->Cells(2, 2), QStringLiteral("Vidange huile moteur et remplacement du filtre"));
    QCOMPARE(g->Cells(1, 2), QStringLiteral("2"));
    // At the first row, "-1" leaves the selection where it is. "1" then moves the item down one
    // row, to row 2.
    f->Move("-1");   // already first
    QCOMPARE(g->selectedRow(), 1);
    f->Move("1");
    QCOMPARE(g->Cells(2, 2), QStringLiteral("Calage des magnétos"));
    g->selectRow(6);
    m_rec->clear();
    // The question names the item number. No answer is queued, so it is accepted and the grid is
    // back to 5 rows.
    f->ButtonDeleteClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Supprimer l'item 6 ?")}));
    QCOMPARE(g->rowCount() - 1, 5);
    m_rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Mise à jour effectuée")}));
    // After saving, the moved item is stored as number 2 and still linked to the 500 h visit only.
    QCOMPARE(linksOf(1).filter("Calage").value(0), QStringLiteral("500:2:Calage des magnétos"));
}

void TstVisitsForm::copyItems()
{
    auto f = items("2");
    // Copying from the aircraft on screen is refused.
    chooseInSearch("2");
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Impossible de copier un appareil sur lui-même")}));
    chooseInSearch("1");
    m_rec->clear();
    // The confirmation gets Yes, then the copy reports success.
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts(),
             QStringList({QStringLiteral("Effacer les items de l'appareil 2\n et les remplacer par les items (pour les "
                                         "visites communes) de l'appareil 1"),
                          QStringLiteral("Copie effectuée")}));
    // F-HBXC has the 50 h and 100 h or 12 months of F-GKQA, not its 500 h
    QStringList expected;
    for (const QString &l : linksOf(1))
        if (!l.startsWith("500:"))
            expected << l;
    QCOMPARE(linksOf(2), expected);
    QCOMPARE(f->GridItems->rowCount() - 1, 4);
}

void TstVisitsForm::printedCycle()
{
    auto f = visits();
    f->ButtonPrintClick();
    // The PDF goes to MesDocDir under a name ending in the aircraft id, and the workstation
    // records it as opened instead of launching a viewer.
    const QString file = m_dm->MesDocDir + "cycvle_visites1.pdf";
    QCOMPARE(m_ws->opened, QStringList({file}));
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join(" | ")));
    const QString t = RepTest::pdfText(file);
    QVERIFY2(t.contains("Cycle des visites de l'appareil n°1"), qPrintable(t));
    for (const char *s : {"F-GKQA", "Robin", "8452 H 35", "Maintenu depuis", "Horaire", "Calendaire", "Désignation",
                          "execution", "100h00 - 12 mois", "12 mois", "500h00", "8410h00"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    QVERIFY(!t.contains("jusqu'au"));
    // the visit order: hour period first
    QVERIFY(t.indexOf("50h00") < t.indexOf("100h00") && t.indexOf("100h00") < t.indexOf("500h00"));
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/cycvle_visites1.pdf");

    // an aircraft without visits: nothing to print
    QVERIFY(m_ws->sysExec("DELETE FROM TBVISITE WHERE IDAIRCRAFT = 4"));
    m_rec->clear();
    // With no visits, PrintVisiteCycle gives back an empty path and warns instead of writing a
    // file.
    QVERIFY(PrintVisiteCycle(*m_dm, "4").isEmpty());
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Aucune donnée à imprimer")}));
}

void TstVisitsForm::printedItemGrid()
{
    auto f = items();
    Rpt::GridPrintSettings s;
    // The report uses the screen's own print title, so the aircraft number and registration appear
    // in the PDF.
    s.title = f->printTitle();
    Rpt::Report r;
    Rpt::BuildGridReport(r, *f->GridItems, s);
    // The PDF is written to a memory buffer, then saved to a file, because pdfText reads from a
    // path.
    QBuffer pdf;
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    QVERIFY(r.writePdf(&pdf));
    const QString path = m_dm->MesDocDir + "items.pdf";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(pdf.data());
    out.close();
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        QFile::copy(path, qEnvironmentVariable("TAV_SHOTS") + "/items_visites.pdf");
    const QString t = RepTest::pdfText(path);
    // "Vis. 100h" and "12 mois" are the two lines of one grid header, so the header's line break
    // shows up in the printed text.
    for (const char *w : {"Items d'entretien", "de l'appareil n°1", "Immatriculé F-GKQA", "Vis. 100h", "12 mois",
                          "Calage des magnétos"})
        QVERIFY2(t.contains(QString::fromUtf8(w)), w);
}

void TstVisitsForm::openedFromTheRegistry()
{
    // Registration is needed here because cleanup() clears the registry after each slot.
    RegisterFleetScreens();
    ScreenArgs a;
    a.aircraftId = "2";
    std::unique_ptr<QDialog> d(Screens::create("visites", *m_dm, nullptr, a));
    auto *f = qobject_cast<TVisiteForm *>(d.get());
    QVERIFY(f);
    QCOMPARE(f->PanelAircraft->avion().IMMAT, QStringLiteral("F-HBXC"));
    QCOMPARE(f->GridVisites->rowCount() - 1, 2);
    // preselect with visit id 5 opens the screen with that visit's fields already loaded.
    a.preselect = "5";
    std::unique_ptr<QDialog> p(Screens::create("visites", *m_dm, nullptr, a));
    QCOMPARE(qobject_cast<TVisiteForm *>(p.get())->EditDesignation->text(), QStringLiteral("100h00 - 12 mois"));
    std::unique_ptr<QDialog> i(Screens::create("itemsvisites", *m_dm, nullptr, a));
    auto *fi = qobject_cast<TVisiteItemForm *>(i.get());
    QVERIFY(fi);
    QCOMPARE(fi->GridItems->rowCount() - 1, 8);
    // With no aircraft in the arguments, the item screen opens with only its header row.
    std::unique_ptr<QDialog> e(Screens::create("itemsvisites", *m_dm, nullptr, {}));
    QCOMPARE(qobject_cast<TVisiteItemForm *>(e.get())->GridItems->rowCount(), 1);

    // "Voir la visite" on a visit's alert shows that visit
    QVERIFY(m_ws->sys->runWrite(SqlStmt{"DELETE FROM TBALARME"}, ErrLayout::C));
    QVERIFY(m_ws->sys->runWrite(SqlStmt{"INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                        "IDSTATUTALERTE, COPECRE, DCRE) VALUES (1, 2, 'VIS', 5, 5, 0, 'SYSDBA', 'NOW')"},
                                ErrLayout::C));
    QString shown;
    // Captures what the visit screen shows when it is run, then rejects it so no modal loop is
    // left waiting.
    m_rec->onExec = [&shown](QDialog *dlg) {
        if (auto *v = qobject_cast<TVisiteForm *>(dlg))
            shown = v->PanelAircraft->avion().IMMAT + "/" + v->EditDesignation->text();
        return int(QDialog::Rejected);
    };
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    w.AdvStringGridAlerte->selectRow(1);
    // The popup enables "Voir la visite" for a visit alert; triggering it opens the visit screen
    // on that aircraft and visit.
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuVoirVisite->isEnabled());
    w.MenuVoirVisite->trigger();
    QCOMPARE(shown, QStringLiteral("F-HBXC/100h00 - 12 mois"));
}

void TstVisitsForm::screenshots()
{
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    // Screenshots are only taken when an output folder is given; otherwise the slot is skipped.
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    auto f = visits();
    f->show();
    f->resize(1150, 760);
    f->GridVisites->selectRow(2);
    // The waits let the event loop lay out and paint the window before grab(), so the image is not
    // blank or half drawn.
    QTest::qWait(200);
    f->grab().save(dir + "/visites.png");
    f->ButtonModifClick();
    QTest::qWait(100);
    f->grab().save(dir + "/visites_edit.png");
    auto i = items("3");
    i->show();
    i->resize(1150, 700);
    QTest::qWait(200);
    i->grab().save(dir + "/items_visites.png");
}

// Creates the application and runs each private slot between init() and cleanup(). The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstVisitsForm)
#include "tst_visitsform.moc"
