/*
 * The screen for one kind of tracked item ("EQP" or AD/SB) of an aircraft. The user picks an
 * aircraft by number, search or navigation. ButtonConsultClick reads it, showAircraft fills the
 * read-only fields and clears the grid, and reloadGrid lists its items. An EditSession over
 * PanelItem tracks editing; while it edits, consult, navigation, search and hour addition do
 * nothing. m_loading is raised while the code fills widgets itself, so grid selection, type and id
 * reactions are not taken as user input. The hidden labels LabelIdEqp and LabelIdTypeEqp carry the
 * chosen item's keys.
 */
#include "equipementform.h"
#include "historyform.h"
#include "fleet_screens.h"
#include "screenregistry.h"
#include "ui_equipementform.h"
#include "advgrid.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "equipementkind.h"
#include "equipprint.h"
#include "formfields.h"
#include "itemfields.h"
#include "platform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace {

const QString ChooseAircraft = QStringLiteral("Veuillez d'abord choisir un appareil.");

} // namespace

// ====================================================================== screen

TEquipementForm::TEquipementForm(TDataModule1 &dm, QWidget *parent)
    : TEquipementForm(dm, QStringLiteral("EQP"), parent)
{
}

// The kind's texts give typtypeeqp. setupUi must run before bindFields, because bindFields copies
// the ui pointers that every later step uses.
TEquipementForm::TEquipementForm(TDataModule1 &dm, const QString &kind, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::EquipementForm>()), m_texts(KindTexts(kind)), m_dm(dm)
{
    typtypeeqp = m_texts.kind;
    ui->setupUi(this);
    bindFields();
    setUpFields();
    applyKindTexts();

    // The item is edited; closing asks as soon as an edit started.
    m_session = new EditSession(this);
    // Only the item panel is under the session. With WhileEditing, closing asks a question only
    // once an edit has begun.
    m_session->addPanel(PanelItem);
    m_session->setCloseQuestion(EditSession::CloseQuestion::WhileEditing);

    // ---- reactions
    connect(EditIdAirCraft, &QLineEdit::textChanged, this, [this] { idChanged(); });
    connect(EditIdAirCraft, &QLineEdit::returnPressed, this, &TEquipementForm::ButtonConsultClick);
    connect(ButtonConsult, &QPushButton::clicked, this, &TEquipementForm::ButtonConsultClick);
    connect(ButtonSearch, &QPushButton::clicked, this, &TEquipementForm::ButtonSearchClick);
    connect(ButtonFirst, &QPushButton::clicked, this, &TEquipementForm::ButtonFirstClick);
    connect(ButtonPrior, &QPushButton::clicked, this, &TEquipementForm::ButtonPriorClick);
    connect(ButtonNext, &QPushButton::clicked, this, &TEquipementForm::ButtonNextClick);
    connect(ButtonLast, &QPushButton::clicked, this, &TEquipementForm::ButtonLastClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TEquipementForm::ButtonPrintClick);
    connect(ButtonKardex, &QPushButton::clicked, this,
            [this] { OpenAircraftDocument(QStringLiteral("kardex"), m_dm, this, EditIdAirCraft->text()); });
    connect(ButtonCarte, &QPushButton::clicked, this,
            [this] { OpenAircraftDocument(QStringLiteral("cartetravail"), m_dm, this, EditIdAirCraft->text()); });
    connect(ButtonCopy, &QPushButton::clicked, this, &TEquipementForm::ButtonCopyClick);
    connect(ButtonAddHour, &QPushButton::clicked, this, &TEquipementForm::ButtonAddHourClick);
    connect(ButtonNewEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonNewEqpClick);
    connect(ButtonModifEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonModifEqpClick);
    connect(ButtonDeleteEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonDeleteEqpClick);
    // The history filter is keyed aircraft/kind/type/item, for example "12/EQP/21/3". With no item
    // chosen it stays empty.
    ButtonHistory = AddHistoryButton(
        m_dm, ButtonDeleteEqp,
        [this] {
            HistoFilter f;
            if (itemChosen()) {
                f.objet = QStringLiteral("TBEQUIPEMENT");
                f.cle = m_avion.ID.trimmed() + QLatin1Char('/') + m_texts.kind + QLatin1Char('/')
                    + LabelIdTypeEqp->text().trimmed() + QLatin1Char('/') + LabelIdEqp->text().trimmed();
            }
            return f;
        },
        [this] { return windowTitle() + QStringLiteral(" - ") + EditDesignation->text().trimmed(); });
    connect(ButtonValid, &QPushButton::clicked, this, &TEquipementForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TEquipementForm::ButtonCancelClick);
    connect(ButtonFetch, &QPushButton::clicked, this, &TEquipementForm::ButtonFetchClick);
    connect(ButtonPosFirst, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-2")); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-1")); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("1")); });
    connect(ButtonPosLast, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("2")); });
    // Selections made while the grid is cleared or refilled are ignored.
    connect(GridEquip, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_loading)
            GridClick(row);
    });
    // A type change first applies the type rule, then the SB reference rule, which only acts for
    // AD/SB.
    connect(ComboBoxAta, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        applyTypeRule();
        applySbRefRule();
    });
    connect(ComboBoxSuivi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            applyFollowUpRule();
    });
    // These have no m_loading guard, so filling HT by code also runs copyHtToHgv.
    connect(EditHTH, &QLineEdit::textChanged, this, [this] { copyHtToHgv(); });
    connect(EditHTM, &QLineEdit::textChanged, this, [this] { copyHtToHgv(); });

    // ---- lists and the empty screen
    TABTYPEEQP = ItemFields::loadLists(m_dm, typtypeeqp, ComboBoxAta, ComboBoxSuivi, ComboBoxCalUnit, ComboBoxAction);
    bool trtok = true;
    // An empty id makes ChargeListeEquip lay out headers and widths only. The first four columns
    // are the key columns of ListeEquip and stay hidden.
    ChargeListeEquip(m_dm, QString(), typtypeeqp, GridEquip, true, trtok);
    for (int c = 0; c < 4; ++c)
        GridEquip->hideColumn(c);
    showAircraft(InitAvion());
    showItem(InitEquipement());
    enableItemFields(false);
    GroupBoxHeures->setEnabled(false);
    // The item commands and the edit bar take turns in their places: the
    // rest of the screen stays where it is.
    for (QWidget *w : {PanelCommandes, PanelValid}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // The default size shrinks to the screen's free area on small screens.
    QSize size(1200, 860);
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TEquipementForm::~TEquipementForm() = default;

// The fields the code and the tests reach by name.
void TEquipementForm::bindFields()
{
    PanelTop = ui->PanelTop; GroupBoxChgtId = ui->GroupBoxChgtId; EditIdAirCraft = ui->EditIdAirCraft;
    ButtonSearch = ui->ButtonSearch; ButtonConsult = ui->ButtonConsult; ButtonFirst = ui->ButtonFirst;
    ButtonPrior = ui->ButtonPrior; ButtonNext = ui->ButtonNext; ButtonLast = ui->ButtonLast;
    ButtonPrint = ui->ButtonPrint; ButtonKardex = ui->ButtonKardex; ButtonCarte = ui->ButtonCarte;
    ButtonCopy = ui->ButtonCopy; GroupBoxInfo = ui->GroupBoxInfo; GroupBoxHeures = ui->GroupBoxHeures;
    EditConstructeur = ui->EditConstructeur; EditModele = ui->EditModele; EditDdebact = ui->EditDdebact;
    EditDfinact = ui->EditDfinact; EditSN = ui->EditSN; EditPN = ui->EditPN; EditImmat = ui->EditImmat;
    EditNeufH = ui->EditNeufH; EditNeufM = ui->EditNeufM; EditDerRgH = ui->EditDerRgH;
    EditDerRgM = ui->EditDerRgM; EditDerVisH = ui->EditDerVisH; EditDerVisM = ui->EditDerVisM;
    EditAddH = ui->EditAddH; EditAddM = ui->EditAddM; ButtonAddHour = ui->ButtonAddHour;
    GroupBoxEquip = ui->GroupBoxEquip; PanelCommandes = ui->PanelCommandes; PanelItem = ui->PanelItem;
    PanelAta = ui->PanelAta; ButtonNewEqp = ui->ButtonNewEqp; ButtonModifEqp = ui->ButtonModifEqp;
    ButtonDeleteEqp = ui->ButtonDeleteEqp; EditDesignation = ui->EditDesignation; EditSNEqp = ui->EditSNEqp;
    EditPNEqp = ui->EditPNEqp; ComboBoxSuivi = ui->ComboBoxSuivi; ComboBoxAta = ui->ComboBoxAta;
    ComboBoxCalUnit = ui->ComboBoxCalUnit; ComboBoxAction = ui->ComboBoxAction;
    GroupBoxAvMontage = ui->GroupBoxAvMontage; GroupBoxMontage = ui->GroupBoxMontage;
    GroupBoxPot = ui->GroupBoxPot; GroupBoxAction = ui->GroupBoxAction; GroupBoxPotRes = ui->GroupBoxPotRes;
    GroupBoxButee = ui->GroupBoxButee; EditDatePrPose = ui->EditDatePrPose; EditHTH = ui->EditHTH;
    EditHTM = ui->EditHTM; EditHGVH = ui->EditHGVH; EditHGVM = ui->EditHGVM; EditDatePose = ui->EditDatePose;
    EditHdvPoseH = ui->EditHdvPoseH; EditHdvPoseM = ui->EditHdvPoseM; EditPotCal = ui->EditPotCal;
    EditPotHdvH = ui->EditPotHdvH; EditPotHdvM = ui->EditPotHdvM; LabelHGV = ui->LabelHGV;
    LabelHGVSep = ui->LabelHGVSep; EditPotResCal = ui->EditPotResCal;
    EditPotResCalUnit = ui->EditPotResCalUnit; EditPotResHdvH = ui->EditPotResHdvH;
    EditPotResHdvM = ui->EditPotResHdvM; EditButDate = ui->EditButDate; EditButHdvH = ui->EditButHdvH;
    EditButHdvM = ui->EditButHdvM; PanelValid = ui->PanelValid; ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel; ButtonFetch = ui->ButtonFetch; GridEquip = ui->GridEquip;
    PanelPos = ui->PanelPos; ButtonPosFirst = ui->ButtonPosFirst; ButtonPosLast = ui->ButtonPosLast;
    ButtonUp = ui->ButtonUp; ButtonDown = ui->ButtonDown;
    GroupBoxSbRef = ui->GroupBoxSbRef; EditSbRef = ui->EditSbRef;
}

// The kind's captions; an AD/SB has no state before fitting, no part number.
void TEquipementForm::applyKindTexts()
{
    const ItemKindTexts &t = m_texts;
    setWindowTitle(t.title);
    ButtonPrint->setToolTip(t.printHint);
    ButtonKardex->setText(t.kardex);
    ButtonCopy->setText(t.copy);
    GroupBoxEquip->setTitle(t.group);
    ui->LabelDesignation->setText(t.designation);
    ui->LabelType->setText(t.type);
    PanelAta->setToolTip(t.typeHint);
    ComboBoxAta->setAccessibleName(t.type);
    ui->LabelSNEqp->setText(t.number);
    GroupBoxMontage->setTitle(t.fittingGroup);
    GroupBoxMontage->setToolTip(t.fittingHint);
    GroupBoxPot->setTitle(t.potentialGroup);
    GroupBoxPot->setToolTip(t.potentialHint);
    ButtonFetch->setText(t.fetch);
    ButtonFetch->setToolTip(t.fetchHint);
    ButtonNewEqp->setToolTip(t.newHint);
    ButtonModifEqp->setToolTip(t.modifyHint);
    ButtonDeleteEqp->setToolTip(t.deleteHint);
    GridEquip->setToolTip(t.gridHint);
    GridEquip->setAccessibleName(t.gridName);
    // Designation and SB reference are capped at 63 characters, the number at 32. AD/SB texts use
    // the masculine form, equipment the feminine.
    Fields::limit(EditDesignation, 63, t.designation, isAdbs() ? Fields::Masculine : Fields::Feminine);
    Fields::limit(EditSNEqp, 32, t.number);
    Fields::limit(EditSbRef, 63, QStringLiteral("Référence SB"), Fields::Feminine);
    // An AD/SB has no state before fitting and no part number, so those widgets are hidden.
    for (QWidget *w : {static_cast<QWidget *>(GroupBoxAvMontage), static_cast<QWidget *>(ui->LabelPNEqp),
                       static_cast<QWidget *>(EditPNEqp)})
        w->setVisible(!isAdbs());
    // Hidden until applySbRefRule shows it for the chosen type.
    GroupBoxSbRef->setVisible(false);
    // Wide enough for a typical reference at the current font.
    EditSbRef->setMinimumWidth(EditSbRef->fontMetrics().horizontalAdvance(QStringLiteral("Robin SB 145 R2 (xx)")));
}

void TEquipementForm::applySbRefRule()
{
    if (isAdbs())
        ItemFields::applySbRefRule(ComboBoxAta, {GroupBoxSbRef}, EditSbRef);
}

// What the layout does not say: fields' kinds, widths that follow the font,
// text limits, the item's hidden keys.
void TEquipementForm::setUpFields()
{
    for (QLineEdit *e : {EditConstructeur, EditModele, EditDdebact, EditDfinact, EditSN, EditPN, EditImmat, EditNeufH,
                         EditNeufM, EditDerRgH, EditDerRgM, EditDerVisH, EditDerVisM, EditPotResHdvH, EditPotResHdvM,
                         EditButDate, EditButHdvH, EditButHdvM})
        Fields::setupReadOnly(e);
    Fields::setupReadOnly(EditPotResCal, 70);
    Fields::setupReadOnly(EditPotResCalUnit, 80);
    for (QLineEdit *e : {EditDdebact, EditDfinact, EditButDate})
        Fields::fitDate(e);
    for (QLineEdit *e : {EditNeufH, EditDerRgH, EditDerVisH, EditPotResHdvH, EditButHdvH})
        Fields::fitHours(e);
    for (QLineEdit *e : {EditNeufM, EditDerRgM, EditDerVisM, EditPotResHdvM, EditButHdvM})
        Fields::fitMinutes(e);
    Fields::setupHours(EditAddH, true);
    for (QLineEdit *e : {EditHTH, EditHGVH, EditHdvPoseH, EditPotHdvH})
        Fields::setupHours(e);
    for (QLineEdit *e : {EditAddM, EditHTM, EditHGVM, EditHdvPoseM, EditPotHdvM})
        Fields::setupMinutes(e);
    Fields::setupDate(EditDatePrPose);
    Fields::setupDate(EditDatePose);
    Fields::limit(EditPNEqp, 32, QStringLiteral("Part Number"));
    // Parented to the group box so they are deleted with it. They are never shown; itemChosen and
    // the history key read them.
    LabelIdEqp = new QLabel(GroupBoxEquip);
    LabelIdTypeEqp = new QLabel(GroupBoxEquip);
    LabelIdEqp->hide();
    LabelIdTypeEqp->hide();
    // Sorting would break the link between row order and the positions that Renum changes.
    GridEquip->setSortable(false);   // the order is the items' own (positions)
}

bool TEquipementForm::Modifying() const { return m_session->editing(); }
bool TEquipementForm::Inserting() const { return m_session->inserting(); }

// Judged by the registration, so an unknown id, shown as an empty record, counts as no aircraft.
bool TEquipementForm::aircraftShown() const { return !m_avion.IMMAT.trimmed().isEmpty(); }

bool TEquipementForm::itemChosen() const
{
    return !LabelIdEqp->text().trimmed().isEmpty() && !LabelIdTypeEqp->text().trimmed().isEmpty();
}

void TEquipementForm::enableItemFields(bool on)
{
    PanelItem->setEnabled(on);
    PanelAta->setEnabled(on);
}

// ------------------------------------------------------------ the aircraft

void TEquipementForm::idChanged()
{
    // Code that sets the id itself raises m_loading so that its display is not wiped.
    if (m_loading)
        return;
    // Whatever is shown belongs to another number now.
    showAircraft(InitAvion());
    showItem(InitEquipement());
    enableItemFields(false);
    GroupBoxHeures->setEnabled(false);
}

void TEquipementForm::showAircraft(const TAvion &a)
{
    m_avion = a;
    EditConstructeur->setText(a.CONSTRUCTEUR);
    EditModele->setText(a.MODELE);
    EditDdebact->setText(a.DDEBACT);
    EditDfinact->setText(a.DFINACT);
    EditSN->setText(a.SN);
    EditPN->setText(a.PN);
    EditImmat->setText(a.IMMAT);
    EditNeufH->setText(a.HDVCELLNEUFH);
    EditNeufM->setText(a.HDVCELLNEUFM);
    EditDerRgH->setText(a.HDVCELLDERRGH);
    EditDerRgM->setText(a.HDVCELLDERRGM);
    EditDerVisH->setText(a.HDVCELLDERVISH);
    EditDerVisM->setText(a.HDVCELLDERVISM);
    // Only a record with a creation date enables the aircraft commands; InitAvion and an unknown
    // id leave them off.
    const bool stored = !a.DCRE.isEmpty();
    ButtonKardex->setEnabled(stored && Screens::available(QStringLiteral("kardex")));
    ButtonCarte->setEnabled(stored && Screens::available(QStringLiteral("cartetravail")));
    ButtonPrint->setEnabled(stored);
    ButtonCopy->setEnabled(stored);
    GroupBoxHeures->setEnabled(stored);
    // Any edit in progress is dropped, since the item belonged to the previous aircraft.
    m_session->end();
    // The hour addition fields are reset to 0 h 00.
    EditAddH->setText(QStringLiteral("0"));
    EditAddM->setText(QStringLiteral("00"));
    // Clearing fires selectionChanged; the flag keeps GridClick from running on an empty grid.
    m_loading = true;
    GridEquip->clearRows();
    m_loading = false;
    PanelValid->hide();
    PanelCommandes->show();
    PanelTop->setEnabled(true);
    PanelPos->setEnabled(stored);
    GroupBoxEquip->setEnabled(true);
}

void TEquipementForm::reloadGrid()
{
    bool trtok = true;
    m_loading = true;
    ChargeListeEquip(m_dm, m_avion.ID, typtypeeqp, GridEquip, true, trtok);
    for (int c = 0; c < 4; ++c)
        GridEquip->hideColumn(c);
    m_loading = false;
}

void TEquipementForm::ButtonConsultClick()
{
    if (m_session->editing())
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    // A blank or non-numeric id does nothing, so typing does not trigger reads.
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, id, 0, true, trtok);
    // A failed read keeps the current display.
    if (!trtok)
        return;
    // An unknown number is reported and then shown as an empty record. reloadGrid then passes an
    // empty ID, which gives the headers only.
    if (a.ID.isEmpty())
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
    showAircraft(a);
    showItem(InitEquipement());
    enableItemFields(false);
    reloadGrid();
}

void TEquipementForm::navigate(int action, bool needsWholeId)
{
    if (m_session->editing())
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    // When needsWholeId is false, a non-numeric id is sent as empty, so navigation can start
    // without an aircraft.
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, TDataModule1::isWholeNumber(id) ? id : QString(), action, true, trtok);
    if (!trtok || a.ID.isEmpty())
        return;
    // Setting the id fires idChanged, which clears the display; the consult then refills it.
    EditIdAirCraft->setText(a.ID);
    ButtonConsultClick();
}

void TEquipementForm::ButtonSearchClick()
{
    if (m_session->editing())
        return;
    // The search form returns its choice in m_dm.idsearch. It is cleared after reading so a later
    // search cannot reuse it.
    m_dm.idclientsearch.clear();
    TAircraftSearchNameForm f(m_dm, this);
    Dlg::exec(&f);
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    if (!key.isEmpty()) {
        EditIdAirCraft->setText(key);
        ButtonConsultClick();
    }
}

void TEquipementForm::ButtonPrintClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    PrintEquipementList(m_dm, m_avion.ID, typtypeeqp);
}

void TEquipementForm::ButtonCopyClick()
{
    if (!aircraftShown()) {
        Dlg::info(m_texts.copyNoDest);
        return;
    }
    m_dm.idclientsearch.clear();
    {
        TAircraftSearchNameForm f(m_dm, this);
        Dlg::exec(&f);
    }
    // The chosen aircraft is the source; the one shown is the destination whose items are
    // replaced.
    const QString source = m_dm.idsearch.trimmed();
    m_dm.idsearch.clear();
    if (source.isEmpty())
        return;
    const QString dest = m_avion.ID;
    if (source == dest) {
        Dlg::info(m_texts.copySame);
        return;
    }
    QString question = QStringLiteral("Attention : ceci détruira ") + m_texts.copyItems
            + QStringLiteral(" éventuels l'appareil ") + dest + QStringLiteral("\r\n")
            + QStringLiteral("pour les remplacer par ceux de l'appareil ") + source + QStringLiteral("!")
            + QStringLiteral("Désirez vous poursuivre ?");
    if (!m_texts.copyNote.isEmpty())
        question += QStringLiteral("\r\n\r\n") + m_texts.copyNote.arg(source, dest);
    if (!Dlg::question(question))
        return;
    QString msg;
    // The database's message is shown only for a refused copy that gave a reason. The destination
    // is re-read either way.
    if (!copy_tbequipement(m_dm, typtypeeqp, source, dest, msg) && !msg.isEmpty())
        Dlg::plain(msg);
    m_loading = true;
    showAircraft(InitAvion());
    showItem(InitEquipement());
    m_loading = false;
    EditIdAirCraft->setText(dest);
    ButtonConsultClick();
}

void TEquipementForm::ButtonAddHourClick()
{
    if (m_session->editing() || !aircraftShown())
        return;
    const QString h = EditAddH->text().trimmed();
    const QString m = EditAddM->text().trimmed();
    // HourAdditionFits checks the typed hours against the aircraft before anything is written.
    if (!HourAdditionFits(m_avion, h, m)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    const QString id = m_avion.ID;
    // When the addition is not recorded, the screen stays as it was.
    if (!Add_Hour_To_Avion(m_dm, id, h, m, true))
        return;
    m_session->end();
    showAircraft(InitAvion());
    showItem(InitEquipement());
    // The id is set under m_loading so idChanged does not clear the display again. The consult
    // then shows the new airframe hours.
    m_loading = true;
    EditIdAirCraft->setText(id);
    m_loading = false;
    ButtonConsultClick();
    // For example, 12 and 30 give "Ajout de 12h30 effectué.".
    Dlg::info(QStringLiteral("Ajout de ") + h + QStringLiteral("h") + m + QStringLiteral(" effectué."));
}

void TEquipementForm::reject()
{
    // Escape and the close button both come through here, so an edit in progress is questioned
    // before the screen closes.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
