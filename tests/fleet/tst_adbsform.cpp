// The repetitive AD/SB screen and the multiple entry driven as a user would,
// on the demo shop: demo aircraft 1 (F-GKQA, 8452h35) has the wing fitting
// AD "F-2005-117" (SB reference "Robin SB 145") among its AD/SB.
#include "adbsmultipleform.h"
#include "adbsrepform.h"
#include "advgrid.h"
#include "aircraftform.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "equipsearchform.h"
#include "mainform.h"
#include "platform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "itemscreens.h"
#include "testsupport.h"
#include "../reports/reptest.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The fixture opens the demo shop per test and provides consulted(), the message recorder m_rec,
// and row-counting helpers.
class TstAdbsForm : public QObject, private ItemScreens::Fixture<TADBSRepForm> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutOfTheKind();
    void checksInOrder_data();
    void checksInOrder();
    void enterRenewDelete();
    void identificationDisabledWhileEditing_data();
    void identificationDisabledWhileEditing();
    void sbReferenceRule();
    void fetchExisting();
    void copyFromAnotherAircraft();
    void printedList();
    void openedOnTheItem();
    void screenshots();

private:
    // A valid AD, repeated every 12 months and 100 h.
    static void fillValid(TADBSRepForm &f)
    {
        // Index 0 of the type combo box is AD, which makes the SB reference field visible.
        f.ComboBoxAta->setCurrentIndex(0);   // AD
        // The spaces around the designation and number test that they are trimmed before saving.
        f.EditDesignation->setText(" Ferrures de train principal ");
        f.EditSNEqp->setText(" F-2024-0042 ");
        f.EditSbRef->setText("Robin SB 180");
        ItemScreens::repeatEveryYearOr100h(f);
    }
};

// Each test starts from a freshly opened demo shop, so the rows one test writes do not reach the
// next.
void TstAdbsForm::init() { QVERIFY(openShop()); }
void TstAdbsForm::cleanup() { closeShop(); }

void TstAdbsForm::layoutOfTheKind()
{
    // The screen opened on demo aircraft 1, showing only its "ABS" rows.
    auto f = consulted();
    QCOMPARE(f->windowTitle(), QStringLiteral("AD, BS répétitives"));
    QCOMPARE(f->typtypeeqp, QStringLiteral("ABS"));
    QCOMPARE(f->GroupBoxEquip->title(), QStringLiteral("AD, BS"));
    QCOMPARE(f->ButtonCopy->text(), QStringLiteral("Récupérer les AD/BS d'un autre appareil"));
    QCOMPARE(f->ButtonFetch->text(), QStringLiteral("Récupérer une AD-BS Existante"));
    QCOMPARE(f->GroupBoxMontage->title(), QStringLiteral("Cellule lors de l'application"));
    QCOMPARE(f->GroupBoxPot->title(), QStringLiteral("Période de répétition"));
    QCOMPARE(f->PanelAta->toolTip(), QStringLiteral("Choisissez : AD ou BS"));
    // no state before fitting, no part number
    QVERIFY(!f->GroupBoxAvMontage->isVisibleTo(f.get()));
    QVERIFY(!f->EditPNEqp->isVisibleTo(f.get()));
    QCOMPARE(f->ComboBoxAta->count(), 2);
    QCOMPARE(f->ComboBoxAta->itemText(1), QStringLiteral("BS"));

    // the "ABS" grid: type label, number line, reference; no "Eq. av. montage"
    QCOMPARE(f->GridEquip->Cells(4, 0), QStringLiteral("Type"));
    QCOMPARE(f->GridEquip->Cells(8, 0), QStringLiteral("Cellule à l'app."));
    QVERIFY(!f->GridEquip->isColumnVisible(7));
    QVERIFY(f->GridEquip->isColumnVisible(13));
    // The grid holds exactly the aircraft's AD/SB, counted in the database.
    QCOMPARE(dataRows(*f), count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'ABS'"));
    // Row with type 0 (AD) and number 1, the wing fitting AD of the demo aircraft.
    const int row = f->FindRow("0", "1");
    QVERIFY(row > 0);
    QCOMPARE(f->GridEquip->Cells(4, row), QStringLiteral("AD"));
    // The designation cell also carries the number on a second line, after "N° : ".
    QCOMPARE(f->GridEquip->Cells(5, row), QStringLiteral("Inspection ferrures d'attache de voilure\nN° : F-2005-117"));
    QCOMPARE(f->GridEquip->Cells(13, row), QStringLiteral("Robin SB 145"));

    f->GridClick(row);
    QCOMPARE(f->EditSNEqp->text(), QStringLiteral("F-2005-117"));
    QVERIFY(f->GroupBoxSbRef->isVisibleTo(f.get()));
    QCOMPARE(f->EditSbRef->text(), QStringLiteral("Robin SB 145"));
    m_rec->clear();
    // Refusing the deletion question leaves the row in place; only the question is checked.
    m_rec->answers = {false};
    f->ButtonDeleteEqpClick();
    QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Supprimer cet élément ?")});

    auto empty = consulted();
    // With no row chosen, Modify warns instead of entering editing.
    empty->ButtonModifEqpClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Veuillez d'abord choisir un élément dans le tableau."));
}

void TstAdbsForm::identificationDisabledWhileEditing_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("Nouveau") << true;
    QTest::newRow("Modifier") << false;
}

// Editing an AD leaves the aircraft's identification in place, greyed, and
// nothing on the screen moves; "Annuler" gives it back.
void TstAdbsForm::identificationDisabledWhileEditing()
{
    QFETCH(bool, inserting);
    auto f = consulted();
    // A fixed window size so the widget positions measured before and after editing are
    // comparable.
    f->resize(1366, 740);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // Measures a widget's rectangle in the form's coordinates, so a move inside any nested layout
    // shows up.
    const auto where = [&f](QWidget *w) { return QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size()); };
    const QRect id = where(f->GroupBoxChgtId), grid = where(f->GridEquip), item = where(f->EditDesignation);
    f->GridClick(f->FindRow("0", "1"));
    if (inserting)
        f->ButtonNewEqpClick();
    else
        f->ButtonModifEqpClick();
    // Lets pending layout and show/hide events run before positions are measured.
    QCoreApplication::processEvents();
    QVERIFY(f->GroupBoxChgtId->isVisible());
    // Identification, consultation and next-aircraft controls are disabled while the item is
    // edited.
    QVERIFY(!f->EditIdAirCraft->isEnabled() && !f->ButtonConsult->isEnabled() && !f->ButtonNext->isEnabled());
    QVERIFY(f->PanelValid->isVisible() && f->EditDesignation->isEnabled());
    QCOMPARE(where(f->GroupBoxChgtId), id);
    QCOMPARE(where(f->GridEquip), grid);
    QCOMPARE(where(f->EditDesignation), item);

    // Cancelling re-enables the identification, and the identification box and grid are back where
    // they were.
    f->ButtonCancelClick();
    QCoreApplication::processEvents();
    QVERIFY(f->EditIdAirCraft->isEnabled() && f->ButtonConsult->isEnabled());
    QCOMPARE(where(f->GroupBoxChgtId), id);
    QCOMPARE(where(f->GridEquip), grid);
}

void TstAdbsForm::checksInOrder_data()
{
    // The type check comes first; then the date and hours of application, then the shared period
    // checks.
    ItemScreens::firstCheckRows(QStringLiteral("Précisez s'il s'agit d'une AD ou d'un BS."));
    QTest::newRow("date of application") << "datepose" << "31/02/2024"
                                         << "Date de la dernière application sur l'appareil incorrecte";
    QTest::newRow("hours at application") << "hdvposem" << "75"
                                          << "Heure cellule à la dernière application sur l'appareil incorrecte.";
    ItemScreens::periodCheckRows();
}

void TstAdbsForm::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    auto f = consulted();
    f->ButtonNewEqpClick();
    fillValid(*f);
    // Spoils one field of an otherwise valid entry, so the refusal shown must be that field's own
    // message.
    ItemScreens::spoil(*f, field, value);
    const int before = count("IDAIRCRAFT = 1");
    ItemScreens::validRefused(*f, *m_rec, message);
    // A single dialog: the refusal warning, with no question before it.
    QCOMPARE(m_rec->shown.size(), 1);   // no question: no power-plant count for an AD/SB
    QCOMPARE(count("IDAIRCRAFT = 1"), before);
}

void TstAdbsForm::enterRenewDelete()
{
    auto f = consulted();
    const int before = dataRows(*f);
    f->ButtonNewEqpClick();
    // defaults: applied today at the aircraft's hours since new
    const QString today = TDataModule1::FormatDate(Platform::today());
    QCOMPARE(f->EditDatePose->text(), today);
    QCOMPARE(f->EditHdvPoseH->text() + "h" + f->EditHdvPoseM->text(), QStringLiteral("8452h35"));
    fillValid(*f);
    m_rec->clear();
    f->ButtonValidClick();
    QVERIFY2(!f->Modifying(), qPrintable(m_rec->texts().join('|')));
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Information);
    QCOMPARE(dataRows(*f), before + 1);
    const QString where = "IDAIRCRAFT = 1 AND TYPTYPEEQP = 'ABS' AND SN = 'F-2024-0042'";
    // Stored in minutes: 8452 * 60 + 35 for the application hours and 6000 for 100h; type 0 for
    // AD, no part number, no hours before application.
    QCOMPARE(sysRow("SELECT DESIGNATION, IDTYPEEQP, DATEPRPOSE = CURRENT_DATE AND DATEPOSE = CURRENT_DATE, "
                    "HDVAVPOSE, HTAVPOSE, HDVPOSE, PN IS NULL, SB_REF, POTHDV FROM TBEQUIPEMENT WHERE " + where),
             QVariantList({"Ferrures de train principal", 0, true, 0, 0, 8452 * 60 + 35, true, "Robin SB 180",
                           6000}));
    const QString ideqp = sysRow("SELECT IDEQP FROM TBEQUIPEMENT WHERE " + where).value(0).toString();

    // shown with its next due figures: 12 months and 100 h from today
    f->GridClick(f->FindRow("0", ideqp));
    // From today: limit 12 months on, 8452h35 plus 100h is 8552h35, and all 100h remain.
    QCOMPARE(f->EditButDate->text(), TDataModule1::FormatDate(Platform::today().addMonths(12)));
    QCOMPARE(f->EditButHdvH->text() + "h" + f->EditButHdvM->text(), QStringLiteral("8552h35"));
    QCOMPARE(f->EditPotResHdvH->text() + "h" + f->EditPotResHdvM->text(), QStringLiteral("100h00"));

    // renewed as applied on an earlier date at fewer hours: the limits move
    f->ButtonModifEqpClick();
    // The fetch button is disabled while modifying an existing item.
    QVERIFY(f->Modifying() && !f->ButtonFetch->isEnabled());
    // Three months back at 8400h00: limit in nine months, at 8500h00.
    const QDate applied = Platform::today().addMonths(-3);
    f->EditDatePose->setText(TDataModule1::FormatDate(applied));
    f->EditHdvPoseH->setText("8400");
    f->EditHdvPoseM->setText("00");
    f->ButtonValidClick();
    QVERIFY(!f->Modifying());
    f->GridClick(f->FindRow("0", ideqp));
    QCOMPARE(f->EditButDate->text(), TDataModule1::FormatDate(applied.addMonths(12)));
    QCOMPARE(f->EditButHdvH->text() + "h" + f->EditButHdvM->text(), QStringLiteral("8500h00"));
    // 8500h00 minus the aircraft's 8452h35 leaves 47h25.
    QCOMPARE(f->EditPotResHdvH->text() + "h" + f->EditPotResHdvM->text(), QStringLiteral("47h25"));
    // A renewal keeps the first-fitted date equal to the application date.
    QCOMPARE(sysRow("SELECT DATEPRPOSE = DATEPOSE FROM TBEQUIPEMENT WHERE " + where).value(0).toBool(), true);

    m_rec->clear();
    m_rec->answers = {true};
    // Answering yes deletes the item and the grid returns to its starting size.
    f->ButtonDeleteEqpClick();
    QCOMPARE(m_rec->texts().first(), QStringLiteral("Supprimer cet élément ?"));
    QCOMPARE(count(where), 0);
    QCOMPARE(dataRows(*f), before);
}

void TstAdbsForm::sbReferenceRule()
{
    auto f = consulted();
    f->ButtonNewEqpClick();
    // With no type chosen the SB reference is hidden.
    QVERIFY(!f->GroupBoxSbRef->isVisibleTo(f.get()));   // no type yet
    f->ComboBoxAta->setCurrentIndex(0);   // AD: its service bulletin's reference
    QVERIFY(f->GroupBoxSbRef->isVisibleTo(f.get()));
    f->EditSbRef->setText("Robin SB 180");
    // Switching to BS hides the reference and clears what had been typed.
    f->ComboBoxAta->setCurrentIndex(1);   // a BS is its own reference
    QVERIFY(!f->GroupBoxSbRef->isVisibleTo(f.get()));
    QVERIFY(f->EditSbRef->text().isEmpty());
    fillValid(*f);
    // fillValid set AD again, so BS is chosen after it; the BS is stored with type 1 and an empty
    // reference.
    f->ComboBoxAta->setCurrentIndex(1);
    f->ButtonValidClick();
    QVERIFY(!f->Modifying());
    const QVariantList bs = sysRow("SELECT COUNT(*), MAX(COALESCE(SB_REF, '')) FROM TBEQUIPEMENT "
                                   "WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 1 AND SN = 'F-2024-0042'");
    QCOMPARE(bs, QVariantList({1, QString()}));
}

void TstAdbsForm::fetchExisting()
{
    // The search dialog opened by the fetch is answered by picking the existing AD with number
    // F-2005-117.
    m_rec->onExec = ItemScreens::pickItem(7, QStringLiteral("F-2005-117"));
    // Aircraft 2, so the fetched AD is copied onto another aircraft than the one that already has
    // it.
    auto f = consulted("2");
    f->ButtonNewEqpClick();
    f->ButtonFetchClick();
    QCOMPARE(m_rec->openedScreens, QStringList({QStringLiteral("TEqpVisADSearchForm")}));
    // The search is run on AD/SB, not on equipment.
    QCOMPARE(m_dm->typeeqpsearch, QStringLiteral("ABS"));
    QCOMPARE(f->ComboBoxAta->currentText(), QStringLiteral("AD"));
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Inspection ferrures d'attache de voilure"));
    QCOMPARE(f->EditSNEqp->text(), QStringLiteral("F-2005-117"));
    QCOMPARE(f->EditSbRef->text(), QStringLiteral("Robin SB 145"));
    // The fetched AD brings its period: 12 months and 100h00.
    QCOMPARE(f->EditPotCal->text() + " " + f->ComboBoxCalUnit->currentText(), QStringLiteral("12 mois"));
    QCOMPARE(f->EditPotHdvH->text() + "h" + f->EditPotHdvM->text(), QStringLiteral("100h00"));
    f->ButtonValidClick();
    QCOMPARE(count("IDAIRCRAFT = 2 AND SN = 'F-2005-117' AND SB_REF = 'Robin SB 145'"), 1);
}

void TstAdbsForm::copyFromAnotherAircraft()
{
    QString chosen;
    std::unique_ptr<TADBSRepForm> f;
    // Runs the two refusals, with no destination chosen and with the same aircraft, and leaves the
    // form in f.
    ItemScreens::copyRefusals(*this, f, &chosen,
                              QStringLiteral("Veuillez d'abord choisir l'appareil de destination des nouvelles AD."),
                              QStringLiteral("Vous ne pouvez pas recopier les AD/BS d'un appareil sur le même appareil."));
    // Stops if the helper's checks failed, since f may then be unusable.
    if (QTest::currentTestFailed())
        return;

    const int equipment = count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'");
    // The destination dialog now returns aircraft 3, and the confirmation is answered yes.
    chosen = "3";
    m_rec->clear();
    m_rec->answers = {true};
    f->ButtonCopyClick();
    // The warning names both aircraft and says the copied application dates and hours are aircraft
    // 3's.
    QCOMPARE(m_rec->texts().first(),
             QStringLiteral("Attention : ceci détruira tous les AD/BS actuels éventuels l'appareil 1\r\n"
                            "pour les remplacer par ceux de l'appareil 3!Désirez vous poursuivre ?\r\n\r\n"
                            "Les dates et heures cellule de dernière application recopiées sont celles de l'appareil 3 : "
                            "saisissez ensuite celles de l'appareil 1, sans quoi ses AD/BS paraîtront échues (ou en règle) "
                            "à tort."));
    const QString listOf3 = "SELECT LIST(DESIGNATION, '|') FROM (SELECT DESIGNATION FROM TBEQUIPEMENT WHERE "
                            "TYPTYPEEQP = 'ABS' AND IDAIRCRAFT = %1 ORDER BY IDTYPEEQP, IDEQP)";
    // Aircraft 1 ends with the same designations as aircraft 3, in the same type and number order.
    QCOMPARE(sysRow(listOf3.arg(1)), sysRow(listOf3.arg(3)));
    // Equipment of kind 'EQP' is untouched by the copy; only AD/SB are replaced.
    QCOMPARE(count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'"), equipment);
    QCOMPARE(dataRows(*f), count("IDAIRCRAFT = 3 AND TYPTYPEEQP = 'ABS'"));
}

void TstAdbsForm::printedList()
{
    auto f = consulted();
    // A stub printer state lets the print run without a real printer; the output is checked as a
    // PDF file.
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, QStringLiteral("Atelier"), true}; };
    f->ButtonPrintClick();
    // The PDF is named after the aircraft id, here 1.
    const QString file = m_dm->MesDocDir + "AD_BS_1.pdf";
    QVERIFY2(QFile::exists(file), qPrintable(m_rec->texts().join(" | ")));
    const QString t = RepTest::pdfText(file);
    QVERIFY(t.contains(QStringLiteral("AD,BS de F-GKQA")));
    QVERIFY(t.contains(QStringLiteral("Inspection ferrures d'attache de voilure")));
    QVERIFY(t.contains(QStringLiteral("F-2005-117")));
    // The AD/SB list has no "before fitting" column and no equipment.
    QVERIFY(!t.contains(QStringLiteral("Avant Pose")));
    QVERIFY(!t.contains(QStringLiteral("Moteur Lycoming")));   // equipment is not listed
    // The PDF is kept for inspection only when TAV_SHOTS is set.
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/AD_BS_1.pdf");
}

// From the aircraft screen's row and from an alert: the AD/SB screen on
// that aircraft, the item shown.
void TstAdbsForm::openedOnTheItem()
{
    RegisterScreens();
    QString shown;
    // Every dialog opened is rejected at once; an AD/SB screen first records its aircraft id and
    // shown number.
    m_rec->onExec = [&shown](QDialog *d) {
        if (auto *a = qobject_cast<TADBSRepForm *>(d))
            shown = a->avion().ID + "/" + a->EditSNEqp->text();
        return int(QDialog::Rejected);
    };
    std::unique_ptr<QDialog> d(Screens::create("appareils", *m_dm, nullptr, [] {
        ScreenArgs a;
        a.aircraftId = QStringLiteral("2");
        return a;
    }()));
    auto *af = qobject_cast<TAircraftForm *>(d.get());
    QVERIFY(af && af->ButtonDetailsAdbs->isEnabled());
    int row = 1;
    // Finds the aircraft screen's AD/SB row with type 0 and number 2.
    while (row < af->GridAdbs->rowCount()
           && (af->GridAdbs->Cells(2, row) != QLatin1String("0") || af->GridAdbs->Cells(3, row) != QLatin1String("2")))
        ++row;
    QVERIFY(row < af->GridAdbs->rowCount());
    af->GridAdbs->selectRow(row);
    af->ButtonDetailsAdbs->click();
    // Aircraft 2's AD number 2 is the one with number 2000-01-13.
    QCOMPARE(shown, QStringLiteral("2/2000-01-13"));

    // The alert table is emptied so the single alert inserted below is row 1.
    QVERIFY(m_ws->sys->runWrite(SqlStmt{"DELETE FROM TBALARME"}, ErrLayout::C));
    // The alert points at aircraft 3's BS number 1.
    QVERIFY(m_ws->sys->runWrite(SqlStmt{"INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                        "IDSTATUTALERTE, COPECRE, DCRE) VALUES (1, 3, 'ABS', 1, 1, 0, 'SYSDBA', 'NOW')"},
                                ErrLayout::C));
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuVoirABS->isEnabled());
    shown.clear();
    w.MenuVoirABS->trigger();
    // The alert menu opens the AD/SB screen on aircraft 3 with its BS SB 480F shown.
    QCOMPARE(shown, QStringLiteral("3/SB 480F"));

    // the main window's menu items
    QVERIFY(w.menuAction({"AD-BS répétitives", "AD-BS Répétitives"})->isEnabled());
    QVERIFY(w.menuAction({"AD-BS répétitives", "Saisie Multiple"})->isEnabled());
    // The "adbsmultiple" key creates the multiple-entry form.
    std::unique_ptr<QDialog> m(Screens::create("adbsmultiple", *m_dm, nullptr, {}));
    QVERIFY(qobject_cast<TADMultipleForm *>(m.get()));
}

void TstAdbsForm::screenshots()
{
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    // Screenshots are only taken when TAV_SHOTS names a folder.
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    const auto shot = [&dir](QWidget &w, const char *name) {
        w.show();
        // A short wait lets the window paint before it is grabbed.
        QTest::qWait(200);
        QVERIFY(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    };
    auto f = consulted();
    f->GridClick(f->FindRow("0", "1"));
    shot(*f, "adbs_consult.png");
    f->ButtonNewEqpClick();
    fillValid(*f);
    shot(*f, "adbs_new.png");

    TADMultipleForm m(*m_dm);
    m.resize(1280, 760);
    // Index 1 of the selection set with the first criterion and "lycoming" as its value; the first
    // result row is then checked.
    m.ComboBoxSelection->setCurrentIndex(1);
    m.ComboBoxCr1->setCurrentIndex(0);
    m.EditVal1->setText("lycoming");
    m.ButtonSearchClick();
    m.GridSelection->setChecked(0, 1, true);
    m.EditLibelle->setText("Lycoming - bagues d'étanchéité de vilebrequin");
    m.ComboBoxType->setCurrentIndex(0);
    m.EditNum->setText("F-2024-0042");
    m.EditRefSb->setText("Lycoming SB 301B");
    ItemScreens::repeatEveryYearOr100h(m);
    shot(m, "adbs_multiple.png");
}

QTEST_MAIN(TstAdbsForm)
#include "tst_adbsform.moc"
