// The printed equipment list of an aircraft, against a fresh demo database:
// the PDF read back with poppler, its colours from a rendering of the page.
#include "aircraft.h"
#include "client.h"
#include "datamodule.h"
#include "equipprint.h"
#include "platform.h"
#include "reporthooks.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A word of a PDF page and its box, in points from the top-left corner.
struct Word {
    QString text;
    QRectF box;
};

// Runs pdftotext with -bbox on page 1 only and output to standard output ("-"), then turns each
// word element of that HTML into a Word; only &amp; and &#39; are turned back into characters, so
// any other entity stays as written in the text.
QList<Word> pdfWords(const QString &pdf)
{
    const QString html = RepTest::run(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                       QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Static, so the pattern is built once for all calls; it matches only when the four attributes
    // come in the order xMin, yMin, xMax, yMax.
    static const QRegularExpression re(QStringLiteral(
            R"RE(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)RE"));
    QList<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF tl(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF br(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&#39;"), QLatin1String("'"));
        words << Word{t, QRectF(tl, br)};
    }
    return words;
}

// The occurrences of a word, from left to right.
QList<Word> find(const QList<Word> &words, const QString &text)
{
    QList<Word> l;
    for (const Word &w : words)
        if (w.text == text)
            l << w;
    // Sorted on the left edge so that first() and last() in the tests mean leftmost and rightmost;
    // std::sort is not stable, so two words with the same left edge may come in either order.
    std::sort(l.begin(), l.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return l;
}

// None means the box held too few pixels of either kind to decide, for instance on a blank or
// light grey area.
enum class Ink { None, Dark, Red };

// The colour a word is printed in, from the first page rendered at 144 dpi.
Ink inkOf(const QImage &page, const Word &w)
{
    // Points to pixels: a box from 100 to 130 pt becomes 200 to 260 px.
    const double k = 2.0;   // 144 dpi over 72 points per inch
    // toAlignedRect rounds outward, so pixels only partly inside the box still count, and the
    // intersection keeps pixelColor inside the image.
    const QRect r = QRectF(w.box.left() * k, w.box.top() * k, w.box.width() * k, w.box.height() * k)
                            .toAlignedRect().intersected(page.rect());
    int red = 0, dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts as red only with strong red and weak green and blue, such as (200,
            // 40, 40); it counts as dark when all three channels are below 110, such as (60, 60,
            // 60); white paper and light anti-aliasing count as neither.
            if (c.red() > 170 && c.green() < 90 && c.blue() < 90)
                ++red;
            else if (c.red() < 110 && c.green() < 110 && c.blue() < 110)
                ++dark;
        }
    // More than 3 pixels are needed either way, and red wins even when dark pixels outnumber it,
    // so a red word with dark edge pixels still reads as Red.
    return red > 3 ? Ink::Red : dark > 3 ? Ink::Dark : Ink::None;
}

// pdftoppm with -singlefile writes prefix.png with no page number added; if rendering fails the
// QImage is null, which callers check.
QImage renderFirstPage(const QString &pdf, const QString &dir)
{
    const QString prefix = dir + QStringLiteral("/page");
    RepTest::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("144"),
                                              QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The calendar limit of a demo item: months and years keep the day of the
// month, a start on a month's last day ends on the target month's last day.
QDate addYears(const QDate &d, int years)
{
    // A date is a month's last day exactly when the next day is the 1st: the last day of February
    // in a leap year steps to the 1st of March, gains the years and steps back, so it ends on the
    // last day of February that year, the 28th or the 29th.
    if (d.addDays(1).day() == 1)
        return d.addDays(1).addYears(years).addDays(-1);
    return d.addYears(years);
}

} // namespace

// QtTest runs initTestCase once, then init and cleanup around each test function and around each
// row of a _data table.
class TstEquipPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoAircraftList();
    void keyOfTheFileIsTheAircraftNumber();
    void noPrinterNeeded_data();
    void noPrinterNeeded();
    void endOfMaintenance();
    void longTextsStayInTheirColumns();
    void leadTimeColours_data();
    void leadTimeColours();
    void colourDecision_data();
    void colourDecision();
    void noEquipmentNoFile();
    void refusedBeforeAnyFile_data();
    void refusedBeforeAnyFile();
    void failingQueryShowsTheErrorBox();

private:
    // File names are appended straight to this folder, as in docs() + "equippements_1.pdf", so the
    // comparisons with the returned path depend on it ending in a separator.
    QString docs() const { return m_dm->MesDocDir; }
    // Writes go through m_sys, opened without a user or role, unlike m_dm; it is used for fixture
    // rows and for the grant and revoke in failingQueryShowsTheErrorBox.
    bool sys(const QString &sql) { return m_sys->runWrite(SqlStmt{sql}, ErrLayout::C); }
    QStringList pdfsAround() const;

    // Made once in initTestCase and shared by every test and row, so rows inserted by one test
    // stay there for the later ones; leadTimeColours checks for aircraft 50 before inserting it
    // for that reason.
    QString m_path;
    // Records the dialogs the code under test shows; the tests read shown, texts() and last().
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_sys = nullptr;
    TDataModule1 *m_dm = nullptr;
    // Collects the paths handed to the open-with-program hook, so no viewer is started and the
    // tests can check what would have been opened.
    QStringList m_opened;
};

void TstEquipPrint::initTestCase()
{
    m_path = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_path.isEmpty());
}

void TstEquipPrint::init()
{
    TestSupport::isolateFolders();
    Rpt::resetHooks();
    // Default for every test: one usable printer; noPrinterNeeded and refusedBeforeAnyFile replace
    // it.
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, QStringLiteral("Atelier"), true}; };
    m_opened.clear();
    Platform::hooks().openWithAssociatedProgram = [this](const QString &t) {
        m_opened << t;
        // Reports success to the caller, as if the viewer had started.
        return true;
    };
    m_rec = new TestSupport::Recorder;
    m_sys = new TDataModule1;
    QVERIFY(TestSupport::connectEmbedded(*m_sys, m_path));
    m_dm = new TDataModule1;
    // The code under test runs with this user and role, the role whose rights
    // failingQueryShowsTheErrorBox takes away.
    QVERIFY(TestSupport::connectEmbedded(*m_dm, m_path, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")));
    // Lead times of 30 days and 10 hours; leadTimeColours builds an item with exactly 30 days and
    // 10 h left, so at these values nothing is in alert.
    m_dm->ParamAlterteJour = 30;
    m_dm->ParamAlterteHeure = 10;
}

void TstEquipPrint::cleanup()
{
    // The two data modules and the recorder are freed first, then both hook sets are reset, so the
    // next test starts with fresh connections and default hooks.
    delete m_dm;
    m_dm = nullptr;
    delete m_sys;
    m_sys = nullptr;
    delete m_rec;
    m_rec = nullptr;
    Platform::resetHooks();
    Rpt::resetHooks();
}

// Every PDF of the documents folder and of the folder above it.
QStringList TstEquipPrint::pdfsAround() const
{
    QStringList l;
    // docs() + ".." is the folder above, again relying on the trailing separator; canonical paths
    // let two listings be compared as equal lists.
    for (const QString &d : {docs(), docs() + QStringLiteral("..")})
        for (const QFileInfo &fi : QDir(d).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            l << fi.canonicalFilePath();
    return l;
}

void TstEquipPrint::demoAircraftList()
{
    QFile stale(docs() + "equippements_1.pdf");
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("ancienne liste");
    stale.close();

    const QString file = PrintEquipementList(*m_dm, "1");
    QCOMPARE(file, docs() + "equippements_1.pdf");
    // The new file is opened exactly once, and nothing else is opened.
    QCOMPARE(m_opened, QStringList({file}));
    // No dialog at all; on failure, the recorded texts are printed.
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join(" | ")));
    QVERIFY(!m_dm->inTransaction());
    // With TAV_SHOTS set, a copy of the PDF goes there; the old copy is removed first because
    // QFile::copy does not overwrite an existing file.
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
        QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/equippements_1.pdf");
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/equippements_1.pdf");
    }

    const QString t = RepTest::pdfText(file);
    QVERIFY(!t.contains("ancienne liste"));
    const TOrganisme org = GetOrganisme(*m_dm, true);
    QVERIFY(!org.NomOrganisme.isEmpty());
    bool trtok = true;
    const TAvion a = GetAvionById(*m_dm, "1", 0, true, trtok);
    QVERIFY(!a.RAISOC.isEmpty());
    const QStringList expected{
        org.NomOrganisme, "Equipement de F-GKQA", "Imprimé le " + TDataModule1::FormatDate(QDate::currentDate()),
        // the aircraft, its hours, its operator
        "Constructeur", "Robin", "DR400-120 Petit Prince", "Sérial Number", "2198", "Part Number", "DR400/120",
        "Maintenu depuis", "01/01/2015", "Heures Cellules", "Depuis neuf", "8452 H 35", "Depuis RG", "1452 H 35",
        "Depuis Visite", "42 H 35", "Exploitant", "N° de client", "Raison sociale", a.RAISOC, a.VILLE,
        // the columns
        "Type", "Désignation", "Avant Pose", "A la pose", "Potentiel", "Butées", "Restant",
    };
    for (const QString &s : expected)
        QVERIFY2(t.contains(s), qPrintable(s));
    // Caption and value on one line, whatever the room between them.
    const QStringList propeller{
        // the propeller, worked out by hand from the demo data: fitted at
        // 7900h00 airframe with 0h00 since overhaul, 1500 h and 6 years of
        // potential, the airframe at 8452h35 now
        "Lib :\\s+Hélice bois Evra D6-161-M", "SN :\\s+E-3356", "PN :\\s+D6-161-M", "HT\\s+410h00",
        "Hdv\\s+7900h00", "Hdv\\s+1500h00", "6 années", "Suvi\\s+Calendaire et horaire", "Action\\s+RG",
        "Hdv\\s+9400h00", "Hdv\\s+947h25",
    };
    // \s+ accepts whatever spaces or line breaks pdftotext puts between a caption and its value.
    for (const QString &s : propeller)
        QVERIFY2(t.contains(QRegularExpression(s)), qPrintable(s));
    // Nothing ends the aircraft's maintenance: no "jusqu'au".
    QVERIFY(!t.contains("jusqu'au"));

    // The demo item's calendar start is taken as six years ago plus 18 days, so its six-year limit
    // falls about 18 days from today; the printed date and day count are derived the same way.
    const QDate prise = QDate::currentDate().addYears(-6).addDays(18);
    const QDate butee = addYears(prise, 6);
    QVERIFY(t.contains(TDataModule1::FormatDate(butee)));
    QVERIFY(t.contains(QString::number(QDate::currentDate().daysTo(butee)) + " jours"));

    // "HGV" for the engine, the propeller and both magnetos only; the right
    // magneto came with 45 h since overhaul.
    QCOMPARE(t.count(QRegularExpression("\\bHGV\\b")), 4);
    QVERIFY(t.contains(QRegularExpression("HGV\\s+45h00")));

    // An "Hdv" caption only beside a figure: fitting hours on every item,
    // then the potential, the limit and the remainder when there is one.
    int hdv = 0;
    int items = 0;
    trtok = true;
    SqlStmt s{"SELECT HDVPOSES, POTHDVS, BUTHDVS, POTRESHDVS FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'"};
    // The callback runs once per equipment row; indexes 0 to 3 follow the SELECT order, and each
    // non-null hour value should carry one "Hdv" caption on the page.
    m_sys->runRead(s, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        ++items;
        for (int i = 0; i < 4; ++i)
            hdv += q.value(i).isNull() ? 0 : 1;
    });
    QVERIFY(trtok);
    QVERIFY(hdv < 4 * items);   // the fixture has items without an hour potential
    QCOMPARE(t.count(QRegularExpression("\\bHdv\\b")), hdv);
    // One "Lib :" per row, so every EQP item of the aircraft is printed.
    QCOMPARE(t.count(QRegularExpression("Lib :")), items);
}

void TstEquipPrint::keyOfTheFileIsTheAircraftNumber()
{
    // Spaces, a plus sign and a leading zero still reach aircraft 2, and the file name uses the
    // plain number 2.
    const QString file = PrintEquipementList(*m_dm, " +02 ");
    QCOMPARE(file, docs() + "equippements_2.pdf");
    QVERIFY(QFile::exists(file));
    QVERIFY(RepTest::pdfText(file).contains("Equipement de F-HBXC"));
}

void TstEquipPrint::noPrinterNeeded_data()
{
    QTest::addColumn<int>("printers");
    QTest::addColumn<bool>("usable");
    // Both rows expect a PDF anyway and no dialog, whether there is no printer or the printer
    // reports an error.
    QTest::newRow("no printer") << 0 << false;
    QTest::newRow("printer in error") << 1 << false;
}

void TstEquipPrint::noPrinterNeeded()
{
    QFETCH(int, printers);
    QFETCH(bool, usable);
    // Captured by value; with no printer the name is empty.
    Rpt::hooks().printers = [=] {
        return Rpt::PrinterState{printers, printers > 0 ? QStringLiteral("Atelier") : QString(), usable};
    };
    const QString file = PrintEquipementList(*m_dm, "2");
    QCOMPARE(file, docs() + "equippements_2.pdf");
    QVERIFY(QFile::exists(file));
    // Not even a warning is recorded.
    QCOMPARE(m_rec->texts(), QStringList());
}

void TstEquipPrint::endOfMaintenance()
{
    const QString file = PrintEquipementList(*m_dm, "6");
    QVERIFY(QFile::exists(file));
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
        QFile::remove(qEnvironmentVariable("TAV_SHOTS") + "/equippements_6.pdf");
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/equippements_6.pdf");
    }
    // The regex ties the start and the end date of the maintenance to the "Maintenu depuis"
    // caption, on the same line.
    QVERIFY(RepTest::pdfText(file).contains(QRegularExpression("Maintenu depuis\\s+01/04/2010\\s+jusqu'au\\s+31/12/2024")));
}

void TstEquipPrint::longTextsStayInTheirColumns()
{
    const QString designation = "Servomoteur de compensateur de profondeur électrique GSA28 ter";
    const QString sn = "SN2019GSA28001122334455667788990";
    // The lengths are checked so the fixture keeps the long texts the column test needs: 62 and 32
    // characters.
    QCOMPARE(designation.size(), 62);
    QCOMPARE(sn.size(), 32);
    // Hour fields are stored in minutes: 900*60 is 900h00 of airframe since new.
    QVERIFY(sys("INSERT INTO TBAVION (ID, CONSTRUCTEUR, MODELE, IMMAT, HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF, "
                "IDCLIENT, DATEPRMCDN, COPECRE) VALUES (52, 'Cirrus', 'SR22', 'F-HSRC', 0, 0, 900*60, 4, "
                "DATE '2015-05-02', 'GERANT')"));
    QVERIFY(sys("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, PN, "
                "IDTYPESUIVI, DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION) VALUES "
                "(52, 'EQP', 27, 1, '" + designation + "', '" + sn + "', '011-01000-00', 2, CURRENT_DATE, "
                "850*60, 5, 2, 1000*60, 2)"));

    const QString file = PrintEquipementList(*m_dm, "52");
    QVERIFY(QFile::exists(file));
    const QList<Word> words = pdfWords(file);
    // "Désignation" spans 40 to 110 mm from the paper's left edge (landscape,
    // 10 mm margins), "Potentiel" 176 to 221 mm.
    const double mm = 72 / 25.4;
    // True when any occurrence of the word lies wholly between the bounds; the designation is
    // split at spaces because each wrapped piece comes out as its own word, while the serial
    // number must be found whole, so it is printed unbroken.
    auto inside = [&](const QString &w, double left, double right) {
        for (const Word &o : find(words, w))
            if (o.box.left() >= left * mm && o.box.right() <= right * mm)
                return true;
        return false;
    };
    for (const QString &w : designation.split(' '))
        QVERIFY2(inside(w, 40, 110), qPrintable(w));
    QVERIFY(inside(sn, 40, 110));
    // These follow-up and action words must all fall inside the "Potentiel" column.
    for (const QString &w : QStringList{"Calendaire", "horaire", "(date", "heures)", "REMP"})
        QVERIFY2(inside(w, 176, 221), qPrintable(w));
}

void TstEquipPrint::leadTimeColours_data()
{
    QTest::addColumn<int>("moreDays");
    QTest::addColumn<int>("moreHours");
    QTest::addColumn<bool>("calRed");
    QTest::addColumn<bool>("hdvRed");
    // Red only when the days or hours left are strictly below the lead time: 30 days left against
    // 30 + 0 is not red, while against 30 + 1 it is.
    QTest::newRow("exactly at both lead times") << 0 << 0 << false << false;
    QTest::newRow("one day within") << 1 << 0 << true << false;
    QTest::newRow("one hour within") << 0 << 1 << false << true;
    QTest::newRow("well within both") << 20 << 5 << true << true;
}

void TstEquipPrint::leadTimeColours()
{
    QFETCH(int, moreDays);
    QFETCH(int, moreHours);
    QFETCH(bool, calRed);
    QFETCH(bool, hdvRed);

    // One fire extinguisher with 30 days and 10 h left: 100 days from 70
    // days ago; 110 h from 1900h15 airframe, the airframe at 2000h15.
    bool trtok = true;
    // Inserted only on the first row; later rows of the shared database find aircraft 50 already
    // there.
    if (GetAvionById(*m_sys, "50", 0, true, trtok).ID.isEmpty()) {
        // Airframe 2000*60+15 minutes, that is 2000h15; the extinguisher was fitted at 1900h15
        // with a potential of 110h00, so its limit is 2010h15 and 10h00 remain.
        QVERIFY(sys("INSERT INTO TBAVION (ID, DDEBACT, CONSTRUCTEUR, MODELE, SN, PN, IMMAT, HDVCELLDERVIS, "
                    "HDVCELLDERRG, HDVCELLNEUF, IDCLIENT, RGPERCAL, RGPERHDV, DATEPRMCDN, COPECRE) VALUES "
                    "(50, DATE '2020-02-01', 'Robin', 'DR400-140B', '2411', 'DR400/140B', 'F-GSEU', 12*60+5, "
                    "800*60+15, 2000*60+15, 2, 12, 2000, DATE '1999-04-01', 'GERANT')"));
        QVERIFY(sys("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, PN, "
                    "IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, "
                    "IDTYPEACTION) VALUES (50, 'EQP', 26, 1, 'Extincteur Halon 1211', 'H-77120', 'A-352', 2, "
                    "CURRENT_DATE - 70, 0, 0, CURRENT_DATE - 70, 1900*60+15, 100, 0, 110*60, 4)"));
    }
    // Set after the fixture, so each row starts again from 30 days and 10 hours plus its own
    // extra.
    m_dm->ParamAlterteJour = 30 + moreDays;
    m_dm->ParamAlterteHeure = 10 + moreHours;

    const QString file = PrintEquipementList(*m_dm, "50");
    QVERIFY(QFile::exists(file));
    // The directory and its PNG are deleted when tmp goes out of scope.
    QTemporaryDir tmp;
    const QImage page = renderFirstPage(file, tmp.path());
    QVERIFY(!page.isNull());
    const QList<Word> words = pdfWords(file);

    const QString butdate = TDataModule1::FormatDate(QDate::currentDate().addDays(30));
    // Each value appears once, so first() below is the item's own figure.
    QCOMPARE(find(words, butdate).size(), 1);
    QCOMPARE(find(words, "30").size(), 1);
    QCOMPARE(find(words, "2010h15").size(), 1);
    QCOMPARE(find(words, "10h00").size(), 1);
    const QList<Word> dates = find(words, "Date");
    const QList<Word> hdvs = find(words, "Hdv");
    // Sorted left to right, the first "Date" is the caption before fitting and the last is the
    // limit's caption.
    QCOMPARE(dates.size(), 3);   // before fitting, at fitting, limit
    QCOMPARE(hdvs.size(), 4);    // at fitting, potential, limit, remainder

    const Ink cal = calRed ? Ink::Red : Ink::Dark;
    const Ink hdv = hdvRed ? Ink::Red : Ink::Dark;
    QCOMPARE(inkOf(page, find(words, butdate).first()), cal);
    // Not red: the limit caption must have the same ink as the first caption, whatever that ink
    // is, so the caption colour itself is not fixed by the test.
    QCOMPARE(inkOf(page, dates.last()), calRed ? Ink::Red : inkOf(page, dates.first()));
    QCOMPARE(inkOf(page, find(words, "30").first()), cal);
    QCOMPARE(inkOf(page, find(words, "2010h15").first()), hdv);
    QCOMPARE(inkOf(page, find(words, "10h00").first()), hdv);
    QCOMPARE(inkOf(page, hdvs.at(2)), hdvRed ? Ink::Red : inkOf(page, hdvs.first()));
    QCOMPARE(inkOf(page, hdvs.at(3)), hdvRed ? Ink::Red : inkOf(page, hdvs.first()));
    // The rest of the item never turns red.
    QCOMPARE(inkOf(page, find(words, "110h00").first()), Ink::Dark);
    QCOMPARE(inkOf(page, find(words, "Extincteur").first()), Ink::Dark);
}

void TstEquipPrint::colourDecision_data()
{
    QTest::addColumn<QString>("cal");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("calRed");
    QTest::addColumn<bool>("hdvRed");
    // The decisions work on the printed remaining text: days against a 30-day lead time, minutes
    // against 10 hours, which is 600 minutes, so 599 is red, 600 is not, a negative value is red,
    // and empty or non-numeric text is never red.
    QTest::newRow("no potential") << "" << "" << false << false;
    QTest::newRow("at the lead times") << "30" << "600" << false << false;
    QTest::newRow("just below") << "29" << "599" << true << true;
    QTest::newRow("exceeded") << "-4" << "-75" << true << true;
    QTest::newRow("not a figure") << "jours" << "10h00" << false << false;
}

void TstEquipPrint::colourDecision()
{
    QFETCH(QString, cal);
    QFETCH(QString, minutes);
    QFETCH(bool, calRed);
    QFETCH(bool, hdvRed);
    QCOMPARE(PrintPotResCalEnAlerte(cal, 30), calRed);
    QCOMPARE(PrintPotResHdvEnAlerte(minutes, 10), hdvRed);
}

void TstEquipPrint::noEquipmentNoFile()
{
    // An aircraft with an AD/SB only: the list is of installed equipment.
    QVERIFY(sys("INSERT INTO TBAVION (ID, CONSTRUCTEUR, MODELE, IMMAT, HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF, "
                "IDCLIENT, DATEPRMCDN, COPECRE) VALUES (51, 'Jodel', 'D112', 'F-PHJX', 0, 0, 600*60, 3, "
                "DATE '1961-05-02', 'GERANT')"));
    // RDB$DATABASE always has one row, so this inserts the 'ABS' type at most once and does
    // nothing when it already exists.
    QVERIFY(sys("INSERT INTO TBTYPEEQUIP (TYP, ID, LIB) SELECT 'ABS', 1, 'AD' FROM RDB$DATABASE "
                "WHERE NOT EXISTS (SELECT 1 FROM TBTYPEEQUIP WHERE TYP = 'ABS' AND ID = 1)"));
    QVERIFY(sys("INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, "
                "IDTYPESUIVI, DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, IDTYPEACTION) VALUES "
                "(51, 'ABS', 1, 1, 'Inspection ferrures de voilure', '2008-0123', 0, CURRENT_DATE, 0, 1, 2, 3)"));
    QFile stale(docs() + "equippements_51.pdf");
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    QCOMPARE(PrintEquipementList(*m_dm, "51"), QString());
    QCOMPARE(m_rec->texts(), QStringList({"Aucune donnée à imprimer"}));
    QVERIFY(!QFile::exists(docs() + "equippements_51.pdf"));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!m_dm->inTransaction());
}

void TstEquipPrint::refusedBeforeAnyFile_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("printers");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("message");
    const QString choose = "Veuillez d'abord choisir un appareil.";
    // Only a plain number that names no aircraft gets a message quoting it; empty text, path
    // parts, an absolute path or SQL text all get the request to choose an aircraft.
    QTest::newRow("unknown aircraft") << "9999" << 1 << true << "9999 ne correspond pas à un appareil connu";
    QTest::newRow("empty") << "" << 1 << true << choose;
    QTest::newRow("up a folder") << "../1" << 1 << true << choose;
    QTest::newRow("down and up") << "1/../../x" << 1 << true << choose;
    QTest::newRow("backslashes") << "..\\..\\1" << 1 << true << choose;
    QTest::newRow("absolute") << "/tmp/1" << 1 << true << choose;
    QTest::newRow("sql") << "1 OR 1=1" << 1 << true << choose;
}

void TstEquipPrint::refusedBeforeAnyFile()
{
    QFETCH(QString, id);
    QFETCH(int, printers);
    QFETCH(bool, usable);
    QFETCH(QString, message);
    Rpt::hooks().printers = [=] {
        return Rpt::PrinterState{printers, printers > 0 ? QStringLiteral("Atelier") : QString(), usable};
    };
    // A snapshot of the PDFs here and one folder up, compared afterwards to show that none was
    // created or removed.
    const QStringList before = pdfsAround();

    QCOMPARE(PrintEquipementList(*m_dm, id), QString());
    QCOMPARE(m_rec->texts(), QStringList({message}));
    // The refusal is shown as information, not as a warning or an error.
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Information);
    QCOMPARE(pdfsAround(), before);
    QVERIFY(QDir(docs()).isEmpty());
    QVERIFY(m_opened.isEmpty());
}

void TstEquipPrint::failingQueryShowsTheErrorBox()
{
    // The rights are taken away through m_sys; the scope guard gives them back even when a QVERIFY
    // returns early, so later tests keep their access.
    QVERIFY(sys("REVOKE SELECT ON VEQUIPEMENT FROM ROLE GESTTAVMR"));
    auto grantBack = qScopeGuard([this] { sys("GRANT SELECT ON VEQUIPEMENT TO ROLE GESTTAVMR"); });
    // A connection opened after the revoke, separate from m_dm.
    TDataModule1 dm;
    QVERIFY(TestSupport::connectEmbedded(dm, m_path, QStringLiteral("GERANT"), QStringLiteral("GESTTAVMR")));

    QCOMPARE(PrintEquipementList(dm, "1"), QString());
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Error);
    // The message is split at '\r': "Erreur", the server text naming VEQUIPEMENT, "dans", then the
    // failing SQL.
    const QStringList parts = m_rec->last().split('\r');
    QVERIFY2(parts.size() >= 4, qPrintable(m_rec->last()));
    QCOMPARE(parts.at(0), QString("Erreur"));
    QVERIFY(parts.at(1).contains("VEQUIPEMENT"));
    QCOMPARE(parts.at(2), QString("dans"));
    QVERIFY(parts.at(3).startsWith("select A.IDAIRCRAFT,A.IDTYPEEQP,A.TYPTYPEEQP,A.IDEQP,B.LIB AS LIBTYPEEQP,"));
    // The SQL keeps its line break and its spacing between the WHERE and the AND.
    QVERIFY(m_rec->last().contains("WHERE A.IDAIRCRAFT = 1\nAND   A.TYPTYPEEQP = 'EQP'"));
    QVERIFY(!dm.inTransaction());
    QVERIFY(!QFile::exists(docs() + "equippements_1.pdf"));
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TstEquipPrint)
#include "tst_equipprint.moc"
