#include "aircraftform.h"
#include "advgrid.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "formfields.h"
#include "gridexport.h"
#include "platform.h"
#include "printing.h"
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
#include <QVBoxLayout>

#include <memory>


namespace {

using Fields::blankDate;
using Fields::button;
using Fields::caption;
using Fields::dateEdit;
using Fields::dateText;
using Fields::readOnly;
using Fields::validDate;

QLineEdit *shortEdit(QWidget *parent, int width)
{
    auto *e = new QLineEdit(parent);
    e->setMaximumWidth(width);
    return e;
}

// An operator is struck off once its end date is today or past; no date
// (or one that cannot be read) means never.
bool struckOff(const QString &dfinact)
{
    QDate d = TDataModule1::ParseDate(dfinact.left(10));
    if (!d.isValid())
        d = QDate(9999, 12, 31);
    return d <= Platform::today();
}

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
    ButtonCarte = button(QStringLiteral("Carte de travail"), QString(), GroupBoxCommandes);
    ButtonBL = button(QStringLiteral("Bon Lancement"), QString(), GroupBoxCommandes);
    for (QPushButton *b : {ButtonKardex, ButtonCarte, ButtonBL})
        addCommandButton(b);

    // ---- data panel
    auto *pd = new QHBoxLayout(PanelData);
    pd->setContentsMargins(0, 0, 0, 0);

    GroupBoxInfo = new QGroupBox(QStringLiteral("Informations"), PanelData);
    auto *ginf = new QGridLayout(GroupBoxInfo);
    ComboBoxConstructeur = new QComboBox(GroupBoxInfo);
    ComboBoxConstructeur->setEditable(true);
    ComboBoxConstructeur->setInsertPolicy(QComboBox::NoInsert);
    ButtonAddConstructeur = button(QStringLiteral("Ajout"), QString(), GroupBoxInfo);
    ComboBoxModele = new QComboBox(GroupBoxInfo);
    ComboBoxModele->setEditable(true);
    ComboBoxModele->setInsertPolicy(QComboBox::NoInsert);
    EditDdebact = dateEdit(GroupBoxInfo);
    EditDfinact = dateEdit(GroupBoxInfo);
    EditSN = new QLineEdit(GroupBoxInfo);
    EditPN = new QLineEdit(GroupBoxInfo);
    EditImmat = new QLineEdit(GroupBoxInfo);
    MemoTexteLibre = new QPlainTextEdit(GroupBoxInfo);
    Fields::limit(ComboBoxConstructeur, 32, QStringLiteral("Constructeur"));
    Fields::limit(ComboBoxModele, 50, QStringLiteral("Modèle"));
    Fields::limit(EditSN, 32, QStringLiteral("N° série"));
    Fields::limit(EditPN, 32, QStringLiteral("PN"));
    Fields::limit(EditImmat, 15, QStringLiteral("Immatriculation"), Fields::Feminine);
    Fields::limit(MemoTexteLibre, 8000, QStringLiteral("Texte libre"));
    MemoTexteLibre->setToolTip(QStringLiteral("8000 caractères maxi"));
    // wrapped on screen only: the text is saved as typed
    MemoTexteLibre->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoTexteLibre->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MemoTexteLibre->setTabChangesFocus(true);
    // It takes the height left over, at least a few lines: the item grids
    // below need the room more.
    MemoTexteLibre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    MemoTexteLibre->setMinimumHeight(MemoTexteLibre->fontMetrics().lineSpacing() * 4 + 12);
    EditDatePrmCdn = dateEdit(GroupBoxInfo);
    EditDatePrmCdn->setToolTip(QStringLiteral("Date de délivrance du premier certificat de navigabilité : pour un appareil très récent, les potentiels calendaires débutes par cette date"));
    EditMtow = shortEdit(GroupBoxInfo, 80);
    int r = 0;
    ginf->addWidget(caption(QStringLiteral("Contructeur"), ComboBoxConstructeur, GroupBoxInfo), r, 0);
    ginf->addWidget(ComboBoxConstructeur, r, 1, 1, 3);
    ginf->addWidget(ButtonAddConstructeur, r++, 4);
    ginf->addWidget(caption(QStringLiteral("Modèle"), ComboBoxModele, GroupBoxInfo), r, 0);
    ginf->addWidget(ComboBoxModele, r++, 1, 1, 4);
    ginf->addWidget(caption(QStringLiteral("Maintenu depuis"), EditDdebact, GroupBoxInfo), r, 0);
    ginf->addWidget(EditDdebact, r, 1);
    ginf->addWidget(caption(QStringLiteral("jusqu'au"), EditDfinact, GroupBoxInfo), r, 2);
    ginf->addWidget(EditDfinact, r++, 3);
    ginf->addWidget(caption(QStringLiteral("N° série"), EditSN, GroupBoxInfo), r, 0);
    ginf->addWidget(EditSN, r, 1);
    ginf->addWidget(caption(QStringLiteral("PN"), EditPN, GroupBoxInfo), r, 2);
    ginf->addWidget(EditPN, r++, 3, 1, 2);
    ginf->addWidget(caption(QStringLiteral("Immat"), EditImmat, GroupBoxInfo), r, 0);
    ginf->addWidget(EditImmat, r++, 1);
    ginf->addWidget(caption(QStringLiteral("1er cert. nav"), EditDatePrmCdn, GroupBoxInfo), r, 0);
    ginf->addWidget(EditDatePrmCdn, r, 1);
    ginf->addWidget(caption(QStringLiteral("MTOW"), EditMtow, GroupBoxInfo), r, 2);
    auto *mt = new QHBoxLayout;
    mt->addWidget(EditMtow);
    mt->addWidget(new QLabel(QStringLiteral("kg"), GroupBoxInfo));
    mt->addStretch();
    ginf->addLayout(mt, r++, 3, 1, 2);
    ginf->addWidget(caption(QStringLiteral("Texte libre"), MemoTexteLibre, GroupBoxInfo), r, 0, Qt::AlignTop);
    ginf->addWidget(MemoTexteLibre, r++, 1, 1, 4);
    ginf->setColumnStretch(1, 1);
    ginf->setColumnStretch(3, 1);

    auto *right = new QVBoxLayout;
    GroupBoxHeures = new QGroupBox(QStringLiteral("Heures cellules"), PanelData);
    auto *gh = new QGridLayout(GroupBoxHeures);
    auto pair = [&](int row, const QString &text, QLineEdit *&h, QLineEdit *&m, bool negative = false) {
        h = Fields::hoursEdit(GroupBoxHeures, negative);
        m = Fields::minutesEdit(GroupBoxHeures);
        m->setAccessibleName(text + QStringLiteral(" minutes"));
        gh->addWidget(caption(text, h, GroupBoxHeures), row, 0);
        gh->addWidget(h, row, 1);
        gh->addWidget(new QLabel(QStringLiteral("H"), GroupBoxHeures), row, 2);
        gh->addWidget(m, row, 3);
    };
    pair(0, QStringLiteral("Depuis la dernière visite :"), EditDerVisH, EditDerVisM);
    pair(1, QStringLiteral("Depuis la dernière RG :"), EditDerRgH, EditDerRgM);
    pair(2, QStringLiteral("Depuis neuf :"), EditNeufH, EditNeufM);
    pair(3, QStringLiteral("Ajout d'heures"), EditAddH, EditAddM, true);   // an addition may take hours off
    EditAddH->setText(QStringLiteral("0"));
    EditAddM->setText(QStringLiteral("00"));
    ButtonAddHour = button(QStringLiteral("Ajout"), QStringLiteral("Ajouter des heures"), GroupBoxHeures);
    ButtonCalcul = button(QStringLiteral("Calcul"), QStringLiteral("Feuille de saisie et de calcul des heures"), GroupBoxHeures);
    ButtonHisto = button(QStringLiteral("Histor."), QStringLiteral("Voir l'historique de l'ajout d'heures de vol"), GroupBoxHeures);
    auto *hb = new QHBoxLayout;
    hb->addWidget(ButtonAddHour);
    hb->addWidget(ButtonCalcul);
    hb->addWidget(ButtonHisto);
    gh->addLayout(hb, 3, 4);
    auto *rg = new QLabel(QStringLiteral("Périodicité de la RG"), GroupBoxHeures);
    QFont bf = rg->font();
    bf.setBold(true);
    rg->setFont(bf);
    gh->addWidget(rg, 4, 0, 1, 5);
    EditRgPerCal = shortEdit(GroupBoxHeures, 70);
    EditRgPerHdv = shortEdit(GroupBoxHeures, 70);
    gh->addWidget(caption(QStringLiteral("Calendaire"), EditRgPerCal, GroupBoxHeures), 5, 0);
    gh->addWidget(EditRgPerCal, 5, 1);
    gh->addWidget(new QLabel(QStringLiteral("années"), GroupBoxHeures), 5, 2, 1, 2);
    gh->addWidget(caption(QStringLiteral("Horaire"), EditRgPerHdv, GroupBoxHeures), 6, 0);
    gh->addWidget(EditRgPerHdv, 6, 1);
    gh->addWidget(new QLabel(QStringLiteral("H 00"), GroupBoxHeures), 6, 2, 1, 2);
    EditDateDerRg = dateEdit(GroupBoxHeures);
    EditDateDerRg->setToolTip(QStringLiteral("Permet de contrôler le non dépassement calendaire des RG"));
    gh->addWidget(caption(QStringLiteral("Dernière RG effectuée le"), EditDateDerRg, GroupBoxHeures), 7, 0);
    gh->addWidget(EditDateDerRg, 7, 1, 1, 3);
    gh->setColumnStretch(4, 1);
    right->addWidget(GroupBoxHeures);

    GroupBoxDates = new QGroupBox(QStringLiteral("Dates"), PanelData);
    auto *gd = new QGridLayout(GroupBoxDates);
    EditDcre = readOnly(GroupBoxDates);
    EditCopecre = readOnly(GroupBoxDates);
    EditDmaj = readOnly(GroupBoxDates);
    EditCopemaj = readOnly(GroupBoxDates);
    gd->addWidget(caption(QStringLiteral("Appareil créé le"), EditDcre, GroupBoxDates), 0, 0);
    gd->addWidget(EditDcre, 0, 1);
    gd->addWidget(caption(QStringLiteral("par"), EditCopecre, GroupBoxDates), 0, 2);
    gd->addWidget(EditCopecre, 0, 3);
    gd->addWidget(caption(QStringLiteral("Appareil modifié le"), EditDmaj, GroupBoxDates), 1, 0);
    gd->addWidget(EditDmaj, 1, 1);
    gd->addWidget(caption(QStringLiteral("par"), EditCopemaj, GroupBoxDates), 1, 2);
    gd->addWidget(EditCopemaj, 1, 3);
    gd->setColumnStretch(1, 1);
    gd->setColumnStretch(3, 1);

    GroupBoxExploitant = new QGroupBox(QStringLiteral("Exploitant"), PanelData);
    auto *ge = new QGridLayout(GroupBoxExploitant);
    EditIdClient = shortEdit(GroupBoxExploitant, 110);
    ButtonSearchClient = button(QStringLiteral("..."), QStringLiteral("Attribué ce contrat à un autre client"), GroupBoxExploitant);
    ButtonSearchClient->setAccessibleName(QStringLiteral("Attribué ce contrat à un autre client"));
    ButtonSearchClient->setMaximumWidth(32);
    EditCiv = readOnly(GroupBoxExploitant);
    EditRaisoc = readOnly(GroupBoxExploitant);
    EditPrenom = readOnly(GroupBoxExploitant);
    EditNom = readOnly(GroupBoxExploitant);
    EditDfinactClient = readOnly(GroupBoxExploitant);
    ge->addWidget(caption(QStringLiteral("Exploitant Id"), EditIdClient, GroupBoxExploitant), 0, 0);
    auto *idl = new QHBoxLayout;
    idl->addWidget(EditIdClient);
    idl->addWidget(ButtonSearchClient);
    idl->addStretch();
    ge->addLayout(idl, 0, 1);
    ge->addWidget(caption(QStringLiteral("Radié le"), EditDfinactClient, GroupBoxExploitant), 0, 2);
    ge->addWidget(EditDfinactClient, 0, 3);
    ge->addWidget(caption(QStringLiteral("Civilité"), EditCiv, GroupBoxExploitant), 1, 0);
    ge->addWidget(EditCiv, 1, 1);
    ge->addWidget(caption(QStringLiteral("R. sociale"), EditRaisoc, GroupBoxExploitant), 1, 2);
    ge->addWidget(EditRaisoc, 1, 3);
    ge->addWidget(caption(QStringLiteral("Prénom"), EditPrenom, GroupBoxExploitant), 2, 0);
    ge->addWidget(EditPrenom, 2, 1);
    ge->addWidget(caption(QStringLiteral("Nom"), EditNom, GroupBoxExploitant), 2, 2);
    ge->addWidget(EditNom, 2, 3);
    ge->setColumnStretch(1, 1);
    ge->setColumnStretch(3, 1);
    right->addWidget(GroupBoxExploitant);
    right->addStretch();

    // Resizing: each column of groups keeps half of the width.  The dates
    // go under the information, whose free text gives way, so that the
    // item grids below keep room.
    auto *left = new QVBoxLayout;
    left->addWidget(GroupBoxInfo, 1);
    left->addWidget(GroupBoxDates);
    pd->addLayout(left, 1);
    pd->addLayout(right, 1);

    // ---- items of the aircraft (read-only; their own screens edit them)
    auto *bottom = new QHBoxLayout;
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
    mainLayout()->setStretchFactor(PanelData, 0);
    mainLayout()->addLayout(bottom, 1);
    // Off while editing and without a stored aircraft, like the commands.
    addRecordButton(ButtonDetailsEquip);
    addRecordButton(ButtonDetailsAdbs);
    ButtonAddConstructeur->setEnabled(false);   // the manufacturer list screen is not in this program yet
    // The consulting panel keeps its texts dark to be read; its buttons must
    // still look disabled then.
    const QColor greyed = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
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

    bool trtok = true;
    ComboBoxConstructeur->addItems(GetListeConstructeur(m_dm, true, trtok));
    showEmptyRecord();
    resize(1180, 820);
}

TAircraftForm::~TAircraftForm() = default;

// ---------------------------------------------------------------- record

TRecordForm::Read TAircraftForm::readRecord(const QString &id, int action)
{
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
    colourOperator(false);
    // On a shown record only the end date itself stands out.
    const QDate end = TDataModule1::ParseDate(a.DFINACTCLIENT);
    const bool ended = end.isValid() && end <= Platform::today();
    setColour(EditDfinactClient, ended, ended);
}

QString TAircraftForm::notFoundText(const QString &) const
{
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
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    return key;
}

// ---------------------------------------------------------------- editing

void TAircraftForm::setEditing(bool editing)
{
    TRecordForm::setEditing(editing);
    // Hours are added to a stored aircraft only.
    const bool stored = isStored() && !Inserting();
    ButtonAddHour->setEnabled(stored);
    ButtonHisto->setEnabled(stored);
    ButtonSearchClient->setEnabled(Screens::available(QStringLiteral("recherche_contacts")));
    // Editing starts with the manufacturer, the first field of the panel.
    if (editing)
        ComboBoxConstructeur->setFocus();
}

bool TAircraftForm::recordButtonAvailable(QAbstractButton *button) const
{
    if (button == ButtonDetailsEquip)
        return Screens::available(QStringLiteral("equipements"));
    // screens not in this program yet
    if (button == ButtonKardex || button == ButtonCarte || button == ButtonBL || button == ButtonDetailsAdbs)
        return false;
    return true;
}

void TAircraftForm::attachChangeHandlers()
{
    whileEditing(connect(EditIdClient, &QLineEdit::editingFinished, this, &TAircraftForm::EditIdClientExit));
    whileEditing(connect(EditIdClient, &QLineEdit::textChanged, this, [this] {
        if (!m_inExit)
            clearOperator();
    }));
    whileEditing(connect(ComboBoxConstructeur, &QComboBox::currentTextChanged, this,
                         &TAircraftForm::ComboBoxConstructeurChange));
}

void TAircraftForm::fillDefaults()
{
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
        return !TDataModule1::ControleSaisieHeure(h->text().trimmed(), m->text().trimmed(), false);
    };
    auto positive = [](QLineEdit *e) {
        const QString t = e->text().trimmed();
        return TDataModule1::isWholeNumber(t) && t.toLongLong() > 0;
    };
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
    WriteResult r;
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
    TAvion a = m_avion;
    WriteResult r;
    r.ran = UpdateAvionById(m_dm, a, QStringLiteral("delete"));
    return r;
}

// ---------------------------------------------------------------- operator

void TAircraftForm::clearOperator()
{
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
    const QString id = EditIdClient->text().trimmed();
    if (m_inExit || !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    // Operators only: another kind of contact is unknown here.
    const Tclient c = GetClientById(m_dm, id, QStringLiteral("1"), 0, true, trtok);
    if (!trtok)
        return;
    m_inExit = true;
    if (!c.IDCLIENT.isEmpty()) {
        EditRaisoc->setText(c.RAISOC);
        EditNom->setText(c.NOM);
        EditPrenom->setText(c.PRENOM);
        EditCiv->setText(c.LIBCIV);
        EditDfinactClient->setText(c.DFINACT);
        colourOperator(struckOff(c.DFINACT));
    } else {
        clearOperator();
        Dlg::info(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdClient->clear();
    }
    m_inExit = false;
}

void TAircraftForm::ButtonSearchClientClick()
{
    if (!Screens::available(QStringLiteral("recherche_contacts")))
        return;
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
    const QString keep = ComboBoxModele->currentText();
    ComboBoxModele->clear();
    bool trtok = true;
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
    if (!HourAdditionFits(m_avion, h, m)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    if (!Add_Hour_To_Avion(m_dm, m_avion.ID, h, m, true))
        return;
    // Reading the aircraft again ends the editing: what was typed and not
    // validated gives way to the new counters.
    EditIdAirCraft->clearFocus();
    EditIdAirCraft->setText(m_avion.ID);
    ButtonConsultClick();
    Dlg::info(QStringLiteral("Ajout de ") + h + QStringLiteral("h") + m + QStringLiteral(" effectué."));
}

void TAircraftForm::ButtonCalculClick()
{
    TCalculhdvform f(m_dm, this);
    if (Dlg::exec(&f) != QDialog::Accepted)
        return;
    const QString h = f.totalHours();
    const QString m = f.totalMinutes();
    if (!TDataModule1::ControleSaisieHeure(h, m, true)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    EditAddH->setText(h);
    EditAddM->setText(m);
}

void TAircraftForm::ButtonHistoClick()
{
    m_dm.idaircraftsearch = m_avion.ID;
    THistoAddhourForm f(m_dm, this);
    Dlg::exec(&f);
    m_dm.idaircraftsearch.clear();
}

// ---------------------------------------------------------------- other screens

void TAircraftForm::ButtonDetailsEquipClick()
{
    if (Modifying() || !isStored() || !Screens::available(QStringLiteral("equipements")))
        return;
    const QString id = m_avion.ID;
    ScreenArgs args;
    args.aircraftId = id;
    QDialog *screen = Screens::create(QStringLiteral("equipements"), m_dm, this, args);
    if (!screen)
        return;
    Dlg::exec(screen);
    delete screen;
    // Hours may have been added there: the aircraft and its items again.
    EditIdAirCraft->clearFocus();
    EditIdAirCraft->setText(id);
    ButtonConsultClick();
}

// ---------------------------------------------------------------- sheet

void TAircraftForm::ButtonPrintClick()
{
    const QString id = EditIdAirCraft->text().trimmed();
    if (Modifying() || !TDataModule1::isWholeNumber(id))
        return;
    PrintSheet(id);
}

QString TAircraftForm::PrintSheet(const QString &id)
{
    // A PDF needs no printer: many workstations have none.
    TAvion a;
    Rpt::Document doc;
    doc.reread = [&] {
        bool trtok = true;
        a = GetAvionById(m_dm, id, 0, true, trtok);
        return trtok && !a.ID.isEmpty();
    };
    doc.organisation = [] { return Rpt::Organisation{}; };
    doc.prefix = QStringLiteral("appareil_");
    doc.key = id;
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &, const Rpt::RowSet &) {
        r.setDocumentTitle(QStringLiteral("Appareil n°") + a.ID);
        r.setPageNumbers(false);
        Rpt::Band &b = r.title();
        const Rpt::Style label = Rpt::Style().bold();
        const Rpt::Style head = Rpt::Style().bold().size(11).underline();
        b.text(0, 0, 130, 10, QStringLiteral("Appareil n°") + a.ID, Rpt::Style().size(16).bold());
        b.text(130, 0, 60, 10, Rpt::PrintedAt(), Rpt::Style().right());
        b.hline(12);
        double y = 16;
        auto row = [&](double x, const QString &l, const QString &v, double lw = 40, double vw = 55) {
            b.text(x, y, lw, 6, l, label);
            b.text(x + lw, y, vw, 6, v);
        };
        row(0, QStringLiteral("Constructeur"), a.CONSTRUCTEUR, 40, 150);
        y += 7;
        row(0, QStringLiteral("Modèle"), a.MODELE, 40, 150);
        y += 7;
        row(0, QStringLiteral("Sérial Number"), a.SN);
        row(95, QStringLiteral("Part Number"), a.PN);
        y += 7;
        row(0, QStringLiteral("Immatriculation"), a.IMMAT);
        row(95, QStringLiteral("MTOW"), a.MTOW.isEmpty() ? QString() : a.MTOW + QStringLiteral(" kg"));
        y += 7;
        row(0, QStringLiteral("Maintenu depuis"), a.DDEBACT);
        row(95, QStringLiteral("jusqu'au"), a.DFINACT);
        y += 10;
        b.text(0, y, 90, 6, QStringLiteral("Périodicité RG"), head);
        b.text(95, y, 90, 6, QStringLiteral("Heures"), head);
        y += 8;
        const double y0 = y;
        row(0, QStringLiteral("Calendaire"), a.RGPERCAL.isEmpty() ? QString() : a.RGPERCAL + QStringLiteral(" année(s)"));
        y += 7;
        row(0, QStringLiteral("Horaire"), a.RGPERHDV);
        y += 7;
        row(0, QStringLiteral("1er CN délivré le"), a.DATEPRMCDN);
        y += 7;
        row(0, QStringLiteral("Date dernière RG"), a.DATEDERRG);
        y = y0;
        row(95, QStringLiteral("Depuis neuf"), a.HDVCELLNEUFH + QStringLiteral(" H ") + a.HDVCELLNEUFM);
        y += 7;
        row(95, QStringLiteral("Depuis RG"), a.HDVCELLDERRGH + QStringLiteral(" H ") + a.HDVCELLDERRGM);
        y += 7;
        row(95, QStringLiteral("Depuis Visite"), a.HDVCELLDERVISH + QStringLiteral(" H ") + a.HDVCELLDERVISM);
        y = y0 + 31;
        b.text(0, y, 90, 6, QStringLiteral("Exploitant"), head);
        y += 8;
        row(0, QStringLiteral("N° de client"), a.IDCLIENT);
        y += 7;
        row(0, QStringLiteral("Raison sociale"), a.RAISOC, 40, 150);
        y += 7;
        row(0, QStringLiteral("Nom"), OperatorName(a), 40, 150);
        y += 7;
        const QStringList address = OperatorAddress(a);
        b.text(40, y, 150, 5.0 * address.size(), address.join(QLatin1Char('\n')), Rpt::Style().top());
        y += 5.0 * address.size() + 6;
        b.text(0, y, 90, 6, QStringLiteral("Texte libre"), head);
        y += 8;
        const QString t = WrapText(a.TEXTELIBRE, 80);
        b.text(0, y, 190, 5.0 * (t.count(QLatin1Char('\n')) + 1), t, Rpt::Style().top().font(QStringLiteral("DejaVu Sans Mono")));
    };
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(m_dm, doc, &file);
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}

void TAircraftForm::keyPressEvent(QKeyEvent *e)
{
    // Enter runs "Consulter" from the id field only; elsewhere it does not close the screen.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    TRecordForm::keyPressEvent(e);
}

// ================================================================ search list

TAircraftSearchNameForm::TAircraftSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(dm.idclientsearch.isEmpty()
                        ? QStringLiteral("Liste des appareils     --    CTRL+F = Rechercher")
                        : QStringLiteral("Liste des appareils d'un exploitant n°") + dm.idclientsearch,
                    QStringLiteral("Liste des appareils"), parent),
      m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour sélectionner la fiche"));
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->hideSearchBar();
    m_dm.idsearch.clear();
    bool trtok = true;
    ChargeListeAircraft(m_dm, m_dm.idclientsearch, AdvStringGrid1, true, trtok);
    setLoaded(trtok);
}

void TAircraftSearchNameForm::pickRow(int row)
{
    m_dm.idsearch = AdvStringGrid1->Cells(0, row);
    m_dm.immatsearch = AdvStringGrid1->Cells(1, row);
    accept();
}

// ========================================================== calculation sheet

namespace {
// Hours that a minute column holds.
bool wholeAtLeastZero(const QString &t)
{
    return TDataModule1::ControleSaisieHeure(t, QStringLiteral("0"), false);
}
bool minutesText(const QString &t)
{
    return wholeAtLeastZero(t) && t.toLongLong() <= 59;
}
} // namespace

TCalculhdvform::TCalculhdvform(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Feuille de calcul des heures de vol"));
    auto *l = new QVBoxLayout(this);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setAccessibleName(QStringLiteral("Heures de vol"));
    AdvStringGrid1->setToolTip(QStringLiteral("La touche TAB permet de passer de la colonne 1à la colonne 2 et d'insérer une ligne si on est on colonne 2"));
    AdvStringGrid1->setColCount(2);
    AdvStringGrid1->setHeaders({QStringLiteral("Heures"), QStringLiteral("Minutes")});
    AdvStringGrid1->setHeaderAlignment(Qt::AlignCenter);
    AdvStringGrid1->setSortable(false);
    AdvStringGrid1->setRowSelect(false);
    AdvStringGrid1->setEditable(true);
    AdvStringGrid1->setTabAppendsRow(true);
    AdvStringGrid1->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    AdvStringGrid1->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    AdvStringGrid1->setColWidth(0, 110);
    AdvStringGrid1->setColWidth(1, 110);
    AdvStringGrid1->addRow();
    l->addWidget(AdvStringGrid1, 1);

    auto *tot = new QHBoxLayout;
    auto *cap = new QLabel(QStringLiteral("Total :"), this);
    QFont bf = cap->font();
    bf.setBold(true);
    cap->setFont(bf);
    LabelTotalH = new QLabel(QStringLiteral("0"), this);
    LabelTotalM = new QLabel(QStringLiteral("00"), this);
    LabelTotalH->setFont(bf);
    LabelTotalM->setFont(bf);
    LabelTotalH->setAccessibleName(QStringLiteral("Total heures"));
    LabelTotalM->setAccessibleName(QStringLiteral("Total minutes"));
    tot->addWidget(cap);
    tot->addWidget(LabelTotalH);
    tot->addWidget(new QLabel(QStringLiteral("H"), this));
    tot->addWidget(LabelTotalM);
    tot->addStretch();
    l->addLayout(tot);

    auto *g = new QGridLayout;
    ButtonAddLine = button(QStringLiteral("Ajout de ligne"), QStringLiteral("Ajouter une ligne"), this);
    ButtonDelLine = button(QStringLiteral("Supprimer une ligne"), QString(), this);
    ButtonClose = button(QStringLiteral("Fermer et enregistrer les heures"), QString(), this);
    ButtonXls = button(QStringLiteral("Extraire en Xls"), QStringLiteral("Sauvegarder en excel"), this);
    g->addWidget(ButtonAddLine, 0, 0);
    g->addWidget(ButtonDelLine, 0, 1);
    g->addWidget(ButtonXls, 1, 0);
    g->addWidget(ButtonClose, 1, 1);
    l->addLayout(g);
    for (QPushButton *b : {ButtonAddLine, ButtonDelLine, ButtonXls, ButtonClose})
        b->setAutoDefault(false);

    connect(ButtonAddLine, &QPushButton::clicked, this, &TCalculhdvform::ButtonAddLineClick);
    connect(ButtonDelLine, &QPushButton::clicked, this, &TCalculhdvform::ButtonDelLineClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonXls, &QPushButton::clicked, this, &TCalculhdvform::ButtonXlsClick);
    connect(AdvStringGrid1, &TAdvStringGrid::cellEdited, this, &TCalculhdvform::CellEdited);
    resize(420, 440);
}

QString TCalculhdvform::totalHours() const { return LabelTotalH->text(); }
QString TCalculhdvform::totalMinutes() const { return LabelTotalM->text(); }

void TCalculhdvform::ButtonAddLineClick()
{
    TAdvStringGrid *g = AdvStringGrid1;
    if (g->rowCount() <= 1) {
        g->addRow();
        return;
    }
    const int sel = g->selectedRow();
    if (sel < 1)
        g->insertRow(g->rowCount() - 1);
    else if (sel + 1 >= g->rowCount())
        g->addRow();
    else
        g->insertRow(sel + 1);
}

void TCalculhdvform::ButtonDelLineClick()
{
    const int sel = AdvStringGrid1->selectedRow();
    if (sel < 1)
        return;
    AdvStringGrid1->removeRow(sel);
    Recompute();
}

void TCalculhdvform::ButtonXlsClick()
{
    ExportGridExcel(m_dm, *AdvStringGrid1);
}

void TCalculhdvform::CellEdited(int col, int row)
{
    const QString t = AdvStringGrid1->Cells(col, row).trimmed();
    if (col == 1) {
        if (!minutesText(t))
            return;
        AdvStringGrid1->setCell(1, row, QString::asprintf("%.2d", int(t.toLongLong())));
    } else if (!wholeAtLeastZero(t)) {
        return;
    }
    Recompute();
}

void TCalculhdvform::Recompute()
{
    TAdvStringGrid *g = AdvStringGrid1;
    long long h = 0, m = 0;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString ht = g->Cells(0, r).trimmed();
        const QString mt = g->Cells(1, r).trimmed();
        const bool hok = wholeAtLeastZero(ht);
        const bool mok = minutesText(mt);
        g->setCellColor(0, r, QColor(), hok ? QColor(Qt::black) : QColor(Qt::red));
        g->setCellColor(1, r, QColor(), mok ? QColor(Qt::black) : QColor(Qt::red));
        if (hok)
            h += ht.toLongLong();
        if (mok)
            m += mt.toLongLong();
    }
    LabelTotalH->setText(QString::number(h + m / 60));
    LabelTotalM->setText(QString::asprintf("%.2lld", m % 60));
}

// ==================================================================== history

THistoAddhourForm::THistoAddhourForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Historique des ajouts d'heures à la cellule"));
    auto *l = new QVBoxLayout(this);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setAccessibleName(QStringLiteral("Historique des ajouts d'heures"));
    l->addWidget(AdvStringGrid1);
    bool trtok = true;
    ChargeListeHistoAddHoour(dm, dm.idaircraftsearch, AdvStringGrid1, true, trtok);
    m_loaded = trtok;
    resize(640, 420);
}

int THistoAddhourForm::exec()
{
    if (!m_loaded) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}
