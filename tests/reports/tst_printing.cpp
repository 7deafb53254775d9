// Over 600 lines: every way a document comes out (PDF file, paper, preview,
// page by page) is checked against the same fixtures and helpers here.
#include "bandreport.h"
#include "datamodule.h"
#include "platform.h"
#include "printing.h"
#include "reporthooks.h"
#include "reptest.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <sys/stat.h>

// The document sequences end to end: a real database, real PDF files read
// back with poppler, a simulated printer.
class TstPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pdfWrittenUnderItsNameAndReplaced();
    void pdfFollowsTheUmask();
    void noRowDeletesTheOldFileAndOpensNothing();
    void failingQueryShowsLayoutCAndWritesNothing();
    void writeFailureWarnsAndOpensNothing_data();
    void writeFailureWarnsAndOpensNothing();
    void viewerThatCannotStartIsReported();
    void recordChecksStopEarly();
    void documentFromRecordsCutsLongTextsWithoutLoss();
    void textTooWideShrinksOrWraps_data();
    void textTooWideShrinksOrWraps();
    void logo_data();
    void logo();
    void safeFileNamePart_data();
    void safeFileNamePart();
    void printerCheck_data();
    void printerCheck();
    void pdfAndPreviewNeedNoPrinterButPaperDoes();
    void paperCopies_data();
    void paperCopies();
    void previewShowsTheDocument();
    void sameLayoutOnPdfWriterAndPrinter();
    void pagesPaintedOneByOneAsWhenLaidOutFirst_data();
    void pagesPaintedOneByOneAsWhenLaidOutFirst();
    void memoryDoesNotGrowWithThePages();

private:
    Rpt::Document makeDoc(const QString &key, const QString &title, const QString &where = QString());
    QString docs() const { return m_ws->dm->MesDocDir; }

    // The embedded database made once in initTestCase and shared by every test; each test attaches
    // a new Workstation to it.
    QString m_path;
    std::unique_ptr<TestSupport::Workstation> m_ws;
    // A plain 120x80 image in one colour, saved as JPEG wherever a test needs a logo file.
    QImage m_logo;
};

void TstPrinting::initTestCase()
{
    m_path = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_path.isEmpty());
    // 130 rows: pdfWrittenUnderItsNameAndReplaced expects "Total : 130 éléments", and the samples
    // it checks run up to id 130.
    QVERIFY(RepTest::createRepTable(m_path, 130, {"GESTTAVMR"}));

    // Format_RGB32 has no alpha channel, so the logo is a single opaque block when saved as JPEG.
    m_logo = QImage(120, 80, QImage::Format_RGB32);
    m_logo.fill(QColor(20, 60, 140));
}

void TstPrinting::init()
{
    Rpt::resetHooks();
    m_ws = std::make_unique<TestSupport::Workstation>();
    // init builds a new Workstation for every test, so recorded boxes, opened files and hooks
    // start empty each time.
    QVERIFY(m_ws->attach(m_path, "GERANT", "GESTTAVMR"));
}

void TstPrinting::cleanup()
{
    // The workstation is released before the hooks are reset, so none of its objects outlive the
    // test.
    m_ws.reset();
    Rpt::resetHooks();
}

// The equipment list shape: organisation header, columns, groups, total.
Rpt::Document TstPrinting::makeDoc(const QString &key, const QString &title, const QString &where)
{
    Rpt::Document doc;
    // The text of the box shown when recordLoaded is false (see recordChecksStopEarly).
    doc.missingRecord = "Veuillez d'abord choisir un appareil.";
    // The file name is prefix + key + ".pdf" in the documents folder, e.g. "equippements_12.pdf".
    doc.prefix = "equippements_";
    doc.key = key;
    doc.organisation = [] { return Rpt::Organisation{"Atelier Aéro Services", "FR.145.0042"}; };
    doc.query << "select ID, TYP, LIB, DPOSE, MONTANT" << "FROM TBREPTEST";
    // The optional WHERE comes between FROM and ORDER BY, so narrowed documents keep the ID order.
    if (!where.isEmpty())
        doc.query << where;
    doc.query << "ORDER BY ID";
    // The raw pointer is captured rather than m_ws, so LoadLogo reads dm's LogoFilename when the
    // report is built, after the test has set it.
    TDataModule1 *dm = m_ws->dm.get();
    doc.build = [title, dm](Rpt::Report &r, const Rpt::Organisation &o, const Rpt::RowSet &rows) {
        r.setDocumentTitle(title);
        Rpt::OrganisationHeader(r.title(), o, title, Rpt::LoadLogo(*dm));
        // Widths 12 + 95 + 25 + 25 = 157 in all.
        r.setColumns({{"N°", 12, Qt::AlignRight}, {"Désignation", 95}, {"Posé le", 25, Qt::AlignHCenter},
                      {"Montant", 25, Qt::AlignRight}});
        r.setShading(QColor(0xF3, 0xF5, 0xF8));
        r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
            b.cell(0, row["ID"]).cell(1, row["LIB"]).cell(2, row["DPOSE"]).cell(3, row["MONTANT"]);
        });
        // A new group starts whenever TYP changes between consecutive rows; the group header band
        // is 7 high and the footer 6.
        r.setGroup([&rows](int i) { return rows.value(i, "TYP"); },
                   [&rows](int i, Rpt::Band &b) {
                       b.text(0, 1, b.width(), 5, "Type : " + rows.value(i, "TYP"), Rpt::Style().bold());
                   }, 7,
                   [](int first, int last, Rpt::Band &b) {
                       // The footer counts the rows of its group: rows 1 to 44 would print "44
                       // élément(s)".
                       b.text(0, 0, b.width(), 5, QString("%1 élément(s)").arg(last - first + 1),
                              Rpt::Style().italic().right());
                   }, 6);
        r.summary(8).text(0, 1, r.pageWidth(), 6, QString("Total : %1 éléments").arg(rows.count()),
                          Rpt::Style().bold().right());
    };
    return doc;
}

void TstPrinting::pdfWrittenUnderItsNameAndReplaced()
{
    // The logo is kept in the folder above the documents folder, so that the final listing of
    // docs() shows only the PDF.
    const QString logo = QDir(docs()).filePath("../logo.jpg");
    QVERIFY(m_logo.save(logo, "JPEG"));
    m_ws->dm->LogoFilename = logo;
    // Plain concatenation, so MesDocDir is expected to end with a separator.
    const QString expected = docs() + "equippements_12.pdf";

    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(*m_ws->dm, makeDoc("12", "Equipements de F-OLD1"), &file);
    QVERIFY2(o == Rpt::Outcome::Done, qPrintable(m_ws->rec->texts().join('|')));
    QCOMPARE(file, expected);
    QCOMPARE(m_ws->opened, QStringList{expected});
    QVERIFY(RepTest::pdfText(expected).contains("F-OLD1"));

    m_ws->opened.clear();
    // The same key a second time: the file keeps its name and is replaced, and only the new title
    // remains in it.
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("12", "Equipements de F-GABC")), Rpt::Outcome::Done);
    QCOMPARE(m_ws->opened, QStringList{expected});
    QVERIFY(m_ws->rec->shown.isEmpty());
    // No transaction is left open after the read.
    QVERIFY(!m_ws->dm->inTransaction());
    QCOMPARE(QDir(docs()).entryList(QDir::Files), QStringList{"equippements_12.pdf"});

    const QString all = RepTest::pdfText(expected);
    QVERIFY(!all.contains("F-OLD1"));
    const int pages = RepTest::pdfPages(expected);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    for (int p = 1; p <= pages; ++p) {
        const QString t = RepTest::pdfText(expected, p, p);
        // Every page repeats the column captions and carries "Page p / n".
        QVERIFY2(t.contains(QRegularExpression("N°\\s+Désignation\\s+Posé le\\s+Montant")), qPrintable(t));
        QVERIFY2(t.contains(QString("Page %1 / %2").arg(p).arg(pages)), qPrintable(t));
    }
    const QString first = RepTest::pdfText(expected, 1, 1);
    QVERIFY(first.contains("Atelier Aéro Services"));
    QVERIFY(first.contains("N° d'agrément : FR.145.0042"));
    QVERIFY(first.contains("Equipements de F-GABC"));
    QVERIFY(first.contains("Type : 60 Hélices"));
    // Dates as dd/mm/yyyy, amounts with their scale, accented text intact.
    QVERIFY2(first.contains(QRegularExpression("\\b1\\s+Magnéto n°1 — révision générale\\s+02/01/2024\\s+1\\.50")),
             qPrintable(first));
    // One image: the logo from LogoFilename.
    QCOMPARE(RepTest::pdfImages(expected), 1);
    // Every row once, groups closed, total on the last page.
    for (int id : {1, 44, 45, 87, 130})
        QVERIFY2(all.contains(QString("Magnéto n°%1 —").arg(id)), qPrintable(QString::number(id)));
    // Three group footers, so the 130 rows fall into three TYP groups.
    QCOMPARE(all.count("élément(s)"), 3);
    QVERIFY(RepTest::pdfText(expected, pages, pages).contains("Total : 130 éléments"));
}

void TstPrinting::pdfFollowsTheUmask()
{
    const QString path = docs() + "equippements_3.pdf";
    // The file mode is 0666 with the umask's bits taken out: 022 gives 0644, 027 gives 0640.
    for (auto [mask, mode] : {std::pair{022, 0644}, {027, 0640}}) {
        const mode_t old = ::umask(mode_t(mask));
        const Rpt::Outcome o = Rpt::PrintPdf(*m_ws->dm, makeDoc("3", "Droits", "WHERE ID = 1"));
        ::umask(old);
        QCOMPARE(o, Rpt::Outcome::Done);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
    }
}

void TstPrinting::noRowDeletesTheOldFileAndOpensNothing()
{
    const QString stale = docs() + "equippements_7.pdf";
    QFile f(stale);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // A query with no rows removes the earlier file of the same name rather than leaving it to be
    // read as current.
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("7", "Vide", "WHERE ID < 0")), Rpt::Outcome::NoData);
    QCOMPARE(m_ws->rec->texts(), QStringList{"Aucune donnée à imprimer"});
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Information);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(m_ws->opened.isEmpty());
}

void TstPrinting::failingQueryShowsLayoutCAndWritesNothing()
{
    Rpt::Document doc = makeDoc("3", "Erreur");
    doc.query = SqlStmt();
    // The statement is built in three lines, with the 3 added by integer(); the error text quotes
    // it line by line.
    doc.query << "select ID" << "FROM TBABSENTE" << "WHERE ID = ";
    doc.query.integer("3");
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, doc), Rpt::Outcome::QueryFailed);
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Error);
    const QString text = m_ws->rec->shown.first().text;
    // The error layout: "Erreur", "\r", the database message, "\rdans\r", then the statement with
    // its lines joined by "\n".
    QVERIFY2(text.startsWith("Erreur\r") && text.endsWith("\rdans\rselect ID\nFROM TBABSENTE\nWHERE ID = 3"),
             qPrintable(text));
    QVERIFY(text.contains("TBABSENTE", Qt::CaseInsensitive));
    QVERIFY(!m_ws->dm->inTransaction());
    QVERIFY(QDir(docs()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_ws->opened.isEmpty());
}

void TstPrinting::writeFailureWarnsAndOpensNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a folder has the file's name") << "dir";
    QTest::newRow("documents folder gone") << "nodocs";
}

void TstPrinting::writeFailureWarnsAndOpensNothing()
{
    QFETCH(QString, how);
    const QString target = docs() + "equippements_5.pdf";
    // "dir" puts a folder where the file should go; "nodocs" removes the documents folder itself.
    if (how == "dir")
        QVERIFY(QDir().mkpath(target));
    else
        QVERIFY(QDir(docs()).removeRecursively());
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("5", "Echec")), Rpt::Outcome::WriteFailed);
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Warning);
    // The path in the warning uses the platform's separators.
    QVERIFY2(m_ws->rec->last().startsWith("Impossible d'écrire le fichier \r" + QDir::toNativeSeparators(target)),
             qPrintable(m_ws->rec->last()));
    QVERIFY(m_ws->opened.isEmpty());
    QCOMPARE(QFileInfo(target).isFile(), false);
}

void TstPrinting::viewerThatCannotStartIsReported()
{
    // The viewer cannot start: the PDF is still written and kept, and the warning gives its path
    // and name.
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return false; };
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("9", "Sans lecteur", "WHERE ID = 1")), Rpt::Outcome::OpenFailed);
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Warning);
    QVERIFY(m_ws->rec->last().startsWith("Impossible de lancer " + docs() + "equippements_9.pdf"));
    QVERIFY(m_ws->rec->last().contains("sous le nom equippements_9.pdf."));
    QVERIFY(m_ws->rec->last().contains("Aucun programme de ce poste n'ouvre les fichiers PDF"));
    QVERIFY(QFile::exists(docs() + "equippements_9.pdf"));
}

void TstPrinting::recordChecksStopEarly()
{
    Rpt::Document doc = makeDoc("4", "Rien");
    // Without a loaded record, the document's own missingRecord text is shown and nothing else
    // happens.
    doc.recordLoaded = false;
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, doc), Rpt::Outcome::NoRecord);
    QCOMPARE(m_ws->rec->texts(), QStringList{"Veuillez d'abord choisir un appareil."});

    m_ws->rec->clear();
    doc.recordLoaded = true;
    // A reread that fails stops the document without a box, a file or a viewer.
    doc.reread = [] { return false; };
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, doc), Rpt::Outcome::Stopped);
    QVERIFY(m_ws->rec->shown.isEmpty());
    QVERIFY(QDir(docs()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_ws->opened.isEmpty());
}

// A contact sheet: no query, a long free text in the title band, and a
// detail row whose notes run over several pages.
void TstPrinting::documentFromRecordsCutsLongTextsWithoutLoss()
{
    QStringList free, notes;
    for (int i = 1; i <= 150; ++i)
        free << QString("L%1 texte libre du contact, ligne numéro %1").arg(i, 3, 10, QChar('0'));
    for (int i = 1; i <= 400; ++i)
        notes << QString("N%1 révision").arg(i, 3, 10, QChar('0'));
    Rpt::Document doc;
    doc.prefix = "contact_";
    doc.key = "42";
    doc.organisation = [] { return Rpt::Organisation{"Atelier Aéro Services", ""}; };
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &o, const Rpt::RowSet &rows) {
        // A document with no query gets an empty RowSet.
        QCOMPARE(rows.count(), 0);
        // OrganisationHeader returns where the header ends, so the free text starts below it.
        const double y = Rpt::OrganisationHeader(r.title(), o, "Contact n°42", QImage());
        r.title().text(0, y, r.pageWidth(), 5, free.join('\n'), Rpt::Style().wrap().top());
        r.setColumns({{"Article", 40}, {"Notes", 100}});
        r.setCellBorders(true);
        // The detail is driven by a count of 3 rather than by rows; only row 1 ("Article 2") holds
        // the 400 notes that run over several pages.
        r.setDetail(3, [&](int i, Rpt::Band &b) {
            b.cell(0, QString("Article %1").arg(i + 1)).cell(1, i == 1 ? notes.join(' ') : "-", Rpt::Style().wrap());
        });
    };
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, doc), Rpt::Outcome::Done);
    const QString pdf = docs() + "contact_42.pdf";
    const QString text = RepTest::pdfText(pdf);
    for (int i = 1; i <= 150; ++i)
        QCOMPARE(text.count(QString("L%1 texte").arg(i, 3, 10, QChar('0'))), 1);
    for (int i = 1; i <= 400; ++i)
        QVERIFY2(text.count(QRegularExpression(QString("N%1\\b").arg(i, 3, 10, QChar('0')))) == 1,
                 qPrintable(QString::number(i)));
    QVERIFY(text.contains("Article 3"));
    const int pages = RepTest::pdfPages(pdf);
    QVERIFY(pages >= 4);
    for (int p = 1; p <= pages; ++p)
        QVERIFY(RepTest::pdfText(pdf, p, p).contains(QString("Page %1 / %2").arg(p).arg(pages)));
}

// The one rule of every document: a text wider than its place is made a
// little smaller, or wrapped (a word longer than the line broken where it
// must); every character is printed, and inside its place.
void TstPrinting::textTooWideShrinksOrWraps_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fixedBox");   // a text() box rather than a column's cell
    QTest::addColumn<bool>("shrinks");    // a single line, smaller
    QTest::newRow("one letter too many") << "Hélice McCauley 1C235/LFA757" << false << true;
    QTest::newRow("one letter too many, box") << "Hélice McCauley 1C235/LFA757" << true << true;
    QTest::newRow("longest designation") << QString("Démarreur Sky-Tec 149-12LS révision générale ").repeated(3).trimmed()
                                         << false << false;
    QTest::newRow("one long word") << QString("W").repeated(64) << false << false;
    QTest::newRow("one long word, box") << QString("M").repeated(50) << true << false;
}

void TstPrinting::textTooWideShrinksOrWraps()
{
    QFETCH(QString, value);
    QFETCH(bool, fixedBox);
    QFETCH(bool, shrinks);
    // a 45 mm place: "Hélice McCauley 1C235/LFA757" at 9 pt needs a little more
    const double x = 30, w = 45;
    Rpt::Report r;
    r.setColumns({{"N°", x}, {"Type", w}, {"Après", r.pageWidth() - x - w}}, 6, false);
    r.title(10);
    if (fixedBox)
        r.title().text(x + 1, 0, w - 2, 5, value);
    r.setDetail(1, [&](int, Rpt::Band &b) {
        b.cell(0, "1").cell(1, fixedBox ? QString("-") : value).cell(2, "suite");
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(r.writePdf(&f));
    f.close();

    const QList<RepTest::PdfWord> words = RepTest::pdfWords(pdf);
    QString inPlace;
    QSet<double> lines;
    const double left = RepTest::mmToPt(10 + x), right = RepTest::mmToPt(10 + x + w);
    for (const RepTest::PdfWord &word : words) {
        // the place's own words: not the other columns', its caption or the line under the box
        if (word.xMin < left - 0.5 || word.xMin >= right - 0.5 || word.text == "Type" || word.text == "-")
            continue;
        QVERIFY2(word.xMax <= right + 0.5, qPrintable(QString("%1 ends at %2 pt, its place at %3 pt")
                                                          .arg(word.text).arg(word.xMax).arg(right)));
        inPlace += word.text;
        lines.insert(std::round(word.yMin));
    }
    // Every character once and in order, spaces aside, so wrapping or shrinking has neither
    // dropped nor repeated a letter.
    QCOMPARE(inPlace, QString(value).remove(' '));
    // One line height for a shrunk text; more than one when it was wrapped.
    QCOMPARE(lines.size() == 1, shrinks);
    // the documents' check sees the text whole, and would see a letter gone
    QVERIFY2(RepTest::pdfMissing(pdf, value).isEmpty(), qPrintable(RepTest::pdfMissing(pdf, value)));
    // Adding a letter that is not printed must be reported, so the check can really see a missing
    // character.
    QVERIFY(!RepTest::pdfMissing(pdf, value + "Q").isEmpty());
}

void TstPrinting::logo_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("images");
    QTest::newRow("present") << "present" << 1;
    QTest::newRow("deleted since the refresh") << "deleted" << 0;
    QTest::newRow("none set") << "none" << 0;
}

void TstPrinting::logo()
{
    QFETCH(QString, state);
    QFETCH(int, images);
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.jpg");
    QVERIFY(m_logo.save(logo, "JPEG"));
    // "none" leaves LogoFilename unset; "deleted" sets it and then removes the file, so LoadLogo
    // finds nothing.
    if (state != "none")
        m_ws->dm->LogoFilename = logo;
    if (state == "deleted")
        QVERIFY(QFile::remove(logo));
    // A null image means no logo, and the PDF then has no image, while the header text is still
    // printed.
    QCOMPARE(Rpt::LoadLogo(*m_ws->dm).isNull(), images == 0);
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("1", "Logo", "WHERE ID = 1")), Rpt::Outcome::Done);
    QCOMPARE(RepTest::pdfImages(docs() + "equippements_1.pdf"), images);
    QVERIFY(RepTest::pdfText(docs() + "equippements_1.pdf").contains("Atelier Aéro Services"));
}

void TstPrinting::safeFileNamePart_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("number") << "1234" << "1234";
    QTest::newRow("accents kept") << "Aéroclub de Brières" << "Aéroclub de Brières";
    QTest::newRow("slashes") << "SARL A/B\\C" << "SARL A_B_C";
    // Each unsafe character is replaced one for one with '_'; the dots stay, but with no separator
    // left the key cannot climb out of the folder.
    QTest::newRow("climbing out") << "../../etc/x" << ".._.._etc_x";
    QTest::newRow("windows forbidden") << "a<b>c:d\"e|f?g*h" << "a_b_c_d_e_f_g_h";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0) << "a_b_c_";
    // The trailing dot and the trailing blank each become '_'.
    QTest::newRow("trailing dot and blank") << "Club Air. " << "Club Air__";
}

void TstPrinting::safeFileNamePart()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Rpt::SafeFileNamePart(in), out);
    // A label as key stays one file inside the documents folder.
    QCOMPARE(QFileInfo(Rpt::PdfFileName(*m_ws->dm, "ENT_", in + "_12")).absolutePath(),
             QFileInfo(m_ws->dm->MesDocDir + "x").absolutePath());
}

void TstPrinting::printerCheck_data()
{
    QTest::addColumn<int>("installed");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("message");
    // An empty default name means no default printer; with a default, the usable flag decides.
    QTest::newRow("none installed") << 0 << "" << false << "Aucune imprimante installée";
    QTest::newRow("no default") << 2 << "" << false << "Votre imprimante est indisponible";
    QTest::newRow("default in error") << 1 << "Atelier" << false << "Votre imprimante est indisponible";
    QTest::newRow("ready") << 1 << "Atelier" << true << "";
}

void TstPrinting::printerCheck()
{
    QFETCH(int, installed);
    QFETCH(QString, defaultName);
    QFETCH(bool, usable);
    QFETCH(QString, message);
    Rpt::hooks().printers = [=] { return Rpt::PrinterState{installed, defaultName, usable}; };
    // An empty result means the printer can be used; otherwise the result is the message to show.
    QCOMPARE(Rpt::Printer_Installed(), message);
}

void TstPrinting::pdfAndPreviewNeedNoPrinterButPaperDoes()
{
    bool printed = false;
    Rpt::hooks().printers = [] { return Rpt::PrinterState{}; };
    // preparePrinter is only called when paper is actually printed, so printed stays false unless
    // a printer was set up.
    Rpt::hooks().preparePrinter = [&](QPrinter &) { printed = true; };
    QCOMPARE(Rpt::PrintPdf(*m_ws->dm, makeDoc("2", "Sans imprimante", "WHERE ID < 3")), Rpt::Outcome::Done);
    QVERIFY(QFile::exists(docs() + "equippements_2.pdf"));
    QVERIFY(m_ws->rec->shown.isEmpty());

    // Paper needs a printer: the call stops with the box, before any dialog or printer setup.
    QCOMPARE(Rpt::PrintPaper(*m_ws->dm, makeDoc("2", "Papier"), 1), Rpt::Outcome::NoPrinter);
    QCOMPARE(m_ws->rec->texts(), QStringList({"Aucune imprimante installée"}));
    QVERIFY(!printed);
    QVERIFY(m_ws->rec->openedScreens.isEmpty());

    // The preview is read on screen all the same; its title says printing is not possible.
    m_ws->rec->clear();
    int pages = -1;
    QString title;
    m_ws->rec->onExec = [&](QDialog *d) {
        if (auto *w = d->findChild<QPrintPreviewWidget *>()) {
            w->updatePreview();
            pages = w->pageCount();
        }
        title = d->windowTitle();
        // Rejecting only closes the preview; PrintPreview still returns Done.
        return int(QDialog::Rejected);
    };
    QCOMPARE(Rpt::PrintPreview(*m_ws->dm, makeDoc("2", "Aperçu", "WHERE ID < 3"), 1), Rpt::Outcome::Done);
    QCOMPARE(m_ws->rec->openedScreens, QStringList{"QPrintPreviewDialog"});
    QVERIFY(m_ws->rec->shown.isEmpty());
    QVERIFY(pages >= 1);
    QCOMPARE(title, QString("Aperçu avant impression (Aucune imprimante installée : impression impossible depuis ce poste)"));
    QVERIFY(!printed);
}

void TstPrinting::paperCopies_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("printed");
    // A count of zero or less prints a single copy.
    QTest::newRow("missing setting") << 0 << 1;
    QTest::newRow("negative") << -3 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("three") << 3 << 3;
}

void TstPrinting::paperCopies()
{
    QFETCH(int, copies);
    QFETCH(int, printed);
    QTemporaryDir dir;
    const QString out = dir.filePath("printer.pdf");
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    // The printer is redirected to a PDF so the copies can be counted as pages.
    Rpt::hooks().preparePrinter = [&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
    };
    QCOMPARE(Rpt::PrintPaper(*m_ws->dm, makeDoc("8", "Fiche d'entretien", "WHERE ID <= 2"), copies),
             Rpt::Outcome::Done);
    QVERIFY(m_ws->rec->shown.isEmpty());
    // Two rows fit on one page, so the page count equals the number of copies.
    QCOMPARE(RepTest::pdfPages(out), printed);
    QCOMPARE(RepTest::pdfText(out).count("Fiche d'entretien"), printed);
    // Paper leaves no file behind and opens nothing.
    QVERIFY(QDir(docs()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_ws->opened.isEmpty());
}

void TstPrinting::previewShowsTheDocument()
{
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    int pages = -1, copies = -1;
    m_ws->rec->onExec = [&](QDialog *d) {
        auto *w = d->findChild<QPrintPreviewWidget *>();
        if (!w)
            return int(QDialog::Rejected);
        w->updatePreview();
        pages = w->pageCount();
        if (auto *p = qobject_cast<QPrintPreviewDialog *>(d))
            copies = p->printer()->copyCount();
        return int(QDialog::Rejected);
    };
    QCOMPARE(Rpt::PrintPreview(*m_ws->dm, makeDoc("6", "Relevé"), 2), Rpt::Outcome::Done);
    QCOMPARE(m_ws->rec->openedScreens, QStringList{"QPrintPreviewDialog"});
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The count passed to PrintPreview becomes the preview printer's copy count.
    QCOMPARE(copies, 2);

    // The preview reads in the open transaction; its error is layout I, informative.
    m_ws->rec->clear();
    Rpt::Document bad = makeDoc("6", "Relevé");
    bad.query = SqlStmt{"select X from TBABSENTE"};
    QCOMPARE(Rpt::PrintPreview(*m_ws->dm, bad, 1), Rpt::Outcome::QueryFailed);
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Information);
    // Unlike PrintPdf's error, this message is on one line: "Erreur : ", the database message,
    // then "\rdans " and the statement.
    QVERIFY2(m_ws->rec->last().startsWith("Erreur : ") && m_ws->rec->last().endsWith("\rdans select X from TBABSENTE"),
             qPrintable(m_ws->rec->last()));
    // With a failing query, no preview opens.
    QVERIFY(m_ws->rec->openedScreens.isEmpty());
}

// Words sit at the same place whatever the device resolution.
void TstPrinting::sameLayoutOnPdfWriterAndPrinter()
{
    Rpt::RowSet rows;
    rows.setColumns({"A", "B"});
    for (int i = 0; i < 120; ++i)
        rows.append({QString("Ligne %1").arg(i), QString("Un texte assez long pour passer à la ligne %1 "
                                                         "dans sa colonne étroite").arg(i)});
    auto build = [&](Rpt::Report &r) {
        r.title(12).text(0, 0, r.pageWidth(), 10, "Comparaison", Rpt::Style().size(14).bold().center());
        // The third column has no caption and only fills the rest of the line.
        r.setColumns({{"Colonne A", 40}, {"Colonne B", 50}, {"", 100}});
        r.setDetail(rows, [](const Rpt::Row &row, Rpt::Band &b) {
            b.cell(0, row[0]).cell(1, row[1], Rpt::Style().wrap());
        });
    };
    QTemporaryDir dir;
    Rpt::Report a;
    build(a);
    QFile fa(dir.filePath("writer.pdf"));
    QVERIFY(fa.open(QIODevice::WriteOnly));
    QVERIFY(a.writePdf(&fa));
    fa.close();

    Rpt::Report b;
    build(b);
    // A screen-resolution printer, checked below 300 dpi, against writePdf's own device, so any
    // layout tied to resolution would move words.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printer.pdf"));
    QVERIFY(printer.resolution() < 300);
    QVERIFY(b.render(&printer));

    QCOMPARE(a.pageCount(), b.pageCount());
    QVERIFY(a.pageCount() > 1);
    auto words = [](const QString &pdf) {
        const QString html = RepTest::run("pdftotext", {"-bbox", pdf, "-"});
        // pdftotext -bbox gives each word with its xMin and yMin; the list keeps the words in page
        // order.
        QRegularExpression re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        QList<std::tuple<double, double, QString>> out;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        return out;
    };
    const auto wa = words(dir.filePath("writer.pdf"));
    const auto wb = words(dir.filePath("printer.pdf"));
    QCOMPARE(wa.size(), wb.size());
    // More than 500 words, so the check covers several pages and not just a title.
    QVERIFY(wa.size() > 500);
    for (int i = 0; i < wa.size(); ++i) {
        // Same words in the same order, each within 1 pt of its place on the other device.
        QCOMPARE(std::get<2>(wa[i]), std::get<2>(wb[i]));
        QVERIFY2(qAbs(std::get<0>(wa[i]) - std::get<0>(wb[i])) < 1.0
                         && qAbs(std::get<1>(wa[i]) - std::get<1>(wb[i])) < 1.0,
                 qPrintable(std::get<2>(wa[i])));
    }
}

namespace {

// A report using every band: title, page header, framed and shaded wrapped
// cells, groups with header and footer, a row taller than a page, summary and
// a footer of its own with the page numbers.
void buildEveryBand(Rpt::Report &r, const QImage &logo)
{
    r.setDocumentTitle("Toutes les bandes");
    r.pageHeader(8).text(0, 0, r.pageWidth(), 6, "Atelier — liste des travaux", Rpt::Style().italic());
    r.title(30).text(0, 0, r.pageWidth(), 10, "Travaux de l'année", Rpt::Style().size(14).bold().center());
    r.title().image(0, 12, 30, 15, logo);
    r.setColumns({{"N°", 15, Qt::AlignRight}, {"Désignation", 90}, {"Posé le", 25, Qt::AlignHCenter}, {"Montant", 25, Qt::AlignRight}});
    r.setCellBorders(true);
    r.setShading(QColor(240, 240, 240));
    r.setDetail(400, [](int i, Rpt::Band &b) {
        QString lib = QString("Révision n°%1 de l'hélice").arg(i);
        // Every seventh row is lengthened (i % 3 + 1 times) so that it wraps in the Désignation
        // column.
        if (i % 7 == 0)
            lib += QString(" avec un commentaire assez long pour passer à la ligne dans sa colonne").repeated(i % 3 + 1);
        if (i == 123)
            lib = QString("Ligne %1 d'un compte rendu qui ne tient pas sur une page.\n").repeated(120).arg(i);
        b.cell(0, QString::number(i)).cell(1, lib, Rpt::Style().wrap())
            .cell(2, QDate(2024, 1, 1).addDays(i).toString("dd/MM/yyyy")).cell(3, QString("%1.50").arg(i));
    });
    // The key i / 37 makes groups of 37 rows: rows 0 to 36 form group 0, 37 to 73 group 1, and so
    // on.
    r.setGroup([](int i) { return QString::number(i / 37); },
               [](int first, Rpt::Band &b) { b.text(0, 0, b.width(), 6, QString("Groupe %1").arg(first / 37), Rpt::Style().bold()); },
               7, [](int first, int last, Rpt::Band &b) {
                   b.text(0, 0, b.width(), 5, QString("Lignes %1 à %2").arg(first).arg(last), Rpt::Style().right());
               }, 6);
    r.summary(10).text(0, 2, r.pageWidth(), 6, "Fin de la liste", Rpt::Style().bold());
    // {page} and {pages} are filled with the page number and the page count.
    r.pageFooter(8).text(0, 1, 100, 6, "Feuille {page} sur {pages}");
}

QStringList pagesText(const QString &pdf)
{
    // pdftotext separates pages with a form feed, so element i is the text of page i + 1.
    return RepTest::pdfText(pdf).split('\f');
}

} // namespace

// Painting straight away lays out and paints one page at a time; the pages
// are those that a layout kept whole gives, word for word and place for place,
// on a PDF writer and on a printer with copies.
void TstPrinting::pagesPaintedOneByOneAsWhenLaidOutFirst_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("imprimante, 2 exemplaires") << "printer";
}

void TstPrinting::pagesPaintedOneByOneAsWhenLaidOutFirst()
{
    QFETCH(QString, device);
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x60, 0xa0));
    QTemporaryDir dir;
    auto write = [&](bool layoutFirst, const QString &name) {
        Rpt::Report r;
        buildEveryBand(r, logo);
        int laidOut = 0;
        if (layoutFirst)
            laidOut = r.layout();
        const QString path = dir.filePath(name);
        bool ok;
        if (device == "pdf") {
            QFile f(path);
            ok = f.open(QIODevice::WriteOnly) && r.writePdf(&f);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // Two copies: the printer file holds every page twice.
            ok = r.render(&printer, 2);
        }
        if (layoutFirst && laidOut != r.pageCount())
            ok = false;
        return ok ? r.pageCount() : -1;
    };
    const int held = write(true, "entier.pdf");
    const int streamed = write(false, "page-par-page.pdf");
    QVERIFY(held > 10);
    QCOMPARE(streamed, held);
    const int copies = device == "pdf" ? 1 : 2;
    QCOMPARE(RepTest::pdfPages(dir.filePath("page-par-page.pdf")), held * copies);

    const QStringList a = pagesText(dir.filePath("entier.pdf"));
    const QStringList b = pagesText(dir.filePath("page-par-page.pdf"));
    QCOMPARE(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i)
        QCOMPARE(b.at(i), a.at(i));
    QVERIFY(a.first().contains("Travaux de l'année"));
    QVERIFY(a.at(held - 1).contains("Fin de la liste"));
    for (int c = 0; c < copies; ++c)
        QVERIFY2(a.at(c * held + 4).contains(QString("Feuille 5 sur %1").arg(held)), qPrintable(a.at(c * held + 4)));
    QCOMPARE(RepTest::pdfImages(dir.filePath("page-par-page.pdf")), RepTest::pdfImages(dir.filePath("entier.pdf")));
    // Everything from the first page element on must match, word positions included; what comes
    // before it is left out.
    QCOMPARE(RepTest::run("pdftotext", {"-bbox", dir.filePath("page-par-page.pdf"), "-"})
                     .section("<page", 1),
             RepTest::run("pdftotext", {"-bbox", dir.filePath("entier.pdf"), "-"}).section("<page", 1));
}

// The heap held while the last pages of a long PDF are painted is what it
// was at its first pages: nothing of the pages already written is kept.
void TstPrinting::memoryDoesNotGrowWithThePages()
{
    // A row height of 5.28 is expected to put 50 rows on each page, so 15000 rows make 300 pages.
    constexpr int kRowsPerPage = 50, kPages = 300, kRows = kRowsPerPage * kPages;
    std::vector<size_t> heap;
    // Reserved up front so that push_back never reallocates and moves the heap figures being
    // measured.
    heap.reserve(2 * kRows + 10);
    Rpt::Report r;
    r.setColumns({{"N°", 15, Qt::AlignRight}, {"Désignation", 70}, {"Série", 40}, {"Montant", 25, Qt::AlignRight}});
    r.setDetail(kRows, [&heap](int i, Rpt::Band &b) {
        // The bytes allocated on the heap at this row, sampled once for each time the row is
        // built.
        heap.push_back(mallinfo2().uordblks);
        b.cell(0, QString::number(i)).cell(1, QString("Magnéto n°%1 — révision générale").arg(i))
            .cell(2, QString("SN %1").arg(10000 + i)).cell(3, QString("%1.50").arg(i % 5000));
    }, 5.28);
    QTemporaryDir dir;
    QFile f(dir.filePath("long.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(r.writePdf(&f));
    f.close();
    QCOMPARE(r.pageCount(), kPages);
    QCOMPARE(RepTest::pdfPages(f.fileName()), kPages);
    // The painting pass is the last one over the rows.
    QVERIFY(heap.size() >= size_t(kRows));
    // The rows are built in more than one pass; the last kRows samples belong to the painting
    // pass.
    const size_t paint = heap.size() - kRows;
    // The first tenth is skipped so that the figures are compared once painting has settled.
    const double early = double(heap[paint + kRows / 10]);
    const double late = double(heap[paint + kRows - 1]);
    const double pageKb = 47;   // what a laid-out page of these rows takes
    // The growth between 10% and the last row, 270 pages, must stay under ten pages' worth, 470
    // kB.
    QVERIFY2(late - early < 10 * pageKb * 1024,
             qPrintable(QString("heap grew by %1 kB over %2 pages").arg((late - early) / 1024).arg(kPages * 9 / 10)));
}

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
