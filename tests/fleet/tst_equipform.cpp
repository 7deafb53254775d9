/*
 * Drives the equipment screen through Qt Test as a user would, against a demo shop that init opens
 * and cleanup closes around each slot. Each slot builds a form, directly or through the fixture's
 * consulted(), sets widget texts, calls the click handlers, and then checks both the screen and
 * the database through count and sysRow. Every message the form shows is recorded by m_rec. Its
 * answers list scripts the replies to questions, and its onExec hook stands in for dialogs the
 * form opens. The data-driven slots take their rows from a matching _data function, listed in the
 * order the form runs its checks.
 */
#include "equipementform.h"
#include "equipsearchform.h"
#include "advgrid.h"
#include "aircraftform.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "mainform.h"
#include "platform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "itemscreens.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

// The arguments of a screen opened on an aircraft.
static ScreenArgs onAircraft(const QString &id)
{
    ScreenArgs a;
    // Only the aircraft id is filled and the other ScreenArgs members keep their defaults.
    // printAndRegistry uses this to open the equipment and aircraft screens on aircraft 2 and 3.
    a.aircraftId = id;
    return a;
}

// The equipment screen driven as a user would.  Demo aircraft 1 (F-GKQA,
// 8452h35) has one engine (72), one propeller (60), two magnetos (74) and
// items of other types; aircraft 2 has its own set.
class TstEquipForm : public QObject, private ItemScreens::Fixture<TEquipementForm> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void consultAndStates();
    void checksInOrder_data();
    void checksInOrder();
    void createModifyDelete();
    void textLimits_data();
    void textLimits();
    void refusedWriteStaysEditing();
    void closeWhileEditing();
    void secondEngineConfirmation();
    void typeAndFollowUpRules();
    void renumberAcrossTypes();
    void copyFromAnotherAircraft();
    void coloursAtThreshold();
    void fetchExistingItem();
    void hourAddition();
    void printAndRegistry();
    void openedFromAlert();
    void screenshots();

private:
    static void chooseType(TEquipementForm &f, int ata)
    {
        // The index comes from looking up the ATA number, as text, in the form's TABTYPEEQP.
        // Because setCurrentIndex emits the combo's change signal, the form reacts as it would to
        // a user's choice, for example by showing or hiding the HGV fields.
        f.ComboBoxAta->setCurrentIndex(FindTYPEEQPIndex(QString::number(ata), f.TABTYPEEQP));
    }
    // A valid new instrument (type 31), calendar and hours, 12 months / 500 h.
    static void fillValid(TEquipementForm &f)
    {
        chooseType(f, 31);
        // The surrounding spaces are deliberate: createModifyDelete expects the stored designation
        // to be trimmed.
        f.EditDesignation->setText(" Anémomètre Winter ");
        f.EditSNEqp->setText("W-1234");
        f.EditPNEqp->setText("6FMS421");
        f.ComboBoxSuivi->setCurrentIndex(2);   // date et heures
        // HT of 120h30 is 120*60+30 = 7230 minutes, the HTAVPOSE value createModifyDelete reads
        // back.
        f.EditHTH->setText("120");
        f.EditHTM->setText("30");
        f.EditPotCal->setText("12");
        f.ComboBoxCalUnit->setCurrentIndex(1);   // mois
        // 500h00 is 30000 minutes (POTHDV), and with 12 calendar months it gives the due date and
        // the remaining hours traced in createModifyDelete.
        f.EditPotHdvH->setText("500");
        f.EditPotHdvM->setText("00");
        f.ComboBoxAction->setCurrentIndex(4);
    }
    // Alerts are detected only by the Text colour of the widget's palette being pure red.
    static bool red(QWidget *w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); }
};

void TstEquipForm::init()
{
    QVERIFY(openShop());
    // Default alert lead times of 30 days and 10 hours for every slot. coloursAtThreshold sets its
    // own before building each form.
    m_dm->ParamAlterteJour = 30;
    m_dm->ParamAlterteHeure = 10;
}

void TstEquipForm::cleanup() { closeShop(); }

void TstEquipForm::consultAndStates()
{
    TEquipementForm f(*m_dm);
    QCOMPARE(f.windowTitle(), QStringLiteral("Equipements"));
    // nothing shown: only the identification group works
    QVERIFY(!f.PanelItem->isEnabled());
    QVERIFY(!f.GroupBoxHeures->isEnabled());
    // With no aircraft, the grid has its 14 columns and a single row. Rows that hold items are
    // numbered from 1, as the row > 0 check further down shows.
    QCOMPARE(f.GridEquip->colCount(), 14);
    QCOMPARE(f.GridEquip->rowCount(), 1);
    for (int c = 0; c < 4; ++c)
        QVERIFY(!f.GridEquip->isColumnVisible(c));
    QCOMPARE(f.ComboBoxAta->itemText(0), QStringLiteral("[21] Conditionnement d'air"));
    QCOMPARE(f.ComboBoxSuivi->count(), 4);

    // A non-numeric id makes the consult do nothing and show no message at all.
    f.EditIdAirCraft->setText("abc");
    f.ButtonConsultClick();
    QVERIFY(m_rec->shown.isEmpty());

    f.EditIdAirCraft->setText("1");
    f.ButtonConsultClick();
    QCOMPARE(f.EditImmat->text(), QStringLiteral("F-GKQA"));
    QCOMPARE(f.EditNeufH->text() + "h" + f.EditNeufM->text(), QStringLiteral("8452h35"));
    QCOMPARE(dataRows(f), count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'"));
    QVERIFY(f.GroupBoxHeures->isEnabled());
    QVERIFY(f.ButtonPrint->isEnabled() && f.ButtonCopy->isEnabled());
    QVERIFY(!f.ButtonKardex->isEnabled());
    QCOMPARE(f.EditAddH->text() + f.EditAddM->text(), QStringLiteral("000"));
    QVERIFY(f.PanelValid->isHidden());

    // a click shows the item, fields stay read-only
    const int row = f.FindRow("72", "1");
    QVERIFY(row > 0);
    f.GridClick(row);
    QCOMPARE(f.EditDesignation->text(), QStringLiteral("Moteur Lycoming O-235-L2A"));
    QCOMPARE(f.ComboBoxAta->currentText(), QStringLiteral("[72] Moteur"));
    QVERIFY(!f.PanelItem->isEnabled());
    QVERIFY(f.EditHGVH->isVisibleTo(&f));

    // typing another number empties what belonged to the old one
    f.EditIdAirCraft->setText("2");
    QVERIFY(f.EditImmat->text().isEmpty());
    QVERIFY(f.EditDesignation->text().isEmpty());
    QCOMPARE(f.GridEquip->rowCount(), 1);
    QVERIFY(!f.GroupBoxHeures->isEnabled());

    // Next moves from aircraft 2 to 3 and loads it at once, so the registration is filled without
    // any Consult click.
    f.ButtonNextClick();
    QCOMPARE(f.EditIdAirCraft->text(), QStringLiteral("3"));
    QVERIFY(!f.EditImmat->text().isEmpty());
    f.ButtonFirstClick();
    QCOMPARE(f.EditIdAirCraft->text(), QStringLiteral("1"));

    // unknown aircraft
    f.EditIdAirCraft->setText("999");
    f.ButtonConsultClick();
    QCOMPARE(m_rec->last(), QStringLiteral("999 ne correspond pas à un appareil connu"));
    m_rec->clear();
    f.ButtonNewEqpClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Veuillez d'abord choisir un appareil."));
}

void TstEquipForm::checksInOrder_data()
{
    ItemScreens::firstCheckRows(QStringLiteral("Type d'équippement obligatoire."));
    // Each row spoils one field of an otherwise valid item, and the message expected is the first
    // check that fails. Rows added by firstCheckRows and periodCheckRows come before and after
    // these.
    QTest::newRow("date before fitting") << "dateprpose" << "31/02/2020" << "Date de première pose de l'équippement incorrecte";
    QTest::newRow("HT minutes") << "htm" << "60" << "Heure totale avant montage incorrecte.";
    // 35791395 h is 2147483700 minutes, just over the largest signed 32-bit value 2147483647.
    // 35791394 h would still fit.
    QTest::newRow("HT beyond 32 bits") << "hth" << "35791395" << "Heure totale avant montage incorrecte.";
    QTest::newRow("HGV") << "hgv" << "12x" << "Heure depuis GV de l'équipement au moment du montage incorrecte.";
    // HGV 120h31 is 7231 minutes, one more than the 7230 of HT set by fillValid, so HT falls below
    // HGV.
    QTest::newRow("HT below HGV") << "hgv" << "120:31"
                                  << "Statut des équipements au moment de la pose :\r\nLes HT ne peuvent être inféreures aux HGV .";
    QTest::newRow("date of fitting") << "datepose" << "  /  /    " << "Date de pose sur l'appareil incorrecte";
    QTest::newRow("airframe hours") << "hdvposem" << "75" << "Heure cellule à la pose sur l'appareil incorrecte.";
    // 9999999999 is larger than a signed 32-bit integer.
    QTest::newRow("calendar potential beyond 32 bits") << "potcal" << "9999999999" << "Potentiel calendaire incorrect.";
    // 99999999 h is 5999999940 minutes, beyond the 32-bit range.
    QTest::newRow("hour potential beyond 32 bits") << "pothdvh" << "99999999" << "Potentiel horaire contructeur incorrect.";
    ItemScreens::periodCheckRows();
}

void TstEquipForm::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // consulted() without an argument loads aircraft 1. The row count taken before is compared at
    // the end to prove that nothing was written.
    auto f = consulted();
    const int before = count("IDAIRCRAFT = 1");
    f->ButtonNewEqpClick();
    QVERIFY(f->Inserting());
    fillValid(*f);
    if (field == "dateprpose")
        f->EditDatePrPose->setText(value);
    else if (field == "htm")
        f->EditHTM->setText(value);
    else if (field == "hth")
        f->EditHTH->setText(value);
    else if (field == "hgv") {
        // a propeller has an HGV of its own; aircraft 1 already has one
        chooseType(*f, 60);
        const QStringList hm = value.split(':');
        f->EditHGVH->setText(hm.value(0));
        // A value without a colon keeps "00" minutes, so "12x" tests the hours field alone.
        f->EditHGVM->setText(hm.value(1, "00"));
    } else
        ItemScreens::spoil(*f, field, value);
    ItemScreens::validRefused(*f, *m_rec, message);
    QCOMPARE(count("IDAIRCRAFT = 1"), before);
}

void TstEquipForm::createModifyDelete()
{
    auto f = consulted();
    const int before = dataRows(*f);
    f->ButtonNewEqpClick();
    // defaults: HT/HGV zero, airframe hours of the aircraft, both dates today
    QCOMPARE(f->EditHTH->text() + f->EditHTM->text(), QStringLiteral("000"));
    QCOMPARE(f->EditHdvPoseH->text() + "h" + f->EditHdvPoseM->text(), QStringLiteral("8452h35"));
    QCOMPARE(f->EditDatePose->text(), TDataModule1::FormatDate(QDate::currentDate()));
    // While inserting, the top panel stays visible but disabled and the command panel is hidden,
    // so no other aircraft or item can be chosen.
    QVERIFY(!f->PanelTop->isHidden() && !f->PanelTop->isEnabled() && f->PanelCommandes->isHidden());
    QVERIFY(!f->PanelPos->isEnabled() && !f->GroupBoxHeures->isEnabled());
    QVERIFY(f->ButtonFetch->isEnabled());
    fillValid(*f);
    f->ButtonValidClick();
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Information);
    QVERIFY2(m_rec->last().contains(QStringLiteral("Anémomètre Winter")), qPrintable(m_rec->last()));
    QVERIFY(!f->Inserting() && f->PanelValid->isHidden() && f->PanelTop->isEnabled());
    QCOMPARE(dataRows(*f), before + 1);
    // saved as typed, trimmed; HGV follows HT for an instrument
    QCOMPARE(sysRow("SELECT DESIGNATION, HTAVPOSE, HDVAVPOSE, POTCAL, POTCALUNIT, POTHDV, HDVPOSE FROM TBEQUIPEMENT "
                    "WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 31 AND SN = 'W-1234'"),
             QVariantList({QStringLiteral("Anémomètre Winter"), 7230, 7230, 12, 1, 30000, 507155}));

    // the computed figures come back on the screen
    const int row = f->FindRow("31", sysRow("SELECT IDEQP FROM TBEQUIPEMENT WHERE SN = 'W-1234'").value(0).toString());
    f->GridClick(row);
    // Calendar unit index 1 is months, so the due date is the fitting date plus 12 months.
    QCOMPARE(f->EditButDate->text(), TDataModule1::FormatDate(QDate::currentDate().addMonths(12)));
    // 8452h35 + 500h, less the 120h30 the instrument had already run
    QCOMPARE(f->EditButHdvH->text() + "h" + f->EditButHdvM->text(), QStringLiteral("8832h05"));
    QCOMPARE(f->EditPotResHdvH->text() + "h" + f->EditPotResHdvM->text(), QStringLiteral("379h30"));

    f->ButtonModifEqpClick();
    // Fetching an existing item is offered only when inserting, not when modifying.
    QVERIFY(f->Modifying() && !f->ButtonFetch->isEnabled());
    f->EditDesignation->setText("Anémomètre Winter 6FMS");
    f->ButtonValidClick();
    QCOMPARE(sysRow("SELECT DESIGNATION FROM TBEQUIPEMENT WHERE SN = 'W-1234'").value(0).toString(),
             QStringLiteral("Anémomètre Winter 6FMS"));

    // nothing chosen after a save: modifying and deleting ask for a row
    m_rec->clear();
    f->ButtonDeleteEqpClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Veuillez d'abord choisir un équipement dans le tableau."));

    f->GridClick(f->FindRow("31", sysRow("SELECT IDEQP FROM TBEQUIPEMENT WHERE SN = 'W-1234'").value(0).toString()));
    m_rec->clear();
    // The scripted "no" keeps the row. The second click, with no scripted answer left, deletes it.
    m_rec->answers = {false};
    f->ButtonDeleteEqpClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Supprimer cet équippement ?")}));
    QCOMPARE(count("SN = 'W-1234'"), 1);
    m_rec->clear();
    f->ButtonDeleteEqpClick();
    QCOMPARE(count("SN = 'W-1234'"), 0);
    QCOMPARE(dataRows(*f), before);
    QVERIFY(f->EditDesignation->text().isEmpty());
    QVERIFY(m_rec->last().contains(QStringLiteral("supprimé")));

    // "Annuler" asks nothing and puts the consulting layout back
    f->ButtonNewEqpClick();
    f->EditDesignation->setText("brouillon");
    m_rec->clear();
    f->ButtonCancelClick();
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(!f->Inserting() && f->PanelTop->isEnabled() && f->PanelPos->isEnabled());
    QVERIFY(f->EditDesignation->text().isEmpty());
}

void TstEquipForm::textLimits_data()
{
    TestSupport::addTextLimitCases(QStringLiteral("\U0001F527"));
}

void TstEquipForm::textLimits()
{
    QFETCH(QString, unit);
    QFETCH(int, over);
    struct Field {
        QLineEdit *TEquipementForm::*edit;
        const char *message;   // %1 the count
        int n;
    };
    const QList<Field> fields = {
        {&TEquipementForm::EditDesignation, "Désignation trop longue : 63 caractères au plus (elle en compte %1).", 63},
        {&TEquipementForm::EditSNEqp, "Serial Number trop long : 32 caractères au plus (il en compte %1).", 32},
        {&TEquipementForm::EditPNEqp, "Part Number trop long : 32 caractères au plus (il en compte %1).", 32},
    };
    auto text = [&](const Field &fd) { return unit.repeated(over < 0 ? 10000 : fd.n + over); };
    auto f = consulted();
    const int before = count("IDAIRCRAFT = 1");
    f->ButtonNewEqpClick();
    fillValid(*f);
    m_rec->clear();

    if (over == 0) {
        for (const Field &fd : fields)
            (f.get()->*fd.edit)->setText(text(fd));
        f->ButtonValidClick();
        QCOMPARE(m_rec->shown.size(), 1);
        QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Information);
        const QVariantList row = sysRow("SELECT FIRST 1 IDEQP, CHAR_LENGTH(DESIGNATION), DESIGNATION, SN, PN "
                                        "FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 ORDER BY DCRE DESC, IDEQP DESC");
        QCOMPARE(row.mid(1), QVariantList({63, text(fields[0]), text(fields[1]), text(fields[2])}));
        f->GridClick(f->FindRow("31", row.value(0).toString()));
        for (const Field &fd : fields)
            QCOMPARE((f.get()->*fd.edit)->text(), text(fd));
        return;
    }
    for (const Field &fd : fields) {
        QLineEdit *e = f.get()->*fd.edit;
        const QString valid = e->text();
        e->setText(text(fd));
        m_rec->clear();
        f->ButtonValidClick();
        QCOMPARE(m_rec->texts(), QStringList({QString(fd.message).arg(over < 0 ? 10000 : fd.n + over)}));
        QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
        QVERIFY(f->Inserting());
        QCOMPARE(e->text(), text(fd));
        QCOMPARE(count("IDAIRCRAFT = 1"), before);
        e->setText(valid);
    }
}

void TstEquipForm::refusedWriteStaysEditing()
{
    // another workstation deletes the item while it is being modified
    auto f = consulted();
    f->GridClick(f->FindRow("25", "1"));
    f->ButtonModifEqpClick();
    f->EditDesignation->setText("Balise modifiée");
    // The row is deleted through a separate connection while the form still holds it open for
    // modifying.
    QVERIFY(m_sys->runWrite(SqlStmt{"DELETE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 25 AND IDEQP = 1"},
                            ErrLayout::C));
    m_rec->clear();
    f->ButtonValidClick();
    // The refused write warns, leaves the form in modifying state and keeps the typed designation
    // so the user's text is not lost.
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Warning);
    QVERIFY(m_rec->last().contains(QStringLiteral("introuvable")));
    QVERIFY(f->Modifying());
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Balise modifiée"));
}

void TstEquipForm::closeWhileEditing()
{
    // an item being edited asks before closing, typed into or not
    auto f = consulted();
    // The form must be shown for reject() to have a visibility to change.
    f->show();
    f->ButtonNewEqpClick();
    m_rec->clear();
    m_rec->answers = {false};
    // Closing while inserting asks even though nothing was typed. Answering no keeps the form open
    // and still inserting.
    f->reject();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Annuler les modifications en cours et fermer l'écran ?")}));
    QVERIFY(f->isVisible() && f->Inserting());
    f->ButtonCancelClick();
    m_rec->clear();
    // Once editing is cancelled, closing asks nothing and hides the form.
    f->reject();
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(!f->isVisible());
}

void TstEquipForm::secondEngineConfirmation()
{
    auto f = consulted();
    f->ButtonNewEqpClick();
    fillValid(*f);
    // Aircraft 1 already has one engine (72), so saving a second one asks for confirmation first.
    // Answering no writes nothing.
    chooseType(*f, 72);
    f->EditDesignation->setText("Second moteur");
    m_rec->clear();
    m_rec->answers = {false};
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), QStringList({QStringLiteral("Cet appareil dispose déjà de 1 Moteur\r\nConfirmez-vous vouloir en ajouter 1 ?")}));
    QVERIFY(f->Inserting());
    QCOMPARE(count("IDAIRCRAFT = 1 AND IDTYPEEQP = 72"), 1);
    m_rec->clear();
    // With no scripted answer left, the repeated validation goes through and a second engine row
    // exists.
    f->ButtonValidClick();   // Yes
    QCOMPARE(count("IDAIRCRAFT = 1 AND IDTYPEEQP = 72"), 2);

    // modifying an engine counts the others only
    auto g = consulted("2");
    QCOMPARE(count("IDAIRCRAFT = 2 AND IDTYPEEQP = 72"), 1);
    // Saving aircraft 2's only engine unchanged gives just the information message, because the
    // item being modified is not counted.
    g->GridClick(g->FindRow("72", "1"));
    g->ButtonModifEqpClick();
    m_rec->clear();
    g->ButtonValidClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Information);

    // turning a magneto into an engine counts the engine already there
    g->GridClick(g->FindRow("74", "1"));
    g->ButtonModifEqpClick();
    chooseType(*g, 72);
    m_rec->clear();
    m_rec->answers = {false};
    g->ButtonValidClick();
    QCOMPARE(m_rec->texts().value(0), QStringLiteral("Cet appareil dispose déjà de 1 Moteur\r\nConfirmez-vous vouloir en ajouter 1 ?"));
}

void TstEquipForm::typeAndFollowUpRules()
{
    auto f = consulted();
    f->ButtonNewEqpClick();
    chooseType(*f, 31);
    // For an instrument the HGV fields are hidden and mirror HT: 250 and 15 show as "250" and
    // "15".
    QVERIFY(!f->EditHGVH->isVisibleTo(f.get()) && !f->LabelHGV->isVisibleTo(f.get()));
    f->EditHTH->setText("250");
    f->EditHTM->setText("15");
    QCOMPARE(f->EditHGVH->text() + f->EditHGVM->text(), QStringLiteral("25015"));
    chooseType(*f, 74);
    QVERIFY(f->EditHGVH->isVisibleTo(f.get()) && f->LabelHGV->isVisibleTo(f.get()));
    f->EditHGVH->setText("10");
    f->EditHTH->setText("300");
    // After switching to a magneto (74) the HGV is visible and keeps its own 10 while HT changes.
    QCOMPARE(f->EditHGVH->text(), QStringLiteral("10"));   // its own figure now

    f->EditPotCal->setText("6");
    f->ComboBoxCalUnit->setCurrentIndex(1);
    f->EditPotHdvH->setText("100");
    // Follow-up index 1 (hours only) empties the calendar potential and unit and disables them,
    // while keeping the 100 hours.
    f->ComboBoxSuivi->setCurrentIndex(1);   // hours only
    QVERIFY(f->EditPotCal->text().isEmpty() && f->ComboBoxCalUnit->currentIndex() == -1);
    QVERIFY(!f->EditPotCal->isEnabled() && f->EditPotHdvH->isEnabled());
    QCOMPARE(f->EditPotHdvH->text(), QStringLiteral("100"));
    // Index 3 (neither) empties and disables the hours potential too.
    f->ComboBoxSuivi->setCurrentIndex(3);   // neither
    QVERIFY(f->EditPotHdvH->text().isEmpty() && !f->EditPotHdvH->isEnabled());

    // neither potential: both empty pass the checks
    f->EditDesignation->setText("Extincteur");
    // HGV is set back to 0 before the type becomes 26, so the HT-versus-HGV check cannot refuse
    // the save.
    f->EditHGVH->setText("0");
    chooseType(*f, 26);
    f->ComboBoxAction->setCurrentIndex(0);
    m_rec->clear();
    f->ButtonValidClick();
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Information);
    // With neither potential, both columns are stored as NULL rather than zero.
    QCOMPARE(count("IDAIRCRAFT = 1 AND IDTYPEEQP = 26 AND POTCAL IS NULL AND POTHDV IS NULL"), 1);
}

void TstEquipForm::renumberAcrossTypes()
{
    auto f = consulted();
    // item number 2 exists for the magnetos only; number 1 for many types
    f->GridClick(f->FindRow("74", "2"));
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Magnéto droite Slick 4370"));
    m_rec->clear();
    // Moving magneto 2 to the first place swaps numbers with magneto 1 without any message. The
    // selection follows the item, now number 1, and the former first becomes number 2.
    f->ButtonPosFirst->click();
    QVERIFY(m_rec->shown.isEmpty());
    const int row = f->FindRow("74", "1");
    QCOMPARE(f->GridEquip->selectedRow(), row);
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Magnéto droite Slick 4370"));
    QCOMPARE(f->LabelIdEqp->text(), QStringLiteral("1"));
    QCOMPARE(sysRow("SELECT DESIGNATION FROM TBEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 74 AND IDEQP = 2")
                 .value(0).toString(),
             QStringLiteral("Magnéto gauche Slick 4371"));

    // first to first: the database says why, the item stays selected
    f->ButtonPosFirst->click();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Warning);
    QCOMPARE(m_rec->last(), QStringLiteral("Cet équipement est déjà le premier de son type."));
    QCOMPARE(f->GridEquip->selectedRow(), f->FindRow("74", "1"));
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Magnéto droite Slick 4370"));

    f->ButtonDown->click();
    QCOMPARE(f->LabelIdEqp->text(), QStringLiteral("2"));
    QCOMPARE(f->GridEquip->selectedRow(), f->FindRow("74", "2"));

    // nothing chosen
    f->EditIdAirCraft->setText("1");
    f->ButtonConsultClick();
    m_rec->clear();
    f->ButtonUp->click();
    QCOMPARE(m_rec->last(), QStringLiteral("Veuillez d'abord choisir un équipement dans le tableau."));
}

void TstEquipForm::copyFromAnotherAircraft()
{
    QString chosen;
    std::unique_ptr<TEquipementForm> f;
    const int before = count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'");
    // The helper checks the two refusals (no destination chosen, same aircraft) and leaves f built
    // on aircraft 1, with chosen as the aircraft returned by the chooser.
    ItemScreens::copyRefusals(*this, f, &chosen,
                              QStringLiteral("Veuillez d'abord choisir l'appareil de destination des nouveaux équipements."),
                              QStringLiteral("Vous ne pouvez pas recopier les équipements d'un appareil sur le même appareil."));
    // The slot returns if the helper failed, since f may not have been built.
    if (QTest::currentTestFailed())
        return;

    chosen = "2";
    m_rec->clear();
    // Answering no to the overwrite warning leaves aircraft 1's items untouched.
    m_rec->answers = {false};
    f->ButtonCopyClick();
    QCOMPARE(m_rec->texts(),
             QStringList({QStringLiteral("Attention : ceci détruira tous les équipements actuels éventuels l'appareil 1\r\n"
                                         "pour les remplacer par ceux de l'appareil 2!Désirez vous poursuivre ?")}));
    QCOMPARE(count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'"), before);

    m_rec->clear();
    // With no scripted answer left, the copy replaces aircraft 1's items by aircraft 2's, and the
    // screen reloads aircraft 1 with exactly that many rows.
    f->ButtonCopyClick();
    const int copied = count("IDAIRCRAFT = 2 AND TYPTYPEEQP = 'EQP'");
    QCOMPARE(count("IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP'"), copied);
    QCOMPARE(f->EditImmat->text(), sysRow("SELECT IMMAT FROM TBAVION WHERE ID = 1").value(0).toString());
    QCOMPARE(dataRows(*f), copied);
}

void TstEquipForm::coloursAtThreshold()
{
    // the propeller's remaining calendar potential as the lead time: red
    // at it (grid and screen), black one day below it
    const QVariantList p = sysRow("SELECT POTRESCAL FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1 AND TYPTYPEEQP = 'EQP' "
                                  "AND IDTYPEEQP = 60 AND IDEQP = 1");
    QVERIFY(!p.value(0).isNull());
    const int days = p.value(0).toInt();
    for (int lead : {days, days - 1}) {
        m_dm->ParamAlterteJour = lead;
        // A zero hour lead keeps the hours side black, so only the calendar side is tested.
        m_dm->ParamAlterteHeure = 0;
        auto f = consulted();
        const int row = f->FindRow("60", "1");
        const bool expected = lead == days;
        // Both grid columns checked must follow the same rule as the screen fields.
        for (int col : {10, 11})
            QCOMPARE(f->GridEquip->cellForeground(col, row) == QColor(Qt::red), expected);
        f->GridClick(row);
        QCOMPARE(red(f->EditPotResCal), expected);
        QCOMPARE(red(f->EditButDate), expected);
        QVERIFY(!red(f->EditPotResHdvH));
    }
    // an hours-only item has no calendar figure: never red on that side
    m_dm->ParamAlterteJour = 100000;
    auto f = consulted();
    f->GridClick(f->FindRow("74", "1"));
    QVERIFY(f->EditPotResCal->text().isEmpty());
    QVERIFY(!red(f->EditPotResCal));
}

void TstEquipForm::fetchExistingItem()
{
    // The search dialog is answered by picking item 6 with that designation instead of running a
    // modal loop.
    m_rec->onExec = ItemScreens::pickItem(6, QStringLiteral("Hélice bois Evra"));
    auto f = consulted("3");
    f->ButtonNewEqpClick();
    const QString today = f->EditDatePose->text();
    f->ButtonFetchClick();
    QCOMPARE(m_rec->openedScreens, QStringList({QStringLiteral("TEqpVisADSearchForm")}));
    QCOMPARE(f->ComboBoxAta->currentText(), QStringLiteral("[60] Hélice"));
    QCOMPARE(f->EditDesignation->text(), QStringLiteral("Hélice bois Evra D6-161-M"));
    QCOMPARE(f->EditSNEqp->text(), QStringLiteral("E-3356"));
    // Only the type, designation, serial number, potentials and action are taken from the fetched
    // item. The part number stays empty and the fitting date stays today.
    QVERIFY(f->EditPNEqp->text().isEmpty());   // part number and dates are not taken
    QCOMPARE(f->EditDatePose->text(), today);
    QCOMPARE(f->EditPotCal->text(), QStringLiteral("6"));
    QCOMPARE(f->ComboBoxCalUnit->currentIndex(), 2);
    QCOMPARE(f->EditPotHdvH->text() + "h" + f->EditPotHdvM->text(), QStringLiteral("1500h00"));
    QCOMPARE(f->ComboBoxAction->currentIndex(), 1);
    QVERIFY(f->EditHGVH->isVisibleTo(f.get()));
}

void TstEquipForm::hourAddition()
{
    auto f = consulted();
    f->GridClick(f->FindRow("72", "1"));
    const QString resBefore = f->EditPotResHdvH->text() + "h" + f->EditPotResHdvM->text();
    const qlonglong remaining = sysRow("SELECT POTRESHDV FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 72 AND IDEQP = 1")
                                    .value(0).toLongLong();
    QVERIFY(!resBefore.isEmpty());

    // refused before anything is sent: a wrong minute count, more than the
    // minute columns hold, more than the aircraft's counters would then hold
    const QVariantList counters = sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 1");
    // Refused cases: 60 minutes; 99999999 h, which is 5999999940 minutes; a large negative count;
    // and 35791394h07, exactly 2147483647 minutes, which fits on its own but not once added to the
    // aircraft's 8452h35.
    for (const auto &[h, m] : {std::pair{"1", "60"}, {"99999999", "00"}, {"-9999999999", "00"}, {"35791394", "07"}}) {
        m_rec->clear();
        f->EditAddH->setText(h);
        f->EditAddM->setText(m);
        f->ButtonAddHourClick();
        QCOMPARE(m_rec->texts(), QStringList({"Nombre d'heures incorrecte."}));
    }
    // The aircraft counter and the history row count are unchanged, so refused input writes
    // nothing.
    QCOMPARE(sysRow("SELECT HDVCELLNEUF, (SELECT COUNT(*) FROM TBHISTOADDHOUR) FROM TBAVION WHERE ID = 1"), counters);

    m_rec->clear();
    f->EditAddH->setText("12");
    f->EditAddM->setText("30");
    f->ButtonAddHourClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Ajout de 12h30 effectué."));
    // 8452h35 plus 12h30 is 8465h05. The item's remaining hours drop by 12*60+30 = 750 minutes.
    QCOMPARE(f->EditNeufH->text() + "h" + f->EditNeufM->text(), QStringLiteral("8465h05"));
    QCOMPARE(f->EditAddH->text() + f->EditAddM->text(), QStringLiteral("000"));
    QVERIFY(f->EditDesignation->text().isEmpty());   // the item was emptied
    QCOMPARE(sysRow("SELECT POTRESHDV FROM VEQUIPEMENT WHERE IDAIRCRAFT = 1 AND IDTYPEEQP = 72 AND IDEQP = 1")
                 .value(0).toLongLong(),
             remaining - 750);

    // The sign applies to the minutes too: -12 with 30 takes 12h30 back off, returning to 8452h35.
    f->EditAddH->setText("-12");
    f->EditAddM->setText("30");
    f->ButtonAddHourClick();
    QCOMPARE(f->EditNeufH->text() + "h" + f->EditNeufM->text(), QStringLiteral("8452h35"));

    // while an item is edited the hours cannot be added
    f->ButtonNewEqpClick();
    QVERIFY(!f->GroupBoxHeures->isEnabled());
}

void TstEquipForm::printAndRegistry()
{
    TEquipementForm empty(*m_dm);
    // Printing without a consulted aircraft refuses with the same message as creating an item.
    empty.ButtonPrintClick();
    QCOMPARE(m_rec->last(), QStringLiteral("Veuillez d'abord choisir un appareil."));

    auto f = consulted();
    // The printer hook reports a usable printer, so the print goes to a PDF in the document folder
    // named after the aircraft id.
    Rpt::hooks().printers = [] { return Rpt::PrinterState{1, QStringLiteral("Atelier"), true}; };
    m_rec->clear();
    f->ButtonPrintClick();
    const QString file = m_dm->MesDocDir + "equippements_1.pdf";
    QVERIFY2(QFile::exists(file), qPrintable(m_rec->texts().join(" | ")));
    QCOMPARE(m_ws->opened, QStringList({file}));
    QProcess p;
    // The text of the PDF is read back with pdftotext to check the title and the engine line.
    p.start("pdftotext", {"-layout", file, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY(t.contains(QStringLiteral("Equipement de F-GKQA")));
    QVERIFY(t.contains(QStringLiteral("Moteur Lycoming O-235-L2A")));
    if (!qEnvironmentVariableIsEmpty("TAV_SHOTS"))
        QFile::copy(file, qEnvironmentVariable("TAV_SHOTS") + "/equippements_1.pdf");

    // Screens must be registered before they can be created by name.
    RegisterScreens();
    QVERIFY(Screens::available("equipements"));
    std::unique_ptr<QDialog> d(Screens::create("equipements", *m_dm, nullptr, onAircraft("2")));
    auto *e = qobject_cast<TEquipementForm *>(d.get());
    QVERIFY(e);
    QCOMPARE(e->avion().ID, QStringLiteral("2"));
    QCOMPARE(dataRows(*e), count("IDAIRCRAFT = 2 AND TYPTYPEEQP = 'EQP'"));

    // the aircraft screen opens it on its aircraft
    std::unique_ptr<QDialog> a(Screens::create("appareils", *m_dm, nullptr, onAircraft("3")));
    auto *af = qobject_cast<TAircraftForm *>(a.get());
    QVERIFY(af && af->ButtonDetailsEquip->isEnabled());
    QString opened;
    // Returning Rejected stands in for exec(), so the equipment screen opened by the aircraft
    // screen is inspected without a modal loop.
    m_rec->onExec = [&opened](QDialog *d) {
        if (auto *eq = qobject_cast<TEquipementForm *>(d))
            opened = eq->avion().ID;
        return int(QDialog::Rejected);
    };
    af->ButtonDetailsEquip->click();
    QCOMPARE(opened, QStringLiteral("3"));
}

void TstEquipForm::openedFromAlert()
{
    // A single alarm on aircraft 2's magneto 1 is left in the table, so the alert list holds just
    // that row.
    QVERIFY(m_sys->runWrite(SqlStmt{"DELETE FROM TBALARME"}, ErrLayout::C));
    QVERIFY(m_sys->runWrite(SqlStmt{"INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, "
                                    "IDSTATUTALERTE, COPECRE, DCRE) VALUES (1, 2, 'EQP', 74, 1, 0, 'SYSDBA', 'NOW')"},
                            ErrLayout::C));
    RegisterScreens();
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    // Row 1 is the first data row. The popup handler then enables the menu entry for the
    // equipment.
    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuVoirEquipement->isEnabled());
    QString shown;
    m_rec->onExec = [&shown](QDialog *d) {
        if (auto *e = qobject_cast<TEquipementForm *>(d))
            shown = e->avion().ID + "/" + e->EditImmat->text();
        return int(QDialog::Rejected);
    };
    // Triggering the entry opens the equipment screen on the alarm's aircraft, already consulted.
    w.MenuVoirEquipement->trigger();
    QCOMPARE(shown, "2/" + sysRow("SELECT IMMAT FROM TBAVION WHERE ID = 2").value(0).toString());
}

void TstEquipForm::screenshots()
{
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    // Screenshots are taken only when TAV_SHOTS names a folder.
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    auto f = consulted();
    f->show();
    f->GridClick(f->FindRow("60", "1"));
    // The wait lets the shown form paint before grab().
    QTest::qWait(200);
    f->grab().save(dir + "/equip_consult.png");
    f->GridClick(f->FindRow("72", "1"));
    f->ButtonModifEqpClick();
    QTest::qWait(200);
    f->grab().save(dir + "/equip_edit_engine.png");
}

QTEST_MAIN(TstEquipForm)
#include "tst_equipform.moc"
