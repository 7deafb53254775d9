#include "equipementform.h"
#include "advgrid.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipprint.h"
#include "formfields.h"
#include "platform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using Fields::button;
using Fields::caption;
using Fields::dateEdit;
using Fields::dateText;
using Fields::hoursEdit;
using Fields::minutesEdit;
using Fields::readOnly;
using Fields::validDate;

const QString ChooseAircraft = QStringLiteral("Veuillez d'abord choisir un appareil.");
const QString ChooseItem = QStringLiteral("Veuillez d'abord choisir un équipement dans le tableau.");

// "h" and "m" beside a pair of hour fields.
QHBoxLayout *hourPair(QLineEdit *h, QLineEdit *m, QWidget *parent, QLabel **sep = nullptr)
{
    auto *l = new QHBoxLayout;
    l->setSpacing(2);
    l->addWidget(h);
    auto *s = new QLabel(QStringLiteral("h"), parent);
    if (sep)
        *sep = s;
    l->addWidget(s);
    l->addWidget(m);
    l->addStretch();
    return l;
}

void setRed(QWidget *w, bool red)
{
    QPalette p = w->palette();
    const QColor c = red ? QColor(Qt::red) : QColor(Qt::black);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

int position(const QString &v)
{
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    return ok ? i : -1;
}

// Lists stored as positions: the entry at that position, none when the
// value is not one.
void choose(QComboBox *c, const QString &v)
{
    const int i = position(v);
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

QString positionText(const QComboBox *c)
{
    return c->currentIndex() < 0 ? QString() : QString::number(c->currentIndex());
}

bool hasCalendar(const QString &label) { return label.trimmed().toLower().contains(QLatin1String("date")); }
bool hasHours(const QString &label) { return label.trimmed().toLower().contains(QLatin1String("heur")); }

long long minutesOf(const QString &h, const QString &m)
{
    const QString r = TDataModule1::SqlHeureToMin(h.trimmed(), m.trimmed());
    return r.toLongLong();
}

} // namespace

// ====================================================================== screen

TEquipementForm::TEquipementForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Equipements"));
    setObjectName(QStringLiteral("Equipementscreen"));
    typtypeeqp = QStringLiteral("EQP");
    auto *main = new QVBoxLayout(this);

    // ---- the aircraft
    PanelTop = new QWidget(this);
    auto *pt = new QHBoxLayout(PanelTop);
    pt->setContentsMargins(0, 0, 0, 0);
    GroupBoxChgtId = new QGroupBox(QStringLiteral("Identification de l'appareil"), PanelTop);
    auto *gi = new QGridLayout(GroupBoxChgtId);
    EditIdAirCraft = new QLineEdit(GroupBoxChgtId);
    EditIdAirCraft->setMaximumWidth(100);
    ButtonSearch = button(QStringLiteral("..."), QStringLiteral("Recherche par immatriculation"), GroupBoxChgtId);
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche par immatriculation"));
    ButtonSearch->setMaximumWidth(32);
    ButtonConsult = button(QStringLiteral("Consulter"), QString(), GroupBoxChgtId);
    ButtonFirst = button(QStringLiteral("1er"), QStringLiteral("1er"), GroupBoxChgtId);
    ButtonPrior = button(QStringLiteral("Précédent"), QStringLiteral("Précédent"), GroupBoxChgtId);
    ButtonNext = button(QStringLiteral("Suivant"), QStringLiteral("Suivant"), GroupBoxChgtId);
    ButtonLast = button(QStringLiteral("Dernier"), QStringLiteral("Dernier"), GroupBoxChgtId);
    ButtonPrint = button(QStringLiteral("Imprimer"), QStringLiteral("Imprimer la liste des équipements"), GroupBoxChgtId);
    ButtonKardex = button(QStringLiteral("Imprimer le Kardex"), QString(), GroupBoxChgtId);
    ButtonCarte = button(QStringLiteral("Carte de travail"), QString(), GroupBoxChgtId);
    ButtonCopy = button(QStringLiteral("Récupérer les équipemets d'un autre appareil"), QString(), GroupBoxChgtId);
    gi->addWidget(caption(QStringLiteral("N° (interne)"), EditIdAirCraft, GroupBoxChgtId), 0, 0);
    gi->addWidget(EditIdAirCraft, 0, 1);
    gi->addWidget(ButtonSearch, 0, 2);
    gi->addWidget(ButtonConsult, 0, 3);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {ButtonFirst, ButtonPrior, ButtonNext, ButtonLast})
        nav->addWidget(b);
    gi->addLayout(nav, 0, 4);
    auto *cmds = new QHBoxLayout;
    for (QPushButton *b : {ButtonPrint, ButtonKardex, ButtonCarte, ButtonCopy})
        cmds->addWidget(b);
    cmds->addStretch();
    gi->addLayout(cmds, 1, 0, 1, 5);
    gi->setColumnStretch(5, 1);
    pt->addWidget(GroupBoxChgtId);
    main->addWidget(PanelTop);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    GroupBoxInfo = new QGroupBox(QStringLiteral("Informations"), this);
    auto *ginf = new QGridLayout(GroupBoxInfo);
    EditConstructeur = readOnly(GroupBoxInfo);
    EditModele = readOnly(GroupBoxInfo);
    EditDdebact = readOnly(GroupBoxInfo);
    EditDfinact = readOnly(GroupBoxInfo);
    Fields::fitDate(EditDdebact);
    Fields::fitDate(EditDfinact);
    EditSN = readOnly(GroupBoxInfo);
    EditPN = readOnly(GroupBoxInfo);
    EditImmat = readOnly(GroupBoxInfo);
    int r = 0;
    ginf->addWidget(caption(QStringLiteral("Constructeur"), EditConstructeur, GroupBoxInfo), r, 0);
    ginf->addWidget(EditConstructeur, r++, 1, 1, 3);
    ginf->addWidget(caption(QStringLiteral("Modèle"), EditModele, GroupBoxInfo), r, 0);
    ginf->addWidget(EditModele, r++, 1, 1, 3);
    ginf->addWidget(caption(QStringLiteral("Maintenu depuis"), EditDdebact, GroupBoxInfo), r, 0);
    ginf->addWidget(EditDdebact, r, 1);
    ginf->addWidget(caption(QStringLiteral("jusqu'au"), EditDfinact, GroupBoxInfo), r, 2);
    ginf->addWidget(EditDfinact, r++, 3);
    ginf->addWidget(caption(QStringLiteral("N° série"), EditSN, GroupBoxInfo), r, 0);
    ginf->addWidget(EditSN, r++, 1, 1, 3);
    ginf->addWidget(caption(QStringLiteral("Part N"), EditPN, GroupBoxInfo), r, 0);
    ginf->addWidget(EditPN, r++, 1, 1, 3);
    ginf->addWidget(caption(QStringLiteral("Immatriculation"), EditImmat, GroupBoxInfo), r, 0);
    ginf->addWidget(EditImmat, r++, 1, 1, 3);
    left->addWidget(GroupBoxInfo);

    GroupBoxHeures = new QGroupBox(QStringLiteral("Heures cellules"), this);
    GroupBoxHeures->setToolTip(QStringLiteral("L'ajout des heures dernièrement réalisées par l'appareil est répercuté sur la cellule et tout ces équipements"));
    auto *gh = new QGridLayout(GroupBoxHeures);
    auto counter = [&](int row, const QString &text, QLineEdit *&h, QLineEdit *&m) {
        h = readOnly(GroupBoxHeures);
        h->setAlignment(Qt::AlignRight);
        m = readOnly(GroupBoxHeures);
        Fields::fitHours(h);
        Fields::fitMinutes(m);
        gh->addWidget(caption(text, h, GroupBoxHeures), row, 0);
        gh->addLayout(hourPair(h, m, GroupBoxHeures), row, 1);
    };
    counter(0, QStringLiteral("Depuis neuf"), EditNeufH, EditNeufM);
    counter(1, QStringLiteral("Depuis RG"), EditDerRgH, EditDerRgM);
    counter(2, QStringLiteral("Depuis Visite"), EditDerVisH, EditDerVisM);
    EditAddH = hoursEdit(GroupBoxHeures, true);
    EditAddM = minutesEdit(GroupBoxHeures);
    ButtonAddHour = button(QStringLiteral("Ajout"), QStringLiteral("Ajouter des heures"), GroupBoxHeures);
    gh->addWidget(caption(QStringLiteral("Ajout d'heures"), EditAddH, GroupBoxHeures), 3, 0);
    auto *add = hourPair(EditAddH, EditAddM, GroupBoxHeures);
    add->insertWidget(3, new QLabel(QStringLiteral("H"), GroupBoxHeures));
    add->insertWidget(4, ButtonAddHour);
    gh->addLayout(add, 3, 1);
    left->addWidget(GroupBoxHeures);
    left->addStretch();
    middle->addLayout(left);

    // ---- the item
    GroupBoxEquip = new QGroupBox(QStringLiteral("Equipements "), this);
    auto *ge = new QVBoxLayout(GroupBoxEquip);
    PanelCommandes = new QWidget(GroupBoxEquip);
    auto *pc = new QHBoxLayout(PanelCommandes);
    pc->setContentsMargins(0, 0, 0, 0);
    ButtonNewEqp = button(QStringLiteral("Nouveau"), QStringLiteral("Nouvel équipement"), PanelCommandes);
    ButtonModifEqp = button(QStringLiteral("Modifier"), QStringLiteral("Modifier l'équipement choisi"), PanelCommandes);
    ButtonDeleteEqp = button(QStringLiteral("Supprimer"), QStringLiteral("Supprimer l'équipement choisi"), PanelCommandes);
    for (QPushButton *b : {ButtonNewEqp, ButtonModifEqp, ButtonDeleteEqp})
        pc->addWidget(b);
    pc->addStretch();
    ge->addWidget(PanelCommandes);

    PanelItem = new QWidget(GroupBoxEquip);
    auto *pi = new QGridLayout(PanelItem);
    pi->setContentsMargins(0, 0, 0, 0);
    EditDesignation = new QLineEdit(PanelItem);
    Fields::limit(EditDesignation, 63, QStringLiteral("Désignation"), Fields::Feminine);
    ComboBoxSuivi = new QComboBox(PanelItem);
    ComboBoxSuivi->setToolTip(QStringLiteral("Indique si le suivi sera calendaire uniquement, horaire uniquement ou les deux"));
    PanelAta = new QWidget(PanelItem);
    PanelAta->setToolTip(QStringLiteral("N° ATA"));
    auto *pa = new QHBoxLayout(PanelAta);
    pa->setContentsMargins(0, 0, 0, 0);
    ComboBoxAta = new QComboBox(PanelAta);
    ComboBoxAta->setMinimumContentsLength(24);
    pa->addWidget(ComboBoxAta);
    EditSNEqp = new QLineEdit(PanelItem);
    EditPNEqp = new QLineEdit(PanelItem);
    Fields::limit(EditSNEqp, 32, QStringLiteral("Serial Number"));
    Fields::limit(EditPNEqp, 32, QStringLiteral("Part Number"));
    pi->addWidget(caption(QStringLiteral("Désignation"), EditDesignation, PanelItem), 0, 0);
    pi->addWidget(EditDesignation, 0, 1);
    pi->addWidget(caption(QStringLiteral("Suivi"), ComboBoxSuivi, PanelItem), 0, 2);
    pi->addWidget(ComboBoxSuivi, 0, 3);
    pi->addWidget(caption(QStringLiteral("ATA"), ComboBoxAta, PanelItem), 1, 0);
    pi->addWidget(PanelAta, 1, 1);
    pi->addWidget(caption(QStringLiteral("Serial Number"), EditSNEqp, PanelItem), 1, 2);
    pi->addWidget(EditSNEqp, 1, 3);
    pi->addWidget(caption(QStringLiteral("PartNumber"), EditPNEqp, PanelItem), 2, 2);
    pi->addWidget(EditPNEqp, 2, 3);

    auto *groups = new QGridLayout;
    GroupBoxAvMontage = new QGroupBox(QStringLiteral("Eq. avant montage"), PanelItem);
    GroupBoxAvMontage->setToolTip(QStringLiteral("Situation de l'équipement avant le montage sur la cellule"));
    auto *gav = new QGridLayout(GroupBoxAvMontage);
    EditDatePrPose = dateEdit(GroupBoxAvMontage);
    EditHTH = hoursEdit(GroupBoxAvMontage);
    EditHTM = minutesEdit(GroupBoxAvMontage);
    EditHGVH = hoursEdit(GroupBoxAvMontage);
    EditHGVM = minutesEdit(GroupBoxAvMontage);
    gav->addWidget(caption(QStringLiteral("Date "), EditDatePrPose, GroupBoxAvMontage), 0, 0);
    gav->addWidget(EditDatePrPose, 0, 1);
    gav->addWidget(caption(QStringLiteral("HT"), EditHTH, GroupBoxAvMontage), 1, 0);
    gav->addLayout(hourPair(EditHTH, EditHTM, GroupBoxAvMontage), 1, 1);
    LabelHGV = caption(QStringLiteral("HGV"), EditHGVH, GroupBoxAvMontage);
    gav->addWidget(LabelHGV, 2, 0);
    gav->addLayout(hourPair(EditHGVH, EditHGVM, GroupBoxAvMontage, &LabelHGVSep), 2, 1);

    GroupBoxMontage = new QGroupBox(QStringLiteral("Appareil. au montage"), PanelItem);
    GroupBoxMontage->setToolTip(QStringLiteral("Situation de la cellule au moment du montage de l'équipement"));
    auto *gm = new QGridLayout(GroupBoxMontage);
    EditDatePose = dateEdit(GroupBoxMontage);
    EditHdvPoseH = hoursEdit(GroupBoxMontage);
    EditHdvPoseM = minutesEdit(GroupBoxMontage);
    gm->addWidget(caption(QStringLiteral("Date "), EditDatePose, GroupBoxMontage), 0, 0);
    gm->addWidget(EditDatePose, 0, 1);
    gm->addWidget(caption(QStringLiteral("Hrs"), EditHdvPoseH, GroupBoxMontage), 1, 0);
    gm->addLayout(hourPair(EditHdvPoseH, EditHdvPoseM, GroupBoxMontage), 1, 1);
    gm->setRowStretch(2, 1);

    GroupBoxPot = new QGroupBox(QStringLiteral("Potentiel"), PanelItem);
    GroupBoxPot->setToolTip(QStringLiteral("Potentiel constructeur de l'équipement"));
    auto *gp = new QGridLayout(GroupBoxPot);
    EditPotCal = new QLineEdit(GroupBoxPot);
    EditPotCal->setMaximumWidth(60);
    EditPotCal->setAlignment(Qt::AlignRight);
    ComboBoxCalUnit = new QComboBox(GroupBoxPot);
    ComboBoxCalUnit->setAccessibleName(QStringLiteral("Unité calendaire"));
    EditPotHdvH = hoursEdit(GroupBoxPot);
    EditPotHdvM = minutesEdit(GroupBoxPot);
    gp->addWidget(caption(QStringLiteral("Cal."), EditPotCal, GroupBoxPot), 0, 0);
    auto *cal = new QHBoxLayout;
    cal->addWidget(EditPotCal);
    cal->addWidget(ComboBoxCalUnit);
    gp->addLayout(cal, 0, 1);
    gp->addWidget(caption(QStringLiteral("Hrs"), EditPotHdvH, GroupBoxPot), 1, 0);
    gp->addLayout(hourPair(EditPotHdvH, EditPotHdvM, GroupBoxPot), 1, 1);
    gp->setRowStretch(2, 1);

    GroupBoxAction = new QGroupBox(QStringLiteral("Action"), PanelItem);
    GroupBoxAction->setToolTip(QStringLiteral("Action à mener une fois le potentiel consommé"));
    auto *gac = new QVBoxLayout(GroupBoxAction);
    ComboBoxAction = new QComboBox(GroupBoxAction);
    ComboBoxAction->setAccessibleName(QStringLiteral("Action"));
    gac->addWidget(ComboBoxAction);
    gac->addStretch();

    const QString computed = QStringLiteral("Ces informations sont automatiquement calculées");
    GroupBoxPotRes = new QGroupBox(QStringLiteral("Potentiel restant"), GroupBoxEquip);
    GroupBoxPotRes->setToolTip(computed);
    auto *gr = new QGridLayout(GroupBoxPotRes);
    EditPotResCal = readOnly(GroupBoxPotRes, 70);
    EditPotResCal->setAlignment(Qt::AlignRight);
    EditPotResCalUnit = readOnly(GroupBoxPotRes, 80);
    EditPotResHdvH = readOnly(GroupBoxPotRes);
    EditPotResHdvH->setAlignment(Qt::AlignRight);
    EditPotResHdvM = readOnly(GroupBoxPotRes);
    Fields::fitHours(EditPotResHdvH);
    Fields::fitMinutes(EditPotResHdvM);
    gr->addWidget(caption(QStringLiteral("Cal"), EditPotResCal, GroupBoxPotRes), 0, 0);
    auto *rc = new QHBoxLayout;
    rc->addWidget(EditPotResCal);
    rc->addWidget(EditPotResCalUnit);
    rc->addStretch();
    gr->addLayout(rc, 0, 1);
    gr->addWidget(caption(QStringLiteral("Hrs"), EditPotResHdvH, GroupBoxPotRes), 1, 0);
    gr->addLayout(hourPair(EditPotResHdvH, EditPotResHdvM, GroupBoxPotRes), 1, 1);

    GroupBoxButee = new QGroupBox(QStringLiteral("Butée"), GroupBoxEquip);
    GroupBoxButee->setToolTip(computed);
    auto *gb = new QGridLayout(GroupBoxButee);
    EditButDate = readOnly(GroupBoxButee);
    Fields::fitDate(EditButDate);
    EditButHdvH = readOnly(GroupBoxButee);
    EditButHdvH->setAlignment(Qt::AlignRight);
    EditButHdvM = readOnly(GroupBoxButee);
    Fields::fitHours(EditButHdvH);
    Fields::fitMinutes(EditButHdvM);
    gb->addWidget(caption(QStringLiteral("Date "), EditButDate, GroupBoxButee), 0, 0);
    gb->addWidget(EditButDate, 0, 1);
    gb->addWidget(caption(QStringLiteral("Hrs"), EditButHdvH, GroupBoxButee), 1, 0);
    gb->addLayout(hourPair(EditButHdvH, EditButHdvM, GroupBoxButee), 1, 1);

    groups->addWidget(GroupBoxAvMontage, 0, 0);
    groups->addWidget(GroupBoxMontage, 0, 1);
    groups->addWidget(GroupBoxPot, 0, 2);
    groups->addWidget(GroupBoxAction, 0, 3);
    pi->addLayout(groups, 3, 0, 1, 4);
    pi->setColumnStretch(1, 1);
    pi->setColumnStretch(3, 1);
    ge->addWidget(PanelItem);

    auto *computedRow = new QHBoxLayout;
    computedRow->addWidget(GroupBoxPotRes);
    computedRow->addWidget(GroupBoxButee);
    computedRow->addStretch();
    ge->addLayout(computedRow);

    LabelIdEqp = new QLabel(GroupBoxEquip);
    LabelIdTypeEqp = new QLabel(GroupBoxEquip);
    LabelIdEqp->hide();
    LabelIdTypeEqp->hide();

    PanelValid = new QWidget(GroupBoxEquip);
    auto *pv = new QHBoxLayout(PanelValid);
    pv->setContentsMargins(0, 0, 0, 0);
    ButtonValid = button(QStringLiteral("Valider"), QString(), PanelValid);
    ButtonCancel = button(QStringLiteral("Annuler"), QString(), PanelValid);
    ButtonFetch = button(QStringLiteral("Récupérer un équipement Existant"), QStringLiteral("Récupérer un équippement existant"), PanelValid);
    pv->addWidget(ButtonValid);
    pv->addWidget(ButtonCancel);
    pv->addStretch();
    pv->addWidget(ButtonFetch);
    ge->addWidget(PanelValid);
    middle->addWidget(GroupBoxEquip, 1);
    main->addLayout(middle);

    // ---- list and positions
    GridEquip = new TAdvStringGrid(this);
    GridEquip->setAccessibleName(QStringLiteral("Liste des équipements"));
    GridEquip->setToolTip(QStringLiteral("Cliquez sur une ligne pour voir l'équipement"));
    GridEquip->setSortable(false);   // the order is the items' own (positions)
    main->addWidget(GridEquip, 1);
    PanelPos = new QWidget(this);
    auto *pp = new QHBoxLayout(PanelPos);
    pp->setContentsMargins(0, 0, 0, 0);
    ButtonPosFirst = button(QStringLiteral("1er"), QStringLiteral("Placer l'équipement en tête"), PanelPos);
    ButtonUp = button(QStringLiteral("Remonter"), QStringLiteral("Remonter l'équipement d'une place"), PanelPos);
    ButtonDown = button(QStringLiteral("Descendre"), QStringLiteral("Descendre l'équipement d'une place"), PanelPos);
    ButtonPosLast = button(QStringLiteral("Dernier"), QStringLiteral("Placer l'équipement en dernier"), PanelPos);
    for (QPushButton *b : {ButtonPosFirst, ButtonUp, ButtonDown, ButtonPosLast})
        pp->addWidget(b);
    pp->addStretch();
    main->addWidget(PanelPos);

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
    connect(ButtonCopy, &QPushButton::clicked, this, &TEquipementForm::ButtonCopyClick);
    connect(ButtonAddHour, &QPushButton::clicked, this, &TEquipementForm::ButtonAddHourClick);
    connect(ButtonNewEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonNewEqpClick);
    connect(ButtonModifEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonModifEqpClick);
    connect(ButtonDeleteEqp, &QPushButton::clicked, this, &TEquipementForm::ButtonDeleteEqpClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TEquipementForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TEquipementForm::ButtonCancelClick);
    connect(ButtonFetch, &QPushButton::clicked, this, &TEquipementForm::ButtonFetchClick);
    connect(ButtonPosFirst, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-2")); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-1")); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("1")); });
    connect(ButtonPosLast, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("2")); });
    connect(GridEquip, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_loading)
            GridClick(row);
    });
    connect(ComboBoxAta, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            applyTypeRule();
    });
    connect(ComboBoxSuivi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            applyFollowUpRule();
    });
    connect(EditHTH, &QLineEdit::textChanged, this, [this] { copyHtToHgv(); });
    connect(EditHTM, &QLineEdit::textChanged, this, [this] { copyHtToHgv(); });

    // ---- lists and the empty screen
    bool trtok = true;
    TABTYPEEQP = GetListeTypeEquipe(m_dm, typtypeeqp, true, trtok);
    for (const TTYPEEQP &t : TABTYPEEQP)
        ComboBoxAta->addItem(t.combolib.trimmed());
    ComboBoxSuivi->addItems(GetListeTypeSuivi(m_dm, true, trtok));
    ComboBoxCalUnit->addItems(GetListeCalUnit(m_dm, true, trtok));
    ComboBoxAction->addItems(GetListeTypeAction(m_dm, true, trtok));
    ChargeListeEquip(m_dm, QString(), typtypeeqp, GridEquip, true, trtok);
    for (int c = 0; c < 4; ++c)
        GridEquip->hideColumn(c);
    showAircraft(InitAvion());
    showItem(InitEquipement());
    enableItemFields(false);
    GroupBoxHeures->setEnabled(false);

    QSize size(1200, 860);
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TEquipementForm::~TEquipementForm() = default;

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
    const bool stored = !a.DCRE.isEmpty();
    // the kardex and work card prints are not in this program yet
    ButtonKardex->setEnabled(false);
    ButtonCarte->setEnabled(false);
    ButtonPrint->setEnabled(stored);
    ButtonCopy->setEnabled(stored);
    GroupBoxHeures->setEnabled(stored);
    Modifying = false;
    Inserting = false;
    EditAddH->setText(QStringLiteral("0"));
    EditAddM->setText(QStringLiteral("00"));
    m_loading = true;
    GridEquip->clearRows();
    m_loading = false;
    PanelValid->hide();
    PanelCommandes->show();
    PanelTop->show();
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
    if (Modifying || Inserting)
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, id, 0, true, trtok);
    if (!trtok)
        return;
    if (a.ID.isEmpty())
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
    showAircraft(a);
    showItem(InitEquipement());
    enableItemFields(false);
    reloadGrid();
}

void TEquipementForm::navigate(int action, bool needsWholeId)
{
    if (Modifying || Inserting)
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, TDataModule1::isWholeNumber(id) ? id : QString(), action, true, trtok);
    if (!trtok || a.ID.isEmpty())
        return;
    EditIdAirCraft->setText(a.ID);
    ButtonConsultClick();
}

void TEquipementForm::ButtonSearchClick()
{
    if (Modifying || Inserting)
        return;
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
    PrintEquipementList(m_dm, m_avion.ID);
}

void TEquipementForm::ButtonCopyClick()
{
    if (!aircraftShown()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir l'appareil de destination des nouveaux équipements."));
        return;
    }
    m_dm.idclientsearch.clear();
    {
        TAircraftSearchNameForm f(m_dm, this);
        Dlg::exec(&f);
    }
    const QString source = m_dm.idsearch.trimmed();
    m_dm.idsearch.clear();
    if (source.isEmpty())
        return;
    const QString dest = m_avion.ID;
    if (source == dest) {
        Dlg::info(QStringLiteral("Vous ne pouvez pas recopier les équipements d'un appareil sur le même appareil."));
        return;
    }
    if (!Dlg::question(QStringLiteral("Attention : ceci détruira tous les équipements actuels éventuels l'appareil ")
                       + dest + QStringLiteral("\r\n") + QStringLiteral("pour les remplacer par ceux de l'appareil ")
                       + source + QStringLiteral("!") + QStringLiteral("Désirez vous poursuivre ?")))
        return;
    QString msg;
    if (!copy_tbequipement(m_dm, QStringLiteral("EQP"), source, dest, msg) && !msg.isEmpty())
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
    if (Modifying || Inserting || !aircraftShown())
        return;
    const QString h = EditAddH->text().trimmed();
    const QString m = EditAddM->text().trimmed();
    if (!HourAdditionFits(m_avion, h, m)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    const QString id = m_avion.ID;
    if (!Add_Hour_To_Avion(m_dm, id, h, m, true))
        return;
    Modifying = false;
    Inserting = false;
    showAircraft(InitAvion());
    showItem(InitEquipement());
    m_loading = true;
    EditIdAirCraft->setText(id);
    m_loading = false;
    ButtonConsultClick();
    Dlg::info(QStringLiteral("Ajout de ") + h + QStringLiteral("h") + m + QStringLiteral(" effectué."));
}

// ------------------------------------------------------------ the item

void TEquipementForm::showItem(const TEquipement &e)
{
    m_loading = true;
    LabelIdEqp->setText(e.IDEQP);
    LabelIdTypeEqp->setText(e.IDTYPEEQP);
    EditDesignation->setText(e.DESIGNATION);
    EditSNEqp->setText(e.SN);
    EditPNEqp->setText(e.PN);
    ComboBoxAta->setCurrentIndex(TDataModule1::isWholeNumber(e.NEWIDTYPEEQP) ? FindTYPEEQPIndex(e.NEWIDTYPEEQP, TABTYPEEQP) : -1);
    choose(ComboBoxSuivi, e.IDTYPESUIVI);
    choose(ComboBoxCalUnit, e.POTCALUNIT);
    choose(ComboBoxAction, e.IDTYPEACTION);
    EditDatePrPose->setText(e.DATEPRPOSE);
    EditHTH->setText(e.HTAVPOSEH);
    EditHTM->setText(e.HTAVPOSEM);
    EditHGVH->setText(e.HDVAVPOSEH);
    EditHGVM->setText(e.HDVAVPOSEM);
    EditDatePose->setText(e.DATEPOSE);
    EditHdvPoseH->setText(e.HDVPOSEH);
    EditHdvPoseM->setText(e.HDVPOSEM);
    EditPotCal->setText(e.POTCAL);
    EditPotHdvH->setText(e.POTHDVH);
    EditPotHdvM->setText(e.POTHDVM);
    EditPotResCal->setText(e.POTRESCAL);
    EditPotResCalUnit->setText(e.POTRESCALUNIT);
    EditPotResHdvH->setText(e.POTRESHDVH);
    EditPotResHdvM->setText(e.POTRESHDVM);
    EditButDate->setText(e.BUTDATE);
    EditButHdvH->setText(e.BUTHDVH);
    EditButHdvM->setText(e.BUTHDVM);
    m_loading = false;

    for (QWidget *w : {EditPotResCal, EditPotResCalUnit, EditButDate, EditButHdvH, EditButHdvM, EditPotResHdvH,
                       EditPotResHdvM})
        setRed(w, false);
    if (PotResCalEnAlerte(e.POTRESCAL, m_dm.ParamAlterteJour))
        for (QWidget *w : {EditPotResCal, EditPotResCalUnit, EditButDate})
            setRed(w, true);
    const bool hoursFilled = !e.POTRESHDVH.trimmed().isEmpty();
    if (hoursFilled
        && PotResHdvEnAlerte(QString::number(minutesOf(e.POTRESHDVH, e.POTRESHDVM.isEmpty() ? QStringLiteral("0") : e.POTRESHDVM)),
                             m_dm.ParamAlterteHeure))
        for (QWidget *w : {EditButHdvH, EditButHdvM, EditPotResHdvH, EditPotResHdvM})
            setRed(w, true);

    applyTypeRule();
    applyFollowUpRule();
    PanelValid->hide();
    PanelCommandes->show();
    Modifying = false;
    Inserting = false;
}

void TEquipementForm::applyTypeRule()
{
    const bool hgv = IsGroupMotoPropulseur(QString::number(GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP)));
    for (QWidget *w : {static_cast<QWidget *>(EditHGVH), static_cast<QWidget *>(EditHGVM),
                       static_cast<QWidget *>(LabelHGV), static_cast<QWidget *>(LabelHGVSep)})
        w->setVisible(hgv);
    if (!hgv)
        copyHtToHgv();
}

void TEquipementForm::copyHtToHgv()
{
    // Items other than power-plant ones have no overhaul of their own: HGV is HT.
    if (m_loading || IsGroupMotoPropulseur(QString::number(GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP))))
        return;
    EditHGVH->setText(EditHTH->text());
    EditHGVM->setText(EditHTM->text());
}

void TEquipementForm::applyFollowUpRule()
{
    if (ComboBoxSuivi->currentIndex() < 0)
        return;
    const QString label = ComboBoxSuivi->currentText();
    const bool cal = hasCalendar(label);
    const bool hrs = hasHours(label);
    if (!cal) {
        EditPotCal->clear();
        ComboBoxCalUnit->setCurrentIndex(-1);
    }
    if (!hrs) {
        EditPotHdvH->clear();
        EditPotHdvM->clear();
    }
    EditPotCal->setEnabled(cal);
    ComboBoxCalUnit->setEnabled(cal);
    EditPotHdvH->setEnabled(hrs);
    EditPotHdvM->setEnabled(hrs);
}

void TEquipementForm::GridClick(int row)
{
    if (Modifying || Inserting || row < 1 || row >= GridEquip->rowCount())
        return;
    bool trtok = true;
    const TEquipement e = GetEquipById(m_dm, GridEquip->Cells(0, row), GridEquip->Cells(1, row),
                                       GridEquip->Cells(2, row), GridEquip->Cells(3, row), 0, true, trtok);
    if (!trtok)
        return;
    showItem(e);
    enableItemFields(false);
}

int TEquipementForm::FindRow(const QString &idtypeeqp, const QString &ideqp) const
{
    for (int r = 1; r < GridEquip->rowCount(); ++r)
        if (GridEquip->Cells(2, r).trimmed() == idtypeeqp.trimmed() && GridEquip->Cells(3, r).trimmed() == ideqp.trimmed())
            return r;
    return -1;
}

void TEquipementForm::startEditing(bool inserting)
{
    PanelValid->show();
    ButtonFetch->setEnabled(inserting);
    PanelPos->setEnabled(false);
    PanelCommandes->hide();
    PanelTop->hide();
    enableItemFields(true);
    GroupBoxHeures->setEnabled(false);
    Inserting = inserting;
    Modifying = !inserting;
    applyTypeRule();
    applyFollowUpRule();
    EditDesignation->setFocus();
}

void TEquipementForm::endEditing()
{
    showItem(InitEquipement());
    reloadGrid();
    PanelValid->hide();
    PanelCommandes->show();
    PanelTop->show();
    PanelPos->setEnabled(true);
    enableItemFields(false);
    GroupBoxHeures->setEnabled(!m_avion.DCRE.isEmpty());
}

void TEquipementForm::ButtonNewEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    showItem(InitEquipement());
    m_loading = true;
    EditHTH->setText(QStringLiteral("0"));
    EditHTM->setText(QStringLiteral("00"));
    EditHGVH->setText(QStringLiteral("0"));
    EditHGVM->setText(QStringLiteral("00"));
    EditHdvPoseH->setText(m_avion.HDVCELLNEUFH);
    EditHdvPoseM->setText(m_avion.HDVCELLNEUFM);
    const QString today = TDataModule1::FormatDate(Platform::today());
    EditDatePrPose->setText(today);
    EditDatePose->setText(today);
    m_loading = false;
    startEditing(true);
}

void TEquipementForm::ButtonModifEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(ChooseItem);
        return;
    }
    startEditing(false);
}

TEquipement TEquipementForm::collect() const
{
    TEquipement e = InitEquipement();
    e.IDAIRCRAFT = m_avion.ID;
    e.TYPTYPEEQP = typtypeeqp;
    e.IDEQP = LabelIdEqp->text().trimmed();
    e.IDTYPEEQP = LabelIdTypeEqp->text().trimmed();
    const int ata = GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP);
    e.NEWIDTYPEEQP = ata < 0 ? QString() : QString::number(ata);
    if (ComboBoxAta->currentIndex() >= 0)
        e.LIBTYPEEQP = TABTYPEEQP.at(ComboBoxAta->currentIndex()).lib;
    e.DESIGNATION = EditDesignation->text().trimmed();
    e.SN = EditSNEqp->text().trimmed();
    e.PN = EditPNEqp->text().trimmed();
    e.IDTYPESUIVI = positionText(ComboBoxSuivi);
    e.POTCALUNIT = positionText(ComboBoxCalUnit);
    e.IDTYPEACTION = positionText(ComboBoxAction);
    e.DATEPRPOSE = dateText(EditDatePrPose->text());
    e.DATEPOSE = dateText(EditDatePose->text());
    e.HTAVPOSEH = EditHTH->text().trimmed();
    e.HTAVPOSEM = EditHTM->text().trimmed();
    if (IsGroupMotoPropulseur(e.NEWIDTYPEEQP)) {
        e.HDVAVPOSEH = EditHGVH->text().trimmed();
        e.HDVAVPOSEM = EditHGVM->text().trimmed();
    } else {
        e.HDVAVPOSEH = e.HTAVPOSEH;
        e.HDVAVPOSEM = e.HTAVPOSEM;
    }
    e.HDVPOSEH = EditHdvPoseH->text().trimmed();
    e.HDVPOSEM = EditHdvPoseM->text().trimmed();
    e.POTCAL = EditPotCal->text().trimmed();
    e.POTHDVH = EditPotHdvH->text().trimmed();
    e.POTHDVM = EditPotHdvM->text().trimmed();
    e.SB_REF.clear();
    return e;
}

bool TEquipementForm::checkEntries()
{
    const auto refuse = [](const QString &text, QWidget *focus) {
        Dlg::warning(text);
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    const Fields::Overflow over = Fields::tooLong(PanelItem);
    if (over.field)
        return refuse(over.message, over.field);
    const TEquipement e = collect();
    if (ComboBoxAta->currentIndex() < 0)
        return refuse(QStringLiteral("Type d'équippement obligatoire."), ComboBoxAta);
    if (IsGroupMotoPropulseur(e.NEWIDTYPEEQP)) {
        // The shown item is left out only when it keeps its type.
        const QString except = Modifying && e.NEWIDTYPEEQP == e.IDTYPEEQP ? e.IDEQP : QString();
        bool trtok = true;
        const int n = GetNbeGroupMotoPropulseur(m_dm, e.IDAIRCRAFT, e.TYPTYPEEQP, e.NEWIDTYPEEQP, except, true, trtok);
        if (n < 0 || !trtok)
            return false;
        if (n > 0
            && !Dlg::question(QStringLiteral("Cet appareil dispose déjà de ") + QString::number(n) + QStringLiteral(" ")
                              + e.LIBTYPEEQP + QStringLiteral("\r\n") + QStringLiteral("Confirmez-vous vouloir en ajouter 1 ?")))
            return false;
    }
    if (e.DESIGNATION.isEmpty())
        return refuse(QStringLiteral("Désignation obligatoire."), EditDesignation);
    if (ComboBoxSuivi->currentIndex() < 0)
        return refuse(QStringLiteral("Type de suivi obligatoire."), ComboBoxSuivi);
    if (!validDate(EditDatePrPose->text()))
        return refuse(QStringLiteral("Date de première pose de l'équippement incorrecte"), EditDatePrPose);
    if (!TDataModule1::ControleSaisieHeure(e.HTAVPOSEH, e.HTAVPOSEM, false))
        return refuse(QStringLiteral("Heure totale avant montage incorrecte."), EditHTH);
    if (!TDataModule1::ControleSaisieHeure(e.HDVAVPOSEH, e.HDVAVPOSEM, false))
        return refuse(QStringLiteral("Heure depuis GV de l'équipement au moment du montage incorrecte."), EditHGVH);
    if (minutesOf(e.HTAVPOSEH, e.HTAVPOSEM) < minutesOf(e.HDVAVPOSEH, e.HDVAVPOSEM))
        return refuse(QStringLiteral("Statut des équipements au moment de la pose :") + QStringLiteral("\r\n")
                          + QStringLiteral("Les HT ne peuvent être inféreures aux HGV ."),
                      EditHTH);
    if (!validDate(EditDatePose->text()))
        return refuse(QStringLiteral("Date de pose sur l'appareil incorrecte"), EditDatePose);
    if (!TDataModule1::ControleSaisieHeure(e.HDVPOSEH, e.HDVPOSEM, false))
        return refuse(QStringLiteral("Heure cellule à la pose sur l'appareil incorrecte."), EditHdvPoseH);
    const QString suivi = ComboBoxSuivi->currentText();
    if (hasCalendar(suivi)) {
        if (!TDataModule1::isWholeNumber(e.POTCAL))
            return refuse(QStringLiteral("Potentiel calendaire incorrect."), EditPotCal);
        if (ComboBoxCalUnit->currentIndex() < 0)
            return refuse(QStringLiteral("Unitée calendaire du potentiel incorrecte."), ComboBoxCalUnit);
    }
    if (hasHours(suivi) && !(e.POTHDVH + e.POTHDVM).isEmpty()
        && !TDataModule1::ControleSaisieHeure(e.POTHDVH, e.POTHDVM, false))
        return refuse(QStringLiteral("Potentiel horaire contructeur incorrect."), EditPotHdvH);
    if (ComboBoxAction->currentIndex() < 0)
        return refuse(QStringLiteral("Type d'action obligatoire."), ComboBoxAction);
    return true;
}

void TEquipementForm::ButtonValidClick()
{
    if (!Modifying && !Inserting)
        return;
    if (!checkEntries())
        return;
    TEquipement e = collect();
    if (!UpdateEquipementById(m_dm, e, Inserting ? QStringLiteral("insert") : QStringLiteral("update")))
        return;
    if (e.CR.trimmed() != QLatin1String("0")) {
        Dlg::warning(e.MSG);
        return;
    }
    endEditing();
    if (!e.MSG.isEmpty())
        Dlg::info(e.MSG);
}

void TEquipementForm::ButtonCancelClick()
{
    if (!Modifying && !Inserting)
        return;
    endEditing();
}

void TEquipementForm::ButtonDeleteEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(ChooseItem);
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer cet équippement ?")))
        return;
    TEquipement e = collect();
    // the stored keys, whatever the type list shows
    e.NEWIDTYPEEQP = e.IDTYPEEQP;
    if (UpdateEquipementById(m_dm, e, QStringLiteral("delete"))) {
        showItem(InitEquipement());
        reloadGrid();
        PanelTop->show();
        enableItemFields(false);
    }
    if (!e.MSG.isEmpty())
        Dlg::info(e.MSG);
}

void TEquipementForm::Renum(const QString &sens)
{
    if (Modifying || Inserting)
        return;
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(ChooseItem);
        return;
    }
    TEquipement e = collect();
    e.NEWIDTYPEEQP = e.IDTYPEEQP;
    if (!RenumEquipementById(m_dm, e, sens))
        return;
    if (e.CR.trimmed() != QLatin1String("0"))
        Dlg::warning(e.MSG);
    reloadGrid();
    // Item numbers repeat across types: find the row by both.
    const int row = FindRow(e.IDTYPEEQP, e.IDEQP);
    if (row > 0) {
        m_loading = true;
        GridEquip->selectRow(row);
        m_loading = false;
        GridClick(row);
    } else {
        showItem(InitEquipement());
    }
}

void TEquipementForm::ButtonFetchClick()
{
    if (!Inserting)
        return;
    m_dm.typeeqpsearch = typtypeeqp;
    int result = QDialog::Rejected;
    {
        TEqpVisADSearchForm f(m_dm, this);
        result = Dlg::exec(&f);
    }
    if (result != QDialog::Accepted || !m_dm.eqpsearch || !ComboBoxAta->isEnabled())
        return;
    const TEquipement &s = *m_dm.eqpsearch;
    m_loading = true;
    if (TDataModule1::isWholeNumber(s.IDTYPEEQP))
        ComboBoxAta->setCurrentIndex(FindTYPEEQPIndex(s.IDTYPEEQP, TABTYPEEQP));
    choose(ComboBoxSuivi, s.IDTYPESUIVI);
    EditDesignation->setText(s.DESIGNATION);
    EditSNEqp->setText(s.SN);
    EditPotCal->setText(s.POTCAL);
    choose(ComboBoxCalUnit, s.POTCALUNIT);
    EditPotHdvH->setText(s.POTHDVH);
    EditPotHdvM->setText(s.POTHDVM);
    choose(ComboBoxAction, s.IDTYPEACTION);
    m_loading = false;
    applyTypeRule();
    applyFollowUpRule();
}

void TEquipementForm::reject()
{
    if ((Modifying || Inserting)
        && !Dlg::question(QStringLiteral("Abandonner les modifications en cours et fermer l'écran ?")))
        return;
    QDialog::reject();
}

// ==================================================================== chooser

TEqpVisADSearchForm::TEqpVisADSearchForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Recherche"), QStringLiteral("Liste des éléments"), parent), m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour la reprendre"));
    m_dm.eqpsearch = std::make_shared<TEquipement>(InitEquipement());
    bool trtok = true;
    setLoaded(ChargeListeChoixEquip(m_dm, m_dm.typeeqpsearch, AdvStringGrid1, true, trtok) >= 0 && trtok);
    resize(900, 480);
}

void TEqpVisADSearchForm::pickRow(int row)
{
    TEquipement e = InitEquipement();
    const auto c = [&](int col) { return AdvStringGrid1->Cells(col, row).trimmed(); };
    e.TYPTYPEEQP = c(3);
    e.IDTYPEEQP = c(4);
    e.NEWIDTYPEEQP = c(4);
    e.IDEQP = c(5);
    e.DESIGNATION = c(6);
    e.SN = c(7);
    e.PN = c(8);
    e.IDTYPESUIVI = c(9);
    e.POTCAL = c(10);
    e.POTCALUNIT = c(11);
    bool ok = false;
    const long long pot = c(12).toLongLong(&ok);
    if (ok) {
        e.POTHDVH = TDataModule1::MintoHeure(pot, QStringLiteral("h"));
        e.POTHDVM = TDataModule1::MintoHeure(pot, QStringLiteral("m"));
    }
    e.IDTYPEACTION = c(14);
    e.SB_REF = c(15);
    m_dm.eqpsearch = std::make_shared<TEquipement>(e);
    accept();
}
