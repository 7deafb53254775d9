/*
 * Drives the export screen, TFormExport, as the plain user MECANO with role USERTAVMR on an
 * embedded database. It covers loading a table into the grid through ChargeListeData, renaming the
 * file when the kind changes, the checks on folder and file name, the overwrite question, the save
 * dialog, the button layout, and stopping long reads and writes. initTestCase builds the database
 * once. init resets the Rpt hooks and attaches a fresh Workstation, whose data module, record of
 * shown messages and list of opened files the tests read. cleanup drops the Workstation and resets
 * the hooks again, so a hook set by one test never reaches the next.
 */
#include "advgrid.h"
#include "badinput.h"
#include "datamodule.h"
#include "extraction.h"
#include "formexport.h"
#include "platform.h"
#include "reporthooks.h"
#include "reptest.h"
#include "tablewriters.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "progresstask.h"

#include <QLabel>
#include <QTimer>

namespace {
// Enough rows of TBREPGRAND for several progress signals. Read progress expects kBigRows as its
// total; write progress expects kBigRows + 1, the header row included.
constexpr int kBigRows = 20000;
}

// The extraction screen as a plain user drives it, on a real database.
class TstExtraction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chargeListeDataFillsTheWholeTable();
    void onlyTheRolesTablesAreRead_data();
    void onlyTheRolesTablesAreRead();
    void failingReadKeepsWhatWasLoaded();
    void renameForKind_data();
    void renameForKind();
    void screenStartsReady();
    void visualiserAndTableChange();
    void extraireWritesEachKind_data();
    void extraireWritesEachKind();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void folderChecks();
    void fileNameChecks_data();
    void fileNameChecks();
    void fileChosenThroughTheDialog();
    void buttonsStayCentred();

    void visualiserShowsProgressAndCanBeCancelled_data();
    void visualiserShowsProgressAndCanBeCancelled();
    void extraireCanBeCancelled_data();
    void extraireCanBeCancelled();

private:
    // Returns a new form that the caller owns; each test holds it in a unique_ptr.
    TFormExport *openForm(const QString &table = QString());
    QString m_path;
    std::unique_ptr<TestSupport::Workstation> m_ws;
};

void TstExtraction::initTestCase()
{
    m_path = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_path.isEmpty());
    // Same two tables as in the export tests: TBREPTEST for both roles, TBSECRET only for the
    // manager role, so MECANO must not see it.
    QVERIFY(RepTest::createRepTable(m_path, 20, {"GESTTAVMR", "USERTAVMR"}));
    QVERIFY(RepTest::createRepTable(m_path, 3, {"GESTTAVMR"}, "TBSECRET"));
    // Long enough that reading and writing it take several refreshes of the window.
    QVERIFY(RepTest::createRepTable(m_path, kBigRows, {"USERTAVMR"}, "TBREPGRAND"));
    // A view whose sixth row cannot be computed.
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "setup");
    db.setDatabaseName(m_path);
    db.setUserName("SYSDBA");
    db.setPassword("x");
    QVERIFY(db.open());
    QSqlQuery q(db);
    // Rows 1 to 5 can be computed (ID 5 gives 10 / -1 = -10), but ID 6 divides by zero. A read of
    // the view therefore fails at its sixth row.
    QVERIFY(q.exec("CREATE VIEW VREPDIV (ID, X) AS SELECT ID, 10 / (ID - 6) FROM TBREPTEST"));
    QVERIFY(q.exec("GRANT SELECT ON VREPDIV TO ROLE USERTAVMR"));
    db.close();
    // The handle is released before removeDatabase; Qt warns when a connection is removed while a
    // QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("setup");
}

void TstExtraction::init()
{
    Rpt::resetHooks();
    m_ws = std::make_unique<TestSupport::Workstation>();
    // Each test starts with a new workstation, so its message record and opened-file list start
    // empty.
    QVERIFY(m_ws->attach(m_path, "MECANO", "USERTAVMR"));
}

void TstExtraction::cleanup()
{
    // The workstation goes first; the hooks are reset after it.
    m_ws.reset();
    Rpt::resetHooks();
}

TFormExport *TstExtraction::openForm(const QString &table)
{
    auto *f = new TFormExport(*m_ws->dm);
    // With no table given, the combo stays unselected, as screenStartsReady expects.
    if (!table.isEmpty())
        f->setTable(table);
    return f;
}

void TstExtraction::chargeListeDataFillsTheWholeTable()
{
    TAdvStringGrid grid;
    QProgressBar bar;
    bool trtok = false;
    QCOMPARE(ChargeListeData(*m_ws->dm, "TBREPTEST", &grid, &bar, true, trtok), 20);
    QVERIFY(trtok);
    QVERIFY(m_ws->rec->shown.isEmpty());
    // The columns are in alphabetical order, with bold, centred headers.
    QCOMPARE(grid.headers(), QStringList({"DPOSE", "ID", "LIB", "MONTANT", "TYP"}));
    QVERIFY(grid.headerBold());
    QCOMPARE(grid.headerAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Row 0 holds the headers, so 20 data rows make 21.
    QCOMPARE(grid.rowCount(), 21);
    QCOMPARE(QStringList({grid.Cells(0, 1), grid.Cells(1, 1), grid.Cells(2, 1), grid.Cells(3, 1), grid.Cells(4, 1)}),
             QStringList({"02/01/2024", "1", "Magnéto n°1 — révision générale", "1.50", "60 Hélices"}));
    QCOMPARE(grid.Cells(1, 20), "20");
    // The bar's maximum is the row count, and after a full read its value equals it.
    QCOMPARE(bar.maximum(), 20);
    QCOMPARE(bar.value(), 20);
    QVERIFY(!m_ws->dm->inTransaction());
}

void TstExtraction::onlyTheRolesTablesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("not granted to the role") << "TBSECRET";
    // A double quote in the name must not be able to change the statement.
    QTest::newRow("quote in the name") << "TBREPTEST\" UNION SELECT 1 FROM RDB$DATABASE --";
    // Names are matched exactly: the lower-case spelling of a granted table is refused.
    QTest::newRow("lower case") << "tbreptest";
    QTest::newRow("system table") << "RDB$USERS";
}

void TstExtraction::onlyTheRolesTablesAreRead()
{
    QFETCH(QString, name);
    TAdvStringGrid grid;
    // The grid holds earlier content, so the test can show that a refusal clears it.
    grid.setColCount(3);
    grid.addRow({"a", "b", "c"});
    QProgressBar bar;
    bool trtok = true;
    // A refused name reads no row and sets trtok to false.
    QCOMPARE(ChargeListeData(*m_ws->dm, name, &grid, &bar, true, trtok), 0);
    QVERIFY(!trtok);
    QCOMPARE(m_ws->rec->shown.size(), 1);
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Warning);
    QCOMPARE(m_ws->rec->last(), "La table ou vue \"" + name + "\" ne fait pas partie des données que vous pouvez extraire.");
    // The grid is brought back to one empty cell rather than keeping the old rows.
    QCOMPARE(grid.colCount(), 1);
    QCOMPARE(grid.rowCount(), 1);
}

void TstExtraction::failingReadKeepsWhatWasLoaded()
{
    TAdvStringGrid grid;
    QProgressBar bar;
    bool trtok = true;
    const int n = ChargeListeData(*m_ws->dm, "VREPDIV", &grid, &bar, true, trtok);
    QVERIFY(!trtok);
    // n counts only the data rows now in the grid, header excepted.
    QCOMPARE(n, grid.rowCount() - 1);
    // The view fails at ID 6, so at most rows 1 to 5 can be kept.
    QVERIFY(n <= 5);
    for (int r = 1; r <= n; ++r)
        QCOMPARE(grid.Cells(0, r), QString::number(r));
    QCOMPARE(m_ws->rec->shown.size(), 1);
    // the engine's failure said in French, without the statement
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Warning);
    // The message must not show the SQL text or the engine's own English error.
    QVERIFY2(!m_ws->rec->last().contains("select", Qt::CaseInsensitive)
                     && !m_ws->rec->last().contains("arithmetic", Qt::CaseInsensitive),
             qPrintable(m_ws->rec->last()));
    // The read transaction is closed even after the failure.
    QVERIFY(!m_ws->dm->inTransaction());
}

void TstExtraction::renameForKind_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");
    QTest::newRow("old workbook to html") << "export.xls" << "html" << "export.html";
    QTest::newRow("workbook to text") << "export.xlsx" << "txt" << "export.txt";
    QTest::newRow("no point") << "donnees" << "html" << "donnees.html";
    QTest::newRow("ends with a point") << "nom." << "html" << "nom.html";
    QTest::newRow("last point only") << "avions.2024.txt" << "xlsx" << "avions.2024.xlsx";
    // An empty name is not given an extension.
    QTest::newRow("empty stays empty") << "" << "txt" << "";
}

void TstExtraction::renameForKind()
{
    QFETCH(QString, nom);
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    QCOMPARE(RenameForKind(nom, ext), expected);
}

void TstExtraction::screenStartsReady()
{
    std::unique_ptr<TFormExport> f(openForm());
    QCOMPARE(f->windowTitle(), "Export");
    QVERIFY(f->RadioExcel->isChecked());
    // The folder starts as the user's documents folder and the name as a workbook.
    QCOMPARE(f->EditDossier->text(), m_ws->dm->MesDocDir);
    QCOMPARE(f->EditNom->text(), "export.xlsx");
    // Nothing can be extracted until a table has been loaded into the grid.
    QVERIFY(!f->ButtonExtraire->isEnabled());
    QCOMPARE(f->ComboTable->currentIndex(), -1);
    QStringList items;
    for (int i = 0; i < f->ComboTable->count(); ++i)
        items << f->ComboTable->itemText(i);
    // The combo lists only the tables and views of the role: VREPDIV yes, TBSECRET no.
    QVERIFY(items.contains("TBREPTEST"));
    QVERIFY(items.contains("VREPDIV"));
    QVERIFY(!items.contains("TBSECRET"));

    // The kind switch renames the file.
    f->RadioHtml->setChecked(true);
    QCOMPARE(f->EditNom->text(), "export.html");
    // A name typed without an extension gets one at the next change of kind.
    f->EditNom->setText("donnees");
    f->RadioTexte->setChecked(true);
    QCOMPARE(f->EditNom->text(), "donnees.txt");
}

void TstExtraction::visualiserAndTableChange()
{
    std::unique_ptr<TFormExport> f(openForm());
    f->ButtonVisualiser->click();
    // With no table chosen, Visualiser only shows this message.
    QCOMPARE(m_ws->rec->texts(), QStringList{"Choisissez une table ou une vue à extraire"});
    QVERIFY(!f->ButtonExtraire->isEnabled());

    m_ws->rec->clear();
    f->setTable("TBREPTEST");
    f->ButtonVisualiser->click();
    QVERIFY(m_ws->rec->shown.isEmpty());
    QCOMPARE(f->AdvStringGrid1->rowCount(), 21);
    QVERIFY(f->ButtonExtraire->isEnabled());
    QCOMPARE(f->ProgressBar1->value(), 20);

    // Changing the table clears the grid, disables Extraire and resets the bar, so rows of the old
    // table cannot be written under the new one.
    f->setTable("TBPARAM");
    QCOMPARE(f->AdvStringGrid1->colCount(), 1);
    QCOMPARE(f->AdvStringGrid1->rowCount(), 1);
    QCOMPARE(f->AdvStringGrid1->Cells(0, 0), "");
    QVERIFY(!f->ButtonExtraire->isEnabled());
    QCOMPARE(f->ProgressBar1->value(), 0);
}

void TstExtraction::extraireWritesEachKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Excel") << "Excel";
    QTest::newRow("Texte") << "Texte";
    QTest::newRow("Html") << "Html";
}

void TstExtraction::extraireWritesEachKind()
{
    QFETCH(QString, kind);
    std::unique_ptr<TFormExport> f(openForm("TBREPTEST"));
    f->ButtonVisualiser->click();
    (kind == "Excel" ? f->RadioExcel : kind == "Texte" ? f->RadioTexte : f->RadioHtml)->setChecked(true);
    // With "open after writing" checked, the workstation records the file in opened.
    f->CheckOuvrir->setChecked(true);
    f->ButtonExtraire->click();
    QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join('|')));
    // The folder and the name are joined with no separator, so this expects MesDocDir to end with
    // one.
    const QString file = m_ws->dm->MesDocDir + f->EditNom->text();
    QCOMPARE(m_ws->opened, QStringList{file});
    if (kind == "Excel") {
        QCOMPARE(f->EditNom->text(), "export.xlsx");
        const QList<QStringList> rows = RepTest::xlsxRows(file);
        // 21 rows: the header plus the 20 rows of TBREPTEST.
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.first(), QStringList({"DPOSE", "ID", "LIB", "MONTANT", "TYP"}));
        QCOMPARE(rows.at(1), QStringList({"02/01/2024", "1", "Magnéto n°1 — révision générale", "1.50", "60 Hélices"}));
    } else {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        if (kind == "Texte") {
            QCOMPARE(f->EditNom->text(), "export.txt");
            QVERIFY(text.startsWith("DPOSE\tID\tLIB\tMONTANT\tTYP\r\n"
                                    "02/01/2024\t1\tMagnéto n°1 — révision générale\t1.50\t60 Hélices\r\n"));
        } else {
            QCOMPARE(f->EditNom->text(), "export.html");
            QVERIFY(text.contains("<title>TBREPTEST</title>"));
            // Row 20 is there, so the whole grid was written.
            QVERIFY(text.contains("<td>Magnéto n°20 — révision générale</td>"));
        }
    }
}

void TstExtraction::overwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes replaces") << true;
    QTest::newRow("No keeps") << false;
}

void TstExtraction::overwriteQuestion()
{
    QFETCH(bool, answer);
    // An existing file with known content at the default text name.
    const QString file = m_ws->dm->MesDocDir + "export.txt";
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancien");
    old.close();
    std::unique_ptr<TFormExport> f(openForm("TBREPTEST"));
    f->ButtonVisualiser->click();
    f->RadioTexte->setChecked(true);
    // The queued answer to the overwrite question: true for Yes, false for No.
    m_ws->rec->answers = {answer};
    f->ButtonExtraire->click();
    // Exactly one message, the question; no error follows either answer.
    QCOMPARE(m_ws->rec->texts(), QStringList{"Le fichier existe déjà, voulez-vous l'écraser ?"});
    QCOMPARE(m_ws->rec->shown.first().kind, Dlg::Kind::Question);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // The old content survives only when the answer is No.
    QCOMPARE(in.readAll() == "ancien", !answer);
}

void TstExtraction::folderChecks()
{
    std::unique_ptr<TFormExport> f(openForm("TBREPTEST"));
    f->ButtonVisualiser->click();
    QTemporaryDir dir;

    // A folder typed without its final separator is checked itself, not its parent.
    f->EditDossier->setText(dir.filePath("absent"));
    f->ButtonExtraire->click();
    QCOMPARE(m_ws->rec->texts(), QStringList{"Le dossier n'existe pas"});
    // Nothing was written into the parent folder or into the missing one.
    QVERIFY(!QFile::exists(dir.filePath("export.xlsx")));
    QVERIFY(!QFile::exists(dir.filePath("absent/export.xlsx")));

    m_ws->rec->clear();
    // An existing folder given without its final separator is accepted.
    f->EditDossier->setText(dir.path());
    f->ButtonExtraire->click();
    QVERIFY(m_ws->rec->shown.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("export.xlsx")));

    // A name that cannot be deleted (a folder holding a file).
    m_ws->rec->clear();
    // "bloque.xlsx" is a folder with a subfolder, so it exists but cannot be deleted to make room.
    QVERIFY(QDir().mkpath(dir.filePath("bloque.xlsx/dedans")));
    f->EditNom->setText("bloque.xlsx");
    // Yes to the overwrite question leads to the failed deletion, which brings a warning with the
    // path.
    m_ws->rec->answers = {true};
    f->ButtonExtraire->click();
    QCOMPARE(m_ws->rec->texts(), QStringList({"Le fichier existe déjà, voulez-vous l'écraser ?",
                                          "Impossible d'effacer le fichier \r" + dir.filePath("bloque.xlsx")}));
    QCOMPARE(m_ws->rec->shown.last().kind, Dlg::Kind::Warning);
    QVERIFY(QDir(dir.filePath("bloque.xlsx/dedans")).exists());
    // After the failure nothing is written and nothing is opened.
    QVERIFY(m_ws->opened.isEmpty());
}

void TstExtraction::fileNameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");   // empty: written under that name in the folder
    const QString bad = "Nom de fichier incorrect";
    // A name of blanks only counts as no name at all.
    QTest::newRow("blanks only") << "   " << "Indiquez le nom du fichier";
    QTest::newRow("up a folder") << "../hors.xlsx" << bad;
    QTest::newRow("into a subfolder") << "sous/dedans.xlsx" << bad;
    QTest::newRow("backslash") << "sous\\dedans.xlsx" << bad;
    QTest::newRow("tab") << "a\tb.xlsx" << bad;
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b.xlsx" << bad;
    QTest::newRow("accents and apostrophes") << TestSupport::accentedText() + ".xlsx" << "";
}

// The file goes into the folder given, under a name that is one.
void TstExtraction::fileNameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    std::unique_ptr<TFormExport> f(openForm("TBREPTEST"));
    f->ButtonVisualiser->click();
    QTemporaryDir top;
    const QString folder = top.filePath("dossier");
    // A "sous" subfolder exists, so a name leading into it would be writable if accepted; the test
    // shows a refusal, not a failed write.
    QVERIFY(QDir().mkpath(folder + "/sous"));
    f->EditDossier->setText(folder);
    f->EditNom->setText(name);
    m_ws->rec->clear();
    f->ButtonExtraire->click();
    QStringList files;
    // Every file under the top folder, subfolders included, is listed, so a file written up a
    // level or into "sous" is caught too.
    QDirIterator it(top.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(top.path()).relativeFilePath(it.next());
    if (said.isEmpty()) {
        QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join(" / ")));
        QCOMPARE(files, QStringList{"dossier/" + name});
        return;
    }
    QCOMPARE(m_ws->rec->shown.size(), 1);
    // Only the start of the message is fixed.
    QVERIFY2(m_ws->rec->last().startsWith(said), qPrintable(m_ws->rec->last()));
    QCOMPARE(m_ws->rec->shown.last().kind, Dlg::Kind::Warning);
    QCOMPARE(files, QStringList());
    // A refused name is left as typed, for the user to correct.
    QCOMPARE(f->EditNom->text(), name);
}

void TstExtraction::fileChosenThroughTheDialog()
{
    QTemporaryDir dir;
    QString askedStart, askedFilter;
    // Takes the place of the save dialog: it records the start path and filter it is given and
    // returns a chosen file.
    Rpt::hooks().saveFileName = [&](const QString &, const QString &start, const QString &filter, const QString &) {
        askedStart = start;
        askedFilter = filter;
        return dir.filePath("mon export.html");
    };
    std::unique_ptr<TFormExport> f(openForm("TBREPTEST"));
    // The kind is chosen first, so the dialog starts on "export.html" with the HTML filter.
    f->RadioHtml->setChecked(true);
    f->ButtonDossier->click();
    QCOMPARE(askedStart, m_ws->dm->MesDocDir + "export.html");
    QCOMPARE(askedFilter, "Pages HTML (*.html)");
    QCOMPARE(f->EditNom->text(), "mon export.html");
    // The chosen file is split between the folder field, in native separators, and the name field.
    QCOMPARE(f->EditDossier->text(), QDir::toNativeSeparators(dir.path()));
    f->ButtonVisualiser->click();
    f->ButtonExtraire->click();
    QVERIFY(m_ws->rec->shown.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("mon export.html")));

    // Cancelled: nothing changes.
    Rpt::hooks().saveFileName = [](const QString &, const QString &, const QString &, const QString &) {
        return QString();
    };
    f->ButtonDossier->click();
    QCOMPARE(f->EditNom->text(), "mon export.html");
}

void TstExtraction::buttonsStayCentred()
{
    std::unique_ptr<TFormExport> f(openForm());
    // A default, a narrower and a wider width; the centring must hold at each.
    for (int width : {1000, 760, 1400}) {
        f->resize(width, 600);
        f->show();
        QCoreApplication::processEvents();
        const int mid = f->PanelBoutons->width() / 2;
        const QRect e = f->ButtonExtraire->geometry();
        QVERIFY(qAbs(e.center().x() - mid) <= 1);
        // right() + 1 is the first pixel after a widget, so each gap between neighbours is exactly
        // 10 pixels.
        QCOMPARE(f->ButtonVisualiser->geometry().right() + 1 + 10, e.left());
        QCOMPARE(e.right() + 1 + 10, f->ButtonAnnuler->geometry().left());
        QCOMPARE(f->ButtonAnnuler->geometry().right() + 1 + 10, f->ProgressBar1->geometry().left());
    }
    // When TAV_SHOT names a file, a picture of the loaded screen is saved there.
    if (!qEnvironmentVariableIsEmpty("TAV_SHOT")) {
        f->setTable("TBREPTEST");
        f->ButtonVisualiser->click();
        f->resize(1000, 620);
        QCoreApplication::processEvents();
        f->grab().save(qEnvironmentVariable("TAV_SHOT"));
    }
}

// "Visualiser" of a long table: the bar and the label move while the rows
// come, the window keeps serving its events, and "Annuler" (or closing the
// window) stops the read: the grid is then left empty, nothing can be
// extracted, the read transaction is closed and the table can be read again.
void TstExtraction::visualiserShowsProgressAndCanBeCancelled_data()
{
    QTest::addColumn<QString>("stop");   // "" (read to the end), "Annuler", "fermer"
    QTest::newRow("lecture complète") << "";
    QTest::newRow("Annuler") << "Annuler";
    QTest::newRow("fermeture de la fenêtre") << "fermer";
}

void TstExtraction::visualiserShowsProgressAndCanBeCancelled()
{
    QFETCH(QString, stop);
    std::unique_ptr<TFormExport> f(openForm("TBREPGRAND"));
    f->show();
    QList<qint64> seen;
    QStringList labels;
    QList<int> barValues;
    bool timerRanDuringRead = false;
    // A zero-interval timer fires each time the event loop runs. Seeing it fire while Progression
    // runs shows that the read lets the window serve its events.
    QTimer tick;
    connect(&tick, &QTimer::timeout, f.get(), [&] { timerRanDuringRead |= f->Progression->running(); });
    tick.start(0);
    connect(f->Progression, &ProgressTask::progressed, f.get(), [&](qint64 done, qint64 total) {
        if (done == 0)
            return;   // before the count
        // During a read the total is the table's row count, without a header.
        QCOMPARE(total, qint64(kBigRows));
        seen << done;
        labels << f->LabelProgression->text();
        barValues << f->ProgressBar1->value();
        // While reading, the table choice and Visualiser are locked and only Annuler is enabled.
        QVERIFY(!f->ButtonVisualiser->isEnabled() && !f->ComboTable->isEnabled() && f->ButtonAnnuler->isEnabled());
        // The stop is asked for at the first progress that has read rows.
        if (done > 0 && stop == "Annuler")
            f->ButtonAnnuler->click();
        else if (done > 0 && stop == "fermer")
            f->close();
    });
    // The checks below run after click returns, when the read is over, finished or stopped.
    f->ButtonVisualiser->click();
    tick.stop();
    QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join('|')));
    QVERIFY(timerRanDuringRead);
    QVERIFY(!m_ws->dm->inTransaction());
    // Closing the window during the read stops the read; the window stays open.
    QVERIFY(f->isVisible());
    QVERIFY(f->ButtonVisualiser->isEnabled() && f->ComboTable->isEnabled());

    // Progress shown before the last row, with the count of rows read.
    QVERIFY(!seen.isEmpty());
    // The first progress comes after some rows have been read and before the last one.
    QVERIFY(seen.first() > 0 && seen.first() < kBigRows);
    QCOMPARE(barValues.first(), int(seen.first()));
    const QLocale fr(QLocale::French);
    // The label uses French digit grouping, as in "n / 20 000 lignes lues".
    QCOMPARE(labels.first(), fr.toString(seen.first()) + " / " + fr.toString(kBigRows) + " lignes lues");

    if (stop.isEmpty()) {
        QCOMPARE(f->AdvStringGrid1->rowCount(), kBigRows + 1);
        QCOMPARE(f->AdvStringGrid1->Cells(2, kBigRows), QString("Magnéto n°%1 — révision générale").arg(kBigRows));
        QVERIFY(f->ButtonExtraire->isEnabled());
        QCOMPARE(f->ProgressBar1->value(), kBigRows);
        QCOMPARE(f->LabelProgression->text(), fr.toString(kBigRows) + " / " + fr.toString(kBigRows) + " lignes lues");
        return;
    }
    // The read stopped before reaching the end of the table.
    QVERIFY(seen.last() < kBigRows);
    QCOMPARE(f->AdvStringGrid1->rowCount(), 1);
    QCOMPARE(f->AdvStringGrid1->colCount(), 1);
    QVERIFY(!f->ButtonExtraire->isEnabled());
    QCOMPARE(f->ProgressBar1->value(), 0);
    QCOMPARE(f->LabelProgression->text(), "Lecture annulée : aucune ligne n'est affichée.");

    // A new read is whole.
    disconnect(f->Progression, &ProgressTask::progressed, nullptr, nullptr);
    f->ButtonVisualiser->click();
    QCOMPARE(f->AdvStringGrid1->rowCount(), kBigRows + 1);
    QVERIFY(f->ButtonExtraire->isEnabled());
}

// "Extraire" of a long grid shows the rows written; "Annuler" stops it and
// leaves no file, whole or partial, nor any temporary file beside it.
void TstExtraction::extraireCanBeCancelled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Excel") << "Excel";
    QTest::newRow("Texte") << "Texte";
    QTest::newRow("Html") << "Html";
}

void TstExtraction::extraireCanBeCancelled()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    std::unique_ptr<TFormExport> f(openForm("TBREPGRAND"));
    // The whole table is loaded first, so that Extraire is enabled.
    f->ButtonVisualiser->click();
    QVERIFY(f->ButtonExtraire->isEnabled());
    (kind == "Excel" ? f->RadioExcel : kind == "Texte" ? f->RadioTexte : f->RadioHtml)->setChecked(true);
    f->EditDossier->setText(dir.path());
    f->CheckOuvrir->setChecked(true);
    QList<qint64> seen;
    connect(f->Progression, &ProgressTask::progressed, f.get(), [&](qint64 done, qint64 total) {
        if (done == 0)
            return;
        // Writing counts the header row as well, so the total is kBigRows + 1.
        QCOMPARE(total, qint64(kBigRows + 1));
        seen << done;
        // The write is stopped at its first progress that has written rows.
        f->ButtonAnnuler->click();
    });
    f->ButtonExtraire->click();
    QVERIFY(!seen.isEmpty() && seen.last() < kBigRows);
    QVERIFY2(m_ws->rec->shown.isEmpty(), qPrintable(m_ws->rec->texts().join('|')));
    QVERIFY(m_ws->opened.isEmpty());
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(f->LabelProgression->text(), "Extraction annulée : le fichier n'a pas été écrit.");
    // After the stop both buttons work again.
    QVERIFY(f->ButtonExtraire->isEnabled() && f->ButtonVisualiser->isEnabled());

    // Written whole once left to run.
    disconnect(f->Progression, &ProgressTask::progressed, nullptr, nullptr);
    f->ButtonExtraire->click();
    const QString file = dir.filePath(f->EditNom->text());
    QCOMPARE(m_ws->opened, QStringList{file});
    // Only the finished export is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{f->EditNom->text()});
    // 20,001 in French format, the header row included, shown as both the count and the total.
    const QString all = QLocale(QLocale::French).toString(kBigRows + 1);
    QCOMPARE(f->LabelProgression->text(), all + " / " + all + " lignes écrites");
}

QTEST_MAIN(TstExtraction)
#include "tst_extraction.moc"
