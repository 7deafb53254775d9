/*
 * Tests the table writers (workbook, tab-separated text, HTML page) and the table and column lists
 * of the extraction screen. The writers get a fixed header and four awkward rows, write into one
 * temporary folder, and the result is read back with outside tools through RepTest. Other tests
 * check file modes under two umasks and what a refused write leaves behind. initTestCase builds
 * one embedded database where TBREPTEST is granted to both roles and TBSECRET only to GESTTAVMR.
 * cleanup empties the folder after each test function, so a test can check exactly which files are
 * there.
 */
#include "datamodule.h"
#include "extraction.h"
#include "reptest.h"
#include "tablewriters.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Table writers read back with the machine's tools, and the lists of the
// extraction screen against a real database with real roles.
class TstExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void workbookReadsBackAsText();
    void workbookHasNoOldRowLimit();
    void textFile();
    void htmlPage();
    void filesFollowTheUmask_data();
    void filesFollowTheUmask();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void tablesOfTheRole_data();
    void tablesOfTheRole();
    void columnsOfATable();

private:
    QString m_path;
    // Shared by every test function; it is emptied in cleanup, never replaced.
    QTemporaryDir m_dir;
    QStringList m_header{"N°", "Désignation", "Formule", "Notes"};
    // Each cell tests one case: a leading zero, text that a spreadsheet could take as a formula or
    // a number, an embedded newline, a tab and quotes, HTML markup and an ampersand, a literal
    // escape-like sequence that xlsxRows would decode unless the writer keeps it, an empty cell
    // and a control character.
    QList<QStringList> m_rows{
        {"007", "Hélice Ratier-Figeac", "=1+1", "ligne 1\nligne 2"},
        {"2", "Tab\tdans \"la\" cellule", "+33 6 12 34 56 78", "<b>gras</b> & co"},
        {"3", "Magnéto Slick 4370", "@SUM(A1)", "_x0041_ reste tel quel"},
        {"4", "", "-12.50", QString("bip") + QChar(7)},
    };
};

void TstExport::initTestCase()
{
    m_path = TestSupport::freshEmbeddedDb();
    // An empty path is the sign that the database could not be made.
    QVERIFY(!m_path.isEmpty());
    QVERIFY(RepTest::createRepTable(m_path, 20, {"GESTTAVMR", "USERTAVMR"}));
    // Only three rows and only the manager role, so tablesOfTheRole can tell the two roles apart
    // by this one name.
    QVERIFY(RepTest::createRepTable(m_path, 3, {"GESTTAVMR"}, "TBSECRET"));
}

void TstExport::cleanup()
{
    // Folders as well as files are listed: failedWriteKeepsTheOldFile leaves "dossier.*" behind.
    // Both removals are tried on each entry, so either kind goes.
    for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(m_dir.filePath(f)).removeRecursively();
        QFile::remove(m_dir.filePath(f));
    }
}

void TstExport::workbookReadsBackAsText()
{
    const QString path = m_dir.filePath("export.xlsx");
    QString err;
    QVERIFY(Rpt::WriteXlsx(path, Rpt::tableOf(m_header, m_rows), &err));
    QVERIFY(err.isEmpty());
    const QList<QStringList> back = RepTest::xlsxRows(path);
    // Five rows: the header plus the four rows of m_rows.
    QCOMPARE(back.size(), 5);
    QCOMPARE(back.at(0), m_header);
    QCOMPARE(back.at(1), m_rows.at(0));      // "007" and "=1+1" stay texts
    QCOMPARE(back.at(2), m_rows.at(1));
    QCOMPARE(back.at(3), m_rows.at(2));
    QCOMPARE(back.at(4), m_rows.at(3));    // the empty cell and the control character too
    const QString sheet = RepTest::unzipMember(path, "xl/worksheets/sheet1.xml");
    // With no formula element, "=1+1", "@SUM(A1)" and "+33 ..." are stored as text; xlsxRows would
    // otherwise read "=FORMULA:...".
    QVERIFY(!sheet.contains("<f>"));
    QVERIFY(sheet.contains("Hélice Ratier-Figeac"));
    QVERIFY(RepTest::unzipMember(path, "xl/workbook.xml").contains("name=\"Feuil1\""));
    // The workbook must be alone in the folder, with no temporary file left beside it.
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files) == QStringList{"export.xlsx"});
}

void TstExport::workbookHasNoOldRowLimit()
{
    // Past the 65,536 rows of the old format, and past a sheet's 1,048,576.
    const int rows = Rpt::kXlsxMaxRows + 4;
    // Row 0 is the header, so rowCount is rows + 1. The expected values below make kXlsxMaxRows
    // 1,048,576. Sheet 1 holds the header and data rows 1..1,048,575, 1,048,576 sheet rows in all.
    // Sheet 2 repeats the header, then takes rows 1,048,576..1,048,580.
    Rpt::TableSource t;
    t.rowCount = rows + 1;
    t.colCount = 2;
    t.cell = [](int col, int row) {
        if (row == 0)
            return QString(col == 0 ? "N" : "Texte");
        return col == 0 ? QString::number(row) : QString("ligne");
    };
    const QString path = m_dir.filePath("grand.xlsx");
    // A file is already there, so the writer must replace it.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancien");
    old.close();
    QVERIFY(Rpt::WriteXlsx(path, t));
    // Only the last 400 characters of the huge sheet are read, through a pipe, instead of parsing
    // it all in Python. The path goes in as $0.
    const QString tail1 = RepTest::run("bash", {"-c", "unzip -p \"$0\" xl/worksheets/sheet1.xml | tail -c 400", path});
    QVERIFY2(tail1.contains("<row r=\"1048576\"") && tail1.contains("<t>1048575</t>"), qPrintable(tail1));
    QCOMPARE(RepTest::xlsxRows(path, 2), QList<QStringList>({{"N", "Texte"}, {"1048576", "ligne"}, {"1048577", "ligne"},
                                                             {"1048578", "ligne"}, {"1048579", "ligne"},
                                                             {"1048580", "ligne"}}));
}

void TstExport::textFile()
{
    const QString path = m_dir.filePath("export.txt");
    QVERIFY(Rpt::WriteText(path, Rpt::tableOf(m_header, m_rows)));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // The file starts with the UTF-8 byte-order mark; the text is decoded after it.
    QVERIFY(all.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(all.mid(3));
    // Rows end in CRLF. A newline inside a quoted cell is a bare LF, so it does not split its row.
    const QStringList lines = text.split("\r\n");
    QCOMPARE(lines.at(0), "N°\tDésignation\tFormule\tNotes");
    QCOMPARE(lines.at(1), "007\tHélice Ratier-Figeac\t=1+1\t\"ligne 1\nligne 2\"");
    // Only cells holding a tab, a newline or a quote are quoted, with inner quotes doubled; "<b>"
    // and "&" go through as they are.
    QCOMPARE(lines.at(2), "2\t\"Tab\tdans \"\"la\"\" cellule\"\t+33 6 12 34 56 78\t<b>gras</b> & co");
    QCOMPARE(lines.size(), 6);   // four rows, header, and the end of the last line
    QCOMPARE(lines.last(), "");
}

void TstExport::htmlPage()
{
    const QString path = m_dir.filePath("export.html");
    // No error pointer is passed; the last argument becomes the page title.
    QVERIFY(Rpt::WriteHtml(path, Rpt::tableOf(m_header, m_rows), nullptr, "TBAVION"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<title>TBAVION</title>"));
    QVERIFY(html.contains("<tr><th>N°</th><th>Désignation</th><th>Formule</th><th>Notes</th></tr>"));
    QVERIFY(html.contains("<td>ligne 1<br>ligne 2</td>"));
    QVERIFY(html.contains("<td>Tab\tdans &quot;la&quot; cellule</td>"));
    QVERIFY(html.contains("<td>&lt;b&gt;gras&lt;/b&gt; &amp; co</td>"));
    QVERIFY(!html.contains("<b>"));
    // One row for the header and four for the data.
    QCOMPARE(html.count("<tr>"), 5);
}

void TstExport::filesFollowTheUmask_data()
{
    // An exported file is the user's like any other: readable by the others
    // as the umask says, not private.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    for (auto [kind, name] : {std::pair{Rpt::ExportKind::Excel, "xlsx"}, {Rpt::ExportKind::Texte, "txt"},
                              {Rpt::ExportKind::Html, "html"}}) {
        // The expected modes are 0666 with the umask bits taken out: 0666 & ~022 = 0644, and 0666
        // & ~027 = 0640.
        QTest::addRow("%s, umask 022", name) << int(kind) << 022 << 0644;
        QTest::addRow("%s, umask 027", name) << int(kind) << 027 << 0640;
    }
}

void TstExport::filesFollowTheUmask()
{
    QFETCH(int, kind);
    QFETCH(int, mask);
    QFETCH(int, mode);
    const QString path = m_dir.filePath("droits." + Rpt::kindExtension(Rpt::ExportKind(kind)));
    // The umask belongs to the whole process. It is put back right after the write and before
    // QVERIFY2, which can return early.
    const mode_t old = ::umask(mode_t(mask));
    QString err;
    const bool ok = Rpt::WriteTable(Rpt::ExportKind(kind), path, Rpt::tableOf(m_header, m_rows), &err);
    ::umask(old);
    QVERIFY2(ok, qPrintable(err));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), mode);
}

void TstExport::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("excel") << int(Rpt::ExportKind::Excel);
    QTest::newRow("texte") << int(Rpt::ExportKind::Texte);
    QTest::newRow("html") << int(Rpt::ExportKind::Html);
}

void TstExport::failedWriteKeepsTheOldFile()
{
    QFETCH(int, kind);
    const auto k = Rpt::ExportKind(kind);
    // The folder "absent" does not exist, so the write cannot create the file.
    const QString missing = m_dir.filePath("absent/export." + Rpt::kindExtension(k));
    QString err;
    QVERIFY(!Rpt::WriteTable(k, missing, Rpt::tableOf(m_header, m_rows), &err));
    // The exact message has a carriage return before the path, given with native separators.
    QCOMPARE(err, "Impossible d'écrire le fichier \r" + QDir::toNativeSeparators(missing));

    // A folder in the way: refused, the folder untouched.
    const QString dir = m_dir.filePath("dossier." + Rpt::kindExtension(k));
    // The target path is a folder that holds a subfolder, so it cannot be replaced by a file.
    QVERIFY(QDir().mkpath(dir + "/dedans"));
    QVERIFY(!Rpt::WriteTable(k, dir, Rpt::tableOf(m_header, m_rows), &err));
    QVERIFY(err.startsWith("Impossible d'"));
    QVERIFY(QDir(dir + "/dedans").exists());
    // Neither refused write may leave a file, whole, partial or temporary.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

void TstExport::tablesOfTheRole_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("seesSecret");
    // MECANO with the plain role must not see TBSECRET; GERANT with the manager role must see it.
    QTest::newRow("plain user") << "MECANO" << "USERTAVMR" << false;
    QTest::newRow("manager") << "GERANT" << "GESTTAVMR" << true;
}

void TstExport::tablesOfTheRole()
{
    QFETCH(QString, user);
    QFETCH(QString, role);
    QFETCH(bool, seesSecret);
    TestSupport::isolateFolders();
    TestSupport::Recorder rec;
    TDataModule1 dm;
    QVERIFY(TestSupport::connectEmbedded(dm, m_path, user, role));
    bool trtok = false;
    const QStringList tables = GetListeTB(dm, true, trtok);
    // trtok comes back true when the list was read without error.
    QVERIFY(trtok);
    QVERIFY(rec.shown.isEmpty());
    QVERIFY(tables.contains("TBREPTEST"));
    QVERIFY(tables.contains("TBPARAM"));
    QCOMPARE(tables.contains("TBSECRET"), seesSecret);
    // Every name comes back trimmed and in upper case.
    for (const QString &t : tables)
        QCOMPARE(t, t.trimmed().toUpper());
    // Reading the list must not leave a transaction open.
    QVERIFY(!dm.inTransaction());
}

void TstExport::columnsOfATable()
{
    TestSupport::isolateFolders();
    TestSupport::Recorder rec;
    TDataModule1 dm;
    QVERIFY(TestSupport::connectEmbedded(dm, m_path, "MECANO", "USERTAVMR"));
    bool trtok = false;
    // The columns come back in alphabetical order, not in the table's order (ID, TYP, LIB, DPOSE,
    // MONTANT).
    QCOMPARE(GetListeCol(dm, "TBREPTEST", true, trtok), QStringList({"DPOSE", "ID", "LIB", "MONTANT", "TYP"}));
    QVERIFY(trtok);
    // A name is a value: quotes in it cannot change the statement.
    QCOMPARE(GetListeCol(dm, "X' OR '1'='1", true, trtok), QStringList());
    // An unknown name gives an empty list and still counts as a good read.
    QVERIFY(trtok);
    QVERIFY(rec.shown.isEmpty());
}

QTEST_MAIN(TstExport)
#include "tst_export.moc"
