#include "aircraftform.h"
#include "advgrid.h"
#include "bandreport.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "gridexport.h"
#include "platform.h"
#include "printing.h"
#include "reflists.h"
#include "sqlstmt.h"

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
#include <QSqlQuery>
#include <QVBoxLayout>

#include <memory>

std::function<QDialog *(TDataModule1 &, QWidget *)> TAircraftForm::ContactSearch;

namespace {

const char *const BlankDate = "  /  /    ";

QLineEdit *dateEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setInputMask(QStringLiteral("99/99/9999; "));
    e->setMaximumWidth(100);
    return e;
}

QLineEdit *shortEdit(QWidget *parent, int width)
{
    auto *e = new QLineEdit(parent);
    e->setMaximumWidth(width);
    return e;
}

QLineEdit *readOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

bool blankDate(const QString &t)
{
    // the mask gives "  /  /    " or "//" when nothing was typed
    QString x = t;
    x.remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
    return x.isEmpty() || t == QLatin1String(BlankDate);
}

bool validDate(const QString &t)
{
    return TDataModule1::ParseDate(t).isValid();
}

// Date text for the database: the blank mask is no date.
QString dateText(const QString &t)
{
    return blankDate(t) ? QString() : t;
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

struct Operator {
    bool found = false;
    QString RAISOC, NOM, PRENOM, LIBCIV, DFINACT;
};

// The operator (contact of kind 1) of that number.
Operator readOperator(TDataModule1 &dm, const QString &id, bool &trtok)
{
    Operator o;
    SqlStmt s;
    s << QStringLiteral("SELECT RAISOC,NOM,PRENOM,LIBCIV,DFINACT")
      << QStringLiteral("FROM VCLIENT")
      << QStringLiteral("WHERE IDTYPCONTACT = 1")
      << QStringLiteral("AND IDCLIENT = ");
    s.integer(id);
    dm.runRead(s, true, trtok, ErrLayout::I, [&](QSqlQuery &q) {
        o.found = true;
        o.RAISOC = q.value(0).toString();
        o.NOM = q.value(1).toString();
        o.PRENOM = q.value(2).toString();
        o.LIBCIV = q.value(3).toString();
        o.DFINACT = q.value(4).isNull() ? QString() : TDataModule1::FormatDate(q.value(4).toDate());
    }, false);
    return o;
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

QPushButton *button(const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

} // namespace

// ====================================================================== screen

TAircraftForm::TAircraftForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Appareils"));
    auto *main = new QVBoxLayout(this);

    // ---- identification and commands
    GroupBoxChgtId = new QGroupBox(QStringLiteral("Identification"), this);
    auto *gi = new QGridLayout(GroupBoxChgtId);
    EditIdAirCraft = new QLineEdit(GroupBoxChgtId);
    EditIdAirCraft->setMaximumWidth(110);
    ButtonSearch = button(QStringLiteral("..."), QStringLiteral("Recherche par immatriculation"), GroupBoxChgtId);
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche par immatriculation"));
    ButtonSearch->setMaximumWidth(32);
    ButtonConsult = button(QStringLiteral("Consulter"), QString(), GroupBoxChgtId);
    ButtonFirst = button(QStringLiteral("1er"), QStringLiteral("1er"), GroupBoxChgtId);
    ButtonPrior = button(QStringLiteral("Précédent"), QStringLiteral("Précédent"), GroupBoxChgtId);
    ButtonNext = button(QStringLiteral("Suivant"), QStringLiteral("Suivant"), GroupBoxChgtId);
    ButtonLast = button(QStringLiteral("Dernier"), QStringLiteral("Dernier"), GroupBoxChgtId);
    ButtonNew = button(QStringLiteral("Nouveau"), QStringLiteral("Création d'un nouveau contrat"), GroupBoxChgtId);
    gi->addWidget(caption(QStringLiteral("N° interne"), EditIdAirCraft, GroupBoxChgtId), 0, 0);
    gi->addWidget(EditIdAirCraft, 0, 1);
    gi->addWidget(ButtonSearch, 0, 2);
    gi->addWidget(ButtonConsult, 0, 3);
    gi->addWidget(ButtonNew, 0, 4);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {ButtonFirst, ButtonPrior, ButtonNext, ButtonLast})
        nav->addWidget(b);
    gi->addLayout(nav, 1, 0, 1, 5);

    GroupBoxCommandes = new QGroupBox(QStringLiteral("Commandes"), this);
    auto *gc = new QGridLayout(GroupBoxCommandes);
    ButtonModif = button(QStringLiteral("Modifier"), QString(), GroupBoxCommandes);
    ButtonPrint = button(QStringLiteral("Imprimer"), QString(), GroupBoxCommandes);
    ButtonValid = button(QStringLiteral("Valider"), QString(), GroupBoxCommandes);
    ButtonCancel = button(QStringLiteral("Annuler"), QString(), GroupBoxCommandes);
    ButtonDelete = button(QStringLiteral("Supprimer"), QString(), GroupBoxCommandes);
    ButtonKardex = button(QStringLiteral("Impression Kardex"), QString(), GroupBoxCommandes);
    ButtonCarte = button(QStringLiteral("Carte de travail"), QString(), GroupBoxCommandes);
    ButtonBL = button(QStringLiteral("Bon Lancement"), QString(), GroupBoxCommandes);
    gc->addWidget(ButtonModif, 0, 0);
    gc->addWidget(ButtonValid, 0, 1);
    gc->addWidget(ButtonCancel, 0, 2);
    gc->addWidget(ButtonDelete, 0, 3);
    gc->addWidget(ButtonPrint, 1, 0);
    gc->addWidget(ButtonKardex, 1, 1);
    gc->addWidget(ButtonCarte, 1, 2);
    gc->addWidget(ButtonBL, 1, 3);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBoxChgtId, 1);
    top->addWidget(GroupBoxCommandes, 1);
    main->addLayout(top);

    // ---- data panel
    PanelData = new QWidget(this);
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
    EditImmat->setMaxLength(15);
    EditSN->setMaxLength(32);
    EditPN->setMaxLength(32);
    MemoTexteLibre = new QPlainTextEdit(GroupBoxInfo);
    MemoTexteLibre->setToolTip(QStringLiteral("8000 caractères maxi"));
    MemoTexteLibre->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoTexteLibre->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MemoTexteLibre->setTabChangesFocus(true);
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
    auto pair = [&](int row, const QString &text, QLineEdit *&h, QLineEdit *&m) {
        h = shortEdit(GroupBoxHeures, 70);
        m = shortEdit(GroupBoxHeures, 40);
        h->setAlignment(Qt::AlignRight);
        m->setAccessibleName(text + QStringLiteral(" minutes"));
        gh->addWidget(caption(text, h, GroupBoxHeures), row, 0);
        gh->addWidget(h, row, 1);
        gh->addWidget(new QLabel(QStringLiteral("H"), GroupBoxHeures), row, 2);
        gh->addWidget(m, row, 3);
    };
    pair(0, QStringLiteral("Depuis la dernière visite :"), EditDerVisH, EditDerVisM);
    pair(1, QStringLiteral("Depuis la dernière RG :"), EditDerRgH, EditDerRgM);
    pair(2, QStringLiteral("Depuis neuf :"), EditNeufH, EditNeufM);
    pair(3, QStringLiteral("Ajout d'heures"), EditAddH, EditAddM);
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
    right->addWidget(GroupBoxDates);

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

    pd->addWidget(GroupBoxInfo, 1);
    pd->addLayout(right, 1);
    main->addWidget(PanelData);

    // ---- items of the aircraft (read-only)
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
    main->addLayout(bottom, 1);

    // ---- actions
    connect(ButtonConsult, &QPushButton::clicked, this, &TAircraftForm::ButtonConsultClick);
    connect(ButtonFirst, &QPushButton::clicked, this, &TAircraftForm::ButtonFirstClick);
    connect(ButtonPrior, &QPushButton::clicked, this, &TAircraftForm::ButtonPriorClick);
    connect(ButtonNext, &QPushButton::clicked, this, &TAircraftForm::ButtonNextClick);
    connect(ButtonLast, &QPushButton::clicked, this, &TAircraftForm::ButtonLastClick);
    connect(ButtonSearch, &QPushButton::clicked, this, &TAircraftForm::ButtonSearchClick);
    connect(ButtonNew, &QPushButton::clicked, this, &TAircraftForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TAircraftForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TAircraftForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TAircraftForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TAircraftForm::ButtonDeleteClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TAircraftForm::ButtonPrintClick);
    connect(ButtonSearchClient, &QPushButton::clicked, this, &TAircraftForm::ButtonSearchClientClick);
    connect(ButtonAddHour, &QPushButton::clicked, this, &TAircraftForm::ButtonAddHourClick);
    connect(ButtonCalcul, &QPushButton::clicked, this, &TAircraftForm::ButtonCalculClick);
    connect(ButtonHisto, &QPushButton::clicked, this, &TAircraftForm::ButtonHistoClick);
    connect(EditIdAirCraft, &QLineEdit::textEdited, this, [this] {
        if (EditIdAirCraft->isEnabled() && !Modifying)
            showRecord(InitAvion());
    });
    connect(EditIdAirCraft, &QLineEdit::returnPressed, this, &TAircraftForm::ButtonConsultClick);
    connect(EditIdClient, &QLineEdit::editingFinished, this, [this] {
        if (Modifying && !m_showing)
            EditIdClientExit();
    });
    connect(EditIdClient, &QLineEdit::textChanged, this, [this] {
        if (Modifying && !m_showing)
            clearOperator();
    });
    connect(ComboBoxConstructeur, &QComboBox::currentTextChanged, this, [this] {
        if (!m_showing)
            ComboBoxConstructeurChange();
    });

    bool trtok = true;
    ComboBoxConstructeur->addItems(GetListeConstructeur(m_dm, true, trtok));
    showRecord(InitAvion());
    resize(1180, 820);
}

TAircraftForm::~TAircraftForm() = default;

void TAircraftForm::setEditing(bool editing)
{
    PanelData->setEnabled(editing);
    GroupBoxChgtId->setEnabled(!editing);
}

void TAircraftForm::updateButtons()
{
    const bool stored = !m_avion.DCRE.isEmpty() && !Inserting;
    ButtonModif->setEnabled(stored && !Modifying);
    ButtonDelete->setEnabled(stored && !Modifying);
    ButtonPrint->setEnabled(stored && !Modifying);
    ButtonValid->setEnabled(Modifying);
    ButtonCancel->setEnabled(Modifying);
    // screens not in this program yet
    for (QPushButton *b : {ButtonKardex, ButtonCarte, ButtonBL, ButtonDetailsEquip, ButtonDetailsAdbs,
                           ButtonAddConstructeur})
        b->setEnabled(false);
    ButtonSearchClient->setEnabled(bool(ContactSearch));
    // hours are added only on a stored aircraft
    ButtonAddHour->setEnabled(stored);
    ButtonHisto->setEnabled(stored);
}

void TAircraftForm::showRecord(const TAvion &a)
{
    m_showing = true;
    m_avion = a;
    Modifying = false;
    Inserting = false;
    if (!EditIdAirCraft->hasFocus())
        EditIdAirCraft->setText(a.ID);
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
    const QDate end = TDataModule1::ParseDate(a.DFINACTCLIENT);
    const bool ended = end.isValid() && end <= Platform::today();
    setColour(EditDfinactClient, ended, ended);
    GridEquip->clearRows();
    GridAdbs->clearRows();
    setEditing(false);
    updateButtons();
    m_showing = false;
}

void TAircraftForm::loadDependents()
{
    // The items of the aircraft, read-only; their own screens edit them.
    bool trtok = true;
    for (auto [grid, kind] : {std::pair{GridEquip, "EQP"}, std::pair{GridAdbs, "ABS"}}) {
        ChargeListeEquip(m_dm, m_avion.ID, QLatin1String(kind), grid, true, trtok);
        for (int c = 0; c < 4; ++c)
            grid->hideColumn(c);
    }
}

void TAircraftForm::ButtonConsultClick()
{
    const QString id = EditIdAirCraft->text().trimmed();
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, id, 0, true, trtok);
    if (!trtok)
        return;
    if (a.ID.isEmpty())
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
    showRecord(a);
    loadDependents();
}

void TAircraftForm::navigate(int action, bool needsWholeId)
{
    if (Modifying)
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, TDataModule1::isWholeNumber(id) ? id : QString(), action, true, trtok);
    if (!trtok || a.ID.isEmpty())
        return;
    EditIdAirCraft->clearFocus();
    showRecord(a);
    EditIdAirCraft->setText(a.ID);
    loadDependents();
}

void TAircraftForm::ButtonSearchClick()
{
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

void TAircraftForm::startEditing(bool inserting)
{
    Modifying = true;
    Inserting = inserting;
    setEditing(true);
    updateButtons();
}

void TAircraftForm::ButtonNewClick()
{
    showRecord(InitAvion());
    startEditing(true);
    EditIdAirCraft->setText(QStringLiteral("Création automatique"));
    m_showing = true;
    EditDdebact->setText(TDataModule1::FormatDate(Platform::today()));
    EditDfinact->clear();
    for (auto [h, m] : {std::pair{EditDerVisH, EditDerVisM}, std::pair{EditDerRgH, EditDerRgM},
                        std::pair{EditNeufH, EditNeufM}}) {
        h->setText(QStringLiteral("0"));
        m->setText(QStringLiteral("00"));
    }
    EditRgPerHdv->setText(QStringLiteral("2000"));
    m_showing = false;
    ComboBoxConstructeur->setFocus();
}

void TAircraftForm::ButtonModifClick()
{
    if (m_avion.DCRE.isEmpty())
        return;
    startEditing(false);
    ComboBoxConstructeur->setFocus();
}

bool TAircraftForm::checkEntries()
{
    struct Check {
        bool failed;
        const char *message;
        QWidget *focus;
    };
    const QString mtow = EditMtow->text().trimmed();
    const QString rgh = EditRgPerHdv->text().trimmed();
    auto badHours = [](QLineEdit *h, QLineEdit *m) {
        return !TDataModule1::ControleSaisieHeure(h->text().trimmed(), m->text().trimmed(), false);
    };
    // evaluated lazily, in order
    const std::function<Check()> checks[] = {
        [&] { return Check{ComboBoxConstructeur->currentText().trimmed().isEmpty(), "Constructeur obligatoire.", ComboBoxConstructeur}; },
        [&] { return Check{ComboBoxModele->currentText().trimmed().isEmpty(), "Modèle obligatoire.", ComboBoxModele}; },
        [&] { return Check{EditImmat->text().trimmed().isEmpty(), "Immatriculation obligatoire.", EditImmat}; },
        [&] { return Check{blankDate(EditDatePrmCdn->text()), "Date du 1er certif. de navigabilité obligatoire", EditDatePrmCdn}; },
        [&] { return Check{!validDate(EditDatePrmCdn->text()), "Date du 1er certif. de navigabilité incorrecte", EditDatePrmCdn}; },
        [&] { return Check{!TDataModule1::isWholeNumber(mtow) || mtow.toLongLong() <= 0, "Masse maximale au déccollage incorrecte.", EditMtow}; },
        [&] { return Check{EditIdClient->text().trimmed().isEmpty(), "Exploitant obligatoire.", EditIdClient}; },
        [&] { return Check{rgh.isEmpty(), "Périodicité horaire de la RG obligatoire.", EditRgPerHdv}; },
        [&] { return Check{!TDataModule1::isWholeNumber(rgh) || rgh.toLongLong() <= 0, "Périodicité horaire de la RG incorrecte.", EditRgPerHdv}; },
        [&] { return Check{badHours(EditDerVisH, EditDerVisM), "Heure depuis la dernière visite incorrecte.", EditDerVisH}; },
        [&] { return Check{badHours(EditDerRgH, EditDerRgM), "Heure depuis la dernière RG incorrecte.", EditDerRgH}; },
        [&] { return Check{badHours(EditNeufH, EditNeufM), "Heure depuis neuf incorrecte.", EditNeufH}; },
        [&] { return Check{blankDate(EditDdebact->text()), "Date de début de suivi obligatoire", EditDdebact}; },
        [&] { return Check{!validDate(EditDdebact->text()), "Date de début de suivi incorrecte", EditDdebact}; },
        [&] { return Check{!blankDate(EditDfinact->text()) && !validDate(EditDfinact->text()), "Date de fin de suivi incorrect", EditDfinact}; },
        [&] { return Check{!blankDate(EditDateDerRg->text()) && !validDate(EditDateDerRg->text()), "Date de la dernière RG incorrecte", EditDateDerRg}; },
    };
    for (const auto &c : checks) {
        const Check r = c();
        if (r.failed) {
            Dlg::warning(QString::fromUtf8(r.message));
            r.focus->setFocus();
            return false;
        }
    }
    return true;
}

TAvion TAircraftForm::collect() const
{
    TAvion a = m_avion;
    a.ID = Inserting ? QString() : m_avion.ID;
    a.CONSTRUCTEUR = ComboBoxConstructeur->currentText().trimmed();
    a.MODELE = ComboBoxModele->currentText().trimmed();
    a.DDEBACT = dateText(EditDdebact->text());
    a.DFINACT = dateText(EditDfinact->text());
    a.SN = EditSN->text().trimmed();
    a.PN = EditPN->text().trimmed();
    a.IMMAT = EditImmat->text().trimmed();
    a.TEXTELIBRE = MemoTexteLibre->toPlainText();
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

void TAircraftForm::ButtonValidClick()
{
    if (!Modifying)
        return;
    if (!checkEntries())
        return;
    if (!Inserting) {
        // Hours added meanwhile (here or on another workstation) must not be
        // overwritten by the counters shown when editing began.
        bool trtok = true;
        const TAvion now = GetAvionById(m_dm, m_avion.ID, 0, true, trtok);
        if (!trtok)
            return;
        if (!now.ID.isEmpty() && (now.HDVCELLDERVISMIN != m_avion.HDVCELLDERVISMIN
                                  || now.HDVCELLDERRGMIN != m_avion.HDVCELLDERRGMIN
                                  || now.HDVCELLNEUFMIN != m_avion.HDVCELLNEUFMIN)) {
            m_avion.HDVCELLDERVISMIN = now.HDVCELLDERVISMIN;
            m_avion.HDVCELLDERRGMIN = now.HDVCELLDERRGMIN;
            m_avion.HDVCELLNEUFMIN = now.HDVCELLNEUFMIN;
            EditDerVisH->setText(now.HDVCELLDERVISH);
            EditDerVisM->setText(now.HDVCELLDERVISM);
            EditDerRgH->setText(now.HDVCELLDERRGH);
            EditDerRgM->setText(now.HDVCELLDERRGM);
            EditNeufH->setText(now.HDVCELLNEUFH);
            EditNeufM->setText(now.HDVCELLNEUFM);
            Dlg::warning(QStringLiteral("Des heures de vol ont été ajoutées à cet appareil pendant la modification. "
                                        "Les heures de la cellule ont été remises à leurs valeurs actuelles : "
                                        "vérifiez-les puis validez à nouveau."));
            return;
        }
    }
    if (!Dlg::question(Inserting ? QStringLiteral("Créér ce nouvel appareil ?")
                                 : QStringLiteral("Valider les modifications ?")))
        return;
    TAvion a = collect();
    const bool inserting = Inserting;
    if (!UpdateAvionById(m_dm, a, inserting ? QStringLiteral("insert") : QStringLiteral("update")))
        return;   // error box shown; still editing
    if (a.CR != QLatin1String("0") || (inserting && a.ID.isEmpty())) {
        Dlg::warning(a.MSG.isEmpty() ? QStringLiteral("Enregistrement refusé par la base de données.") : a.MSG);
        return;
    }
    if (inserting)
        EditIdAirCraft->setText(a.ID);
    else
        Dlg::info(a.MSG);
    Modifying = false;
    Inserting = false;
    EditIdAirCraft->clearFocus();
    ButtonConsultClick();
}

void TAircraftForm::ButtonCancelClick()
{
    Modifying = false;
    Inserting = false;
    setEditing(false);
    if (!TDataModule1::isWholeNumber(EditIdAirCraft->text().trimmed()))
        EditIdAirCraft->clear();
    updateButtons();
    if (TDataModule1::isWholeNumber(EditIdAirCraft->text().trimmed()))
        ButtonConsultClick();
    else
        showRecord(InitAvion());
}

void TAircraftForm::ButtonDeleteClick()
{
    if (m_avion.DCRE.isEmpty() || Modifying)
        return;
    if (!Dlg::question(QStringLiteral("Supprimer l'appareil n° ") + m_avion.ID + QStringLiteral(" ?")))
        return;
    TAvion a = m_avion;
    if (!UpdateAvionById(m_dm, a, QStringLiteral("delete")))
        return;
    EditIdAirCraft->clear();
    showRecord(InitAvion());
    Dlg::info(QStringLiteral("Suppression effectuée"));
}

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
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const Operator o = readOperator(m_dm, id, trtok);
    if (!trtok)
        return;
    m_showing = true;
    if (o.found) {
        EditRaisoc->setText(o.RAISOC);
        EditNom->setText(o.NOM);
        EditPrenom->setText(o.PRENOM);
        EditCiv->setText(o.LIBCIV);
        EditDfinactClient->setText(o.DFINACT);
        colourOperator(struckOff(o.DFINACT));
    } else {
        clearOperator();
        Dlg::info(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdClient->clear();
    }
    m_showing = false;
}

void TAircraftForm::ButtonSearchClientClick()
{
    if (!ContactSearch)
        return;
    m_dm.idtypcontactsearch = QStringLiteral("1");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(ContactSearch(m_dm, this));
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

void TAircraftForm::ButtonAddHourClick()
{
    const QString h = EditAddH->text().trimmed();
    const QString m = EditAddM->text().trimmed();
    if (!TDataModule1::ControleSaisieHeure(h, m, true)) {
        Dlg::warning(QStringLiteral("Nombre d'heures incorrecte."));
        return;
    }
    if (!Add_Hour_To_Avion(m_dm, m_avion.ID, h, m, true))
        return;
    Modifying = false;
    Inserting = false;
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
    if (TDataModule1::ControleSaisieHeure(h, m, true)) {
        EditAddH->setText(h);
        EditAddM->setText(m);
    }
}

void TAircraftForm::ButtonHistoClick()
{
    m_dm.idaircraftsearch = m_avion.ID;
    THistoAddhourForm f(m_dm, this);
    Dlg::exec(&f);
    m_dm.idaircraftsearch.clear();
}

void TAircraftForm::ButtonPrintClick()
{
    const QString id = EditIdAirCraft->text().trimmed();
    if (!TDataModule1::isWholeNumber(id))
        return;
    PrintSheet(id);
}

QString TAircraftForm::PrintSheet(const QString &id)
{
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
        QString nom;
        if (!a.LIBCIV.isEmpty())
            nom += a.LIBCIV + QLatin1Char(' ');
        if (!a.PRENOM.isEmpty())
            nom += a.PRENOM + QLatin1Char(' ');
        nom += a.NOM;
        row(0, QStringLiteral("Nom"), nom, 40, 150);
        y += 7;
        QStringList address;
        for (const QString &l : {a.ADRESSE1, a.ADRESSE2, a.ADRESSE3})
            if (!l.isEmpty())
                address << l;
        address << a.CODEPOSTAL + QStringLiteral("   ") + a.VILLE << a.PAYS;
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

void TAircraftForm::resizeEvent(QResizeEvent *e)
{
    // the layouts give each group half of the width
    QDialog::resizeEvent(e);
}

void TAircraftForm::keyPressEvent(QKeyEvent *e)
{
    // Enter runs "Consulter" from the id field only; elsewhere it does not close the screen.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QDialog *CreateAircraftScreen(TDataModule1 &dm, QWidget *parent, const QString &idclient, const QString &idaircraft)
{
    auto *f = new TAircraftForm(dm, parent);
    if (!idaircraft.isEmpty()) {
        f->EditIdAirCraft->setText(idaircraft);
        f->ButtonConsultClick();
    } else if (!idclient.isEmpty()) {
        f->ButtonNewClick();
        f->EditIdClient->setText(idclient);
        f->EditIdClientExit();
    }
    return f;
}

// ================================================================ search list

TAircraftSearchNameForm::TAircraftSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    setWindowFlag(Qt::Tool);
    auto *l = new QVBoxLayout(this);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour sélectionner la fiche"));
    AdvStringGrid1->setAccessibleName(QStringLiteral("Liste des appareils"));
    AdvStringGrid1->setSortable(true);
    l->addWidget(AdvStringGrid1);
    PreparesearchFooter(AdvStringGrid1);
    AdvStringGrid1->hideSearchBar();
    setWindowTitle(m_dm.idclientsearch.isEmpty()
                       ? QStringLiteral("Liste des appareils     --    CTRL+F = Rechercher")
                       : QStringLiteral("Liste des appareils d'un exploitant n°") + m_dm.idclientsearch);
    m_dm.idsearch.clear();
    bool trtok = true;
    ChargeListeAircraft(m_dm, m_dm.idclientsearch, AdvStringGrid1, true, trtok);
    m_loaded = trtok;
    connect(AdvStringGrid1, &TAdvStringGrid::rowDoubleClicked, this, &TAircraftSearchNameForm::AdvStringGrid1DblClick);
    resize(720, 460);
}

int TAircraftSearchNameForm::exec()
{
    if (!m_loaded) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TAircraftSearchNameForm::AdvStringGrid1DblClick(int row)
{
    if (row < 1 || row >= AdvStringGrid1->rowCount())
        return;
    m_dm.idsearch = AdvStringGrid1->Cells(0, row);
    m_dm.immatsearch = AdvStringGrid1->Cells(1, row);
    accept();
}

void TAircraftSearchNameForm::keyPressEvent(QKeyEvent *e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_F) {
        AdvStringGrid1->showSearchBar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ========================================================== calculation sheet

namespace {
bool wholeAtLeastZero(const QString &t)
{
    return TDataModule1::isWholeNumber(t) && !t.startsWith(QLatin1Char('-')) && t.toLongLong() >= 0;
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
