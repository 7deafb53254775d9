/*
 * Drives the aircraft screen, its hour calculation sheet, hours history, search list and printed
 * sheet through their button handlers as a user would, against a demo database opened afresh for
 * each test. init builds a Workstation that supplies a recorder of dialogs, a second data module
 * used for direct SQL and for acting as another workstation, and the data module the screens run
 * on. cleanup drops it and resets the report hooks and the screen registry, so no factory or hook
 * carries into the next test. Modal dialogs are played through the recorder: its onExec callback
 * acts inside each exec, and its answers list replies to confirmation questions. texts() and shown
 * let tests check the messages and their kind, while sysRow reads the database state back after
 * each action.
 */
#include "aircraftform.h"
#include "simplelistform.h"
#include "aircraftsearchnameform.h"
#include "calculhdvform.h"
#include "histoaddhourform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "equipementform.h"
#include "platform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <functional>
#include <memory>

// The arguments of a screen opened on an aircraft.
static ScreenArgs onAircraft(const QString &id)
{
    ScreenArgs a;
    a.aircraftId = id;
    return a;
}

// The arguments of a new aircraft for an operator.
static ScreenArgs forContact(const QString &id)
{
    ScreenArgs a;
    a.contactId = id;
    return a;
}

// The aircraft screen, its calculation sheet, history and sheet, driven as
// a user would (demo: aircraft 1 to 6; operators 1 to 6, 6 struck off; 7 a
// supplier).
class TstAircraftForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void consultAndNavigate();
    void newThenCancel();
    void checksInOrder_data();
    void checksInOrder();
    void createModifyDelete();
    void textLimits_data();
    void textLimits();
    void refusedUpdateStaysEditing();
    void staleCountersAreNotWrittenBack_data();
    void staleCountersAreNotWrittenBack();
    void operatorField();
    void equipmentScreen();
    void layoutAndClosing();
    void addHours();
    void addHoursRefusedInput_data();
    void addHoursRefusedInput();
    void calculationSheet();
    void searchListAndRegistry();
    void manufacturerAdded();
    void sheetPdf();
    void screenshots();

private:
    // Each call builds a new aircraft form on the screens' data module, owned by the caller, so
    // tests that need two forms (one empty, one showing an aircraft) can hold both at once.
    std::unique_ptr<TAircraftForm> form() { return std::make_unique<TAircraftForm>(*m_dm); }
    void fillValid(TAircraftForm &f);
    // Runs a query on the workstation and returns its first row as a list of values; tests compare
    // it with the expected values or with a copy taken before an action to prove nothing was
    // written.
    QVariantList sysRow(const QString &sql);
    // A field counts as red when its palette's text colour is exactly Qt::red; operatorField uses
    // it to see whether the screen flagged a struck-off operator.
    static bool red(QLineEdit *e) { return e->palette().color(QPalette::Text) == QColor(Qt::red); }

    // Owns the whole test environment; resetting it in cleanup destroys the data modules and
    // recorder that the raw pointers below refer to, so those pointers are only valid between init
    // and cleanup.
    std::unique_ptr<TestSupport::Workstation> m_ws;
    // Records each dialog the code under test shows (kind and text), replies to questions from
    // answers in order, and runs onExec in place of a modal exec, returning its result.
    TestSupport::Recorder *m_rec = nullptr;
    // Second data module, used for reads and writes that bypass the form, including acting as
    // another workstation that changes an aircraft while it is being edited.
    TDataModule1 *m_sys = nullptr;
    // Data module handed to the forms under test; search fields such as idclientsearch and
    // idsearch are read and cleared through it.
    TDataModule1 *m_dm = nullptr;
};

void TstAircraftForm::init()
{
    m_ws = std::make_unique<TestSupport::Workstation>();
    // A failed open stops the test here, so every test body can assume the demo data is loaded.
    QVERIFY(m_ws->open());
    m_rec = m_ws->rec.get();
    m_sys = m_ws->sys.get();
    m_dm = m_ws->dm.get();
}

void TstAircraftForm::cleanup()
{
    // Reset before the hooks and registry are cleared so the workstation's objects are destroyed
    // while those globals still hold their test values.
    m_ws.reset();
    Rpt::resetHooks();
    Screens::clear();
}

QVariantList TstAircraftForm::sysRow(const QString &sql)
{
    return m_ws->sysRow(sql);
}

void TstAircraftForm::fillValid(TAircraftForm &f)
{
    // Sets every mandatory field to a valid value so a test can spoil exactly one; the
    // registration carries spaces on both sides, and createModifyDelete shows they are trimmed to
    // F-GTST on save.
    f.ComboBoxConstructeur->setEditText("Robin");
    f.ComboBoxModele->setEditText("DR400-180");
    f.EditImmat->setText(" F-GTST ");
    f.EditDatePrmCdn->setText("01/03/2020");
    f.EditMtow->setText("1100");
    f.EditIdClient->setText("2");
    // Leaving the operator field is what looks up contact 2 and fills its name fields; setting the
    // text alone does not.
    f.EditIdClientExit();
    f.EditRgPerHdv->setText("2000");
}

void TstAircraftForm::consultAndNavigate()
{
    auto f = form();
    // A freshly opened form shows nothing, so its data panel and the modify button start disabled.
    QVERIFY(!f->PanelData->isEnabled());
    QVERIFY(!f->ButtonModif->isEnabled());
    // A non-numeric number is ignored without any message and without loading anything, unlike an
    // unknown number such as 999 further down.
    f->EditIdAirCraft->setText("abc");
    f->ButtonConsultClick();
    QVERIFY(m_rec->shown.isEmpty());
    QCOMPARE(f->EditImmat->text(), QString());

    f->EditIdAirCraft->clear();
    // With the number field empty, "first" loads the lowest aircraft, 1 in the demo.
    f->ButtonFirstClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString("1"));
    QCOMPARE(f->EditImmat->text(), QString("F-GKQA"));
    QVERIFY(f->ButtonModif->isEnabled());
    QVERIFY(f->GridEquip->rowCount() > 1);
    // The equipment grid's first column is given zero width, so it is hidden while still holding
    // data.
    QCOMPARE(f->GridEquip->colWidth(0), 0);
    // Navigation stops at both ends: "prior" on aircraft 1 and "next" on aircraft 6 keep the shown
    // aircraft and show no message.
    f->ButtonPriorClick();   // lowest: unchanged, no message
    QCOMPARE(f->EditIdAirCraft->text(), QString("1"));
    f->ButtonNextClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString("2"));
    f->ButtonLastClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString("6"));
    f->ButtonNextClick();    // highest: unchanged
    QCOMPARE(f->EditIdAirCraft->text(), QString("6"));
    QVERIFY(m_rec->shown.isEmpty());

    f->EditIdAirCraft->setText("999");
    f->ButtonConsultClick();
    // An unknown number is reported with exactly one message, the fields are emptied and modify is
    // disabled again.
    QCOMPARE(m_rec->texts(), QStringList({"999 ne correspond pas à un appareil connu"}));
    QCOMPARE(f->EditImmat->text(), QString());
    QVERIFY(!f->ButtonModif->isEnabled());
}

void TstAircraftForm::newThenCancel()
{
    auto f = form();
    // "New" enters insert mode with defaults: an automatic-number placeholder, today as the start
    // of follow-up, 0 h 00 since new and a periodicity of 2000 hours; the number box, print and
    // delete are locked while inserting.
    f->ButtonNewClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString("Création automatique"));
    QVERIFY(f->Modifying() && f->Inserting());
    QVERIFY(f->PanelData->isEnabled());
    QVERIFY(!f->GroupBoxChgtId->isEnabled());
    QCOMPARE(f->EditDdebact->text(), TDataModule1::FormatDate(QDate::currentDate()));
    QCOMPARE(f->EditNeufH->text(), QString("0"));
    QCOMPARE(f->EditNeufM->text(), QString("00"));
    QCOMPARE(f->EditRgPerHdv->text(), QString("2000"));
    QVERIFY(!f->ButtonPrint->isEnabled() && !f->ButtonDelete->isEnabled());
    // Cancelling an insert goes back to an empty form with nothing shown, rather than to a
    // previously shown aircraft.
    f->ButtonCancelClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString());
    QVERIFY(!f->Modifying());
    QVERIFY(!f->PanelData->isEnabled());
    QVERIFY(f->GroupBoxChgtId->isEnabled());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstAircraftForm::checksInOrder_data()
{
    // Each row names one field, a bad value for it, and the single warning that validation must
    // show for that field.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("manufacturer") << "constructeur" << " " << "Constructeur obligatoire.";
    QTest::newRow("model") << "modele" << "" << "Modèle obligatoire.";
    QTest::newRow("registration") << "immat" << "  " << "Immatriculation obligatoire.";
    QTest::newRow("certificate empty") << "cdn" << "" << "Date du 1er certif. de navigabilité obligatoire";
    // 31 February is not a date, so a value that matches the date pattern is still refused.
    QTest::newRow("certificate invalid") << "cdn" << "31/02/2020" << "Date du 1er certif. de navigabilité incorrecte";
    QTest::newRow("mtow text") << "mtow" << "abc" << "Masse maximale au déccollage incorrecte.";
    QTest::newRow("mtow zero") << "mtow" << "0" << "Masse maximale au déccollage incorrecte.";
    QTest::newRow("mtow negative") << "mtow" << "-5" << "Masse maximale au déccollage incorrecte.";
    // The row name gives this value as 2^32 + 1; the check must reject it instead of letting it
    // wrap to a small positive mass.
    QTest::newRow("mtow 2^32 + 1") << "mtow" << "4294967297" << "Masse maximale au déccollage incorrecte.";
    QTest::newRow("operator") << "client" << "" << "Exploitant obligatoire.";
    QTest::newRow("rg hours empty") << "rghdv" << "" << "Périodicité horaire de la RG obligatoire.";
    QTest::newRow("rg hours zero") << "rghdv" << "0" << "Périodicité horaire de la RG incorrecte.";
    QTest::newRow("rg hours beyond 32 bits") << "rghdv" << "4294967297" << "Périodicité horaire de la RG incorrecte.";
    QTest::newRow("rg calendar text") << "rgcal" << "10 ans" << "Périodicité calendaire de la RG incorrecte.";
    QTest::newRow("rg calendar zero") << "rgcal" << "0" << "Périodicité calendaire de la RG incorrecte.";
    QTest::newRow("rg calendar beyond 32 bits") << "rgcal" << "9999999999" << "Périodicité calendaire de la RG incorrecte.";
    // 60 minutes is out of range for a minutes field, whose values run from 0 to 59.
    QTest::newRow("visit hours") << "vis" << "60" << "Heure depuis la dernière visite incorrecte.";
    QTest::newRow("rg hours negative") << "rg" << "-1" << "Heure depuis la dernière RG incorrecte.";
    QTest::newRow("new hours") << "neuf" << "x" << "Heure depuis neuf incorrecte.";
    // This is 2^31, one past the largest signed 32-bit value, so it must be refused rather than
    // wrap to a negative count.
    QTest::newRow("new hours beyond 32 bits") << "neuf" << "2147483648" << "Heure depuis neuf incorrecte.";
    QTest::newRow("start empty") << "debut" << "" << "Date de début de suivi obligatoire";
    QTest::newRow("start invalid") << "debut" << "32/01/2020" << "Date de début de suivi incorrecte";
    QTest::newRow("end invalid") << "fin" << "00/13/2020" << "Date de fin de suivi incorrect";
    // 2023 is not a leap year, so 29 February of that year is an invalid date.
    QTest::newRow("last rg invalid") << "derrg" << "29/02/2023" << "Date de la dernière RG incorrecte";
}

void TstAircraftForm::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    auto f = form();
    f->ButtonNewClick();
    fillValid(*f);
    // a later failing field does not hide the earlier one
    f->EditDateDerRg->setText("99/99/9999");
    if (field == "derrg") f->EditDateDerRg->setText(value);
    if (field == "constructeur") f->ComboBoxConstructeur->setEditText(value);
    if (field == "modele") f->ComboBoxModele->setEditText(value);
    if (field == "immat") f->EditImmat->setText(value);
    if (field == "cdn") f->EditDatePrmCdn->setText(value);
    if (field == "mtow") f->EditMtow->setText(value);
    if (field == "client") f->EditIdClient->setText(value);
    if (field == "rghdv") f->EditRgPerHdv->setText(value);
    if (field == "rgcal") f->EditRgPerCal->setText(value);
    if (field == "vis") f->EditDerVisM->setText(value);
    if (field == "rg") f->EditDerRgH->setText(value);
    if (field == "neuf") f->EditNeufH->setText(value);
    if (field == "debut") f->EditDdebact->setText(value);
    if (field == "fin") f->EditDfinact->setText(value);
    // Count the aircraft rows before validating, to prove that a refused validation inserts
    // nothing.
    const QVariant before = sysRow("SELECT COUNT(*) FROM TBAVION").value(0);
    m_rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({message}));
    // Refusals are warnings, not errors, and the form stays in edit mode so the user can correct
    // the field.
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
    QVERIFY(f->Modifying());
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBAVION").value(0), before);
}

void TstAircraftForm::createModifyDelete()
{
    auto f = form();
    f->ButtonNewClick();
    fillValid(*f);
    // The free text exceeds twenty characters and ends with two spaces; the stored value must keep
    // both and gain no line breaks.
    f->MemoTexteLibre->setPlainText("Une très longue ligne de texte libre qui dépasse largement vingt caractères  ");
    // Answers the creation question with yes; the recorder hands out answers in order, one per
    // question.
    m_rec->answers = {true};
    f->ButtonValidClick();
    // A successful creation shows only its confirmation question, with no completion message,
    // unlike a modification.
    QCOMPARE(m_rec->texts(), QStringList({"Créér ce nouvel appareil ?"}));
    const QString id = f->EditIdAirCraft->text();
    // Once created, the placeholder in the number field is replaced by the number the database
    // assigned.
    QVERIFY(TDataModule1::isWholeNumber(id));
    QVERIFY(!f->Modifying());
    QCOMPARE(f->EditImmat->text(), QString("F-GTST"));
    QCOMPARE(f->EditCopecre->text(), QString("GERANT"));
    // the free text is stored as typed (no inserted line breaks)
    QCOMPARE(sysRow("SELECT TEXTELIBRE FROM TBAVION WHERE ID = " + id).value(0).toString(),
             QString("Une très longue ligne de texte libre qui dépasse largement vingt caractères  "));

    m_rec->clear();
    // Modify on an existing aircraft is editing without inserting, and printing stays disabled
    // until the changes are validated or cancelled.
    f->ButtonModifClick();
    QVERIFY(f->Modifying() && !f->Inserting());
    QVERIFY(!f->ButtonPrint->isEnabled());
    f->EditPN->setText("PN-2");
    f->ButtonValidClick();
    // A modification asks for confirmation and then reports the aircraft number it changed, for
    // example "Appareil n°7 modifié." if the database had assigned 7.
    QCOMPARE(m_rec->texts(), QStringList({"Valider les modifications ?", "Appareil n°" + id + " modifié."}));
    QCOMPARE(f->EditPN->text(), QString("PN-2"));
    QVERIFY(!f->EditDmaj->text().isEmpty());

    m_rec->clear();
    // Refusing the delete question leaves the aircraft shown and the row in place; the next try
    // answers yes.
    m_rec->answers = {false};
    f->ButtonDeleteClick();
    QCOMPARE(f->EditIdAirCraft->text(), id);
    m_rec->answers = {true};
    f->ButtonDeleteClick();
    QCOMPARE(m_rec->texts().last(), QString("Suppression effectuée"));
    QCOMPARE(f->EditIdAirCraft->text(), QString());
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBAVION WHERE ID = " + id).value(0).toInt(), 0);

    // an aircraft with items is not deleted
    m_rec->clear();
    // Aircraft 1 has items in the demo, so deleting it is refused by the database and the form
    // keeps showing it.
    f->EditIdAirCraft->setText("1");
    f->ButtonConsultClick();
    f->ButtonDeleteClick();
    QVERIFY2(m_rec->last().startsWith("Cet enregistrement est utilisé ailleurs"), qPrintable(m_rec->last()));
    QCOMPARE(f->EditIdAirCraft->text(), QString("1"));
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBAVION WHERE ID = 1").value(0).toInt(), 1);
}

void TstAircraftForm::textLimits_data()
{
    // The unit is one character outside the Basic Multilingual Plane, so each character takes two
    // UTF-16 units in a QString while counting as one character in the column limits.
    TestSupport::addTextLimitCases(QStringLiteral("\U0001F6E9"));
}

void TstAircraftForm::textLimits()
{
    // The test data gives the repeated character and how far past each field's limit to go: 0
    // means exactly at the limit, a positive value that many characters over, and a negative value
    // a flat 10000 characters.
    QFETCH(QString, unit);
    QFETCH(int, over);
    // Each entry ties a column to its label in messages, its limit in characters, whether the
    // label takes feminine agreement in French, and how to write and read the widget.
    struct Field {
        const char *column, *name;
        int n;
        bool feminine;
        std::function<void(TAircraftForm &, const QString &)> set;
        std::function<QString(TAircraftForm &)> get;
    };
    const QList<Field> fields = {
        {"CONSTRUCTEUR", "Constructeur", 32, false,
         [](TAircraftForm &f, const QString &t) { f.ComboBoxConstructeur->setEditText(t); },
         [](TAircraftForm &f) { return f.ComboBoxConstructeur->currentText(); }},
        {"MODELE", "Modèle", 50, false,
         [](TAircraftForm &f, const QString &t) { f.ComboBoxModele->setEditText(t); },
         [](TAircraftForm &f) { return f.ComboBoxModele->currentText(); }},
        {"SN", "N° série", 32, false, [](TAircraftForm &f, const QString &t) { f.EditSN->setText(t); },
         [](TAircraftForm &f) { return f.EditSN->text(); }},
        {"PN", "PN", 32, false, [](TAircraftForm &f, const QString &t) { f.EditPN->setText(t); },
         [](TAircraftForm &f) { return f.EditPN->text(); }},
        {"IMMAT", "Immatriculation", 15, true, [](TAircraftForm &f, const QString &t) { f.EditImmat->setText(t); },
         [](TAircraftForm &f) { return f.EditImmat->text(); }},
        {"TEXTELIBRE", "Texte libre", 8000, false,
         [](TAircraftForm &f, const QString &t) { f.MemoTexteLibre->setPlainText(t); },
         [](TAircraftForm &f) { return f.MemoTexteLibre->toPlainText(); }},
    };
    // Builds the text for a field: for IMMAT with over = 1 it repeats the unit 16 times, one past
    // the limit of 15.
    auto text = [&](const Field &fd) { return unit.repeated(over < 0 ? 10000 : fd.n + over); };
    auto f = form();
    f->ButtonNewClick();
    fillValid(*f);
    const QVariant count = sysRow("SELECT COUNT(*) FROM TBAVION").value(0);

    if (over == 0) {
        // every field full at once: stored intact, read back equal
        for (const Field &fd : fields)
            fd.set(*f, text(fd));
        // With every field at its limit in characters, though twice as long in UTF-16 units, the
        // creation must succeed.
        f->ButtonValidClick();
        QCOMPARE(m_rec->texts(), QStringList({"Créér ce nouvel appareil ?"}));
        const QString id = f->EditIdAirCraft->text();
        QVERIFY(!f->Modifying());
        for (const Field &fd : fields) {
            // CHAR_LENGTH counts characters, so a stored value of fd.n characters proves the
            // database kept every character without cutting a surrogate pair.
            QCOMPARE(sysRow(QString("SELECT CHAR_LENGTH(%1), %1 FROM TBAVION WHERE ID = %2").arg(fd.column, id)),
                     QVariantList({fd.n, text(fd)}));
            QCOMPARE(fd.get(*f), text(fd));
        }
        return;
    }
    // one field too long at a time: said with its limit, nothing written, the text stays
    for (const Field &fd : fields) {
        const QString before = fd.get(*f);
        fd.set(*f, text(fd));
        // Setting a new manufacturer text empties the model, so the model is put back to keep the
        // validation from stopping on a missing model instead of the long field.
        if (f->ComboBoxModele->currentText().isEmpty())
            f->ComboBoxModele->setEditText("DR400-180");   // a new manufacturer empties the model
        m_rec->clear();
        f->ButtonValidClick();
        // For IMMAT with over = 1 this gives "Immatriculation trop longue : 15 caractères au plus
        // (elle en compte 16).", counting characters rather than UTF-16 units.
        const QString message = QString("%1 trop long%2 : %3 caractères au plus (%4 en compte %5).")
                                    .arg(fd.name, fd.feminine ? "ue" : "").arg(fd.n)
                                    .arg(fd.feminine ? "elle" : "il").arg(over < 0 ? 10000 : fd.n + over);
        QCOMPARE(m_rec->texts(), QStringList({message}));
        QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
        QVERIFY(f->Modifying());
        QCOMPARE(fd.get(*f), text(fd));
        QCOMPARE(sysRow("SELECT COUNT(*) FROM TBAVION").value(0), count);
        // Restore the field to its valid value so the next field in the loop is the only one that
        // is too long.
        fd.set(*f, before);
    }
}

void TstAircraftForm::refusedUpdateStaysEditing()
{
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    f->EditImmat->setText("F-XXXX");
    // The form's own checks accept this date, so the refusal comes from the database when it
    // writes; the test checks that the database message is shown and that the form stays in edit
    // mode with the typed registration kept.
    f->EditDfinact->setText("01/01/2000");   // before the start: the database refuses
    f->ButtonValidClick();
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Warning);
    QVERIFY(m_rec->last().contains("La date de fin de suivi précède"));
    QVERIFY(f->Modifying());
    QCOMPARE(f->EditImmat->text(), QString("F-XXXX"));
    // The registration in the database is still the demo value, so the refused update changed
    // nothing in that row.
    QCOMPARE(sysRow("SELECT IMMAT FROM TBAVION WHERE ID = 2").value(0).toString(), QString("F-HBXC"));
}

// Hours added on another workstation while the aircraft is being edited:
// they survive a change that leaves the counters as read; a change of the
// counters themselves is refused and nothing is written.
void TstAircraftForm::staleCountersAreNotWrittenBack_data()
{
    QTest::addColumn<bool>("counterTyped");
    QTest::newRow("counters left as read") << false;
    QTest::newRow("counter typed") << true;
}

void TstAircraftForm::staleCountersAreNotWrittenBack()
{
    // True when the user has also retyped the hours-since-new counter before the other workstation
    // adds hours.
    QFETCH(bool, counterTyped);
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    f->EditSN->setText("SN-NEW");
    if (counterTyped)
        f->EditNeufH->setText("4000");
    // another workstation adds 2 hours meanwhile
    QVERIFY(Add_Hour_To_Avion(*m_sys, "2", "2", "00", true));
    // Read the counter after the other workstation's addition; it is the value that must survive
    // whichever way the validation goes.
    const long long neuf = sysRow("SELECT HDVCELLNEUF FROM TBAVION WHERE ID = 2").value(0).toLongLong();
    f->ButtonValidClick();
    if (counterTyped) {
        // Two messages: the confirmation question, then the warning that the hours were changed
        // elsewhere.
        QCOMPARE(m_rec->texts().size(), 2);
        QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Warning);
        QVERIFY2(m_rec->last().startsWith("Les heures de l'appareil ont été modifiées depuis un autre poste"),
                 qPrintable(m_rec->last()));
        QVERIFY(f->Modifying());
        QCOMPARE(f->EditNeufH->text(), QString("4000"));
        QCOMPARE(f->EditSN->text(), QString("SN-NEW"));
        // Neither the counter nor the serial number is written: SN keeps its demo value, so the
        // refusal covers the whole row and not only the counter.
        QCOMPARE(sysRow("SELECT HDVCELLNEUF, SN FROM TBAVION WHERE ID = 2"), QVariantList({neuf, "172S11245"}));
    } else {
        QCOMPARE(m_rec->texts(), QStringList({"Valider les modifications ?", "Appareil n°2 modifié."}));
        QVERIFY(!f->Modifying());
        // After saving, the form shows the counter as it now is in the database, including the
        // other workstation's 2 hours, not the value it read when editing began.
        QCOMPARE(f->EditNeufH->text(), TDataModule1::MintoHeure(neuf, "h"));
        QCOMPARE(sysRow("SELECT HDVCELLNEUF, SN FROM TBAVION WHERE ID = 2"), QVariantList({neuf, "SN-NEW"}));
    }
}

void TstAircraftForm::operatorField()
{
    auto f = form();
    f->ButtonNewClick();
    // An unknown contact number is reported and the field is emptied when the field is left.
    f->EditIdClient->setText("999");
    f->EditIdClientExit();
    QCOMPARE(m_rec->texts(), QStringList({"N° de contact 999 inconnu"}));
    QCOMPARE(f->EditIdClient->text(), QString());
    m_rec->clear();
    // Contact 7 exists but is a supplier, and the screen reports it exactly like a number that
    // does not exist.
    f->EditIdClient->setText("7");   // a supplier is no operator
    f->EditIdClientExit();
    QCOMPARE(m_rec->texts(), QStringList({"N° de contact 7 inconnu"}));

    // A struck-off operator is still accepted and shown, but its name, company name and end date
    // are coloured red.
    f->EditIdClient->setText("6");   // struck off
    f->EditIdClientExit();
    QVERIFY(!f->EditNom->text().isEmpty() || !f->EditRaisoc->text().isEmpty());
    QVERIFY(red(f->EditNom) && red(f->EditRaisoc) && red(f->EditDfinactClient));
    // Changing the number empties the operator's name fields at once and clears the red colour
    // before any lookup runs.
    f->EditIdClient->setText("1");   // typing empties and blackens
    QCOMPARE(f->EditNom->text(), QString());
    QVERIFY(!red(f->EditNom));
    f->EditIdClientExit();
    QVERIFY(!red(f->EditNom));

    // struck off today counts
    QVERIFY(m_sys->runWrite(SqlStmt{"UPDATE TBCLIENT SET DFINACT = CURRENT_DATE WHERE IDCLIENT = 2"}, ErrLayout::C));
    f->EditIdClient->setText("2");
    f->EditIdClientExit();
    QVERIFY(red(f->EditRaisoc) || red(f->EditNom));
}

void TstAircraftForm::equipmentScreen()
{
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    // With no factory registered under "equipements", the details button stays disabled even with
    // an aircraft shown.
    QVERIFY(!f->ButtonDetailsEquip->isEnabled());   // no screen to open

    QStringList asked;
    QPointer<QDialog> made;
    Screens::add("equipements", [&](TDataModule1 &, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        asked << a.aircraftId;
        made = new QDialog(parent);
        return made.data();
    });
    auto empty = form();
    QVERIFY(!empty->ButtonDetailsEquip->isEnabled());   // no aircraft shown
    // The button's state is worked out again on consultation, so it enables only now that a
    // factory exists; it stays disabled while editing or inserting and after cancelling an insert.
    f->ButtonConsultClick();
    QVERIFY(f->ButtonDetailsEquip->isEnabled());
    f->ButtonModifClick();
    QVERIFY(!f->ButtonDetailsEquip->isEnabled());
    f->ButtonCancelClick();
    QVERIFY(f->ButtonDetailsEquip->isEnabled());
    f->ButtonNewClick();
    QVERIFY(!f->ButtonDetailsEquip->isEnabled());
    f->ButtonCancelClick();
    QVERIFY(!f->ButtonDetailsEquip->isEnabled());
    f->ButtonDetailsEquipClick();   // nothing shown: nothing opened
    QVERIFY(asked.isEmpty());
    // None of these buttons has a screen to open in this environment, so all stay disabled.
    for (QPushButton *b : {f->ButtonDetailsAdbs, f->ButtonKardex, f->ButtonCarte, f->ButtonBL, f->ButtonAddConstructeur})
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));

    // Hours added and an item changed on the equipment screen show once it closes.
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    const long long before = f->avion().HDVCELLNEUFMIN;
    // Plays the equipment screen: while it is open, 1 h 30 is added on the form's module and an
    // item of aircraft 2 is renamed on the other module. Any other dialog is rejected.
    m_rec->onExec = [&](QDialog *d) {
        if (d != made.data())
            return int(QDialog::Rejected);
        Add_Hour_To_Avion(*m_dm, "2", "1", "30", true);
        m_sys->runWrite(SqlStmt{"UPDATE TBEQUIPEMENT SET DESIGNATION = 'Magneto revisee' "
                                "WHERE IDAIRCRAFT = 2 AND TYPTYPEEQP = 'EQP' "
                                "AND IDEQP = (SELECT MIN(IDEQP) FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 2 AND TYPTYPEEQP = 'EQP')"},
                        ErrLayout::C);
        return int(QDialog::Accepted);
    };
    f->ButtonDetailsEquipClick();
    QCOMPARE(asked, QStringList({"2"}));
    QCOMPARE(m_rec->openedScreens, QStringList({"QDialog"}));
    QVERIFY(made.isNull());   // freed after use
    QVERIFY(m_rec->shown.isEmpty());
    // On closing, the form reloads the aircraft: 1 h 30 is 90 minutes, so the counter grows from
    // before to before + 90, and both hour fields show it.
    QCOMPARE(f->avion().HDVCELLNEUFMIN, before + 90);
    QCOMPARE(f->EditNeufH->text(), TDataModule1::MintoHeure(before + 90, "h"));
    QCOMPARE(f->EditNeufM->text(), TDataModule1::MintoHeure(before + 90, "m"));
    bool shown = false;
    // Row 0 is the header, so the search starts at row 1 and looks through every column for the
    // renamed item.
    for (int r = 1; r < f->GridEquip->rowCount(); ++r)
        for (int c = 0; c < f->GridEquip->colCount(); ++c)
            shown = shown || f->GridEquip->Cells(c, r).contains("Magneto revisee");
    QVERIFY(shown);
    QVERIFY(f->GridAdbs->rowCount() > 1);
    QVERIFY(f->ButtonDetailsEquip->isEnabled());
}

void TstAircraftForm::layoutAndClosing()
{
    auto f = form();
    f->show();
    f->EditIdAirCraft->setText("1");
    f->ButtonConsultClick();
    // At both widths, the paired group boxes must stay within 12 pixels of each other and each
    // details button within 2 pixels of its group's centre.
    for (int width : {1180, 1500}) {
        f->resize(width, 820);
        // Let the layout apply the resize before widths and positions are measured.
        QCoreApplication::processEvents();
        // each group keeps half of the width, each "Détails" centred under its group
        auto half = [&](QWidget *a, QWidget *b) { return qAbs(a->width() - b->width()) <= 12; };
        QVERIFY2(half(f->GroupBoxChgtId, f->GroupBoxCommandes), qPrintable(QString::number(width)));
        QVERIFY2(half(f->GroupBoxInfo, f->GroupBoxExploitant), qPrintable(QString::number(width)));
        QVERIFY2(half(f->GroupBoxEquip, f->GroupBoxAdbs), qPrintable(QString::number(width)));
        for (QPushButton *b : {f->ButtonDetailsEquip, f->ButtonDetailsAdbs}) {
            const int centre = b->geometry().center().x();
            QVERIFY(qAbs(centre - b->parentWidget()->rect().center().x()) <= 2);
        }
    }

    // Closing while editing with typed changes asks; untouched editing just closes.
    f->activateWindow();
    f->ButtonModifClick();
    // Modify must place focus on the manufacturer box or on its inner line edit.
    QVERIFY(QApplication::focusWidget() == f->ComboBoxConstructeur
            || f->ComboBoxConstructeur->isAncestorOf(QApplication::focusWidget()));   // editing starts there
    // Typing through key events, unlike setText, is what marks the form as changed, so closing
    // then asks before throwing the change away.
    QTest::keyClicks(f->EditSN, "x");
    // Answering no keeps the screen open and still editing.
    m_rec->answers = {false};
    f->reject();
    QVERIFY(f->isVisible());
    QCOMPARE(m_rec->texts(), QStringList({"Annuler les modifications en cours et fermer l'écran ?"}));
    m_rec->clear();
    f->ButtonCancelClick();
    // Cancel restores the serial number from the aircraft as loaded, dropping the typed x.
    QCOMPARE(f->EditSN->text(), f->avion().SN);
    f->ButtonModifClick();
    // Editing with nothing typed closes without a question.
    f->reject();
    QVERIFY(!f->isVisible());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstAircraftForm::addHours()
{
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    // Consulting alone leaves the data panel disabled; the hour fields can only be used after
    // modify.
    QVERIFY(!f->PanelData->isEnabled());   // hours are added while editing
    const long long before = f->avion().HDVCELLNEUFMIN;
    f->ButtonModifClick();
    f->EditSN->setText("typed, not validated");
    f->EditAddH->setText("12");
    f->EditAddM->setText("30");
    // Adding hours writes at once and leaves edit mode, discarding other typed, unsaved changes
    // such as the serial number, and resets the addition fields to 0 and 00.
    f->ButtonAddHourClick();
    QCOMPARE(m_rec->texts(), QStringList({"Ajout de 12h30 effectué."}));
    QVERIFY(!f->Modifying());
    // 12 h 30 is 12 × 60 + 30 = 750 minutes.
    QCOMPARE(f->avion().HDVCELLNEUFMIN, before + 750);
    QCOMPARE(f->EditAddH->text(), QString("0"));
    QCOMPARE(f->EditAddM->text(), QString("00"));
    QVERIFY(f->EditSN->text() != "typed, not validated");

    m_rec->clear();
    f->ButtonModifClick();
    f->EditAddH->setText("-1");
    f->EditAddM->setText("30");
    f->ButtonAddHourClick();
    // Negative hours are accepted, and -1 h 30 subtracts 90 minutes in total rather than 60 − 30 =
    // 30.
    QCOMPARE(m_rec->texts(), QStringList({"Ajout de -1h30 effectué."}));
    QCOMPARE(f->avion().HDVCELLNEUFMIN, before + 750 - 90);

    // history, newest first
    m_rec->onExec = [](QDialog *d) {
        auto *h = qobject_cast<THistoAddhourForm *>(d);
        if (!h) return int(QDialog::Rejected);
        const TAdvStringGrid *g = h->AdvStringGrid1;
        if (g->rowCount() != 3 || g->Cells(1, 1) != "-1 h 30" || g->Cells(1, 2) != "12 h 30")
            return int(QDialog::Rejected);
        return int(QDialog::Accepted);
    };
    f->ButtonHistoClick();
    QCOMPARE(m_rec->openedScreens, QStringList({"THistoAddhourForm"}));
    // The history screen is handed the aircraft through this search field, which must be cleared
    // once it has been used.
    QVERIFY(m_dm->idaircraftsearch.isEmpty());
    // A history opened with no aircraft selected shows the header row only.
    THistoAddhourForm empty(*m_dm);   // no aircraft: header only
    QCOMPARE(empty.AdvStringGrid1->rowCount(), 1);
}

void TstAircraftForm::addHoursRefusedInput_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::newRow("60 minutes") << "1" << "60";
    QTest::newRow("text") << "abc" << "00";
    QTest::newRow("negative minutes") << "1" << "-5";
    QTest::newRow("empty") << "" << "00";
    // A count of hours this large must be refused rather than overflow when converted to minutes.
    QTest::newRow("99999999 h") << "99999999" << "00";
    QTest::newRow("-9999999999 h") << "-9999999999" << "00";
    // 35791394 h 07 is 2147483647 minutes; the row expects it to be refused because it cannot be
    // added to the aircraft's existing counter.
    QTest::newRow("beyond what the counters hold") << "35791394" << "07";
}

void TstAircraftForm::addHoursRefusedInput()
{
    QFETCH(QString, h);
    QFETCH(QString, m);
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    // Both the counter and the number of history rows must stay unchanged after a refused
    // addition.
    const QVariantList before = sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2");
    f->EditAddH->setText(h);
    f->EditAddM->setText(m);
    f->ButtonAddHourClick();
    QCOMPARE(m_rec->texts(), QStringList({"Nombre d'heures incorrecte."}));
    // A refused addition keeps the form editing, unlike a successful one.
    QVERIFY(f->Modifying());
    QCOMPARE(sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 2"), before);
}

void TstAircraftForm::calculationSheet()
{
    TCalculhdvform c(*m_dm);
    TAdvStringGrid *g = c.AdvStringGrid1;
    // A new sheet has a header and one empty line, totalling 0 h 00.
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(c.totalHours(), QString("0"));
    QCOMPARE(c.totalMinutes(), QString("00"));
    g->setCell(0, 1, "1");
    g->setCell(1, 1, "45");
    // Minutes entered as "5" are padded to "05" when the cell is accepted, and each accepted edit
    // recomputes the totals.
    c.CellEdited(1, 1);
    g->selectRow(1);
    // The new line goes after the selected row 1, becoming row 2.
    c.ButtonAddLineClick();   // after the selected row
    QCOMPARE(g->rowCount(), 3);
    g->setCell(0, 2, "2");
    g->setCell(1, 2, "5");
    c.CellEdited(1, 2);
    QCOMPARE(g->Cells(1, 2), QString("05"));
    g->setCell(1, 2, "30");
    c.CellEdited(1, 2);
    // 1 h 45 plus 2 h 30 is 3 h 75, carried into 4 h 15.
    QCOMPARE(c.totalHours(), QString("4"));
    QCOMPARE(c.totalMinutes(), QString("15"));

    g->addRow({"abc", "10"});
    // A refused cell leaves the previous totals as they were until Recompute runs.
    c.CellEdited(0, 3);          // not accepted: no recomputation
    QCOMPARE(c.totalMinutes(), QString("15"));
    g->setCell(1, 2, "75");
    c.CellEdited(1, 2);          // not accepted either
    QCOMPARE(c.totalHours(), QString("4"));
    // Recompute colours each bad cell red and skips only that cell, so the hours "2" of row 2 and
    // the minutes "10" of row 3 still count.
    c.Recompute();
    QCOMPARE(g->cellForeground(0, 3), QColor(Qt::red));
    QCOMPARE(g->cellForeground(1, 2), QColor(Qt::red));
    QCOMPARE(g->cellForeground(0, 1), QColor(Qt::black));
    QCOMPARE(c.totalHours(), QString("3"));   // 1 + 2 hours, 45 + 10 minutes
    QCOMPARE(c.totalMinutes(), QString("55"));
    // A line whose hours no counter can hold is marked red and adds nothing.
    g->addRow({"99999999", "00"});   // no counter holds it
    c.Recompute();
    QCOMPARE(g->cellForeground(0, 4), QColor(Qt::red));
    QCOMPARE(c.totalHours(), QString("3"));
    g->removeRow(4);
    g->selectRow(3);
    // Deleting row 3 removes its 10 minutes, leaving 45; the 75 in row 2 is still skipped.
    c.ButtonDelLineClick();
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(c.totalMinutes(), QString("45"));

    // "Extraire en Xls": the grid as a workbook, read back
    const QString xlsx = m_dm->MesDocDir + "export.xlsx";
    // The save-file hook returns a fixed path, so the export writes without asking for a file
    // name.
    Rpt::hooks().saveFileName = [xlsx](const QString &, const QString &, const QString &, const QString &) { return xlsx; };
    c.ButtonXls->click();
    QVERIFY(QFile::exists(xlsx));
    QProcess unzip;
    // bash receives the file path as $0, so the path is quoted in the command rather than pasted
    // into it. The worksheet and its shared strings are printed together so headers and values can
    // be searched in one text.
    unzip.start("bash", {"-c", "unzip -p \"$0\" xl/worksheets/sheet1.xml xl/sharedStrings.xml", xlsx});
    QVERIFY(unzip.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY(sheet.contains("Heures") && sheet.contains("Minutes"));
    QVERIFY(sheet.contains("45"));

    // the totals go to the addition fields when the sheet is closed with its button
    auto f = form();
    f->EditIdAirCraft->setText("2");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    // The sheet's own close button sets its result; the totals 3 h 20 reach the addition fields
    // only through that path.
    m_rec->onExec = [](QDialog *d) {
        auto *s = qobject_cast<TCalculhdvform *>(d);
        s->AdvStringGrid1->setCell(0, 1, "3");
        s->AdvStringGrid1->setCell(1, 1, "20");
        s->Recompute();
        s->ButtonClose->click();
        return s->result();
    };
    f->ButtonCalculClick();
    QCOMPARE(f->EditAddH->text(), QString("3"));
    QCOMPARE(f->EditAddM->text(), QString("20"));
    // A sheet closed any other way is rejected, and the addition fields keep what they held.
    m_rec->onExec = [](QDialog *) { return int(QDialog::Rejected); };
    f->EditAddH->setText("0");
    f->ButtonCalculClick();
    QCOMPARE(f->EditAddH->text(), QString("0"));

    // a total no counter holds is said, not dropped
    m_rec->clear();
    // 35791394 h plus 1 h totals 35791395 hours, that is 2147483700 minutes; this is reported once
    // and the addition fields stay at 0.
    m_rec->onExec = [](QDialog *d) {
        auto *s = qobject_cast<TCalculhdvform *>(d);
        s->AdvStringGrid1->setCell(0, 1, "35791394");
        s->AdvStringGrid1->setCell(1, 1, "00");
        s->AdvStringGrid1->addRow({"1", "00"});
        s->Recompute();
        s->ButtonClose->click();
        return s->result();
    };
    f->ButtonCalculClick();
    QCOMPARE(m_rec->texts(), QStringList({"Nombre d'heures incorrecte."}));
    QCOMPARE(f->EditAddH->text(), QString("0"));
}

void TstAircraftForm::searchListAndRegistry()
{
    // Setting this search field limits the list to operator 1's aircraft, and the title names that
    // operator.
    m_dm->idclientsearch = "1";
    {
        TAircraftSearchNameForm s(*m_dm);
        QCOMPARE(s.windowTitle(), QString("Liste des appareils d'un exploitant n°1"));
        for (int r = 1; r < s.AdvStringGrid1->rowCount(); ++r)
            QCOMPARE(s.AdvStringGrid1->Cells(5, r), QString("1"));
    }
    m_dm->idclientsearch.clear();
    auto f = form();
    m_rec->onExec = [](QDialog *d) {
        auto *s = qobject_cast<TAircraftSearchNameForm *>(d);
        // Without a filter the list has a header and the six demo aircraft.
        if (s->windowTitle() != "Liste des appareils     --    CTRL+F = Rechercher" || s->AdvStringGrid1->rowCount() != 7)
            return int(QDialog::Rejected);
        for (int r = 1; r < s->AdvStringGrid1->rowCount(); ++r)
            if (s->AdvStringGrid1->Cells(0, r) == "3")
                s->AdvStringGrid1DblClick(r);
        return s->result();
    };
    f->ButtonSearchClick();
    QCOMPARE(f->EditIdAirCraft->text(), QString("3"));
    QCOMPARE(f->EditImmat->text(), QString("F-GTZP"));
    // The number chosen in the list passes back through this search field, which the form empties
    // after reading it.
    QVERIFY(m_dm->idsearch.isEmpty());

    // Registers the program's real screens, replacing the empty registry that cleanup leaves
    // behind.
    RegisterScreens();
    QVERIFY(Screens::available("appareils"));
    // Opening by registry name with an aircraft number shows that aircraft straight away.
    std::unique_ptr<QDialog> d(Screens::create("appareils", *m_dm, nullptr, onAircraft("4")));
    auto *a = qobject_cast<TAircraftForm *>(d.get());
    QVERIFY(a);
    QCOMPARE(a->windowTitle(), QString("Appareils"));
    QCOMPARE(a->avion().ID, QString("4"));
    // the program's aircraft screen opens the equipment screen on its aircraft
    QVERIFY(a->ButtonDetailsEquip->isEnabled());
    QString shownAircraft;
    m_rec->clear();
    // Records the aircraft that the real equipment screen is opened on, then closes it without
    // changes.
    m_rec->onExec = [&](QDialog *d) {
        if (auto *e = qobject_cast<TEquipementForm *>(d))
            shownAircraft = e->EditIdAirCraft->text();
        return int(QDialog::Rejected);
    };
    a->ButtonDetailsEquipClick();
    QCOMPARE(m_rec->openedScreens, QStringList({"TEquipementForm"}));
    QCOMPARE(shownAircraft, QString("4"));
    QCOMPARE(a->avion().ID, QString("4"));

    // Opened with a contact number, the screen starts a new aircraft with that operator looked up
    // and filled in.
    std::unique_ptr<QDialog> n(Screens::create("appareils", *m_dm, nullptr, forContact("3")));
    auto *na = qobject_cast<TAircraftForm *>(n.get());
    QVERIFY(na->Inserting());
    QCOMPARE(na->EditIdClient->text(), QString("3"));
    QVERIFY(!na->EditRaisoc->text().isEmpty() || !na->EditNom->text().isEmpty());
}

// "Ajout" opens the manufacturer list; back on the aircraft, the new one is
// in the drop-down and what was typed is still there.
void TstAircraftForm::manufacturerAdded()
{
    RegisterScreens();
    auto f = form();
    f->ButtonNewClick();
    f->ComboBoxConstructeur->setEditText("Van");
    // Adding a manufacturer is allowed while inserting.
    QVERIFY(f->ButtonAddConstructeur->isEnabled());
    // Plays the manufacturer list screen: creates the new entry there, then closes the list.
    m_rec->onExec = [](QDialog *d) {
        if (auto *l = qobject_cast<TSimpleListForm *>(d)) {
            l->ButtonNewClick();
            l->EditLib->setText("Van's Aircraft");
            l->ButtonValidClick();
        }
        return int(QDialog::Rejected);
    };
    f->ButtonAddConstructeurClick();
    QCOMPARE(m_rec->openedScreens, QStringList({"TSimpleListForm"}));
    // On return the drop-down is reloaded with the new entry, while the typed text Van is kept and
    // the form stays in insert mode.
    QVERIFY(f->ComboBoxConstructeur->findText("Van's Aircraft") >= 0);
    QCOMPARE(f->ComboBoxConstructeur->currentText(), QString("Van"));
    QVERIFY(f->Inserting());
}

void TstAircraftForm::sheetPdf()
{
    // A free text long enough to wrap, so the sheet must lay out more than one line.
    QVERIFY(m_sys->runWrite(SqlStmt{"UPDATE TBAVION SET TEXTELIBRE = 'Premier paragraphe du texte libre de cet appareil, assez long pour passer a la ligne suivante sur la fiche imprimee.' WHERE ID = 1"}, ErrLayout::C));
    auto f = form();
    f->EditIdAirCraft->setText("1");
    f->ButtonConsultClick();
    // Remove an earlier PDF so the existence check below proves this run wrote the file.
    QFile::remove(m_dm->MesDocDir + "appareil_1.pdf");
    // a workstation without any printer writes the PDF all the same
    Rpt::hooks().printers = [] { return Rpt::PrinterState{0, QString(), false}; };
    m_rec->clear();
    f->ButtonPrintClick();
    QCOMPARE(m_rec->texts(), QStringList());
    const QString file = m_dm->MesDocDir + "appareil_1.pdf";
    QVERIFY(QFile::exists(file));
    // The workstation records files handed to the system to open, and the written PDF must be the
    // only one.
    QCOMPARE(m_ws->opened, QStringList({file}));
    QProcess p;
    // -layout keeps labels and values on the same text lines, so each expected string can be
    // searched in the output.
    p.start("pdftotext", {"-layout", file, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *s : {"Appareil n°1", "Constructeur", "Robin", "Immatriculation", "F-GKQA", "Sérial Number",
                          "Maintenu depuis", "01/01/2015", "Depuis neuf", "8452 H 35", "Exploitant", "N° de client",
                          "Texte libre", "Premier paragraphe"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // When a screenshot folder is set, the PDF is also copied there for viewing.
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/appareil_1.pdf");
}

void TstAircraftForm::screenshots()
{
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    // Screenshots are only taken when a folder is given, so ordinary runs skip this test.
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    auto f = form();
    f->show();
    f->EditIdAirCraft->setText("1");
    f->ButtonConsultClick();
    // Waits so the shown window is painted before grab captures it.
    QTest::qWait(200);
    f->grab().save(dir + "/aircraft_consult.png");
    f->ButtonModifClick();
    QTest::qWait(200);
    f->grab().save(dir + "/aircraft_edit.png");
    TCalculhdvform c(*m_dm);
    c.AdvStringGrid1->setCell(0, 1, "1");
    c.AdvStringGrid1->setCell(1, 1, "45");
    // A line with bad hours and bad minutes, so the capture shows the red cells after Recompute.
    c.AdvStringGrid1->addRow({"abc", "75"});
    c.Recompute();
    c.show();
    QTest::qWait(200);
    c.grab().save(dir + "/calculhdv.png");
}

QTEST_MAIN(TstAircraftForm)
#include "tst_aircraftform.moc"
