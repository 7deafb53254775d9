// The work order as a word-processor document: the numbers NNN/YY, the
// template filled at its bookmarks by a real LibreOffice (one instance for
// the whole case: it is slow to start), the template versions of the
// settings screen.  The LibreOffice cases skip only when it is absent.
#include "aircraftform.h"
#include "bindoc.h"
#include "blparamform.h"
#include "blword.h"
#include "blwordengine.h"
#include "datamodule.h"
#include "platform.h"
#include "screenregistry.h"
#include "shop.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "screens.h"

using namespace TestSupport;

namespace {

QByteArray content(const QString &path)
{
    // An unreadable or missing file reads as an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // True only if the file opens, truncated, and every byte of data is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// The helpers and LibreOffice instances alive, by their private pipe.
QStringList officeProcesses()
{
    // pgrep -f matches whole command lines that contain the helpers' pipe name. The ids are sorted
    // so that two snapshots compare equal whatever order pgrep lists them in.
    QProcess p;
    p.start("pgrep", {"-f", "tavblword_"});
    p.waitForFinished(10000);
    QStringList pids = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    pids.sort();
    return pids;
}

// The stages a visible progress dialog shows while the event loop runs;
// cancelAfterMs >= 0 presses its "Annuler" that long after it first shows.
struct ProgressWatch {
    // Each stage label with a line break, recorded once in the order it first appears.
    QStringList labels;
    QTimer timer;
    QElapsedTimer shown;
    explicit ProgressWatch(int cancelAfterMs = -1)
    {
        // The timer fires only while an event loop runs. A non-empty labels list therefore also
        // shows that the loop was kept running during the work.
        QObject::connect(&timer, &QTimer::timeout, [this, cancelAfterMs] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QProgressDialog *>(w);
                if (!d || !d->isVisible())
                    continue;
                // The delay before a cancel counts from the first time any progress dialog is seen
                // visible, not from construction.
                if (!shown.isValid())
                    shown.start();
                // Labels without a line break carry no stage and are skipped. A label equal to the
                // last one is not recorded again, so each stage appears once.
                if (d->labelText().contains('\n') && (labels.isEmpty() || labels.last() != d->labelText()))
                    labels << d->labelText();
                // Presses the dialog's "Annuler" button only once the delay has passed and only if
                // the dialog is not already cancelled.
                if (cancelAfterMs >= 0 && shown.elapsed() >= cancelAfterMs && !d->wasCanceled())
                    for (QPushButton *b : d->findChildren<QPushButton *>())
                        if (b->text() == "Annuler")
                            b->click();
            }
        });
        timer.start(50);
    }
};

} // namespace

class TstBlWord : public QObject {
    Q_OBJECT
    QString m_db;
    std::unique_ptr<Workstation> m_ws;
    // The single LibreOffice shared by the filling tests; the cancel tests use their own engine.
    TBlWordEngine m_engine;
    QString m_missing;       // why no word processor runs here
    QTemporaryDir m_tmp;
    QString m_template;      // the standard work order, every bookmark
    QString m_demoTemplate;  // the demo shop's, as the database was built

    // The stored BLDERNUM is the number the next document will take, as numbers() shows.
    QString bldernum() { return m_ws->sysRow("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'BLDERNUM'").value(0).toString(); }
    // The file as the only template version.
    bool storeTemplate(const QString &file)
    {
        // Every stored version of the template is deleted first, so the file becomes the only one.
        if (!m_ws->sysExec("DELETE FROM TBBINDOC WHERE ID = 'BL'"))
            return false;
        TBinDoc d = InitBinDoc("BL");
        d.EXTFILE = "DOC";
        d.FILENAME = file;
        return UpdateBinDocById(*m_ws->dm, d, "insert");
    }
    int versions() { return m_ws->sysRow("SELECT COUNT(*) FROM TBBINDOC WHERE ID = 'BL'").value(0).toInt(); }

private slots:
    void initTestCase()
    {
        // The demo template is copied out under a short-lived workstation before any test replaces
        // the stored versions.
        m_db = freshEmbeddedDb();
        QVERIFY(!m_db.isEmpty());
        RegisterScreens();
        {
            Workstation w;
            QVERIFY(w.attach(m_db));
            bool trtok = true;
            const TBinDoc demo = GetBinDocById(*w.dm, "BL", "1", 0, true, trtok);
            m_demoTemplate = m_tmp.filePath("demo.doc");
            QVERIFY(trtok && QFile::copy(demo.FILENAME, m_demoTemplate));
        }
        // LibreOffice starts only when missing() finds nothing lacking. Otherwise m_missing holds
        // the reason the LibreOffice tests skip with.
        m_missing = TBlWordEngine::missing();
        if (m_missing.isEmpty()) {
            QVERIFY2(m_engine.start(), qPrintable(m_engine.error()));
            m_template = m_tmp.filePath("modele.doc");
            QVERIFY2(m_engine.createTemplate(m_template), qPrintable(m_engine.error()));
        }
    }
    void init()
    {
        m_ws = std::make_unique<Workstation>();
        QVERIFY(m_ws->attach(m_db));
        // Sets the workstation's lastAircraft to 100 plus the number of aircraft already stored.
        m_ws->lastAircraft = 100 + m_ws->sysRow("SELECT COUNT(*) FROM TBAVION").value(0).toInt();
    }
    void cleanup()
    {
        // Tests fix today's date through the platform hook. Resetting it here keeps a fixed date
        // from leaking into the next test.
        Platform::hooks().today = [] { return QDate::currentDate(); };
        m_ws.reset();
    }
    // Stops the shared LibreOffice once every test has run.
    void cleanupTestCase() { m_engine.quit(); }

    // The number given and the one left for the next document, on the day.
    void numbers_data()
    {
        // Numbers are NNN/YY. A stored value is given as is only when it has three or more digits
        // and the current year. Otherwise numbering restarts at 001, except "abc/12" whose letters
        // count as 000.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("left");
        const QDate in2012(2012, 6, 1), in2013(2013, 1, 2);
        QTest::newRow("this year's") << in2012 << "007/12" << "007/12" << "008/12";
        QTest::newRow("last year's restarts") << in2013 << "007/12" << "001/13" << "002/13";
        QTest::newRow("two digits") << in2012 << "7/12" << "001/12" << "002/12";
        QTest::newRow("no number") << in2012 << "abcd" << "001/12" << "002/12";
        QTest::newRow("letters before the year") << in2012 << "abc/12" << "000/12" << "001/12";
        QTest::newRow("blanks kept out") << in2012 << " 041/12 " << "001/12" << "002/12";
        // 999/12 is still given, and leaves 1000/12.
        QTest::newRow("the year's last") << in2012 << "999/12" << "999/12" << "1000/12";
        // 1000/12 in its own year gives nothing and leaves the value as it was, with a message
        // naming 999/12 as the year's last.
        QTest::newRow("past the year's last") << in2012 << "1000/12" << "" << "1000/12";
        // In a later year the same value just restarts numbering at 001/13.
        QTest::newRow("past last year's last") << in2013 << "1000/12" << "001/13" << "002/13";
    }
    void numbers()
    {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        QFETCH(QString, given);
        QFETCH(QString, left);
        Platform::hooks().today = [today] { return today; };
        // The unchecked store lets malformed values such as "abcd" reach TakeNumBl.
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", stored));
        QCOMPARE(TakeNumBl(*m_ws->dm), given);
        QCOMPARE(bldernum(), left);
        if (given.isEmpty())
            QVERIFY(m_ws->rec->last().contains("999/12 était le dernier"));
    }

    // Another workstation takes 005/12 while this one reads it: only one of
    // them gets it, the other the next try.
    void numberTakenElsewhere()
    {
        Platform::hooks().today = [] { return QDate(2012, 6, 1); };
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "005/12"));
        // The other connection's change to 006/12 is held while this workstation takes a number.
        // sawWaiter, read after wait(), shows this workstation's read waited on it.
        HeldChange other(m_db, "UPDATE TBPARAM SET VPARAM = '006/12' WHERE CPARAM = 'BLDERNUM'", {},
                         "COALESCE(VPARAM");
        other.start();
        QVERIFY2(other.held(), qPrintable(other.error));
        const QString mine = TakeNumBl(*m_ws->dm);
        other.wait();
        QVERIFY(other.sawWaiter);
        // this one is told to try again; 005/12 is the other's alone
        QCOMPARE(mine, QString());
        QCOMPARE(bldernum(), QString("006/12"));
        QVERIFY(m_ws->rec->last().contains("autre poste"));
        QCOMPARE(TakeNumBl(*m_ws->dm), QString("006/12"));
    }

    // The plain user makes work orders too.
    void plainUserTakesANumber()
    {
        // Seeded as the administrator; the workstation is then reopened as the plain user MECANO
        // to take the number.
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "010/12"));
        m_ws.reset();
        m_ws = std::make_unique<Workstation>();
        QVERIFY(m_ws->attach(m_db, "MECANO", "USERTAVMR"));
        Platform::hooks().today = [] { return QDate(2012, 6, 1); };
        QCOMPARE(TakeNumBl(*m_ws->dm), QString("010/12"));
        QCOMPARE(bldernum(), QString("011/12"));
    }

    // The settings screen keeps only a number that comes out unchanged.
    void nextNumberTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "005/12" << true;
        QTest::newRow("blank before") << " 005/12" << false;
        QTest::newRow("last year") << "005/11" << false;
        QTest::newRow("two digits") << "05/12" << false;
    }
    void nextNumberTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        // The date is fixed in 2012, so only an exact NNN/12 of three digits is accepted.
        Platform::hooks().today = [] { return QDate(2012, 3, 1); };
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "001/12"));
        TBLParamForm f(*m_ws->dm);
        f.EditNumBl->setText(typed);
        f.EditAgrement->setText("FR.145.0042");
        // Index 1 stands for WORD. The whole save is refused on a bad number, so TYPEBL stays
        // DEFAUT and BLDERNUM stays 001/12.
        f.ComboBoxTypeBl->setCurrentIndex(1);
        f.ButtonValidClick();
        QCOMPARE(bldernum(), kept ? typed : QString("001/12"));
        const QString kind = m_ws->sysRow("SELECT VPARAM FROM TBPARAM WHERE CPARAM = 'TYPEBL'").value(0).toString();
        QCOMPARE(kind, kept ? QString("WORD") : QString("DEFAUT"));
        if (!kept)
            QCOMPARE(m_ws->rec->last(), QString("Prochain n° de bon de lancement incorrect\nFormat attendu : NNN/YY "
                                                "(NNN = nombre à 3 chiffres, YY=année en cours)"));
        // Restores DEFAUT for the next data row and the later tests.
        QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "DEFAUT"));
    }

    // Only Word 97-2003 files come in; an export gives the version chosen.
    void templateVersions()
    {
        // With no version stored the export group starts disabled.
        QVERIFY(m_ws->sysExec("DELETE FROM TBBINDOC WHERE ID = 'BL'"));
        const QString v1 = m_tmp.filePath("v1.doc"), v2 = m_tmp.filePath("v2.doc"), x = m_tmp.filePath("v3.docx");
        QVERIFY(writeFile(v1, "version un") && writeFile(v2, "version deux") && writeFile(x, "docx"));
        TBLParamForm f(*m_ws->dm);
        QVERIFY(!f.GroupBoxExport->isEnabled());
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS")) {
            f.show();
            QTest::qWait(50);
            f.grab().save(qEnvironmentVariable("TAV_SHOTS") + "/amendementbl.png");
        }
        f.EditFileImport->setText(x);
        f.ButtonImportClick();
        // A .docx is refused before anything is stored, with its extension named.
        QCOMPARE(m_ws->rec->last(), QString("Seuls les documents compatibles Word 97-2003 (*.doc) sont autorisés.\n"
                                            "Le fichier proposé a pour extension : *.docx"));
        QCOMPARE(versions(), 0);
        for (const QString &file : {v1, v2}) {
            f.EditFileImport->setText(file);
            f.ButtonImportClick();
        }
        QCOMPARE(m_ws->rec->last(), QString("Insertion effectuée"));
        QVERIFY(f.GroupBoxExport->isEnabled());
        // Three entries for the two versions stored.
        QCOMPARE(f.ComboBoxImport->count(), 3);
        // the first version replaced in place
        f.ComboBoxImport->setCurrentIndex(1);
        QVERIFY(writeFile(v1, "version un bis"));
        f.EditFileImport->setText(v1);
        f.ButtonImportClick();
        QCOMPARE(m_ws->rec->last(), QString("Mise à jour effectuée"));

        const QString target = m_tmp.filePath("export.doc");
        f.ComboBoxExport->setCurrentText("1");
        f.EditFileExport->setText(target);
        f.ButtonExportClick();
        QCOMPARE(content(target), QByteArray("version un bis"));
        // The exported file is written and then opened, as recorded in m_ws->opened.
        QCOMPARE(m_ws->opened, QStringList{target});
        // a second export over it asks first; No keeps it
        m_ws->rec->answers = {false};
        f.ComboBoxExport->setCurrentText("2");
        f.ButtonExportClick();
        QCOMPARE(content(target), QByteArray("version un bis"));
        m_ws->rec->answers = {true};
        f.ButtonExportClick();
        QCOMPARE(content(target), QByteArray("version deux"));
    }

    // Every bookmark gets its value; two engines in order, each on its line;
    // no propeller leaves those bookmarks as they were.
    void filledDocument()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        // Fixes the document date, parameters, shop address and aircraft hours, all of which
        // appear in the bookmarks.
        Platform::hooks().today = [] { return QDate(2012, 3, 14); };
        QVERIFY(storeTemplate(m_template));
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "041/12"));
        for (const auto &[k, v] : {std::pair{"BLPAGE", "1/2"}, {"BLEDIT", "3"}, {"BLAMEND", "7"}, {"BLDATE", "01/02/2012"}})
            QVERIFY(m_ws->dm->UpdateParam(k, v));
        QVERIFY(m_ws->sysExec("UPDATE TBCLIENT SET NOM = 'Atelier du Lac', RAISOC = 'SARL Atelier', ADRESSE1 = 'Hangar 3', "
                              "ADRESSE2 = 'Aérodrome', ADRESSE3 = 'Zone nord', CODEPOSTAL = '74000', VILLE = 'Annecy', "
                              "TELDOM = '04 50 00 00 01', FAX = '04 50 00 00 02' WHERE IDCLIENT = 0"));
        // Hours are stored in minutes: 1200 × 60 + 30 is 1200 h 30 since new, and 900 × 60 + 5 is
        // 900 h 05.
        const int id = m_ws->aircraft(1200 * 60 + 30);
        QVERIFY(m_ws->sysExec("UPDATE TBAVION SET IMMAT = 'F-GLAC', HDVCELLDERVIS = ?, HDVCELLDERRG = ? WHERE ID = ?",
                              {1150 * 60, 900 * 60 + 5, id}));
        for (int n : {1, 2}) {
            TestSupport::Shop::Item it;
            it.ideqp = n;
            QVERIFY(m_ws->item(id, it));
        }
        // Each engine was fitted when the aircraft stood at 1000 h, so 200 h 30 has passed since.
        // Since new: 1500 h + 200 h 30 = 1700 h 30. Since overhaul: IDEQP × 100 h + 200 h 30,
        // giving 300 h 30 and 400 h 30.
        QVERIFY(m_ws->sysExec("UPDATE TBEQUIPEMENT SET DESIGNATION = 'Moteur ' || IDEQP, PN = 'PN-' || IDEQP, "
                              "SN = 'SN-' || IDEQP, HTAVPOSE = 1500 * 60, HDVAVPOSE = IDEQP * 100 * 60, "
                              "HDVPOSE = 1000 * 60 WHERE IDAIRCRAFT = ?", {id}));

        const QString path = CreateWordBL(*m_ws->dm, QString::number(id), &m_engine);
        QVERIFY2(!path.isEmpty(), qPrintable(m_ws->rec->texts().join(" | ")));
        // The slash of 041/12 becomes an underscore in the file name, and taking the number leaves
        // 042/12.
        QCOMPARE(QFileInfo(path).fileName(), QString("BL-041_12.doc"));
        QCOMPARE(bldernum(), QString("042/12"));
        if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
            QFile::copy(path, qEnvironmentVariable("TAV_SHOTS") + "/bl_word.doc");

        QVERIFY2(m_engine.open(path), qPrintable(m_engine.error()));
        // Each bookmark's paragraph ends with a space, and two engines put their values on
        // separate lines. With no propeller, the propeller bookmarks keep only their labels.
        const QList<QPair<QString, QString>> expected = {
            {"uea", "Atelier du Lac "}, {"adresse1", "Hangar 3 "}, {"adresse2", "Aérodrome "},
            {"adresse3", "Zone nord "}, {"adresse4", "74000 Annecy "},
            {"tel", "Tel : 04 50 00 00 01\nFax : 04 50 00 00 02 "},
            {"page", "Page : 1/2 "}, {"edition", "Edition : 3 "}, {"amendement", "Amendement : 7 "},
            {"dateamendement", "Date de l'amendement : 01/02/2012 "},
            {"nbon", "Bon de lancement n° 041/12 "}, {"currentdate", "Date : 14/03/2012 "},
            {"immat", "Immatriculation : F-GLAC "}, {"cellconstructeur", "Constructeur : Robin "},
            {"celltype", "Type : DR400-140B "}, {"cellsn", QString("N° de série : SN%1 ").arg(id)},
            {"cellhdvneuf", "Heures depuis neuf : 1200 h 30 "},
            {"cellhdvvis", "Heures à la dernière visite : 1150 h 00 "},
            {"cellhdvrg", "Heures à la dernière RG : 900 h 05 "},
            {"moteurdesignation", "Désignation : Moteur 1\nMoteur 2 "}, {"moteurpn", "P/N : PN-1\nPN-2 "},
            {"moteursn", "N° de série : SN-1\nSN-2 "},
            {"moteurhdvneuf", "Heures depuis neuf : 1700 h 30\n1700 h 30 "},
            {"moteurhdvvis", "Heures à la dernière visite : \n "},
            {"moteurhdvrg", "Heures depuis RG : 300 h 30\n400 h 30 "},
            {"helicedesignation", "Désignation :  "}, {"helicehdvrg", "Heures depuis RG :  "},
        };
        for (const auto &[mark, text] : expected)
            QCOMPARE(m_engine.paragraphText(mark), text);
        // Looked at as printed: every value in the PDF of the document.
        const QString pdf = m_tmp.filePath("bl.pdf");
        // The PDF is turned back to text by pdftotext so the values are checked as printed, not
        // only as stored in the document.
        QVERIFY2(m_engine.exportPdf(pdf), qPrintable(m_engine.error()));
        QVERIFY(m_engine.close());
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString printed = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *v : {"Atelier du Lac", "74000 Annecy", "Fax : 04 50 00 00 02", "041/12", "14/03/2012",
                                 "F-GLAC", "1200 h 30", "900 h 05", "Moteur 2", "400 h 30"})
            QVERIFY2(printed.contains(v), qPrintable(v));
    }

    // A template without most bookmarks: those it has are filled, the rest
    // changes nothing; a document already there is never replaced.
    void missingBookmarksAndExistingDocument()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        Platform::hooks().today = [] { return QDate(2012, 3, 14); };
        const QString small = m_tmp.filePath("court.doc");
        // Only "nbon" and "immat" are bookmarks. The "Fin" paragraph has none and must come out
        // unchanged.
        QVERIFY(m_engine.createTemplate(small, "BL", {{"N° ", "nbon"}, {"Appareil ", "immat"}, {"Fin", ""}}));
        QVERIFY(storeTemplate(small));
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "050/12"));
        const int id = m_ws->aircraft(600 * 60);
        QVERIFY(m_ws->item(id, TestSupport::Shop::Item()));
        const QString path = CreateWordBL(*m_ws->dm, QString::number(id), &m_engine);
        QVERIFY2(!path.isEmpty(), qPrintable(m_ws->rec->texts().join(" | ")));
        QVERIFY(m_engine.open(path));
        QCOMPARE(m_engine.documentText(), QString("BL\nN° 050/12 \nAppareil F-TST%1 \nFin\n").arg(QChar(u'A' + id)));
        QVERIFY(m_engine.close());

        // 051/12 is already on disk: kept as it is, nothing made, and the
        // number stays the next one until the settings are corrected
        const QString existing = QDir(m_ws->dm->MesDocDir).filePath("BL-051_12.doc");
        // Puts a file under the name the next number, 051/12, will produce.
        QVERIFY(writeFile(existing, "le bon signé"));
        m_ws->rec->clear();
        // Creation stops before anything is written. The existing file keeps its content, exactly
        // one message is shown, and the number is not spent.
        QCOMPARE(CreateWordBL(*m_ws->dm, QString::number(id), &m_engine), QString());
        QCOMPARE(content(existing), QByteArray("le bon signé"));
        QCOMPARE(m_ws->rec->texts().size(), 1);
        QVERIFY(m_ws->rec->last().startsWith("Le document " + existing + " existe déjà"));
        QCOMPARE(bldernum(), QString("051/12"));

        // the same from the aircraft screen's action: one message, the number kept
        m_ws->rec->clear();
        // The aircraft screen's entry point reaches the same refusal: one message, no file opened,
        // 051/12 still next.
        OpenWordBL(*m_ws->dm, QString::number(id));
        QCOMPARE(m_ws->rec->texts().size(), 1);
        QVERIFY(m_ws->rec->last().startsWith("Le document " + existing + " existe déjà"));
        QCOMPARE(bldernum(), QString("051/12"));
        QCOMPARE(content(existing), QByteArray("le bon signé"));
        QCOMPARE(m_ws->opened, QStringList());
    }

    // The aircraft screen's "Bon Lancement" with "TYPEBL" at "WORD", on the
    // demo shop's template: the document made and opened, the next number
    // taken.
    void aircraftScreen()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        QVERIFY(storeTemplate(m_demoTemplate));
        // No date hook is set here, so the number's year comes from the real current date.
        const int yy = QDate::currentDate().year() % 100;
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", QString("007/%1").arg(yy)));
        QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "WORD"));
        const QStringList before = officeProcesses();
        // Watches the progress dialog for the whole run without cancelling.
        ProgressWatch watch;
        {
            TAircraftForm a(*m_ws->dm);
            a.EditIdAirCraft->setText("1");
            a.ButtonConsultClick();
            QVERIFY(a.ButtonBL->isEnabled());
            a.ButtonBL->click();
        }
        // The form is destroyed at the end of the block above. TYPEBL is set back before any check
        // can fail and leave WORD for later tests.
        QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "DEFAUT"));
        // the event loop ran while the document was made, each stage shown
        const QString head = "Préparation du bon de lancement…\n";
        // All three stages were seen, each once, in order.
        QCOMPARE(watch.labels, QStringList({head + "Démarrage de LibreOffice…", head + "Remplissage du document…",
                                            head + "Enregistrement du document…"}));
        // Waits until no helper or LibreOffice started for this document is still running.
        QTRY_COMPARE(officeProcesses(), before);
        const QString made = QDir(m_ws->dm->MesDocDir).filePath(QString("BL-007_%1.doc").arg(yy));
        QCOMPARE(m_ws->opened, QStringList{made});
        // the template's local copy gone, the document alone in the folder
        QCOMPARE(QDir(m_ws->dm->MesDocDir).entryList(QDir::Files), QStringList{QFileInfo(made).fileName()});
        QVERIFY(content(made).startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")));   // a Word 97 file
        QCOMPARE(bldernum(), QString("008/%1").arg(yy));
        // No other screen was opened along the way.
        QCOMPARE(m_ws->rec->openedScreens, QStringList());
        const QString immat = m_ws->sysRow("SELECT IMMAT FROM TBAVION WHERE ID = 1").value(0).toString();
        QVERIFY(m_engine.open(made));
        QCOMPARE(m_engine.paragraphText("immat"), "Immatriculation : " + immat + " ");
        QCOMPARE(m_engine.paragraphText("nbon"), QString("Bon de lancement n° 007/%1 ").arg(yy));
        QVERIFY(m_engine.close());
    }

    // "Annuler" while LibreOffice starts: the helper and its LibreOffice
    // gone, no document, no number spent, the user told.
    void cancelFromAircraftScreen()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        QVERIFY(storeTemplate(m_demoTemplate));
        const int yy = QDate::currentDate().year() % 100;
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", QString("020/%1").arg(yy)));
        QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "WORD"));
        const QStringList before = officeProcesses();
        // Cancels 500 ms after the dialog first shows, while LibreOffice is still starting.
        ProgressWatch watch(500);
        {
            TAircraftForm a(*m_ws->dm);
            a.EditIdAirCraft->setText("1");
            a.ButtonConsultClick();
            a.ButtonBL->click();
        }
        QVERIFY(m_ws->dm->UpdateParam("TYPEBL", "DEFAUT"));
        // Only the first stage was reached before the cancel.
        QCOMPARE(watch.labels, QStringList{"Préparation du bon de lancement…\nDémarrage de LibreOffice…"});
        QTRY_COMPARE(officeProcesses(), before);
        QCOMPARE(m_ws->rec->last(), QString("Préparation annulée : le document n'a pas été créé."));
        // A cancel is reported as such, not as a creation error.
        QVERIFY(!m_ws->rec->texts().contains("Erreur à la création du document Word"));
        QCOMPARE(m_ws->opened, QStringList());
        QCOMPARE(QDir(m_ws->dm->MesDocDir).entryList(QDir::Files), QStringList());
        // Cancelled before the number was taken, so 020 is still next.
        QCOMPARE(bldernum(), QString("020/%1").arg(yy));
    }

    // A cancel at each stage: nothing left behind; once the number is
    // taken it stays spent, as after any failure past that point.
    void cancelAtEachStage_data()
    {
        // next is BLDERNUM afterwards. A cancel while starting leaves 060/12, but once filling
        // begins the number is spent and 061/12 is next.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("next");
        QTest::newRow("start") << "Démarrage de LibreOffice…" << "060/12";
        QTest::newRow("fill") << "Remplissage du document…" << "061/12";
        QTest::newRow("save") << "Enregistrement du document…" << "061/12";
    }
    void cancelAtEachStage()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        QFETCH(QString, stage);
        QFETCH(QString, next);
        Platform::hooks().today = [] { return QDate(2012, 3, 14); };
        QVERIFY(storeTemplate(m_template));
        QVERIFY(storeSettingUnchecked(*m_ws->sys, "BLDERNUM", "060/12"));
        const int id = m_ws->aircraft(600 * 60);
        const QStringList before = officeProcesses();
        {
            // A separate engine, so cancelling it leaves the shared m_engine usable for other
            // tests.
            TBlWordEngine engine;
            // The callback gets each stage's name as it begins and cancels when it matches the
            // row's stage.
            const QString path = CreateWordBL(*m_ws->dm, QString::number(id), &engine, [&](const QString &s) {
                if (s == stage)
                    engine.cancel();
            });
            QCOMPARE(path, QString());
            QVERIFY(engine.cancelled());
            // Waits for this engine's helper and LibreOffice to exit before the engine is
            // destroyed.
            QTRY_COMPARE(officeProcesses(), before);
        }
        // Exactly one message, the cancel, and no document left in the folder.
        QCOMPARE(m_ws->rec->texts(), QStringList{"Préparation annulée : le document n'a pas été créé."});
        QCOMPARE(QDir(m_ws->dm->MesDocDir).entryList(QDir::Files), QStringList());
        QCOMPARE(bldernum(), next);
    }
};

QTEST_MAIN(TstBlWord)
#include "tst_blword.moc"
