/*
 * Runs the grid's Excel export and print against a grid built by fillGrid, with every dialog
 * answered by hooks instead of a user. init installs a saveFileName hook that counts its calls in
 * m_asked. It returns m_answer only when it is asked with the documents folder, the Excel filter
 * and the "xlsx" suffix, so the wrong dialog makes the file checks fail. The Recorder stands in
 * for message boxes (answers, shown, texts) and modal dialogs (onExec, openedScreens). Each test
 * reads the result back from the file: the workbook with RepTest::xlsxRows, or the PDF with
 * poppler's tools. cleanup deletes the per-test objects and resets the hooks.
 */
#include "advgrid.h"
#include "datamodule.h"
#include "gridexport.h"
#include "gridprint.h"
#include "reporthooks.h"
#include "progresstask.h"
#include "reptest.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QtTest>

// A grid leaves the screen: "Export Excel" and the grid print.
class TstGridOutput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exportWritesTheWholeGrid();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void exportHeaderOnly_data();
    void exportHeaderOnly();
    void exportCancelledOrFailing();
    void printAsShown();
    void printCancelled_data();
    void printCancelled();
    void longWorkStopsOnAnnuler_data();
    void longWorkStopsOnAnnuler();

private:
    void fillGrid(TAdvStringGrid &g, int rows);
    // Fresh per test, so each test starts with an empty folder for its workbooks and PDFs.
    QTemporaryDir *m_dir = nullptr;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;
    // The path the save dialog hook returns; an empty value is how a test makes the dialog look
    // cancelled (see exportCancelledOrFailing).
    QString m_answer;
    // How many times the save dialog was opened: one per export that gets as far as asking for a
    // name.
    int m_asked = 0;
};

void TstGridOutput::init()
{
    TestSupport::isolateFolders();
    // Cleared before the hook below is installed, so no hook left by an earlier test is still in
    // place.
    Rpt::resetHooks();
    m_dir = new QTemporaryDir;
    m_rec = new TestSupport::Recorder;
    m_dm = new TDataModule1;
    m_asked = 0;
    // The default name; exportAsksBeforeReplacing and longWorkStopsOnAnnuler create this very file
    // beforehand to get the overwrite question.
    m_answer = m_dir->filePath("stats.xlsx");
    // The lambda captures this and reads m_dm, so it must not outlive the test; cleanup's
    // resetHooks drops it.
    Rpt::hooks().saveFileName = [this](const QString &, const QString &start, const QString &filter,
                                       const QString &suffix) {
        ++m_asked;
        if (start != m_dm->MesDocDir || filter != "Fichiers Excel (*.xlsx)" || suffix != "xlsx")
            return QString("wrong dialog");
        return m_answer;
    };
}

void TstGridOutput::cleanup()
{
    delete m_dm;
    delete m_rec;
    delete m_dir;
    m_dm = nullptr;
    m_rec = nullptr;
    m_dir = nullptr;
    // Done last, after m_dm is freed, which clears the saveFileName hook that reads m_dm.
    Rpt::resetHooks();
}

// A statistics grid: a hidden key column, colours, a multi-line cell.
void TstGridOutput::fillGrid(TAdvStringGrid &g, int rows)
{
    g.setColCount(4);
    g.setHeaders({"Clé", "Technicien", "Heures", "Commentaire"});
    // Width 0 hides the key column: printAsShown checks that neither "Clé" nor "K1" is printed,
    // while the export still writes it.
    g.setColWidth(0, 0);
    g.setColWidth(1, 160);
    g.setColWidth(2, 70);
    g.setColWidth(3, 260);
    g.setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    g.beginUpdate();
    for (int i = 1; i <= rows; ++i)
        g.addRow({QString("K%1").arg(i), QString("Hélène Dupré %1").arg(i), QString("%1h%2").arg(i).arg(i % 60, 2, 10, QChar('0')),
                  i == 2 ? "première ligne\nseconde ligne" : "=SOMME(A1:A3)"});
    g.endUpdate();
    // Only with at least three rows, so that the coloured cell exists; printAsShown looks for its
    // red on the rendered page.
    if (rows >= 3)
        g.setCellColor(2, 3, QColor(255, 0, 0), QColor(255, 255, 255));
}

void TstGridOutput::exportWritesTheWholeGrid()
{
    TAdvStringGrid g;
    fillGrid(g, 5);
    // Descending on the technician name puts row 5 first: K5, K4, K3, K2, K1, so the two-line cell
    // of K2 ends up at row 4 of the workbook.
    g.sortByColumn(1, Qt::DescendingOrder);
    QVERIFY(ExportGridExcel(*m_dm, g));
    QCOMPARE(m_asked, 1);
    QVERIFY(m_rec->shown.isEmpty());
    const QList<QStringList> rows = RepTest::xlsxRows(m_answer);
    // One header row plus the five data rows.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.at(0), QStringList({"Clé", "Technicien", "Heures", "Commentaire"}));
    // As shown: sorted, every column, formulas kept as text.
    QCOMPARE(rows.at(1), QStringList({"K5", "Hélène Dupré 5", "5h05", "=SOMME(A1:A3)"}));
    QCOMPARE(rows.at(4).at(3), "première ligne\nseconde ligne");
}

void TstGridOutput::exportAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TstGridOutput::exportAsksBeforeReplacing()
{
    QFETCH(bool, answer);
    QFile old(m_answer);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancien");
    old.close();
    TAdvStringGrid g;
    fillGrid(g, 2);
    // The single answer to the overwrite question: true replaces the file and the export succeeds;
    // false keeps "ancien" and the export returns false.
    m_rec->answers = {answer};
    QCOMPARE(ExportGridExcel(*m_dm, g), answer);
    QCOMPARE(m_rec->texts(), QStringList{"Le fichier existe déjà, voulez-vous l'écraser ?"});
    QFile in(m_answer);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll() == "ancien", !answer);
}

void TstGridOutput::exportHeaderOnly_data()
{
    QTest::addColumn<bool>("needsDataRow");
    QTest::newRow("statistics") << false;
    QTest::newRow("monthly recap") << true;
}

void TstGridOutput::exportHeaderOnly()
{
    QFETCH(bool, needsDataRow);
    TAdvStringGrid g;
    fillGrid(g, 0);
    m_answer = m_dir->filePath("vide");   // no extension typed
    // With needsDataRow set, an empty grid is refused before any save dialog opens (m_asked stays
    // 0) and without a box; otherwise a workbook holding only the headers is written.
    QCOMPARE(ExportGridExcel(*m_dm, g, needsDataRow), !needsDataRow);
    QCOMPARE(m_asked, needsDataRow ? 0 : 1);
    if (!needsDataRow)
        QCOMPARE(RepTest::xlsxRows(m_answer + ".xlsx"), QList<QStringList>{g.headers()});
    QVERIFY(m_rec->shown.isEmpty());
}

void TstGridOutput::exportCancelledOrFailing()
{
    TAdvStringGrid g;
    fillGrid(g, 2);
    // An empty answer stands for a cancelled save dialog: the export returns false and shows
    // nothing.
    m_answer.clear();
    QVERIFY(!ExportGridExcel(*m_dm, g));
    QVERIFY(m_rec->shown.isEmpty());

    // A folder that does not exist cannot take the file: the export shows a single warning, with
    // the path after a "\r".
    m_answer = m_dir->filePath("absent/stats.xlsx");
    QVERIFY(!ExportGridExcel(*m_dm, g));
    QCOMPARE(m_rec->texts(), QStringList{"Impossible d'écrire le fichier \r" + m_answer});
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
}

void TstGridOutput::printAsShown()
{
    TAdvStringGrid g;
    fillGrid(g, 60);
    const QString out = m_dir->filePath("grille.pdf");
    // One printer, a default named "Atelier", usable; printCancelled's empty PrinterState is the
    // no-printer case.
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    QString caption, presetFit;
    bool presetLandscape = false;
    // Both dialogs come through here: the system print dialog is sent to a PDF file, and any other
    // dialog, the settings one, has its presets read and its title changed before it is accepted.
    m_rec->onExec = [&](QDialog *d) {
        if (auto *pd = qobject_cast<QPrintDialog *>(d)) {
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(out);
            return int(QDialog::Accepted);
        }
        caption = d->windowTitle();
        presetFit = d->findChild<QComboBox *>("ComboAjustement")->currentText();
        presetLandscape = d->findChild<QRadioButton *>("RadioPaysage")->isChecked();
        d->findChild<QLineEdit *>("EditTitre")->setText("Heures par technicien 2026");
        return int(QDialog::Accepted);
    };
    QVERIFY(Print_AdvStringGrid("Statistiques horaires", Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, &g));
    // The settings dialog must open before the system print dialog.
    QCOMPARE(m_rec->openedScreens, QStringList({"Rpt::TGridPrintSettingsDialog", "QPrintDialog"}));
    QCOMPARE(caption, "Statistiques horaires");
    // The FitMode::Shrink and Landscape passed to Print_AdvStringGrid are expected as the dialog's
    // presets.
    QCOMPARE(presetFit, "Réduire");
    QVERIFY(presetLandscape);
    QVERIFY(m_rec->shown.isEmpty());

    // 842 x 595 points is A4 turned sideways.
    QVERIFY(RepTest::run("pdfinfo", {out}).contains(QRegularExpression("Page size: +842 x 595 pts")));   // A4 landscape
    const int pages = RepTest::pdfPages(out);
    QVERIFY(pages >= 2);
    const QString first = RepTest::pdfText(out, 1, 1);
    QVERIFY(first.contains("Heures par technicien 2026"));
    QVERIFY(first.contains(QRegularExpression("Technicien\\s+Heures\\s+Commentaire")));
    // Row 2's cells side by side, with the first line of its multi-line comment.
    QVERIFY(first.contains(QRegularExpression("Hélène Dupré 2\\s+2h02\\s+première ligne")));
    QVERIFY(first.contains("seconde ligne"));
    QVERIFY(!first.contains("Clé"));
    QVERIFY(!first.contains("K1"));
    QVERIFY(RepTest::pdfText(out, pages, pages).contains("Hélène Dupré 60"));
    QVERIFY(RepTest::pdfText(out, pages, pages).contains(QString("Page %1 / %1").arg(pages)));

    // The red cell is red on paper.
    QTemporaryDir png;
    // The first page is rendered at 40 dpi; a strongly red pixel must have a red channel above 200
    // and green and blue both under 60.
    RepTest::run("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", out, png.filePath("p")});
    QImage img(png.filePath("p-1.png"));
    QVERIFY(!img.isNull());
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    // More than 20 such pixels, so a stray anti-aliased dot does not count as the cell.
    QVERIFY2(red > 20, qPrintable(QString::number(red)));
}

void TstGridOutput::printCancelled_data()
{
    // The number of screens that open matches cancelAt: none without a printer, only the settings
    // dialog, or both dialogs.
    QTest::addColumn<int>("cancelAt");   // 0: no printer, 1: settings, 2: system dialog
    QTest::newRow("no printer") << 0;
    QTest::newRow("settings cancelled") << 1;
    QTest::newRow("print dialog cancelled") << 2;
}

void TstGridOutput::printCancelled()
{
    QFETCH(int, cancelAt);
    TAdvStringGrid g;
    fillGrid(g, 3);
    Rpt::hooks().printers = [cancelAt] {
        // An empty PrinterState means no printer is installed, which gives the "Aucune imprimante
        // installée" box.
        return cancelAt == 0 ? Rpt::PrinterState{} : Rpt::PrinterState{1, "Atelier", true};
    };
    const QString out = m_dir->filePath("grille.pdf");
    m_rec->onExec = [&](QDialog *d) {
        if (auto *pd = qobject_cast<QPrintDialog *>(d)) {
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(out);
            return int(cancelAt == 2 ? QDialog::Rejected : QDialog::Accepted);
        }
        return int(cancelAt == 1 ? QDialog::Rejected : QDialog::Accepted);
    };
    QVERIFY(!Print_AdvStringGrid("Bilan", Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, &g));
    QCOMPARE(m_rec->openedScreens.size(), cancelAt);
    QCOMPARE(m_rec->texts(), cancelAt == 0 ? QStringList{"Aucune imprimante installée"} : QStringList());
    // No cancellation point leaves a PDF behind.
    QVERIFY(!QFile::exists(out));
}

// A long export or print shows its own window with the progress; its
// "Annuler" stops the work at once: no workbook (an older one is kept), no
// more pages, and no box.
void TstGridOutput::longWorkStopsOnAnnuler_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("export Excel") << false;
    QTest::newRow("impression") << true;
}

void TstGridOutput::longWorkStopsOnAnnuler()
{
    QFETCH(bool, print);
    TAdvStringGrid g;
    // 3000 rows, so the work lasts long enough for the timer below to step in.
    fillGrid(g, 3000);
    const QString pdf = m_dir->filePath("grille.pdf");
    QFile old(m_answer);
    // The older workbook that the export must ask about and then keep; write() returns the 6 bytes
    // of "ancien".
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("ancien") == 6);
    old.close();
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, "Atelier", true}; };
    m_rec->onExec = [&](QDialog *d) {
        if (auto *pd = qobject_cast<QPrintDialog *>(d)) {
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(pdf);
        }
        return int(QDialog::Accepted);
    };
    QStringList labels;
    QTimer user;
    // The slot stands in for a user: it reads the progress label of the window that holds the
    // running ProgressTask, and clicks that window's button on the second reading. It runs only if
    // the work lets the event loop run.
    connect(&user, &QTimer::timeout, &g, [&] {
        auto *task = g.findChild<ProgressTask *>();
        // Nothing is recorded before the task exists or after it has stopped, so labels counts
        // only what the progress window showed.
        if (!task || !task->running())
            return;
        labels << task->parent()->findChild<QLabel *>()->text();
        if (labels.size() == 2)   // the first row or page done
            task->parent()->findChild<QPushButton *>()->click();
    });
    // A zero interval fires each time the event loop gets control, that is, every time the work
    // gives it a turn.
    user.start(0);
    if (print)
        QVERIFY(!Print_AdvStringGrid("Bilan", Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, &g));
    else
        QVERIFY(!ExportGridExcel(*m_dm, g));
    user.stop();
    // Only the question about the older workbook.
    QCOMPARE(m_rec->texts(), print ? QStringList() : QStringList{"Le fichier existe déjà, voulez-vous l'écraser ?"});
    // Exactly two readings: the click on the second reading must stop the work before the timer
    // fires again.
    QCOMPARE(labels.size(), 2);
    if (print) {
        QVERIFY2(labels.last().startsWith("Page "), qPrintable(labels.last()));
        const int pages = RepTest::pdfPages(pdf);
        // Far fewer pages than 3000 rows would need, so printing stopped soon after the click.
        QVERIFY2(pages >= 1 && pages < 20, qPrintable(QString::number(pages)));
    } else {
        // The total is 3001, presumably the 3000 rows plus the header, written as the French
        // locale writes numbers.
        QVERIFY2(labels.last().endsWith(" / " + QLocale(QLocale::French).toString(3001) + " lignes écrites"),
                 qPrintable(labels.last()));
        QFile kept(m_answer);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("ancien"));
        // Hidden files are listed too, so no half-written or temporary workbook remains beside the
        // kept one.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stats.xlsx"});
    }
}

QTEST_MAIN(TstGridOutput)
#include "tst_gridoutput.moc"
