/*
 * The aircraft screen, a TRecordForm whose overrides let the base drive consulting, showing,
 * editing, checking, writing and deleting one TAvion. m_avion holds the aircraft as last read:
 * collect() starts from it, so fields the panel does not show, and the counters as read, go back
 * with each write. The operator fields are filled by EditIdClientExit, and the manufacturer combo
 * drives the model list. An hour addition is written at once through Add_Hour_To_Avion, and the
 * aircraft is then read again with ButtonConsultClick. Other screens come from the Screens
 * registry; search results pass through fields of m_dm that are cleared after each use.
 */
#include "aircraftform.h"
#include "fleet_screens.h"
#include "aircraftsearchnameform.h"
#include "aircraftsheet.h"
#include "historyform.h"
#include "calculhdvform.h"
#include "histoaddhourform.h"
#include "ui_aircraftform.h"
#include "advgrid.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "formfields.h"
#include "platform.h"
#include "reflists.h"
#include "screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>


namespace {

using Fields::blankDate;
using Fields::button;
using Fields::dateText;
using Fields::validDate;

// An operator is struck off once its end date is today or past; no date
// (or one that cannot be read) means never.
bool struckOff(const QString &dfinact)
{
    // Only the first ten characters are parsed, so anything after the date part is ignored.
    QDate d = TDataModule1::ParseDate(dfinact.left(10));
    // An empty or unreadable date becomes a date never reached, so the operator counts as active.
    if (!d.isValid())
        d = QDate(9999, 12, 31);
    return d <= Platform::today();
}

// Both colour and weight are set on every call, so a call with red false also undoes an earlier
// red or bold look.
void setColour(QLineEdit *e, bool red, bool bold = false)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
    e->setPalette(p);
    QFont f = e->font();
    f.setBold(bold);
    e->setFont(f);
}

} // namespace

// ====================================================================== screen

TAircraftForm::TAircraftForm(TDataModule1 &dm, QWidget *parent)
    : TRecordForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Appareils"));

    // ---- identification and commands (laid out by the record screen)
    EditIdAirCraft = EditId;
    LabelId->setText(QStringLiteral("N° interne"));
    ButtonSearch->setToolTip(QStringLiteral("Recherche par immatriculation"));
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche par immatriculation"));
    ButtonNew->setToolTip(QStringLiteral("Création d'un nouveau contrat"));
    ButtonKardex = button(QStringLiteral("Impression Kardex"), QString(), GroupBoxCommandes);
    ButtonCarte = button(QStringLiteral("Carte de travail"), QStringLiteral("Imprimer la carte de travail"), GroupBoxCommandes);
    ButtonBL = button(QStringLiteral("Bon Lancement"), QString(), GroupBoxCommandes);
    // recordButtonAvailable answers for these three from the availability of the screen or
    // document each one opens.
    for (QPushButton *b : {ButtonKardex, ButtonCarte, ButtonBL})
        addCommandButton(b);

    // ---- data panel (aircraftform.ui)
    Ui::AircraftPanel ui;
    // ui is local: each widget is copied into a member here, while PanelData owns the widgets.
    ui.setupUi(PanelData);
    GroupBoxInfo = ui.GroupBoxInfo;
    GroupBoxHeures = ui.GroupBoxHeures;
    GroupBoxDates = ui.GroupBoxDates;
    GroupBoxExploitant = ui.GroupBoxExploitant;
    ComboBoxConstructeur = ui.ComboBoxConstructeur;
    ComboBoxModele = ui.ComboBoxModele;
    ButtonAddConstructeur = ui.ButtonAddConstructeur;
    EditDdebact = ui.EditDdebact;
    EditDfinact = ui.EditDfinact;
    EditSN = ui.EditSN;
    EditPN = ui.EditPN;
    EditImmat = ui.EditImmat;
    EditDatePrmCdn = ui.EditDatePrmCdn;
    EditMtow = ui.EditMtow;
    MemoTexteLibre = ui.MemoTexteLibre;
    EditDerVisH = ui.EditDerVisH;
    EditDerVisM = ui.EditDerVisM;
    EditDerRgH = ui.EditDerRgH;
    EditDerRgM = ui.EditDerRgM;
    EditNeufH = ui.EditNeufH;
    EditNeufM = ui.EditNeufM;
    EditAddH = ui.EditAddH;
    EditAddM = ui.EditAddM;
    EditRgPerCal = ui.EditRgPerCal;
    EditRgPerHdv = ui.EditRgPerHdv;
    EditDateDerRg = ui.EditDateDerRg;
    ButtonAddHour = ui.ButtonAddHour;
    ButtonCalcul = ui.ButtonCalcul;
    ButtonHisto = ui.ButtonHisto;
    EditDcre = ui.EditDcre;
    EditCopecre = ui.EditCopecre;
    EditDmaj = ui.EditDmaj;
    EditCopemaj = ui.EditCopemaj;
    EditIdClient = ui.EditIdClient;
    ButtonSearchClient = ui.ButtonSearchClient;
    EditCiv = ui.EditCiv;
    EditRaisoc = ui.EditRaisoc;
    EditPrenom = ui.EditPrenom;
    EditNom = ui.EditNom;
    EditDfinactClient = ui.EditDfinactClient;

    // Kinds of field, their limits, and what depends on the font.
    for (QLineEdit *e : {EditDdebact, EditDfinact, EditDatePrmCdn, EditDateDerRg})
        Fields::setupDate(e);
    for (QLineEdit *e : {EditDerVisH, EditDerRgH, EditNeufH})
        Fields::setupHours(e);
    Fields::setupHours(EditAddH, true);   // an addition may take hours off
    for (QLineEdit *e : {EditDerVisM, EditDerRgM, EditNeufM, EditAddM})
        Fields::setupMinutes(e);
    // These are only shown, filled from the record or from the contact lookup in EditIdClientExit.
    for (QLineEdit *e : {EditDcre, EditCopecre, EditDmaj, EditCopemaj, EditCiv, EditRaisoc, EditPrenom, EditNom,
                         EditDfinactClient})
        Fields::setupReadOnly(e);
    // Each field gets the longest text it accepts and a label: 32 characters for the manufacturer,
    // 50 for the model, 15 for the registration, 8000 for the free text.
    Fields::limit(ComboBoxConstructeur, 32, QStringLiteral("Constructeur"));
    Fields::limit(ComboBoxModele, 50, QStringLiteral("Modèle"));
    Fields::limit(EditSN, 32, QStringLiteral("N° série"));
    Fields::limit(EditPN, 32, QStringLiteral("PN"));
    Fields::limit(EditImmat, 15, QStringLiteral("Immatriculation"), Fields::Feminine);
    Fields::limit(MemoTexteLibre, 8000, QStringLiteral("Texte libre"));
    // At least a few lines of free text.
    MemoTexteLibre->setMinimumHeight(MemoTexteLibre->fontMetrics().lineSpacing() * 4 + 12);

    // ---- items of the aircraft (read-only; their own screens edit them)
    auto *bottom = new QHBoxLayout;
    // Builds one read-only item list: a group box holding a grid and a details button, added to
    // the bottom row with stretch 1 so both lists share the width. The first four columns are
    // hidden, and loadDependents hides them again after each load.
    auto itemGroup = [&](const QString &title, QGroupBox *&box, TAdvStringGrid *&grid, QPushButton *&details,
                         const QString &detailsText) {
        box = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(box);
        grid = new TAdvStringGrid(box);
        grid->setAccessibleName(title.trimmed());
        grid->setColCount(4);
        for (int c = 0; c < 4; ++c)
            grid->hideColumn(c);
        details = button(detailsText, QStringLiteral("Création, modification, suppression"), box);
        l->addWidget(grid);
        l->addWidget(details, 0, Qt::AlignHCenter);
        bottom->addWidget(box, 1);
    };
    itemGroup(QStringLiteral("Equipements "), GroupBoxEquip, GridEquip, ButtonDetailsEquip, QStringLiteral("Détails équipements"));
    itemGroup(QStringLiteral("AD-BS"), GroupBoxAdbs, GridAdbs, ButtonDetailsAdbs, QStringLiteral("Détails AD-BS"));
    // The data panel keeps its own height and the item lists take the extra height.
    mainLayout()->setStretchFactor(PanelData, 0);
    mainLayout()->addLayout(bottom, 1);
    // Off while editing and without a stored aircraft, like the commands.
    addRecordButton(ButtonDetailsEquip);
    addRecordButton(ButtonDetailsAdbs);
    connect(ButtonAddConstructeur, &QPushButton::clicked, this, &TAircraftForm::ButtonAddConstructeurClick);
    // The consulting panel keeps its texts dark to be read; its buttons must
    // still look disabled then.
    const QColor greyed = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    // Only buttons inside the data panel get the disabled text colour of the application palette.
    for (QPushButton *b : PanelData->findChildren<QPushButton *>()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
        b->setPalette(p);
    }

    // ---- actions (the record pattern's are connected by the base)
    connect(ButtonPrint, &QPushButton::clicked, this, &TAircraftForm::ButtonPrintClick);
    connect(ButtonSearchClient, &QPushButton::clicked, this, &TAircraftForm::ButtonSearchClientClick);
    connect(ButtonAddHour, &QPushButton::clicked, this, &TAircraftForm::ButtonAddHourClick);
    connect(ButtonCalcul, &QPushButton::clicked, this, &TAircraftForm::ButtonCalculClick);
    connect(ButtonHisto, &QPushButton::clicked, this, &TAircraftForm::ButtonHistoClick);
    connect(ButtonDetailsEquip, &QPushButton::clicked, this, &TAircraftForm::ButtonDetailsEquipClick);
    // Kardex and work card share one handler, which picks the document name from the button that
    // was clicked. Nothing opens while editing or without a stored aircraft.
    for (QPushButton *b : {ButtonKardex, ButtonCarte})
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (!Modifying() && isStored())
                OpenAircraftDocument(b == ButtonKardex ? QStringLiteral("kardex") : QStringLiteral("cartetravail"),
                                     m_dm, this, m_avion.ID);
        });
    connect(ButtonDetailsAdbs, &QPushButton::clicked, this, &TAircraftForm::ButtonDetailsAdbsClick);
    connect(ButtonBL, &QPushButton::clicked, this, &TAircraftForm::ButtonBLClick);

    bool trtok = true;
    // TYPEBL is read once per screen: only WORD, in any case and with blanks around it, selects
    // the Word launch order.
    m_blWord = m_dm.GetParam(QStringLiteral("TYPEBL"), true, trtok).trimmed().toUpper() == QLatin1String("WORD");
    // The manufacturer list is loaded here once; ButtonAddConstructeurClick reloads it.
    ComboBoxConstructeur->addItems(GetListeConstructeur(m_dm, true, trtok));
    // The screen starts on an empty record until one is consulted.
    showEmptyRecord();
    resize(1180, 820);
}

TAircraftForm::~TAircraftForm() = default;

// ---------------------------------------------------------------- record

TRecordForm::Read TAircraftForm::readRecord(const QString &id, int action)
{
    // Maps the lookup onto the base's three outcomes. m_avion is replaced only when an aircraft is
    // found, so a failed read or a missing aircraft keeps the record held so far.
    bool trtok = true;
    // "1er" and "Dernier" need no number: whatever the field holds is not used.
    const TAvion a = GetAvionById(m_dm, TDataModule1::isWholeNumber(id) ? id : QString(), action, true, trtok);
    if (!trtok)
        return Read::Failed;
    if (a.ID.isEmpty())
        return Read::Empty;
    m_avion = a;
    return Read::Found;
}

void TAircraftForm::clearRecord()
{
    m_avion = InitAvion();
}

void TAircraftForm::showRecord()
{
    const TAvion &a = m_avion;
    // The manufacturer is set first so that loadModeles loads its models. loadModeles puts back
    // the previous model text, and the next line overwrites it with the record's model.
    ComboBoxConstructeur->setEditText(a.CONSTRUCTEUR);
    loadModeles();
    ComboBoxModele->setEditText(a.MODELE);
    EditDdebact->setText(a.DDEBACT);
    EditDfinact->setText(a.DFINACT);
    EditSN->setText(a.SN);
    EditPN->setText(a.PN);
    EditImmat->setText(a.IMMAT);
    MemoTexteLibre->setPlainText(a.TEXTELIBRE);
    EditDatePrmCdn->setText(a.DATEPRMCDN);
    EditMtow->setText(a.MTOW);
    EditDerVisH->setText(a.HDVCELLDERVISH);
    EditDerVisM->setText(a.HDVCELLDERVISM);
    EditDerRgH->setText(a.HDVCELLDERRGH);
    EditDerRgM->setText(a.HDVCELLDERRGM);
    EditNeufH->setText(a.HDVCELLNEUFH);
    EditNeufM->setText(a.HDVCELLNEUFM);
    // The addition fields restart at 0h00 for each record shown, so an addition typed for one
    // aircraft is not carried to another.
    EditAddH->setText(QStringLiteral("0"));
    EditAddM->setText(QStringLiteral("00"));
    EditRgPerCal->setText(a.RGPERCAL);
    EditRgPerHdv->setText(a.RGPERHDV);
    EditDateDerRg->setText(a.DATEDERRG);
    EditDcre->setText(a.DCRE);
    EditCopecre->setText(a.COPECRE);
    EditDmaj->setText(a.DMAJ);
    EditCopemaj->setText(a.COPEMAJ);
    EditIdClient->setText(a.IDCLIENT);
    EditCiv->setText(a.LIBCIV);
    EditRaisoc->setText(a.RAISOC);
    EditPrenom->setText(a.PRENOM);
    EditNom->setText(a.NOM);
    EditDfinactClient->setText(a.DFINACTCLIENT);
    // Every operator field goes back to black first; only the end date may then turn red.
    colourOperator(false);
    // On a shown record only the end date itself stands out.
    const QDate end = TDataModule1::ParseDate(a.DFINACTCLIENT);
    // An empty or unreadable date gives an invalid QDate and counts as not ended. A date of today
    // already counts as ended, as in struckOff.
    const bool ended = end.isValid() && end <= Platform::today();
    setColour(EditDfinactClient, ended, ended);
}

QString TAircraftForm::notFoundText(const QString &) const
{
    // The id argument is not used here.
    return QStringLiteral(" ne correspond pas à un appareil connu");
}

void TAircraftForm::clearDependents()
{
    GridEquip->clearRows();
    GridAdbs->clearRows();
}

void TAircraftForm::loadDependents()
{
    bool trtok = true;
    // Both grids come from the same loader, told apart by the kind code; trtok is shared by the
    // two loads.
    for (auto [grid, kind] : {std::pair{GridEquip, "EQP"}, std::pair{GridAdbs, "ABS"}}) {
        ChargeListeEquip(m_dm, m_avion.ID, QLatin1String(kind), grid, true, trtok);
        for (int c = 0; c < 4; ++c)
            grid->hideColumn(c);
    }
}

QString TAircraftForm::searchRecord()
{
    m_dm.idclientsearch.clear();   // every aircraft, not an operator's
    TAircraftSearchNameForm f(m_dm, this);
    Dlg::exec(&f);
    // The search screen leaves its choice in m_dm.idsearch. It is read and then cleared, so a
    // later search starts without it.
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    return key;
}

// ---------------------------------------------------------------- editing

void TAircraftForm::setEditing(bool editing)
{
    // The base runs first, so the choices below are the final ones for these buttons.
    TRecordForm::setEditing(editing);
    // Hours are added to a stored aircraft only.
    const bool stored = isStored() && !Inserting();
    ButtonAddHour->setEnabled(stored);
    ButtonHisto->setEnabled(stored);
    // The operator search depends only on its screen being available.
    ButtonSearchClient->setEnabled(Screens::available(QStringLiteral("recherche_contacts")));
    // Editing starts with the manufacturer, the first field of the panel.
    if (editing)
        ComboBoxConstructeur->setFocus();
}

bool TAircraftForm::recordButtonAvailable(QAbstractButton *button) const
{
    // Each extra button is available only when the screen it opens is. The launch-order button
    // looks for the Word document or the screen, as m_blWord says, and any other button is always
    // available.
    if (button == ButtonDetailsEquip)
        return Screens::available(QStringLiteral("equipements"));
    if (button == ButtonDetailsAdbs)
        return Screens::available(QStringLiteral("adbs"));
    if (button == ButtonBL)
        return Screens::available(m_blWord ? QStringLiteral("bonlancement_word") : QStringLiteral("bonlancement"));
    if (button == ButtonKardex)
        return Screens::available(QStringLiteral("kardex"));
    if (button == ButtonCarte)
        return Screens::available(QStringLiteral("cartetravail"));
    return true;
}

void TAircraftForm::attachChangeHandlers()
{
    whileEditing(connect(EditIdClient, &QLineEdit::editingFinished, this, &TAircraftForm::EditIdClientExit));
    // Typing in the operator id empties the operator shown, except while EditIdClientExit itself
    // changes the field (m_inExit). Leaving the field looks the operator up again.
    whileEditing(connect(EditIdClient, &QLineEdit::textChanged, this, [this] {
        if (!m_inExit)
            clearOperator();
    }));
    // A new manufacturer reloads the models and empties the model field.
    whileEditing(connect(ComboBoxConstructeur, &QComboBox::currentTextChanged, this,
                         &TAircraftForm::ComboBoxConstructeurChange));
}

void TAircraftForm::fillDefaults()
{
    // A new aircraft starts its follow-up today, has no end date, has all three airframe counters
    // at 0h00 and has an hourly RG period of 2000.
    EditDdebact->setText(TDataModule1::FormatDate(Platform::today()));
    EditDfinact->clear();
    for (auto [h, m] : {std::pair{EditDerVisH, EditDerVisM}, std::pair{EditDerRgH, EditDerRgM},
                        std::pair{EditNeufH, EditNeufM}}) {
        h->setText(QStringLiteral("0"));
        m->setText(QStringLiteral("00"));
    }
    EditRgPerHdv->setText(QStringLiteral("2000"));
}

bool TAircraftForm::checkEntries()
{
    auto badHours = [](QLineEdit *h, QLineEdit *m) {
        // The typed counters are checked with false, while the calculator's totals in
        // ButtonCalculClick are checked with true.
        return !TDataModule1::ControleSaisieHeure(h->text().trimmed(), m->text().trimmed(), false);
    };
    // The value must be a whole number above zero after trimming: "0" fails and " 12 " passes.
    auto positive = [](QLineEdit *e) {
        const QString t = e->text().trimmed();
        return TDataModule1::isWholeNumber(t) && t.toLongLong() > 0;
    };
    // Each entry gives a test, the message shown when it returns false, and the field concerned.
    // For a field that is both required and checked, the presence test comes before the format
    // test. The calendar period, the end date and the last RG date may be left blank.
    return RunChecks({
        {[this] { return !ComboBoxConstructeur->currentText().trimmed().isEmpty(); }, QStringLiteral("Constructeur obligatoire."), ComboBoxConstructeur},
        {[this] { return !ComboBoxModele->currentText().trimmed().isEmpty(); }, QStringLiteral("Modèle obligatoire."), ComboBoxModele},
        {[this] { return !EditImmat->text().trimmed().isEmpty(); }, QStringLiteral("Immatriculation obligatoire."), EditImmat},
        {[this] { return !blankDate(EditDatePrmCdn->text()); }, QStringLiteral("Date du 1er certif. de navigabilité obligatoire"), EditDatePrmCdn},
        {[this] { return validDate(EditDatePrmCdn->text()); }, QStringLiteral("Date du 1er certif. de navigabilité incorrecte"), EditDatePrmCdn},
        {[=, this] { return positive(EditMtow); }, QStringLiteral("Masse maximale au déccollage incorrecte."), EditMtow},
        {[this] { return !EditIdClient->text().trimmed().isEmpty(); }, QStringLiteral("Exploitant obligatoire."), EditIdClient},
        {[this] { return !EditRgPerHdv->text().trimmed().isEmpty(); }, QStringLiteral("Périodicité horaire de la RG obligatoire."), EditRgPerHdv},
        {[=, this] { return positive(EditRgPerHdv); }, QStringLiteral("Périodicité horaire de la RG incorrecte."), EditRgPerHdv},
        {[=, this] { return EditRgPerCal->text().trimmed().isEmpty() || positive(EditRgPerCal); }, QStringLiteral("Périodicité calendaire de la RG incorrecte."), EditRgPerCal},
        {[=, this] { return !badHours(EditDerVisH, EditDerVisM); }, QStringLiteral("Heure depuis la dernière visite incorrecte."), EditDerVisH},
        {[=, this] { return !badHours(EditDerRgH, EditDerRgM); }, QStringLiteral("Heure depuis la dernière RG incorrecte."), EditDerRgH},
        {[=, this] { return !badHours(EditNeufH, EditNeufM); }, QStringLiteral("Heure depuis neuf incorrecte."), EditNeufH},
        {[this] { return !blankDate(EditDdebact->text()); }, QStringLiteral("Date de début de suivi obligatoire"), EditDdebact},
        {[this] { return validDate(EditDdebact->text()); }, QStringLiteral("Date de début de suivi incorrecte"), EditDdebact},
        {[this] { return blankDate(EditDfinact->text()) || validDate(EditDfinact->text()); }, QStringLiteral("Date de fin de suivi incorrect"), EditDfinact},
        {[this] { return blankDate(EditDateDerRg->text()) || validDate(EditDateDerRg->text()); }, QStringLiteral("Date de la dernière RG incorrecte"), EditDateDerRg},
    });
}

QString TAircraftForm::insertQuestion() const { return QStringLiteral("Créér ce nouvel appareil ?"); }

TAvion TAircraftForm::collect() const
{
    // With the counters as read: hours added on another workstation since
    // then survive a change that leaves those counters as they were.
    TAvion a = m_avion;
    // An insert sends no ID; the new number comes back in a.ID.
    a.ID = Inserting() ? QString() : m_avion.ID;
    a.CONSTRUCTEUR = ComboBoxConstructeur->currentText().trimmed();
    a.MODELE = ComboBoxModele->currentText().trimmed();
    a.DDEBACT = dateText(EditDdebact->text());
    a.DFINACT = dateText(EditDfinact->text());
    a.SN = EditSN->text().trimmed();
    a.PN = EditPN->text().trimmed();
    a.IMMAT = EditImmat->text().trimmed();
    a.TEXTELIBRE = MemoTexteLibre->toPlainText();   // as typed
    a.DATEPRMCDN = dateText(EditDatePrmCdn->text());
    a.MTOW = EditMtow->text().trimmed();
    a.HDVCELLDERVISH = EditDerVisH->text().trimmed();
    a.HDVCELLDERVISM = EditDerVisM->text().trimmed();
    a.HDVCELLDERRGH = EditDerRgH->text().trimmed();
    a.HDVCELLDERRGM = EditDerRgM->text().trimmed();
    a.HDVCELLNEUFH = EditNeufH->text().trimmed();
    a.HDVCELLNEUFM = EditNeufM->text().trimmed();
    a.RGPERCAL = EditRgPerCal->text().trimmed();
    a.RGPERHDV = EditRgPerHdv->text().trimmed();
    a.DATEDERRG = dateText(EditDateDerRg->text());
    a.IDCLIENT = EditIdClient->text().trimmed();
    return a;
}

TRecordForm::WriteResult TAircraftForm::writeRecord(bool inserting)
{
    TAvion a = collect();
    // The stamp read with the record goes with the write, so an update is refused when the
    // aircraft changed since it was read.
    a.STAMP = readStamp();
    WriteResult r;
    // ran says whether the call ran. CR and MSG are the answer kept in the record, and after an
    // insert the new number is handed to the base.
    r.ran = UpdateAvionById(m_dm, a, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    r.cr = a.CR;
    r.msg = a.MSG;
    if (inserting)
        r.newId = a.ID;
    return r;
}

QString TAircraftForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer l'appareil n° ") + id + QStringLiteral(" ?");
}

TRecordForm::WriteResult TAircraftForm::deleteRecord()
{
    // The record as last read is sent. Only whether the call ran is returned: no CR, message or
    // id.
    TAvion a = m_avion;
    WriteResult r;
    r.ran = UpdateAvionById(m_dm, a, QStringLiteral("delete"));
    return r;
}

// ---------------------------------------------------------------- operator

void TAircraftForm::clearOperator()
{
    // These are the same five fields that colourOperator colours.
    for (QLineEdit *e : {EditCiv, EditRaisoc, EditPrenom, EditNom, EditDfinactClient})
        e->clear();
    colourOperator(false);
}

void TAircraftForm::colourOperator(bool red)
{
    for (QLineEdit *e : {EditCiv, EditRaisoc, EditPrenom, EditNom, EditDfinactClient})
        setColour(e, red);
}

void TAircraftForm::EditIdClientExit()
{
    // A blank id, or one that is not a whole number, is left as typed and looked up no further.
    const QString id = EditIdClient->text().trimmed();
    if (m_inExit || !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    // Operators only: another kind of contact is unknown here.
    const Tclient c = GetClientById(m_dm, id, QStringLiteral("1"), 0, true, trtok);
    if (!trtok)
        return;
    // Set before any field changes: clearing EditIdClient below fires textChanged, and the info
    // dialog may take focus and fire editingFinished again. Both return at once while the flag is
    // set.
    m_inExit = true;
    if (!c.IDCLIENT.isEmpty()) {
        EditRaisoc->setText(c.RAISOC);
        EditNom->setText(c.NOM);
        EditPrenom->setText(c.PRENOM);
        EditCiv->setText(c.LIBCIV);
        EditDfinactClient->setText(c.DFINACT);
        // A struck-off operator is shown in red, for example one whose end date is today.
        colourOperator(struckOff(c.DFINACT));
    } else {
        clearOperator();
        Dlg::info(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdClient->clear();
    }
    m_inExit = false;
}

void TAircraftForm::ButtonAddConstructeurClick()
{
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("constructeurs"), m_dm, this));
    // If the registry gives no manufacturer screen, nothing is done.
    if (!f)
        return;
    const QString typed = ComboBoxConstructeur->currentText();
    // laid over this screen rather than hiding it: a hidden modal screen
    // ends its own run, and the user would lose what he was typing
    f->setGeometry(geometry());
    Dlg::exec(f.get());
    bool trtok = false;
    const QSignalBlocker quiet(ComboBoxConstructeur);   // the model list stays as it is
    ComboBoxConstructeur->clear();
    ComboBoxConstructeur->addItems(GetListeConstructeur(m_dm, true, trtok));
    // The text typed before the screen opened is put back, whether or not the new list holds it.
    ComboBoxConstructeur->setEditText(typed);
}

void TAircraftForm::ButtonSearchClientClick()
{
    if (!Screens::available(QStringLiteral("recherche_contacts")))
        return;
    // The contact search is limited to type "1" and reports its choice in m_dm.idclientsearch;
    // both shared fields are cleared afterwards. A chosen id goes through EditIdClientExit as if
    // typed, so the operator fields fill at once.
    m_dm.idtypcontactsearch = QStringLiteral("1");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_contacts"), m_dm, this));
    if (f)
        Dlg::exec(f.get());
    const QString chosen = m_dm.idclientsearch;
    m_dm.idclientsearch.clear();
    m_dm.idtypcontactsearch.clear();
    if (!chosen.isEmpty()) {
        EditIdClient->setText(chosen);
        EditIdClientExit();
    }
}

// ---------------------------------------------------------------- manufacturer, model

void TAircraftForm::loadModeles()
{
    // The model text survives the reload; after a manufacturer change, the caller then empties it.
    const QString keep = ComboBoxModele->currentText();
    ComboBoxModele->clear();
    bool trtok = true;
    // Only the models of the manufacturer now shown are listed.
    ComboBoxModele->addItems(GetListeModele(m_dm, ComboBoxConstructeur->currentText().trimmed(), true, trtok));
    ComboBoxModele->setEditText(keep);
}

void TAircraftForm::ComboBoxConstructeurChange()
{
    loadModeles();
    ComboBoxModele->setEditText(QString());
}

// ---------------------------------------------------------------- hours

void TAircraftForm::ButtonAddHourClick()
{
    if (!isStored() || Inserting())
        return;
    const QString h = EditAddH->text().trimmed();
    const QString m = EditAddM->text().trimmed();
    // The addition is checked against the counters as last read (m_avion), not against any counter
    // being typed on the panel.
    if (!HourAdditionFits(m_avion, h, m)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    // The addition runs in its own transaction. If it fails, no more is done here and the fields
    // stay as typed.
    if (!Add_Hour_To_Avion(m_dm, m_avion.ID, h, m, true))
        return;
    // Reading the aircraft again ends the editing: what was typed and not
    // validated gives way to the new counters.
    EditIdAirCraft->clearFocus();
    EditIdAirCraft->setText(m_avion.ID);
    ButtonConsultClick();
    // For example, -1 and 30 typed give the message "Ajout de -1h30 effectué."
    Dlg::info(QStringLiteral("Ajout de ") + h + QStringLiteral("h") + m + QStringLiteral(" effectué."));
}

void TAircraftForm::ButtonCalculClick()
{
    TCalculhdvform f(m_dm, this);
    if (Dlg::exec(&f) != QDialog::Accepted)
        return;
    const QString h = f.totalHours();
    const QString m = f.totalMinutes();
    // The calculator's totals are checked with true, as an addition may be negative. They only
    // fill the addition fields; nothing is written until ButtonAddHourClick.
    if (!TDataModule1::ControleSaisieHeure(h, m, true)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    EditAddH->setText(h);
    EditAddM->setText(m);
}

void TAircraftForm::ButtonHistoClick()
{
    // The history screen finds its aircraft through m_dm.idaircraftsearch, which is cleared once
    // the screen closes.
    m_dm.idaircraftsearch = m_avion.ID;
    THistoAddhourForm f(m_dm, this);
    Dlg::exec(&f);
    m_dm.idaircraftsearch.clear();
}

// ---------------------------------------------------------------- other screens

void TAircraftForm::ButtonDetailsEquipClick() { openItems(QStringLiteral("equipements"), GridEquip); }
void TAircraftForm::ButtonDetailsAdbsClick() { openItems(QStringLiteral("adbs"), GridAdbs); }

// The items' screen on this aircraft, on the row chosen in its list if any.
void TAircraftForm::openItems(const QString &name, const TAdvStringGrid *grid)
{
    // Nothing opens while editing, without a stored aircraft, or when the screen is not available.
    if (Modifying() || !isStored() || !Screens::available(name))
        return;
    const QString id = m_avion.ID;
    ScreenArgs args;
    args.aircraftId = id;
    // Row 0 is skipped. Cells "AB " and " 12" in the chosen row preselect "AB/12".
    if (const int row = grid->selectedRow(); row >= 1)
        args.preselect = grid->Cells(2, row).trimmed() + QLatin1Char('/') + grid->Cells(3, row).trimmed();
    // The screen comes back as a plain pointer and is deleted once it has run.
    QDialog *screen = Screens::create(name, m_dm, this, args);
    if (!screen)
        return;
    Dlg::exec(screen);
    delete screen;
    // Hours may have been added there: the aircraft and its items again.
    EditIdAirCraft->clearFocus();
    // The id is taken before the screen runs, so the aircraft read again is the one that was
    // shown.
    EditIdAirCraft->setText(id);
    ButtonConsultClick();
}

void TAircraftForm::ButtonBLClick()
{
    // The same availability test as for enabling the button, so the Word or screen variant follows
    // m_blWord here too.
    if (Modifying() || !isStored() || !recordButtonAvailable(ButtonBL))
        return;
    if (m_blWord) {
        OpenAircraftDocument(QStringLiteral("bonlancement_word"), m_dm, this, m_avion.ID);
        return;
    }
    ScreenArgs args;
    args.aircraftId = m_avion.ID;
    std::unique_ptr<QDialog> screen(Screens::create(QStringLiteral("bonlancement"), m_dm, this, args));
    if (screen)
        Dlg::exec(screen.get());
}

// ---------------------------------------------------------------- sheet

void TAircraftForm::ButtonPrintClick()
{
    // The number is taken from the id field, so any whole number typed there is printed, even if
    // it was never consulted. Nothing is printed while editing.
    const QString id = EditIdAirCraft->text().trimmed();
    if (Modifying() || !TDataModule1::isWholeNumber(id))
        return;
    PrintSheet(id);
}
QString TAircraftForm::PrintSheet(const QString &id)
{
    return PrintAircraftSheet(m_dm, id);
}

void TAircraftForm::prepareHistory(THistoriqueForm &f)
{
    const QString id = m_avion.ID;
    // The id is captured when the history screen is prepared; the action prints that aircraft's
    // sheet with its history between the dates chosen there.
    f.addAction(QStringLiteral("Imprimer la fiche avec l'historique"), [this, id](const QDate &from, const QDate &to) {
        PrintAircraftSheet(m_dm, id, true, from, to);
    });
}

void TAircraftForm::keyPressEvent(QKeyEvent *e)
{
    // Enter runs "Consulter" from the id field only; elsewhere it does not close the screen.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    // Keys other than Enter and Return go to the base.
    TRecordForm::keyPressEvent(e);
}
