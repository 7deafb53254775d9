/*
 * Implements the maintenance sheet screen on top of THeaderLinesForm, whose hooks (readRecord,
 * showRecord, checkHeader, writeRecord, deleteRecord, searchRecord) do the sheet's work. The
 * header panel comes from the generated EntretienPanel UI, while the article line entry is built
 * by hand under the lines grid, with its own Nouveau, Modifier, Valider, Annuler and Supprimer
 * buttons. The parameters AFFTVA and TYPEBL, read once at construction, decide whether prices
 * excluding VAT and the BL search button are shown. Saving goes through SaveEntretien with the
 * activity link file m_linkFile and the stamp of the read. That file is removed whenever a sheet
 * is shown and when the screen closes. Totals are shown from the sheet as last read, not from
 * fields still being typed.
 */
#include "entretienform.h"
#include "ui_entretienform.h"
#include "advgrid.h"
#include "article.h"
#include "datamodule.h"
#include "dialogs.h"
#include "entretiensearchform.h"
#include "formfields.h"
#include "gridrows.h"
#include "platform.h"
#include "screenregistry.h"
#include "showrows.h"
#include "sqlvalue.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The two tooltips of the invoicing button, switched by showRecord with its caption.
const QString kNotInvoicedHint = QStringLiteral(
    "Génère une écriture de débit correspondant sur le compte de l'exploitant, exige que les travaux soient terminées");
const QString kInvoicedHint = QStringLiteral("Supprime l'écriture du compte du membre et détope la fiche");

// Changes one line edit's background and text colours through its palette, and sets or clears
// bold.
void setLook(QLineEdit *e, const QColor &bg, const QColor &fg, bool bold)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Text, fg);
    e->setPalette(p);
    QFont f = e->font();
    f.setBold(bold);
    e->setFont(f);
}

// A number of at least 0, "." as separator.
// A figure of the sheet: its NUMERIC(15, 2) column holds 13 integer digits.
bool atLeastZero(const QString &s)
{
    // A NUMERIC(15, 2) holds at most 13 integer digits, so 1e13 and above would overflow the
    // column. Negative values and unreadable text are refused as well.
    long double v = 0;
    return SqlText::parseDecimal(s.trimmed(), v) && v >= 0 && v < 1e13L;
}

QString orZero(const QString &s)
{
    // A missing price from the labour article becomes "0.00" rather than an empty rate.
    return s.trimmed().isEmpty() ? QStringLiteral("0.00") : s;
}

QString hoursShown(const QString &h, const QString &m)
{
    // For example, "12" and "30" give "12h30". Without hours the field stays empty, whatever the
    // minutes are.
    return h.isEmpty() ? QString() : h + QLatin1Char('h') + m;
}

} // namespace

// The order is: command buttons, header panel, field setup, parameters, then lines. setEditing
// returns early until GroupBoxArticle exists, and showEmptyRecord runs last, once every widget is
// built.
TEntretienForm::TEntretienForm(TDataModule1 &dm, QWidget *parent) : THeaderLinesForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Fiches d'entretien"));
    LabelId->setText(QStringLiteral("N° de fiche"));
    ButtonSearch->setToolTip(QStringLiteral("Recherche d'une fiche d'entretien"));
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche d'une fiche d'entretien"));
    ButtonPdf = Fields::button(QStringLiteral("PDF"), QStringLiteral("Fiche d'entretien en PDF"), GroupBoxCommandes);
    ButtonFac = Fields::button(QStringLiteral("Facturer"), kNotInvoicedHint, GroupBoxCommandes);
    ButtonRechBL = Fields::button(QStringLiteral("Recherche BL"),
                                  QStringLiteral("Bons de lancement de l'appareil depuis l'entrée"), GroupBoxCommandes);
    addCommandButton(ButtonPdf);
    addCommandButton(ButtonFac);
    addCommandButton(ButtonRechBL);

    Ui::EntretienPanel ui;
    ui.setupUi(PanelData);
    GroupBoxTravaux = ui.GroupBoxTravaux;
    GroupBoxAppareil = ui.GroupBoxAppareil;
    GroupBoxExploitant = ui.GroupBoxExploitant;
    GroupBoxVisite = ui.GroupBoxVisite;
    GroupBoxSup = ui.GroupBoxSup;
    EditLibTitre = ui.EditLibTitre;
    EditDateEnt = ui.EditDateEnt;
    EditDateSor = ui.EditDateSor;
    EditHdvEntH = ui.EditHdvEntH;
    EditHdvEntM = ui.EditHdvEntM;
    EditFac = ui.EditFac;
    EditPuMoHt = ui.EditPuMoHt;
    EditMoTva = ui.EditMoTva;
    EditPuMoTtc = ui.EditPuMoTtc;
    EditDcre = ui.EditDcre;
    EditDmaj = ui.EditDmaj;
    EditTotArt = ui.EditTotArt;
    EditTotal = ui.EditTotal;
    EditTotTva = ui.EditTotTva;
    EditIdAirCraft = ui.EditIdAirCraft;
    EditImmat = ui.EditImmat;
    EditConstructeur = ui.EditConstructeur;
    EditModele = ui.EditModele;
    EditSN = ui.EditSN;
    EditPN = ui.EditPN;
    EditDatePrmCdn = ui.EditDatePrmCdn;
    EditHdvNeuf = ui.EditHdvNeuf;
    EditIdClient = ui.EditIdClient;
    EditRaisoc = ui.EditRaisoc;
    EditCiv = ui.EditCiv;
    EditPrenom = ui.EditPrenom;
    EditNom = ui.EditNom;
    EditDfinactClient = ui.EditDfinactClient;
    MemoTexte1 = ui.MemoTexte1;
    MemoTexte2 = ui.MemoTexte2;
    EditMoVisH = ui.EditMoVisH;
    EditMoVisM = ui.EditMoVisM;
    EditMtVis = ui.EditMtVis;
    EditMoSupH = ui.EditMoSupH;
    EditMoSupM = ui.EditMoSupM;
    EditMtSup = ui.EditMtSup;
    LabelPuMoHt = ui.LabelPuMoHt;
    LabelMoTva = ui.LabelMoTva;
    LabelPuMoTtc = ui.LabelPuMoTtc;
    LabelMtVis = ui.LabelMtVis;
    LabelMtSup = ui.LabelMtSup;
    ButtonSearchAvion = ui.ButtonSearchAvion;
    ButtonSearchClient = ui.ButtonSearchClient;
    ButtonMO = ui.ButtonMO;

    Fields::setupDate(EditDateEnt);
    Fields::setupDate(EditDateSor);
    Fields::setupHours(EditHdvEntH);
    Fields::setupMinutes(EditHdvEntM);
    for (QLineEdit *h : {EditMoVisH, EditMoSupH})
        Fields::setupHours(h);
    for (QLineEdit *m : {EditMoVisM, EditMoSupM})
        Fields::setupMinutes(m);
    for (QLineEdit *e : {EditFac, EditDcre, EditDmaj, EditTotArt, EditTotal, EditTotTva, EditMtVis, EditMtSup,
                         EditImmat, EditConstructeur, EditModele, EditSN, EditPN, EditDatePrmCdn, EditHdvNeuf,
                         EditRaisoc, EditCiv, EditPrenom, EditNom, EditDfinactClient})
        Fields::setupReadOnly(e);
    for (QLineEdit *e : {EditMtVis, EditMtSup, EditTotArt, EditTotal, EditTotTva, EditPuMoHt, EditMoTva, EditPuMoTtc}) {
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(80);
    }
    for (QLineEdit *e : {EditDcre, EditDmaj})
        e->setMinimumWidth(140);
    for (QLineEdit *e : {EditImmat, EditConstructeur, EditModele, EditSN, EditPN, EditDatePrmCdn, EditHdvNeuf,
                         EditRaisoc, EditCiv, EditPrenom, EditNom, EditDfinactClient})
        e->setMinimumWidth(110);
    EditIdAirCraft->setMaxLength(12);
    EditIdClient->setMaxLength(12);
    Fields::limit(EditLibTitre, 32, QStringLiteral("Titre"));
    Fields::limit(MemoTexte1, 8190, QStringLiteral("Détail des travaux de la visite"));
    Fields::limit(MemoTexte2, 8190, QStringLiteral("Détail des travaux supplémentaires"));

    bool trtok = true;
    // Any AFFTVA value other than "Y", including an unreadable parameter, hides the VAT columns
    // and fields.
    m_afftva = m_dm.GetParam(QStringLiteral("AFFTVA"), true, trtok).trimmed() == QLatin1String("Y");
    // TYPEBL "WORD", in any case, hides the BL search button. recordButtonAvailable checks the
    // same flag.
    m_wordBl = m_dm.GetParam(QStringLiteral("TYPEBL"), true, trtok).trimmed().toUpper() == QLatin1String("WORD");
    ButtonRechBL->setVisible(!m_wordBl);
    arrangeCommandButtons();
    for (QWidget *w : {static_cast<QWidget *>(EditPuMoHt), static_cast<QWidget *>(LabelPuMoHt),
                       static_cast<QWidget *>(EditMoTva), static_cast<QWidget *>(LabelMoTva)})
        w->setVisible(m_afftva);
    LabelPuMoTtc->setText(m_afftva ? QStringLiteral("Tx h. TTC") : QStringLiteral("Tx hor."));
    LabelMtVis->setText(m_afftva ? QStringLiteral("Mt TTC") : QStringLiteral("Mt Tot."));
    LabelMtSup->setText(LabelMtVis->text());

    // ---- Lines: the grid, then the entry of one line under it
    bool ok = true;
    // Called with an empty sheet only to get the headers and widths of the grid.
    GridLignes = addLines(QStringLiteral("Fournitures"), ListeLigEntretien(m_dm, QString(), m_afftva, true, ok));
    GridLignes->setSortable(false);
    // Lines are added and removed through their own entry below, so the grid's generic buttons are
    // hidden.
    lines().first().add->hide();
    lines().first().remove->hide();
    GroupBoxArticle = new QGroupBox(QStringLiteral("Ligne d'article"), lines().first().box);
    auto *g = new QGridLayout(GroupBoxArticle);
    EditIdLig = Fields::readOnly(GroupBoxArticle, 60);
    EditIdArt = new QLineEdit(GroupBoxArticle);
    EditIdArt->setMaxLength(12);
    EditIdArt->setMaximumWidth(90);
    ButtonSearchArt = Fields::button(QStringLiteral("..."), QStringLiteral("Recherche d'un article"), GroupBoxArticle);
    EditLDesArt = new QLineEdit(GroupBoxArticle);
    Fields::limit(EditLDesArt, 127, QStringLiteral("Désignation"), Fields::Feminine);
    EditQte = new QLineEdit(GroupBoxArticle);
    CheckFournis = new QCheckBox(QStringLiteral("Fournis"), GroupBoxArticle);
    CheckFournis->setToolTip(QStringLiteral("Article fourni par l'exploitant"));
    EditPuHt = new QLineEdit(GroupBoxArticle);
    EditTxTva = new QLineEdit(GroupBoxArticle);
    EditPuTtc = new QLineEdit(GroupBoxArticle);
    for (QLineEdit *e : {EditQte, EditPuHt, EditTxTva, EditPuTtc}) {
        e->setMaximumWidth(90);
        e->setAlignment(Qt::AlignRight);
    }
    int c = 0;
    auto put = [&](const QString &caption, QWidget *w) {
        QLabel *l = Fields::caption(caption, w, GroupBoxArticle);
        g->addWidget(l, 0, c);
        g->addWidget(w, 1, c++);
        return l;
    };
    put(QStringLiteral("N°"), EditIdLig);
    put(QStringLiteral("IdArt"), EditIdArt);
    g->addWidget(ButtonSearchArt, 1, c++);
    put(QStringLiteral("Désignation"), EditLDesArt);
    put(QStringLiteral("Qte"), EditQte);
    g->addWidget(CheckFournis, 1, c++);
    QLabel *lht = put(QStringLiteral("PU HT"), EditPuHt);
    QLabel *ltva = put(QStringLiteral("TVA %"), EditTxTva);
    put(m_afftva ? QStringLiteral("PU TTC") : QStringLiteral("Px Uni."), EditPuTtc);
    g->setColumnStretch(4, 1);
    // without VAT display the price excluding VAT and the rate stay hidden
    for (QWidget *w : {static_cast<QWidget *>(EditPuHt), static_cast<QWidget *>(EditTxTva),
                       static_cast<QWidget *>(lht), static_cast<QWidget *>(ltva)})
        w->setVisible(m_afftva);
    auto *buttons = new QHBoxLayout;
    ButtonLigNew = Fields::button(QStringLiteral("Nouveau"), QStringLiteral("Nouvelle ligne d'article"), GroupBoxArticle);
    ButtonLigModif = Fields::button(QStringLiteral("Modifier"), QStringLiteral("Modifier la ligne choisie"), GroupBoxArticle);
    ButtonLigValid = Fields::button(QStringLiteral("Valider"), QStringLiteral("Enregistrer la ligne"), GroupBoxArticle);
    ButtonLigCancel = Fields::button(QStringLiteral("Annuler"), QStringLiteral("Abandonner la saisie de la ligne"), GroupBoxArticle);
    ButtonLigDelete = Fields::button(QStringLiteral("Supprimer"), QStringLiteral("Supprimer la ligne choisie"), GroupBoxArticle);
    for (QPushButton *b : {ButtonLigNew, ButtonLigModif, ButtonLigValid, ButtonLigCancel, ButtonLigDelete})
        buttons->addWidget(b);
    // on the fields' row: the sheet fits a laptop's screen
    g->addLayout(buttons, 1, c++);
    static_cast<QVBoxLayout *>(lines().first().box->layout())->addWidget(GroupBoxArticle);
    mainLayout()->setStretchFactor(PanelData, 3);
    mainLayout()->setStretchFactor(lines().first().box, 2);
    GridLignes->setMinimumHeight(96);   // four lines
    for (QPlainTextEdit *m : {MemoTexte1, MemoTexte2})
        m->setMinimumHeight(m->fontMetrics().lineSpacing() * 3 + 12);

    connect(GridLignes, &TAdvStringGrid::selectionChanged, this, &TEntretienForm::lineClicked);
    connect(ButtonLigNew, &QPushButton::clicked, this, &TEntretienForm::ButtonLigNewClick);
    connect(ButtonLigModif, &QPushButton::clicked, this, &TEntretienForm::ButtonLigModifClick);
    connect(ButtonLigValid, &QPushButton::clicked, this, &TEntretienForm::ButtonLigValidClick);
    connect(ButtonLigCancel, &QPushButton::clicked, this, &TEntretienForm::ButtonLigCancelClick);
    connect(ButtonLigDelete, &QPushButton::clicked, this, &TEntretienForm::ButtonLigDeleteClick);
    connect(ButtonSearchArt, &QPushButton::clicked, this, &TEntretienForm::ButtonSearchArtClick);
    connect(CheckFournis, &QCheckBox::clicked, this, &TEntretienForm::CheckFournisClick);
    // Typing a new article number forgets the designation and unit quantity of the previous
    // article.
    connect(EditIdArt, &QLineEdit::textEdited, this, [this] {
        EditLDesArt->clear();
        m_qteUnite.clear();
    });
    // A lookup happens only when the text was changed. Clearing the modified flag first keeps a
    // second editingFinished from repeating it.
    connect(EditIdArt, &QLineEdit::editingFinished, this, [this] {
        if (EditIdArt->isModified()) {
            EditIdArt->setModified(false);
            EditIdArtExit();
        }
    });
    connect(EditPuHt, &QLineEdit::textEdited, this, [this] { linePriceTyped(QStringLiteral("ht")); });
    connect(EditTxTva, &QLineEdit::textEdited, this, [this] { linePriceTyped(QStringLiteral("tva")); });
    connect(EditPuTtc, &QLineEdit::textEdited, this, [this] { linePriceTyped(QStringLiteral("ttc")); });
    // Prices are padded to two decimals when editing ends. An empty result from CompleteCurrency
    // leaves the typed text for the check to refuse.
    for (QLineEdit *e : {EditPuHt, EditTxTva, EditPuTtc})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            const QString v = TDataModule1::CompleteCurrency(e->text());
            if (!v.isEmpty())
                e->setText(v);
        });
    connect(EditQte, &QLineEdit::editingFinished, this, [this] {
        // When the article's QTEUNITE is "0", the quantity is kept as typed, trimmed, without
        // being put into two-decimal form.
        if (m_qteUnite == QLatin1String("0")) {
            EditQte->setText(EditQte->text().trimmed());
            return;
        }
        const QString v = TDataModule1::CompleteCurrency(EditQte->text());
        if (!v.isEmpty())
            EditQte->setText(v);
    });

    connect(ButtonPrint, &QPushButton::clicked, this, &TEntretienForm::ButtonPrintClick);
    connect(ButtonPdf, &QPushButton::clicked, this, &TEntretienForm::ButtonPdfClick);
    connect(ButtonFac, &QPushButton::clicked, this, &TEntretienForm::ButtonFacClick);
    connect(ButtonRechBL, &QPushButton::clicked, this, &TEntretienForm::ButtonRechBLClick);
    connect(ButtonSearchAvion, &QPushButton::clicked, this, &TEntretienForm::ButtonSearchAvionClick);
    connect(ButtonSearchClient, &QPushButton::clicked, this, &TEntretienForm::ButtonSearchClientClick);
    connect(ButtonMO, &QPushButton::clicked, this, &TEntretienForm::ButtonMOClick);

    // A link file left by an earlier run belongs to no sheet shown here.
    m_linkFile = CraLinkFileName(m_dm.ApplicationDataDir, QDateTime::currentDateTime());
    removeLinkFile();
    resize(1180, 900);
    showEmptyRecord();
}

TEntretienForm::~TEntretienForm()
{
    removeLinkFile();
}

// Does nothing when the file is absent, so it can run on every showRecord and in the destructor.
void TEntretienForm::removeLinkFile()
{
    if (!m_linkFile.isEmpty() && QFile::exists(m_linkFile))
        QFile::remove(m_linkFile);
}

// ---------------------------------------------------------------- reading

TRecordForm::Read TEntretienForm::readRecord(const QString &id, int action)
{
    // Failed means the read failed, Empty means no sheet in that direction, and only Found
    // replaces m_e.
    bool trtok = true;
    const Tentretien e = GetEntretienById(m_dm, id, action, true, trtok);
    if (!trtok)
        return Read::Failed;
    if (e.IDENTRETIEN.isEmpty())
        return Read::Empty;
    m_e = e;
    return Read::Found;
}

void TEntretienForm::clearRecord()
{
    m_e = InitEntretien();
}

QString TEntretienForm::notFoundText(const QString &) const
{
    return QStringLiteral(" ne correspond pas à une fiche connue");
}

void TEntretienForm::showRecord()
{
    // Removing the link file makes activities chosen for one sheet never be saved with another.
    const Tentretien &e = m_e;
    // choices of activities made for the sheet shown before never follow
    removeLinkFile();
    EditLibTitre->setText(e.LIBTITRE);
    EditDateEnt->setText(e.DATE_ENT);
    EditDateSor->setText(e.DATE_SOR);
    EditHdvEntH->setText(e.HDV_ENTH);
    EditHdvEntM->setText(e.HDV_ENTM);
    EditPuMoHt->setText(e.PUMOHTX);
    EditMoTva->setText(e.MOTTVA);
    EditPuMoTtc->setText(e.PUMOTTC);
    EditDcre->setText(e.DCRE);
    EditDcre->setToolTip(e.COPECRE);
    EditDmaj->setText(e.DMAJ);
    EditDmaj->setToolTip(e.COPEMAJ);
    MemoTexte1->setPlainText(e.TEXTE1);
    MemoTexte2->setPlainText(e.TEXTE2);
    EditMoVisH->setText(e.MOVISTOTH);
    EditMoVisM->setText(e.MOVISTOTM);
    EditMoSupH->setText(e.MOSUPTOTH);
    EditMoSupM->setText(e.MOSUPTOTM);
    EditMtVis->setText(e.PMOVISTTC);
    EditMtSup->setText(e.PMOSUPTTC);
    EditIdAirCraft->setText(e.IDAIRCRAFT);
    EditImmat->setText(e.IMMAT);
    EditConstructeur->setText(e.CONSTRUCTEUR);
    EditModele->setText(e.MODELE);
    EditSN->setText(e.SN);
    EditPN->setText(e.PN);
    EditDatePrmCdn->setText(e.DATEPRMCDN);
    EditHdvNeuf->setText(hoursShown(e.HDVCELLNEUFH, e.HDVCELLNEUFM));
    EditIdClient->setText(e.IDCLIENT);
    EditRaisoc->setText(e.RAISOCCLIENT);
    EditCiv->setText(e.LIBCIVCLIENT);
    EditPrenom->setText(e.PRENOMCLIENT);
    EditNom->setText(e.NOMCLIENT);
    EditDfinactClient->setText(e.DFINACTCLIENT);
    showOperatorColour();
    showTotals();
    // BFAC "Y" shows yellow and bold, "N" sky blue, and anything else, as on the empty record,
    // clears the field with the window colour.
    if (e.BFAC == QLatin1String("Y")) {
        EditFac->setText(QStringLiteral("Oui"));
        setLook(EditFac, QColor(Qt::yellow), QColor(Qt::black), true);
    } else if (e.BFAC == QLatin1String("N")) {
        EditFac->setText(QStringLiteral("Non"));
        setLook(EditFac, QColor(0xA6, 0xCA, 0xF0), QColor(Qt::black), false);   // sky blue
    } else {
        EditFac->clear();
        setLook(EditFac, palette().color(QPalette::Window), QColor(Qt::black), false);
    }
    // An invoiced sheet offers undoing the invoice, otherwise invoicing, each with its own
    // tooltip.
    ButtonFac->setText(invoiced() ? QStringLiteral("Dé-Facturer") : QStringLiteral("Facturer"));
    ButtonFac->setToolTip(invoiced() ? kInvoicedHint : kNotInvoicedHint);
    // Any line being typed is abandoned when a sheet is shown.
    m_line = LineMode::None;
    clearLineEntry();
}

void TEntretienForm::showTotals()
{
    // Totals come from the database's amounts in m_e. A sheet not yet stored shows none, and the
    // VAT is shown only with AFFTVA.
    const EntretienTotaux t = TotauxEntretien(m_e);
    const bool stored = isStored();
    EditTotArt->setText(stored ? m_e.PTOTARTTTC : QString());
    EditTotal->setText(stored ? t.ttc : QString());
    EditTotTva->setText(stored && m_afftva ? t.tva : QString());
}

// An operator whose activity has ended (no date: never) shows in red.
void TEntretienForm::showOperatorColour()
{
    // A date that cannot be parsed counts as no end. An operator whose end date is today already
    // shows as ended.
    const QDate end = TDataModule1::ParseDate(EditDfinactClient->text());
    const bool ended = !EditIdClient->text().trimmed().isEmpty() && end.isValid() && end <= Platform::today();
    for (QLineEdit *e : {EditRaisoc, EditCiv, EditPrenom, EditNom, EditDfinactClient}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, ended ? QColor(Qt::red) : QColor(Qt::black));
        e->setPalette(p);
    }
}

void TEntretienForm::readLines()
{
    // A new sheet has no lines to read, so the grid is only emptied.
    if (!isStored()) {
        GridLignes->clearRows();
        return;
    }
    bool trtok = true;
    ShowRows(GridLignes, ListeLigEntretien(m_dm, m_e.IDENTRETIEN, m_afftva, true, trtok));
}

// ---------------------------------------------------------------- editing

void TEntretienForm::fillDefaults()
{
    // The defaults of a new sheet are creation and entry dates of today, and the labour rate from
    // the labour article kLabourArticle, with "0.00" where the article gives none.
    const QString today = TDataModule1::FormatDate(Platform::today());
    EditId->setText(QStringLiteral("Automatique"));
    EditDcre->setText(today);
    EditDateEnt->setText(today);
    bool trtok = true;
    const TArticle mo = GetArticleById(m_dm, kLabourArticle, 0, true, trtok);
    EditPuMoHt->setText(orZero(mo.PVHTX));
    EditMoTva->setText(orZero(mo.TTVA));
    EditPuMoTtc->setText(orZero(mo.PVTTC));
    for (QLineEdit *h : {EditMoVisH, EditMoSupH})
        h->setText(QStringLiteral("0"));
    for (QLineEdit *m : {EditMoVisM, EditMoSupM})
        m->setText(QStringLiteral("00"));
    // Refreshes the labour amounts from the default hours and rates just set.
    refreshLabour();
}

void TEntretienForm::setEditing(bool editing)
{
    THeaderLinesForm::setEditing(editing);
    // GroupBoxArticle is still null while the constructor builds the lines, and nothing below can
    // run until then.
    if (!GroupBoxArticle)   // while the lines are being built
        return;
    // The grid stays read-only even in editing mode, because lines change only through the entry
    // fields.
    GridLignes->setEditable(false);   // lines are typed in their entry
    applyLocks();
}

void TEntretienForm::attachChangeHandlers()
{
    THeaderLinesForm::attachChangeHandlers();
    // These connections are handed to whileEditing, in addition to the base handlers.
    whileEditing(connect(EditIdAirCraft, &QLineEdit::editingFinished, this, [this] {
        if (EditIdAirCraft->isModified()) {
            EditIdAirCraft->setModified(false);
            EditIdAirCraftExit();
        }
    }));
    whileEditing(connect(EditIdClient, &QLineEdit::editingFinished, this, [this] {
        if (EditIdClient->isModified()) {
            EditIdClient->setModified(false);
            EditIdClientExit();
        }
    }));
    // Each rate field tells rateTyped which of the three was typed.
    whileEditing(connect(EditPuMoHt, &QLineEdit::textEdited, this, [this] { rateTyped(QStringLiteral("ht")); }));
    whileEditing(connect(EditMoTva, &QLineEdit::textEdited, this, [this] { rateTyped(QStringLiteral("tva")); }));
    whileEditing(connect(EditPuMoTtc, &QLineEdit::textEdited, this, [this] { rateTyped(QStringLiteral("ttc")); }));
    for (QLineEdit *e : {EditPuMoHt, EditMoTva, EditPuMoTtc})
        whileEditing(connect(e, &QLineEdit::editingFinished, this, [e] {
            const QString v = TDataModule1::CompleteCurrency(e->text());
            if (!v.isEmpty())
                e->setText(v);
        }));
    // Labour amounts are recomputed when an hour or minute field is left.
    for (QLineEdit *e : {EditMoVisH, EditMoVisM, EditMoSupH, EditMoSupM})
        whileEditing(connect(e, &QLineEdit::editingFinished, this, &TEntretienForm::refreshLabour));
}

bool TEntretienForm::recordButtonAvailable(QAbstractButton *button) const
{
    // An invoiced sheet can be neither modified nor deleted.
    if (button == ButtonModif || button == ButtonDelete)
        return !invoiced();
    if (button == ButtonRechBL)
        return !m_wordBl && Screens::available(QStringLiteral("recherche_bonlancement"));
    return true;
}

bool TEntretienForm::checkHeader()
{
    // Fields::dateText normalises the typed dates before parsing. A date that cannot be parsed
    // gives an invalid QDate.
    const QString dent = Fields::dateText(EditDateEnt->text());
    const QString dsor = Fields::dateText(EditDateSor->text());
    const QDate ent = TDataModule1::ParseDate(dent), sor = TDataModule1::ParseDate(dsor);
    const QString rate = EditPuMoTtc->text().trimmed();
    // Each entry pairs a condition with its message and the field to focus. The entry date must be
    // valid, the exit date may be empty but not partial, and it must lie between the entry date
    // and today.
    return RunChecks({
        {[this] { return !EditIdClient->text().trimmed().isEmpty(); }, QStringLiteral("Exploitant obligatoire"),
         EditIdClient},
        {[ent] { return ent.isValid(); }, QStringLiteral("date d'entrée obligatoire"), EditDateEnt},
        // a date begun and not finished is not "no date"
        {[dsor] { return dsor.isEmpty() || Fields::validDate(dsor); },
         QStringLiteral("Date de sortie incomplète ou incorrecte : saisissez-la en entier (jj/mm/aaaa) ou "
                        "effacez-la."),
         EditDateSor},
        {[ent, sor] { return !sor.isValid() || sor >= ent; },
         QStringLiteral("La date de sortie ne peut être antérieure à la date d'entrée"), EditDateSor},
        {[sor] { return !sor.isValid() || sor <= Platform::today(); },
         QStringLiteral("La date de sortie ne peut être postérieur à aujourd'hui"), EditDateSor},
        {[rate] { return atLeastZero(rate); }, QStringLiteral("Tarif horaire de MO incorrect"), EditPuMoTtc},
        {[this] {
             // Flight hours at entry are optional, but when hours are given the hours and minutes
             // must pass ControleSaisieHeure.
             return EditHdvEntH->text().trimmed().isEmpty()
                    || TDataModule1::ControleSaisieHeure(EditHdvEntH->text(), EditHdvEntM->text(), false);
         },
         QStringLiteral("Heures de vol à l'entrée incorrectes"), EditHdvEntH},
        {[this] {
             // Both the visit and the additional labour durations must always be valid.
             // fillDefaults supplies "0" and "00".
             return TDataModule1::ControleSaisieHeure(EditMoVisH->text(), EditMoVisM->text(), false)
                    && TDataModule1::ControleSaisieHeure(EditMoSupH->text(), EditMoSupM->text(), false);
         },
         QStringLiteral("Heures de main d'oeuvre incorrectes"), EditMoVisH},
    });
}

Tentretien TEntretienForm::recordFromScreen() const
{
    Tentretien e = InitEntretien();
    // While inserting, EditId shows "Automatique", so the number is left empty for the database to
    // assign.
    e.IDENTRETIEN = Inserting() ? QString() : EditId->text().trimmed();
    e.IDCLIENT = EditIdClient->text().trimmed();
    e.IDAIRCRAFT = EditIdAirCraft->text().trimmed();
    e.HDV_ENTH = EditHdvEntH->text().trimmed();
    e.HDV_ENTM = EditHdvEntM->text().trimmed();
    e.DATE_ENT = Fields::dateText(EditDateEnt->text());
    e.DATE_SOR = Fields::dateText(EditDateSor->text());
    e.LIBTITRE = EditLibTitre->text().trimmed();
    e.TEXTE1 = MemoTexte1->toPlainText();
    e.TEXTE2 = MemoTexte2->toPlainText();
    e.MOVISTOTH = EditMoVisH->text().trimmed();
    e.MOVISTOTM = EditMoVisM->text().trimmed();
    e.MOSUPTOTH = EditMoSupH->text().trimmed();
    e.MOSUPTOTM = EditMoSupM->text().trimmed();
    e.PUMOHTX = EditPuMoHt->text().trimmed();
    e.MOTTVA = EditMoTva->text().trimmed();
    e.PUMOTTC = EditPuMoTtc->text().trimmed();
    // BFAC is set from the field's Oui/Non text, but headerCall never sends it.
    e.BFAC = EditFac->text() == QLatin1String("Oui") ? QStringLiteral("Y") : QStringLiteral("N");
    return e;
}

TRecordForm::WriteResult TEntretienForm::writeRecord(bool inserting)
{
    Tentretien e = recordFromScreen();
    // readStamp() is the stamp at the time of reading. SaveEntretien sends it so that a change
    // made from another workstation is refused.
    return SaveEntretien(m_dm, e, inserting, m_linkFile, readStamp());
}

TRecordForm::WriteResult TEntretienForm::deleteRecord()
{
    // The sheet as read, not the screen, gives the number to delete. The copy protects m_e from CR
    // and MSG being cleared.
    Tentretien e = m_e;
    return WriteEntretien(m_dm, e, QStringLiteral("delete"));
}

QString TEntretienForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer la fiche d'entretien n°") + id + QStringLiteral(" ?");
}

QString TEntretienForm::searchRecord()
{
    // A search screen that fails to load returns no key.
    TEntretienSearchNameForm f(m_dm, this);
    if (!f.loaded())
        return QString();
    Dlg::exec(&f);
    // The search screen leaves the chosen number in m_dm.idsearch. It is cleared so that a later
    // search cannot return it again.
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    return key;
}
