/*
 * Drives the AD/SB multiple-entry dialog. A search fills the selection grid through
 * ChargeListeAppMultipleADBS, the user checks rows and types one AD/SB, and generation inserts it
 * once per distinct checked aircraft. The constructor caches the widgets of the generated layout
 * in public members, fills the fixed combo lists and the "ABS" lists read from the database, and
 * shows the grid's headers alone. Generation runs chosenAircraft, checkEntries, a confirmation,
 * then collect and UpdateEquipementById for each aircraft, stopping at the first failure.
 * TABTYPEEQP, filled at construction, turns the type combo's position into the type number each
 * insert sends.
 */
#include "adbsmultipleform.h"
#include "ui_adbsmultipleform.h"
#include "adbs.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "itemfields.h"
#include "platform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

TADMultipleForm::TADMultipleForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ADMultipleForm>()), m_dm(dm)
{
    ui->setupUi(this);
    // The widgets are copied into the named members that the rest of the class uses.
    ComboBoxSelection = ui->ComboBoxSelection; ComboBoxCr1 = ui->ComboBoxCr1; ComboBoxCr2 = ui->ComboBoxCr2;
    EditVal1 = ui->EditVal1; EditVal2 = ui->EditVal2; ButtonSearch = ui->ButtonSearch; ButtonAll = ui->ButtonAll;
    ButtonNone = ui->ButtonNone; EditLibelle = ui->EditLibelle; EditNum = ui->EditNum; EditRefSb = ui->EditRefSb;
    EditPotCal = ui->EditPotCal; EditPotHdvH = ui->EditPotHdvH; EditPotHdvM = ui->EditPotHdvM;
    ComboBoxSuivi = ui->ComboBoxSuivi; ComboBoxType = ui->ComboBoxType; ComboBoxCalUnit = ui->ComboBoxCalUnit;
    ComboBoxAction = ui->ComboBoxAction; LabelRefSb = ui->LabelRefSb; ButtonGenerate = ui->ButtonGenerate;
    GridSelection = ui->GridSelection;

    // These texts, trimmed and lower-cased by the search, become exactly the set names
    // ListeAppMultipleADBS knows ("cellule", "moteur", "hélice", "autre équipement"). Renaming an
    // item would silently disable its filter.
    ComboBoxSelection->addItems({QStringLiteral("Cellule"), QStringLiteral("Moteur"), QStringLiteral("Hélice"),
                                 QStringLiteral("Autre équipement")});
    // Lower-cased, these become the criterion names "constructeur", "model", "sn", "pn" and "date"
    // matched by the search.
    for (QComboBox *c : {ComboBoxCr1, ComboBoxCr2})
        c->addItems({QStringLiteral("Constructeur"), QStringLiteral("Model"), QStringLiteral("SN"),
                     QStringLiteral("PN"), QStringLiteral("Date")});
    // With no item chosen, the search passes an empty text, which drops that set or criterion.
    for (QComboBox *c : {ComboBoxSelection, ComboBoxCr1, ComboBoxCr2})
        c->setCurrentIndex(-1);
    Fields::setupHours(EditPotHdvH);
    Fields::setupMinutes(EditPotHdvM);
    Fields::fitMinutes(EditPotHdvM);
    EditPotCal->setMaximumWidth(70);
    Fields::limit(EditLibelle, 63, QStringLiteral("Libellé"));
    Fields::limit(EditNum, 32, QStringLiteral("N° AD-BS"));
    Fields::limit(EditRefSb, 63, QStringLiteral("Référence SB"), Fields::Feminine);

    // The returned table is what collect later hands to GetAta together with the type combo's
    // position.
    TABTYPEEQP = ItemFields::loadLists(m_dm, QStringLiteral("ABS"), ComboBoxType, ComboBoxSuivi, ComboBoxCalUnit,
                                       ComboBoxAction);
    // Index -1 leaves every list unchosen, so checkEntries demands an explicit choice of type and
    // follow-up.
    for (QComboBox *c : {ComboBoxType, ComboBoxSuivi, ComboBoxCalUnit, ComboBoxAction})
        c->setCurrentIndex(-1);
    // Applied once here so the SB reference fields start in the state matching an empty type.
    applySbRefRule();

    connect(ButtonSearch, &QPushButton::clicked, this, &TADMultipleForm::ButtonSearchClick);
    connect(ButtonAll, &QPushButton::clicked, this, &TADMultipleForm::ButtonAllClick);
    connect(ButtonNone, &QPushButton::clicked, this, &TADMultipleForm::ButtonNoneClick);
    connect(ButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });
    connect(ComboBoxType, &QComboBox::currentIndexChanged, this, [this] { applySbRefRule(); });
    // The period fields are re-ruled on each change of the follow-up kind.
    connect(ComboBoxSuivi, &QComboBox::currentIndexChanged, this, [this] {
        ItemFields::applyFollowUpRule({ComboBoxSuivi, EditPotCal, ComboBoxCalUnit, EditPotHdvH, EditPotHdvM});
    });

    // With charge false only the headers are shown and no query runs, so trtok is not looked at.
    bool trtok = true;
    ChargeListeAppMultipleADBS(m_dm, QString(), QString(), QString(), QString(), QString(), GridSelection, false,
                               true, trtok);
    resize(1100, 700);
}

TADMultipleForm::~TADMultipleForm() = default;

void TADMultipleForm::applySbRefRule()
{
    ItemFields::applySbRefRule(ComboBoxType, {LabelRefSb, EditRefSb}, EditRefSb);
}

void TADMultipleForm::ButtonSearchClick()
{
    // An unselected combo yields an empty string rather than its current text.
    const auto chosen = [](const QComboBox *c) {
        return c->currentIndex() < 0 ? QString() : c->currentText().trimmed().toLower();
    };
    bool trtok = true;
    // Values are trimmed and lower-cased, as the CONTAINING tests on LOWER(column) require.
    ChargeListeAppMultipleADBS(m_dm, chosen(ComboBoxSelection), chosen(ComboBoxCr1),
                               EditVal1->text().trimmed().toLower(), chosen(ComboBoxCr2),
                               EditVal2->text().trimmed().toLower(), GridSelection, true, true, trtok);
}

void TADMultipleForm::checkAll(bool on)
{
    GridSelection->beginUpdate();
    // Row 0 is the header and has no box.
    for (int row = 1; row < GridSelection->rowCount(); ++row)
        GridSelection->setChecked(AdbsSelCol::Check, row, on);
    GridSelection->endUpdate();
}

// Each aircraft of a checked row, once, in the order of the grid.  The
// grid may have been sorted: the rows of an aircraft need not follow.
QList<TADMultipleForm::Aircraft> TADMultipleForm::chosenAircraft() const
{
    QList<Aircraft> list;
    QSet<QString> taken;
    for (int row = 1; row < GridSelection->rowCount(); ++row) {
        const QString id = GridSelection->Cells(AdbsSelCol::IdAircraft, row).trimmed();
        // Unchecked rows, rows without an aircraft id (such as an empty grid line) and aircraft
        // already taken are skipped. The first checked row of an aircraft therefore supplies its
        // registration and hours.
        if (!GridSelection->isChecked(AdbsSelCol::Check, row) || id.isEmpty() || taken.contains(id))
            continue;
        taken.insert(id);
        Aircraft a{id, GridSelection->Cells(AdbsSelCol::Immat, row), QString(), QString()};
        bool ok = false;
        // Column 17 holds the airframe minutes as listed. An empty or non-numeric cell leaves both
        // hour texts empty.
        const long long min = GridSelection->Cells(AdbsSelCol::HdvCellMin, row).trimmed().toLongLong(&ok);
        if (ok) {
            a.hoursH = TDataModule1::MintoHeure(min, QStringLiteral("h"));
            a.hoursM = TDataModule1::MintoHeure(min, QStringLiteral("m"));
        }
        list << a;
    }
    return list;
}

bool TADMultipleForm::checkEntries()
{
    // The length check runs first and stops at the first field found too long. Only then come the
    // required choices and the period checks, in that order.
    const Fields::Overflow o = Fields::tooLong(ui->GroupBoxSaisie);
    if (o.field) {
        Dlg::warning(o.message);
        o.field->setFocus();
        return false;
    }
    return EditSession::runChecks(
        QList<EditSession::Check>{
            {[this] { return ComboBoxType->currentIndex() >= 0; },
             QStringLiteral("Précisez s'il s'agit d'une AD ou d'un BS."), ComboBoxType},
            {[this] { return !EditLibelle->text().trimmed().isEmpty(); }, QStringLiteral("Désignation obligatoire."),
             EditLibelle},
            {[this] { return ComboBoxSuivi->currentIndex() >= 0; }, QStringLiteral("Type de suivi obligatoire."),
             ComboBoxSuivi},
        }
        + ItemFields::periodChecks({ComboBoxSuivi, EditPotCal, ComboBoxCalUnit, EditPotHdvH, EditPotHdvM},
                                   ComboBoxAction));
}

TEquipement TADMultipleForm::collect(const Aircraft &a) const
{
    TEquipement e = InitEquipement();
    e.IDAIRCRAFT = a.id;
    e.TYPTYPEEQP = QStringLiteral("ABS");
    // the type's number, as the AD/SB screen sends it
    const int type = GetAta(ComboBoxType->currentIndex(), TABTYPEEQP);
    e.IDTYPEEQP = e.NEWIDTYPEEQP = type < 0 ? QString() : QString::number(type);
    e.DESIGNATION = EditLibelle->text().trimmed();
    e.SN = EditNum->text().trimmed();
    // Today's date is both the first fitting and the fitting date.
    e.DATEPRPOSE = e.DATEPOSE = TDataModule1::FormatDate(Platform::today());
    e.POTCAL = EditPotCal->text().trimmed();
    e.POTCALUNIT = ItemFields::positionText(ComboBoxCalUnit);
    e.POTHDVH = EditPotHdvH->text().trimmed();
    e.POTHDVM = EditPotHdvM->text().trimmed();
    e.IDTYPESUIVI = ItemFields::positionText(ComboBoxSuivi);
    e.IDTYPEACTION = ItemFields::positionText(ComboBoxAction);
    // The hours before fitting start at zero. The airframe hours at fitting come from the grid as
    // listed, not from a fresh read.
    e.HTAVPOSEH = e.HDVAVPOSEH = QStringLiteral("0");
    e.HTAVPOSEM = e.HDVAVPOSEM = QStringLiteral("00");
    e.HDVPOSEH = a.hoursH;
    e.HDVPOSEM = a.hoursM;
    e.SB_REF = EditRefSb->text();
    return e;
}

int TADMultipleForm::ButtonGenerateClick()
{
    // The selection is checked before the fields, so an empty selection is reported even when the
    // form is also incomplete.
    const QList<Aircraft> aircraft = chosenAircraft();
    if (aircraft.isEmpty()) {
        Dlg::warning(QStringLiteral("Aucun équipement n'est sélectionné"));
        return -1;
    }
    if (!checkEntries())
        return -1;
    // With a single aircraft the question names its registration and number; otherwise it gives
    // the count.
    const QString question =
        aircraft.size() > 1
            ? QStringLiteral("Générer cette AD/BS pour les ") + QString::number(aircraft.size())
                  + QStringLiteral(" appareils concernés sélectionnés ?")
            : QStringLiteral("Générer cette AD/BS pour l'appareil  ") + aircraft.first().immat
                  + QStringLiteral(" ( n° ") + aircraft.first().id + QStringLiteral(" )  ?");
    if (!Dlg::question(question))
        return -1;
    // Each insert is committed on its own: those done before a refusal stay.
    int done = 0;
    for (const Aircraft &a : aircraft) {
        TEquipement e = collect(a);
        // A failed call stops the loop and returns the inserts already done, with no summary
        // message.
        if (!UpdateEquipementById(m_dm, e, QStringLiteral("insert")))
            return done;
        // Any CR other than "0" is a refusal: its MSG is shown and the count so far is returned.
        // With three aircraft and the second refused, the result is 1.
        if (e.CR.trimmed() != QLatin1String("0")) {
            Dlg::warning(e.MSG);
            return done;
        }
        ++done;
    }
    Dlg::plain(QString::number(done) + QStringLiteral(" AD/BS générées"));
    return done;
}
