// The kardex and the work card on the demo shop: F-GKQA (aircraft 1) has
// equipment, AD/SB and visits with their items.  PDFs read back with
// poppler; the execution of a visit followed into VVISITE and the alerts.
#include "advgrid.h"
#include "aircraft.h"
#include "bandreport.h"
#include "printing.h"
#include "aircraftform.h"
#include "aircraftpanel.h"
#include "cartetravailform.h"
#include "datamodule.h"
#include "fleet_screens.h"
#include "kardexprint.h"
#include "mainform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// Qt Test fixture for the kardex and work-card printouts. QtTest runs init before each slot and
// cleanup after it, so every test works on a freshly opened workstation, its message recorder and
// data module, with the fleet screens registered anew.
class TstKardex : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kardexFromAircraftScreenAndAlertMenu();
    void strictThresholdsOnPaper_data();
    void strictThresholdsOnPaper();
    void keyNotAWholeNumberPrintsNothing_data();
    void keyNotAWholeNumberPrintsNothing();
    void noEquipmentNoKardex();
    void workCardItemsAndPrint();
    void workCardFillsAColumnBeforeTheNext();
    void workCardVisitsFollowTheTypedNumber();
    void executionMovesTheVisitAndTreatsItsAlert();
    void refusals_data();
    void refusals();
    void screenshots();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();

private:
    // Text without blanks: a long value wrapped in its box still matches.
    // (ligatures such as "ﬁ" of the PDF read as their letters)
    static QString squeezed(const QString &s) { return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s"))); }
    // Opens a work card as a user would: the aircraft number is typed, Consult is run, then the
    // combo box index is set. A negative visit skips that choice and leaves no visit selected. The
    // caller owns the form through the returned pointer.
    std::unique_ptr<TCarteTravailForm> card(const QString &id, int visit)
    {
        auto f = std::make_unique<TCarteTravailForm>(*m_dm);
        f->EditIdAirCraft->setText(id);
        f->ButtonConsultClick();
        if (visit >= 0)
            f->ComboBoxVisite->setCurrentIndex(visit);
        return f;
    }
    // An aircraft at 1000 h with a 50 h visit never executed (due), one item.
    int dueVisit()
    {
        // 1000 h is held in minutes, 60000, the unit the database columns use.
        const int a = m_ws->aircraft(1000 * 60);
        // Visit 500 has a 50 h period and a null calendar period, unit, last date and last hours.
        // That is what makes it never executed and due at 1000 h.
        if (!m_ws->visit(a, 500, 50, QVariant(), QVariant(), QVariant(), QVariant())
            || !m_ws->sysExec(QStringLiteral("INSERT INTO TBITEMVISITE (IDAIRCRAFT, IDVIS, IDITEMVISITE, LIBITEMVISITE) "
                                             "VALUES (?, 500, 1, 'Vidange moteur et filtre')"), {a}))
            return 0;
        // Zero reports a failed insert; every caller checks a > 0 before going on.
        return a;
    }

    // Owns the workstation. The two raw pointers below borrow from it and are invalid once cleanup
    // resets it.
    std::unique_ptr<Workstation> m_ws;
    Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;
};

// The printers hook is replaced so printing sees one printer named Atelier instead of the
// machine's own. Resetting the hooks first drops whatever a previous test installed.
void TstKardex::init()
{
    m_ws = std::make_unique<Workstation>();
    QVERIFY(m_ws->open());
    m_rec = m_ws->rec.get();
    m_dm = m_ws->dm.get();
    Rpt::resetHooks();
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, QStringLiteral("Atelier"), true}; };
    m_ws->lastAircraft = 100;   // past the demo fleet
    // The registered screens are cleared again in cleanup, so the registry holds the same entries
    // at the start of every test.
    RegisterFleetScreens();
}

void TstKardex::cleanup()
{
    // The workstation goes first, which also invalidates m_rec and m_dm; nothing uses them after
    // this line.
    m_ws.reset();
    Rpt::resetHooks();
    Screens::clear();
}

void TstKardex::kardexFromAircraftScreenAndAlertMenu()
{
    // Both routes write to this one path, named after aircraft 1, in the shop's document folder.
    const QString file = m_dm->MesDocDir + "kardex_1.pdf";
    // The query orders by equipment type, then number. That is the order the serial numbers must
    // follow in the PDF.
    const QList<QVariantList> eqp = m_ws->sysRows(
        "SELECT DESIGNATION, SN FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP' ORDER BY IDTYPEEQP, IDEQP");
    // Designations of the other equipment kinds together with the visit item labels; none of them
    // may reach the kardex.
    const QList<QVariantList> others = m_ws->sysRows(
        "SELECT DESIGNATION FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP <> 'EQP' "
        "UNION SELECT LIBITEMVISITE FROM TBITEMVISITE WHERE IDAIRCRAFT = 1");
    // With fewer than two rows, the order check and the absence check would pass without testing
    // anything.
    QVERIFY(eqp.size() >= 2);
    QVERIFY(others.size() >= 2);

    // Shared by both routes: no message box, exactly this file handed to the viewer, the title and
    // the column headings, then the equipment in order. The where label names the route in failure
    // messages.
    auto check = [&](const char *where) {
        QVERIFY2(m_rec->shown.isEmpty(), qPrintable(QString(where) + ": " + m_rec->texts().join(" | ")));
        QCOMPARE(m_ws->opened, QStringList({file}));
        const QString t = RepTest::pdfText(file), flat = squeezed(t);
        QVERIFY2(t.contains("KARDEX de l'appareil F-GKQA"), where);
        for (const char *h : {"DESIGNATION", "P/N - S/N", "Avant montage", "Au montage", "Constructeur", "Restant", "Butée"})
            QVERIFY2(t.contains(h), qPrintable(QString(where) + ": " + h));
        // every equipment item in type order; no AD/SB, no visit item
        qsizetype at = -1;
        for (const QVariantList &r : eqp) {
            // a designation may wrap in its box: its first word, the serial number in order
            QVERIFY2(flat.contains(squeezed(r.value(0).toString().section(' ', 0, 0))), qPrintable(r.value(0).toString()));
            // Each serial must lie after the previous one. With the first found at offset 40, the
            // next search starts at 41, and an earlier hit fails i > at.
            const qsizetype i = flat.indexOf("SN:" + squeezed(r.value(1).toString()), at + 1);
            QVERIFY2(i > at, qPrintable(QString(where) + ": " + r.value(1).toString()));
            at = i;
        }
        for (const QVariantList &r : others)
            QVERIFY2(!flat.contains(squeezed(r.value(0).toString())), qPrintable(r.value(0).toString()));
        // Clearing the opened list and deleting the file makes the second route produce its own
        // PDF rather than pass on the first one.
        m_ws->opened.clear();
        QFile::remove(file);
    };

    // hours since new: 1234H05 from the screens, as the alert line shows them from its menu
    const QVariantList hours = m_ws->sysRow("SELECT HDVCELLNEUF, FN_MINTOHS(HDVCELLNEUF) FROM TBAVION WHERE ID = 1");
    const qint64 neuf = hours.value(0).toLongLong();
    // Screen format from raw minutes: 74045 minutes gives 74045 / 60 = 1234 and 74045 % 60 = 5,
    // padded to "1234H05".
    const QString screenHours = QString("%1H%2").arg(neuf / 60).arg(neuf % 60, 2, 10, QChar('0'));
    const QString lineHours = hours.value(1).toString().trimmed();
    // The alert line's format from FN_MINTOHS uses a lowercase h, so the two expected strings
    // differ.
    QVERIFY(lineHours.contains('h'));
    // The trailing \s makes the value end where expected, so "1234H0" would not match a page
    // reading "1234H05".
    auto hoursPrinted = [&](const QString &expected) {
        const QString t = RepTest::pdfText(file);
        QVERIFY2(QRegularExpression("Depuis neuf :\\s+" + QRegularExpression::escape(expected) + "\\s").match(t).hasMatch(),
                 qPrintable(t.left(1500)));
    };

    TAircraftForm f(*m_dm);
    f.EditIdAirCraft->setText("1");
    f.ButtonConsultClick();
    // The kardex button is checked enabled after the aircraft is consulted and before it is
    // clicked.
    QVERIFY(f.ButtonKardex->isEnabled());
    f.ButtonKardex->click();
    hoursPrinted(screenHours);
    check("appareil");

    // Emptying the alert table first leaves exactly one alert line for aircraft 1: the one
    // inserted here, with status 0.
    QVERIFY(m_ws->sysExec("DELETE FROM TBALARME"));
    QVERIFY(m_ws->sysExec("INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE, "
                          "COPECRE, DCRE) VALUES (1, 1, 'VIS', 5, 1, 0, 'SYSDBA', 'NOW')"));
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    // Row 1 is the first data row; row 0 holds the headers, as in the grid loops further down.
    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuKardex->isEnabled());
    // Column 20 of the line shows the hours in the FN_MINTOHS format read above.
    QCOMPARE(w.AdvStringGridAlerte->cellText(20, 1).trimmed(), lineHours);
    w.MenuKardex->trigger();
    // From the menu the PDF carries the line's hour format, not the screen's; the rest of the
    // check is the same.
    hoursPrinted(lineHours);
    check("alertes");
}

// A remaining potential equal to the threshold is black on paper.
void TstKardex::strictThresholdsOnPaper_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("calRed");
    QTest::addColumn<bool>("hourRed");
    // 29 days and 599 minutes fall just under 30 days and 10 h (600 minutes), so they print red.
    // 30 and 600 equal the thresholds and print black, the comparison being strict. Empty strings
    // mean no remaining potential and give no alert.
    QTest::newRow("under both") << "29" << "599" << true << true;
    QTest::newRow("equal both") << "30" << "600" << false << false;
    QTest::newRow("overdue") << "-3" << "-60" << true << true;
    QTest::newRow("none") << "" << "" << false << false;
}

void TstKardex::strictThresholdsOnPaper()
{
    QFETCH(QString, days);
    QFETCH(QString, minutes);
    QFETCH(bool, calRed);
    QFETCH(bool, hourRed);
    // The hour threshold is passed in hours while the value is in minutes, so 10 is compared
    // against 600.
    QCOMPARE(KardexCalAlert(days, 30), calRed);
    QCOMPARE(KardexHourAlert(minutes, 10), hourRed);
}

// An alert line's key is checked before anything is read or written.
void TstKardex::keyNotAWholeNumberPrintsNothing_data()
{
    QTest::addColumn<QString>("key");
    // Every row fails the whole-number test: empty, a trailing letter, a decimal point, and SQL
    // text appended to a number.
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "1x";
    QTest::newRow("decimal") << "1.5";
    QTest::newRow("injection") << "1 OR 1=1";
}

void TstKardex::keyNotAWholeNumberPrintsNothing()
{
    QFETCH(QString, key);
    // An empty return means no file was written. With no message and no viewer opened either,
    // nothing happened at all.
    QVERIFY(PrintKardex(*m_dm, key).isEmpty());
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(m_ws->opened.isEmpty());
}

void TstKardex::noEquipmentNoKardex()
{
    const int a = dueVisit();   // a visit and its item, no equipment
    QVERIFY(a > 0);
    QVERIFY(PrintKardex(*m_dm, QString::number(a)).isEmpty());
    // The only message is the no-data one, and no PDF file is created.
    QCOMPARE(m_rec->texts(), QStringList({"Aucune donnée à imprimer"}));
    QVERIFY(!QFile::exists(m_dm->MesDocDir + "kardex_" + QString::number(a) + ".pdf"));
}

void TstKardex::workCardItemsAndPrint()
{
    // Ordered the way the combo box fills its list, so index i here is index i there.
    const QList<QVariantList> visits = m_ws->sysRows(
        "SELECT V.IDVIS, V.DESIGNATION FROM TBVISITE V WHERE V.IDAIRCRAFT = 1 ORDER BY V.HDVVIS, V.CALUNIT, V.CALVIS");
    int withItems = -1;
    QStringList labels;
    // Stops at the first visit with items. Earlier visits added nothing to labels, so it holds
    // only that visit's labels.
    for (int i = 0; i < visits.size() && withItems < 0; ++i) {
        for (const QVariantList &r : m_ws->sysRows(QStringLiteral(
                 "SELECT LIBITEMVISITE FROM TBITEMVISITE WHERE IDAIRCRAFT = 1 AND IDVIS = %1 ORDER BY IDITEMVISITE")
                 .arg(visits.at(i).value(0).toInt())))
            labels << r.value(0).toString();
        if (!labels.isEmpty())
            withItems = i;
    }
    QVERIFY(withItems >= 0);

    // Without a chosen visit, printing is disabled and the save button hidden. Choosing one shows
    // save and enables print.
    auto f = card("1", -1);
    QCOMPARE(f->ComboBoxVisite->count(), visits.size());
    QCOMPARE(f->ComboBoxVisite->itemText(withItems), visits.at(withItems).value(1).toString());
    QVERIFY(!f->ButtonPrint->isEnabled());
    QVERIFY(f->ButtonEnreg->isHidden());
    f->ComboBoxVisite->setCurrentIndex(withItems);
    QVERIFY(!f->ButtonEnreg->isHidden());
    QStringList shown;
    // Row 0 holds the headers, and item columns alternate with empty spacer columns, hence rows
    // from 1 and columns in steps of 2. Both lists are sorted because only the set of labels is
    // compared here.
    for (int r = 1; r < f->GridItems->rowCount(); ++r)
        for (int c = 0; c < f->GridItems->colCount(); c += 2)
            if (!f->GridItems->Cells(c, r).isEmpty())
                shown << f->GridItems->Cells(c, r);
    std::sort(shown.begin(), shown.end());
    QStringList expected = labels;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
    QVERIFY(f->ButtonPrint->isEnabled());

    // The returned path is the file written, named after the aircraft number.
    const QString file = f->ButtonPrintClick();
    QCOMPARE(file, m_dm->MesDocDir + "carte_travail_1.pdf");
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join(" | ")));
    // in drawing order: a label wrapped in its box reads whole
    const QString t = RepTest::run("pdftotext", {"-raw", file, "-"}), flat = squeezed(t);
    QVERIFY(t.contains("Carte de travail"));
    QVERIFY(t.contains("F-GKQA"));
    QVERIFY(t.contains("Emargement"));
    // each "Emargement" heading whole inside its column: portrait, 10 mm margins,
    // three pairs of 40 and 23 spread over 190 mm, 1 mm inside each side
    const double unit = 190.0 / (3 * 63);
    int headings = 0;
    for (const RepTest::PdfWord &w : RepTest::pdfWords(file)) {
        if (w.page != 1 || w.text != "Emargement")
            continue;
        const int k = headings++;
        const double left = RepTest::mmToPt(10 + (k * 63 + 40) * unit + 1),
                     right = RepTest::mmToPt(10 + (k * 63 + 63) * unit - 1);
        QVERIFY2(w.xMin >= left - 0.5 && w.xMax <= right + 0.5,
                 qPrintable(QString("%1-%2 pt outside %3-%4 pt").arg(w.xMin).arg(w.xMax).arg(left).arg(right)));
    }
    // One heading per column pair, all on the first page.
    QCOMPARE(headings, 3);
    QVERIFY(flat.contains(squeezed(visits.at(withItems).value(1).toString())));
    for (const QString &l : labels)
        QVERIFY2(flat.contains(squeezed(l)), qPrintable(l));

    // another aircraft: the visit choice and the execution are gone
    f->PanelAircraft->ButtonNextClick();
    QCOMPARE(f->ComboBoxVisite->currentIndex(), -1);
    QVERIFY(f->ButtonEnreg->isHidden());
    QVERIFY(!f->ButtonPrint->isEnabled());
}

void TstKardex::workCardFillsAColumnBeforeTheNext()
{
    const int a = dueVisit();
    QVERIFY(a > 0);
    // 39 more items, Tache02 to Tache40, give forty in all, more than one column holds.
    for (int i = 2; i <= 40; ++i)
        QVERIFY(m_ws->sysExec("INSERT INTO TBITEMVISITE (IDAIRCRAFT, IDVIS, IDITEMVISITE, LIBITEMVISITE) VALUES (?, 500, ?, ?)",
                              {a, i, QStringLiteral("Tache%1").arg(i, 2, 10, QChar('0'))}));
    auto f = card(QString::number(a), 0);
    const QString file = f->ButtonPrintClick();
    QVERIFY(!file.isEmpty());
    // each label's place on the first page, in points from the top-left corner
    const QString html = RepTest::run("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"});
    static const QRegularExpression re(R"RE(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Tache(\d\d)</word>)RE");
    QMap<int, QPointF> at;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        at.insert(m.captured(3).toInt(), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    // Fewer than 21 items on the first page would leave too little to observe a column break.
    QVERIFY(at.size() > 20);
    // Tache02 is the second item of the first column, so a new column that starts on the first row
    // lies above it.
    const double top = at.value(2).y();
    int columns = 1;
    for (int k = 3; at.contains(k); ++k) {
        const QPointF p = at.value(k - 1), q = at.value(k);
        // Items less than 1 pt apart horizontally count as the same column.
        if (qAbs(q.x() - p.x()) < 1) {
            QVERIFY2(q.y() > p.y(), qPrintable(QString::number(k)));   // down the column
        } else {
            // the next column starts on the first row (above Tache02, the
            // second) once the column reached the foot of the page
            QVERIFY2(q.x() > p.x() && q.y() < top, qPrintable(QString::number(k)));
            // The page is A4, 842 pt high. A break is accepted only when the previous item sat in
            // the lower fifth, below 673.6 pt.
            QVERIFY(p.y() > 842 * 0.8);
            ++columns;
        }
    }
    QVERIFY(columns >= 2);
}

// The visit list follows the number as it is typed, before "Consulter":
// a known aircraft's visits, none for an unknown number or an empty field.
void TstKardex::workCardVisitsFollowTheTypedNumber()
{
    // Same order as the combo box.
    const QStringList visits = [&] {
        QStringList l;
        for (const QVariantList &r : m_ws->sysRows("SELECT DESIGNATION FROM TBVISITE WHERE IDAIRCRAFT = 1 "
                                                   "ORDER BY HDVVIS, CALUNIT, CALVIS"))
            l << r.value(0).toString();
        return l;
    }();
    QVERIFY(visits.size() >= 2);
    TCarteTravailForm f(*m_dm);
    f.show();
    // Typing the digit alone refills the combo box; Consult is not run.
    QTest::keyClicks(f.EditIdAirCraft, "1");
    QCOMPARE(f.ComboBoxVisite->count(), visits.size());
    for (int i = 0; i < visits.size(); ++i)
        QCOMPARE(f.ComboBoxVisite->itemText(i), visits.at(i));
    QCOMPARE(f.ComboBoxVisite->currentIndex(), -1);
    QVERIFY(!f.PanelAircraft->aircraftShown());   // not consulted yet

    // choosing a visit reads the aircraft and shows the visit's items
    f.ComboBoxVisite->setCurrentIndex(0);
    QVERIFY(f.PanelAircraft->stored());
    QVERIFY(!f.ButtonEnreg->isHidden());
    QVERIFY(m_rec->shown.isEmpty());

    // End moves the cursor to the end of the field, so the digits are appended.
    QTest::keyClick(f.EditIdAirCraft, Qt::Key_End);
    QTest::keyClicks(f.EditIdAirCraft, "99");   // 199: no such aircraft
    QCOMPARE(f.ComboBoxVisite->count(), 0);
    // Two backspaces bring back "1" and its visits.
    QTest::keyClick(f.EditIdAirCraft, Qt::Key_Backspace);
    QTest::keyClick(f.EditIdAirCraft, Qt::Key_Backspace);
    QCOMPARE(f.ComboBoxVisite->count(), visits.size());
    // The empty field clears the list and hides save again. None of these changes raised a
    // message.
    QTest::keyClick(f.EditIdAirCraft, Qt::Key_Backspace);
    QCOMPARE(f.ComboBoxVisite->count(), 0);
    QVERIFY(f.ButtonEnreg->isHidden());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstKardex::executionMovesTheVisitAndTreatsItsAlert()
{
    const int a = dueVisit();
    QVERIFY(a > 0);
    // An alert for a visit carries the visit number in IDEQP, hence the 500 in the query. The
    // status is 0 right after generation.
    QVERIFY(generateAlerts(*m_dm) >= 1);
    const QString alert = QStringLiteral("SELECT IDSTATUTALERTE FROM TBALARME WHERE IDAIRCRAFT = %1 AND IDEQP = 500").arg(a);
    QCOMPARE(m_ws->sysRow(alert).value(0).toInt(), 0);

    auto f = card(QString::number(a), 0);
    // Column 0, row 1 is the first item cell.
    QCOMPARE(f->GridItems->Cells(0, 1), QStringLiteral("Vidange moteur et filtre"));
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    f->EditDDerVis->setText(today);
    // 990 h 30 is split between the hour and minute fields.
    f->EditHDerVisH->setText("990");
    f->EditHDerVisM->setText("30");
    // Returns true on success, and the recorder holds only the update message.
    QVERIFY(f->ButtonEnregClick());
    QCOMPARE(m_rec->texts(), QStringList({"Mise à jour effectuée"}));
    QCOMPARE(f->EditHDerVisH->text().trimmed(), QStringLiteral("990"));
    // next due at once: 990h30 + 50 h, 40h30 left at 1000 h
    const QVariantList v = m_ws->sysRow(QStringLiteral("SELECT BUTHDV, POTRESHDV, DDERVIS FROM VVISITE "
                                                       "WHERE IDAIRCRAFT = %1 AND IDVIS = 500").arg(a));
    // 990 × 60 + 30 = 59430 minutes; adding 50 × 60 = 3000 gives 62430, the next due; subtracting
    // the aircraft's 60000 leaves 2430 minutes.
    QCOMPARE(v.value(0).toLongLong(), (990 * 60 + 30) + 50 * 60LL);
    QCOMPARE(v.value(1).toLongLong(), (990 * 60 + 30) + 50 * 60LL - 1000 * 60);
    QCOMPARE(v.value(2).toDate(), QDate::currentDate());
    QCOMPARE(m_ws->sysRow(alert).value(0).toInt(), 0);   // until the next generation
    QVERIFY(generateAlerts(*m_dm) >= 0);
    // Only a generation changes the stored status, here from 0 to 2.
    QCOMPARE(m_ws->sysRow(alert).value(0).toInt(), 2);
}

// Each refusal says why and records nothing.
void TstKardex::refusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("message");
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Hours are required once a date is given. A future date, an impossible date such as 31
    // February, and minutes above 59 are each refused with their own text.
    QTest::newRow("date without hours") << today << "" << ""
                                        << "Saisissez les heures cellule (heures et minutes) de l'exécution de la visite.";
    QTest::newRow("date after today") << QDate::currentDate().addDays(1).toString("dd/MM/yyyy") << "990" << "00"
                                      << "Date de la dernière visite incorrecte.";
    QTest::newRow("not a date") << "31/02/2024" << "990" << "00" << "Date de la dernière visite incorrecte.";
    QTest::newRow("minutes over 59") << today << "990" << "75" << "Heure cellule à la dernière visite incorrecte.";
    // the database's own check: past the aircraft's hours
    QTest::newRow("past the airframe hours") << today << "1200" << "00" << "";
}

void TstKardex::refusals()
{
    QFETCH(QString, date);
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(QString, message);
    // Each row gets a fresh due visit, so before holds a never-executed state.
    const int a = dueVisit();
    QVERIFY(a > 0);
    // COALESCE turns an unset date and unset hours into '' and -1, giving both snapshots plain
    // values to compare.
    const QString state = QStringLiteral("SELECT COALESCE(DDERVIS, ''), COALESCE(HDVCELLDERVIS, -1) FROM TBVISITE "
                                         "WHERE IDAIRCRAFT = %1 AND IDVIS = 500").arg(a);
    const QVariantList before = m_ws->sysRow(state);
    auto f = card(QString::number(a), 0);
    f->EditDDerVis->setText(date);
    f->EditHDerVisH->setText(h);
    f->EditHDerVisM->setText(m);
    QVERIFY(!f->ButtonEnregClick());
    // A refusal shows exactly one message.
    QVERIFY2(m_rec->shown.size() == 1, qPrintable(m_rec->texts().join(" | ")));
    if (!message.isEmpty())
        QCOMPARE(m_rec->last(), message);
    else
        QVERIFY2(!m_rec->last().contains("effectuée") && !m_rec->last().isEmpty(), qPrintable(m_rec->last()));
    QCOMPARE(m_ws->sysRow(state), before);
    QCOMPARE(f->EditHDerVisH->text(), h);   // left as typed
}

void TstKardex::screenshots()
{
    // Runs only when TAV_SHOTS names a folder; the image and both PDFs are written there.
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    // Index 1 picks the second visit in the list.
    auto f = card("1", 1);
    f->show();
    f->resize(1000, 720);
    // Lets queued events run so the resized form is laid out before the grab.
    QTest::qWait(100);
    QVERIFY(f->grab().save(dir + "/carte_travail_screen.png"));
    PrintKardex(*m_dm, "1");
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(dir + "/kardex_1.pdf");
    QFile::copy(m_dm->MesDocDir + "kardex_1.pdf", dir + "/kardex_1.pdf");
    f->ButtonPrintClick();
    QFile::remove(dir + "/carte_travail_1.pdf");
    QFile::copy(m_dm->MesDocDir + "carte_travail_1.pdf", dir + "/carte_travail_1.pdf");
}

// The aircraft's and the equipment's columns at the longest value the
// database takes print whole.
void TstKardex::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("field");
    // ASN and APN name the aircraft's serial and part numbers, kept apart from the equipment's PN
    // and SN columns.
    for (const char *f : {"IMMAT", "CONSTRUCTEUR", "MODELE", "ASN", "APN", "DESIGNATION", "PN", "SN"})
        QTest::newRow(f) << QString(f);
}

void TstKardex::longestValuesPrintWhole()
{
    QFETCH(QString, field);
    // Static, so the PDF is built by the first data row only and reused by the others. The
    // directory lasts until the program ends.
    static QTemporaryDir dir;
    static QMap<QString, QString> values;
    const QString pdf = dir.filePath("kardex_long.pdf");
    if (values.isEmpty()) {
        TAvion a;
        // Stores each value both in the aircraft and under its row name, so the check looks up the
        // exact text that was printed.
        auto set = [&](QString &v, const QString &name, const char *words, int length) {
            v = RepTest::longest(QString::fromUtf8(words), length);
            values[name] = v;
        };
        set(a.IMMAT, "IMMAT", "F-GKQAW", 15);
        set(a.CONSTRUCTEUR, "CONSTRUCTEUR", "Construction Aéronautique", 32);
        set(a.MODELE, "MODELE", "Robin DR400-120 Petit Prince", 50);
        set(a.SN, "ASN", "SN2198-WMW", 32);
        set(a.PN, "APN", "PN-DR400-MW", 32);
        QStringList cols{"DESIGNATION", "PN", "SN"};
        Rpt::RowSet rows;
        rows.setColumns(cols);
        QStringList row;
        row << RepTest::longest("Démarreur Sky-Tec 149-12LS révision", 63)
            << RepTest::longest("PN-149-12LS-WM", 32) << RepTest::longest("SN-WM-4521", 32);
        for (int i = 0; i < cols.size(); ++i)
            values[cols.at(i)] = row.at(i);
        rows.append(row);
        Rpt::Report r;
        // Built straight from these values, without the database, using the same thresholds, 30
        // and 10, as elsewhere.
        BuildKardex(r, Rpt::Organisation{"Atelier", "FR.145.0001"}, QImage(), a, rows, 30, 10);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(r.writePdf(&f));
    }
    // Empty when the value is found whole in the PDF.
    const QString missing = RepTest::pdfMissing(pdf, values.value(field));
    // a part or serial number of 32 letters does not hold on its one line
    // of "P/N - S/N" and wraps over the other
    QEXPECT_FAIL("PN", "the P/N wraps over the S/N line", Continue);
    QEXPECT_FAIL("SN", "the S/N lies under the wrapped P/N", Continue);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

QTEST_MAIN(TstKardex)
#include "tst_kardex.moc"
