/*
 * The article dialog: a grid listing every article above a data panel, with one EditSession
 * switching between list mode and edit mode. A click on a grid row reads the article by its code
 * in column 3 and fills the panel; New and Modify start the session, and Validate gives it a
 * check, a write and a reread so it can verify the entries, write through WriteArticle and, after
 * a concurrent change, reload the stored record. While the user types, the price fields recompute
 * one another, and quantities are rewritten to the chosen kind. m_loading is set around each fill
 * and each grid reload, so the selection and supplier handlers ignore changes made by the code
 * itself. The VAT parameters read at construction decide which price fields are shown.
 */
#include "articleform.h"
#include "historyform.h"
#include "ui_articleform.h"

#include "advgrid.h"
#include "articleprint.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "gridexport.h"
#include "screenregistry.h"
#include "sqlvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

const QString ChooseArticle = QStringLiteral("Veuillez d'abord choisir un article dans le tableau.");
constexpr long double kMaxPrice = 100000000.0L;   // the database's bound, exclusive
constexpr long double kMaxQty = 1.0e13L;          // NUMERIC(15, 2)

// A number at or above 0 and below the database's bound.
bool priceOk(const QString &t)
{
    // "-1" and "100000000" fail, "99999999.99" passes; a text that is no number fails.
    long double v = 0;
    return SqlText::parseDecimal(t.trimmed(), v) && v >= 0 && v < kMaxPrice;
}

// Blank, or a quantity of the kind: whole for "Entier", any decimal for "Décimales".
bool quantityOk(const QString &t, bool decimals)
{
    const QString s = t.trimmed();
    // A blank quantity is accepted, and collect passes it on blank.
    if (s.isEmpty())
        return true;
    if (!decimals)
        return TDataModule1::isWholeNumber(s);
    long double v = 0;
    // Decimals are only bounded by magnitude, so negative quantities pass as long as they stay
    // below the bound in absolute value.
    return SqlText::parseDecimal(s, v) && std::fabs(static_cast<double>(v)) < static_cast<double>(kMaxQty);
}

} // namespace

TArticleForm::TArticleForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ArticleForm>()), m_dm(dm)
{
    // setupUi must run before bindFields, which copies the widget pointers out of ui.
    ui->setupUi(this);
    bindFields();
    setUpFields();

    // The session is created before showArticle is first called below, since showArticle ends it.
    m_session = new EditSession(this);
    m_session->addPanel(PanelData);

    connect(ButtonNew, &QPushButton::clicked, this, &TArticleForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TArticleForm::ButtonModifClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TArticleForm::ButtonDeleteClick);
    // The history filter stays empty while editing or when no article is shown; otherwise it
    // targets TBARTICLE and the shown code.
    AddHistoryButton(
        m_dm, ButtonDelete,
        [this] {
            HistoFilter f;
            if (!m_session->editing() && !EditIdArt->text().trimmed().isEmpty()) {
                f.objet = QStringLiteral("TBARTICLE");
                f.cle = EditIdArt->text().trimmed();
            }
            return f;
        },
        [this] { return windowTitle() + QStringLiteral(" n° ") + EditIdArt->text().trimmed(); });
    connect(ButtonValid, &QPushButton::clicked, this, &TArticleForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TArticleForm::ButtonCancelClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TArticleForm::ButtonPrintClick);
    connect(ButtonExport, &QPushButton::clicked, this, &TArticleForm::ButtonExportClick);
    connect(ButtonFournis, &QPushButton::clicked, this, &TArticleForm::ButtonFournisClick);
    // The sens codes follow RenumArticleById: "-2" first place, "-1" up, "1" down, "2" last.
    connect(ButtonPosFirst, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-2")); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("-1")); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("1")); });
    connect(ButtonPosLast, &QPushButton::clicked, this, [this] { Renum(QStringLiteral("2")); });
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        // Selections made by a reload or by selectRow are ignored, and while editing a click never
        // replaces the article being edited.
        if (!m_loading && !m_session->editing())
            GridClick(row);
    });
    // textEdited: the user's typing only, never the program's, so no chain reaction
    for (QLineEdit *e : {EditPAHT, EditPATTC, EditPVHT, EditPVTTC, EditMarge, EditTva}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { priceEdited(e); });
        connect(e, &QLineEdit::editingFinished, this, [e] {
            // Leaving a price field writes it with two decimals; when CompleteCurrency gives
            // nothing, the text stays as typed for the checks to report.
            const QString c = TDataModule1::CompleteCurrency(e->text());
            if (!c.isEmpty())
                e->setText(c);
        });
    }
    for (QLineEdit *e : {EditStock, EditAlerte})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // With no quantity kind chosen, index -1, the text is left untouched.
            if (ComboQte->currentIndex() >= 0)
                e->setText(QuantityText(e->text(), ComboQte->currentIndex() == 1));
        });
    connect(ComboQte, &QComboBox::activated, this, [this] { quantityKindChosen(); });
    connect(EditFournis, &QLineEdit::textEdited, this, [this] {
        // A supplier code changed by hand empties both name fields until a lookup fills them
        // again.
        EditFournis1->clear();
        EditFournis2->clear();
    });
    connect(EditFournis, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && m_session->editing() && EditFournis->isModified()) {
            // isModified is cleared first, so a second editingFinished without new typing does not
            // look the supplier up again.
            EditFournis->setModified(false);
            EditFournisExit();
        }
    });

    bool trtok = true;
    // The panel starts empty and the session ended.
    showArticle(InitArticle());
    // The default VAT rate, given to each new article.
    TTvaDef = m_dm.GetParam(QStringLiteral("TTVA"), true, trtok);
    AffTva = m_dm.GetParam(QStringLiteral("AFFTVA"), true, trtok) == QLatin1String("Y");
    TabFamArticle = GetListeFamArticle(m_dm, true, trtok);
    for (const TFamArticle &f : TabFamArticle)
        ComboFamille->addItem(f.LDESFAMART.trimmed());
    // No family is preselected, matching the empty article shown.
    ComboFamille->setCurrentIndex(-1);
    LabelPATTC->setText(AffTva ? QStringLiteral("Prix d'achat (TTC)") : QStringLiteral("Prix d'achat"));
    LabelPVTTC->setText(AffTva ? QStringLiteral("P.Vente TTC") : QStringLiteral("P.Vente"));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelTva, EditTva, LabelPAHT, EditPAHT, LabelPVHT, EditPVHT})
        w->setVisible(AffTva);
    if (!AffTva) {
        // Without the VAT the two prices and the margin share one row: no
        // holes where the hidden fields were.
        QGridLayout *grid = ui->layoutData;
        const QList<QWidget *> row = {ui->LabelPATTC, EditPATTC, ui->LabelPVTTC, EditPVTTC, ui->LabelMarge, EditMarge};
        for (int col = 0; col < row.size(); ++col) {
            // The six widgets move to row 4 of the layout, columns 0 to 5 in that order.
            grid->removeWidget(row.at(col));
            grid->addWidget(row.at(col), 4, col);
        }
    }
    setListMode(true);
    reloadGrid();

    // At most 1200 by 800, smaller when the screen's available area is smaller.
    QSize size(1200, 800);
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TArticleForm::~TArticleForm() = default;

void TArticleForm::bindFields()
{
    PanelData = ui->PanelData; EditIdArt = ui->EditIdArt; EditLib = ui->EditLib; EditPN = ui->EditPN;
    EditStock = ui->EditStock; EditAlerte = ui->EditAlerte; EditPAHT = ui->EditPAHT; EditPATTC = ui->EditPATTC;
    EditTva = ui->EditTva; EditPVHT = ui->EditPVHT; EditPVTTC = ui->EditPVTTC; EditMarge = ui->EditMarge;
    EditFournis = ui->EditFournis; EditFournis1 = ui->EditFournis1; EditFournis2 = ui->EditFournis2;
    ComboFamille = ui->ComboFamille; ComboQte = ui->ComboQte; CheckStock = ui->CheckStock;
    LabelPAHT = ui->LabelPAHT; LabelPATTC = ui->LabelPATTC; LabelTva = ui->LabelTva; LabelPVHT = ui->LabelPVHT;
    LabelPVTTC = ui->LabelPVTTC; ButtonNew = ui->ButtonNew; ButtonModif = ui->ButtonModif;
    ButtonDelete = ui->ButtonDelete; ButtonPrint = ui->ButtonPrint; ButtonExport = ui->ButtonExport;
    ButtonValid = ui->ButtonValid; ButtonCancel = ui->ButtonCancel; ButtonFournis = ui->ButtonFournis;
    ButtonPosFirst = ui->ButtonPosFirst; ButtonUp = ui->ButtonUp; ButtonDown = ui->ButtonDown;
    ButtonPosLast = ui->ButtonPosLast; Grid = ui->Grid;
}

void TArticleForm::setUpFields()
{
    Fields::setupReadOnly(EditIdArt, 90);
    Fields::setupReadOnly(EditFournis1);
    Fields::setupReadOnly(EditFournis2);
    Fields::limit(EditLib, 127, QStringLiteral("Libellé"));
    Fields::limit(EditPN, 32, QStringLiteral("Part Number"));
    Fields::limit(EditFournis, 10, QStringLiteral("Id fournisseur"));
    const QList<QPair<QLineEdit *, QString>> numbers{
        {EditStock, QStringLiteral("Stock Actuel")},        {EditAlerte, QStringLiteral("Alerte si stock <=")},
        {EditPAHT, QStringLiteral("Prix d'achat (HT)")},    {EditPATTC, QStringLiteral("Prix d'achat (TTC)")},
        {EditTva, QStringLiteral("Tx TVA (%)")},            {EditPVHT, QStringLiteral("Prix de vente (HT)")},
        {EditPVTTC, QStringLiteral("P.Vente TTC")},         {EditMarge, QStringLiteral("Marge (%)")}};
    for (const auto &n : numbers) {
        Fields::limit(n.first, 32, n.second);
        n.first->setAlignment(Qt::AlignRight);
    }
    // Index 0 is "Entier" and index 1 "Décimales", the same values as QTEUNITE, so fillArticle and
    // collect convert between index and code directly.
    ComboQte->addItems({QStringLiteral("Entier"), QStringLiteral("Décimales")});
    Grid->setSortable(false);   // the order is the codes'
    Grid->setAccessibleName(QStringLiteral("Articles"));
}

// Editing an existing article: a session is running and it is not an insert.
bool TArticleForm::Modifying() const { return m_session->editing() && !m_session->inserting(); }
bool TArticleForm::Inserting() const { return m_session->inserting(); }

void TArticleForm::setListMode(bool list)
{
    // List mode enables the list buttons and the grid and locks the panel; edit mode does the
    // reverse.
    for (QPushButton *b : {ButtonNew, ButtonModif, ButtonDelete, ButtonPrint, ButtonExport})
        b->setEnabled(list);
    Grid->setEnabled(list);
    PanelData->setEnabled(!list);
    ButtonValid->setEnabled(!list);
    ButtonCancel->setEnabled(!list);
    // the labour article's stock and supplier stay as they are
    const bool labour = EditIdArt->text().trimmed() == kLabourArticle;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckStock, EditStock, EditAlerte, EditFournis, ButtonFournis})
        w->setEnabled(!list && !labour);
}

void TArticleForm::reloadGrid()
{
    bool trtok = true;
    // The reload selects rows as it fills; m_loading keeps those selections from reading articles.
    m_loading = true;
    ChargeListeArticle(m_dm, Grid, true, trtok);
    m_loading = false;
}

void TArticleForm::showArticle(const TArticle &a)
{
    // showArticle ends any session; the reread after a concurrent change calls fillArticle alone
    // so the session keeps running.
    m_session->end();
    fillArticle(a);
}

void TArticleForm::fillArticle(const TArticle &a)
{
    m_loading = true;
    // m_read keeps the record as read, whose stamp and stock as read are sent with an update.
    m_read = a;
    EditIdArt->setText(a.IDART);
    EditLib->setText(a.LDESART);
    EditPN->setText(a.PN);
    int fam = -1;
    // The family is matched by code; an empty code or one missing from the list leaves no family
    // selected.
    for (int i = 0; i < TabFamArticle.size(); ++i)
        if (!a.IDFAMART.isEmpty() && TabFamArticle.at(i).IDFAMART == a.IDFAMART)
            fam = i;
    ComboFamille->setCurrentIndex(fam);
    CheckStock->setChecked(a.STK_GEST == QLatin1String("Y"));
    EditFournis->setText(a.IDFOURNIS);
    EditStock->setText(a.STK_RESTANT);
    EditAlerte->setText(a.STK_ALRT);
    EditPAHT->setText(a.PAHTX);
    EditPATTC->setText(a.PATTC);
    EditPVHT->setText(a.PVHTX);
    EditPVTTC->setText(a.PVTTC);
    EditTva->setText(a.TTVA);
    EditMarge->setText(a.MARGE);
    bool ok = false;
    const int kind = a.QTEUNITE.trimmed().toInt(&ok);
    // QTEUNITE "0" or "1" selects the kind; any other value leaves the combo empty, which
    // checkEntries reports.
    ComboQte->setCurrentIndex(ok && kind >= 0 && kind < ComboQte->count() ? kind : -1);
    EditFournis1->setText(a.RAISOC.trimmed());
    QStringList names;
    for (const QString &p : {a.LIBCIV, a.PRENOM, a.NOM})
        if (!p.trimmed().isEmpty())
            names << p.trimmed();
    // The name line joins the non-blank civility, first name and last name with single spaces.
    EditFournis2->setText(names.join(QLatin1Char(' ')));
    m_loading = false;
}

void TArticleForm::GridClick(int row)
{
    // Row 0 is the header.
    if (row < 1 || row >= Grid->rowCount())
        return;
    // Columns 0 to 2 hold hidden keys; the article code is in column 3.
    const QString code = Grid->cellText(3, row).trimmed();
    if (code.isEmpty())
        return;
    bool trtok = true;
    const TArticle a = GetArticleById(m_dm, code, 0, true, trtok);
    // A failed read leaves the panel as it was.
    if (trtok)
        showArticle(a);
}

void TArticleForm::ButtonNewClick()
{
    if (m_session->editing())
        return;
    TArticle a = InitArticle();
    a.STK_GEST = QStringLiteral("Y");
    // "Automatique" fills the code field so the missing-code check passes; after the insert the
    // database's new code replaces it.
    a.IDART = QStringLiteral("Automatique");
    a.PAHTX = a.PATTC = a.PVHTX = a.PVTTC = a.MARGE = QStringLiteral("0.00");
    a.TTVA = TTvaDef;
    a.STK_RESTANT = a.STK_ALRT = QStringLiteral("0");
    a.QTEUNITE = QStringLiteral("0");
    showArticle(a);
    setListMode(false);
    // begin(true) marks an insert, which Validate passes on to the write as "insert".
    m_session->begin(true);
    m_session->watchPanels();
    EditLib->setFocus();
}

void TArticleForm::ButtonModifClick()
{
    if (m_session->editing())
        return;
    if (EditIdArt->text().trimmed().isEmpty()) {
        Dlg::info(ChooseArticle);
        return;
    }
    setListMode(false);
    m_session->begin(false);
    // The stamp of the article as read goes to the session, which hands it back to the write and
    // replaces it after a reread.
    m_session->setReadStamp(m_read.STAMP);
    m_session->watchPanels();
    EditLib->setFocus();
}

void TArticleForm::priceEdited(QLineEdit *field)
{
    if (m_loading)
        return;
    using DM = TDataModule1;
    const QString rate = EditTva->text();
    // The margin is always derived from the two prices including VAT.
    auto margin = [this] { EditMarge->setText(DM::TTCHtToTva(EditPVTTC->text(), EditPATTC->text())); };
    if (field == EditPAHT) {
        EditPATTC->setText(DM::HtTvaToTTc(EditPAHT->text(), rate));
        margin();
    } else if (field == EditPATTC) {
        margin();
        EditPAHT->setText(DM::TTCTvaToHt(EditPATTC->text(), rate));
    } else if (field == EditPVHT) {
        EditPVTTC->setText(DM::HtTvaToTTc(EditPVHT->text(), rate));
        margin();
    } else if (field == EditPVTTC) {
        EditPVHT->setText(DM::TTCTvaToHt(EditPVTTC->text(), rate));
        margin();
    } else if (field == EditMarge) {
        // A typed margin is applied to the purchase price including VAT with the same function as
        // a VAT rate, then the sale price excluding VAT follows from the new price including VAT.
        EditPVTTC->setText(DM::HtTvaToTTc(EditPATTC->text(), EditMarge->text()));
        EditPVHT->setText(DM::TTCTvaToHt(EditPVTTC->text(), rate));
    } else if (field == EditTva) {
        // A changed rate keeps both prices including VAT and recomputes the two prices excluding
        // VAT.
        EditPAHT->setText(DM::TTCTvaToHt(EditPATTC->text(), rate));
        EditPVHT->setText(DM::TTCTvaToHt(EditPVTTC->text(), rate));
    }
}

void TArticleForm::quantityKindChosen()
{
    // Only index 1 means decimals; index 0 or no choice gives whole quantities.
    const bool decimals = ComboQte->currentIndex() == 1;
    for (QLineEdit *e : {EditStock, EditAlerte})
        e->setText(QuantityText(e->text(), decimals));
}

void TArticleForm::ButtonFournisClick()
{
    if (!m_session->editing())
        return;
    // The contact search screen exchanges through the data module: type "2" selects suppliers, and
    // idclientsearch receives the code chosen; both are cleared before and after, so no earlier
    // choice is taken for this one.
    m_dm.idtypcontactsearch = QStringLiteral("2");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_contacts"), m_dm, this));
    // When no dialog is created, nothing is chosen and only the code already typed is looked up.
    if (f)
        Dlg::exec(f.get());
    const QString id = m_dm.idclientsearch.trimmed();
    if (!id.isEmpty()) {
        EditFournis->setText(id);
        EditFournis1->clear();
        EditFournis2->clear();
    }
    // The lookup also runs when nothing was chosen, refreshing the names for a code already in the
    // field.
    if (!EditFournis->text().trimmed().isEmpty())
        EditFournisExit();
    m_dm.idclientsearch.clear();
    m_dm.idtypcontactsearch.clear();
}

void TArticleForm::EditFournisExit()
{
    const QString id = EditFournis->text().trimmed();
    // A code that is not a whole number is left without lookup; checkEntries reports it.
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const Tclient c = GetClientById(m_dm, id, QStringLiteral("2"), 0, true, trtok);
    if (!trtok)
        return;
    // An empty IDCLIENT means no supplier has this code.
    if (c.IDCLIENT.trimmed().isEmpty()) {
        EditFournis1->clear();
        EditFournis2->clear();
        Dlg::info(QStringLiteral("N° de fournisseur ") + id + QStringLiteral(" inconnu"));
        return;
    }
    EditFournis1->setText(c.RAISOC.trimmed());
    QStringList names;
    // Here the names are joined as civility, last name, then first name.
    for (const QString &p : {c.LIBCIV, c.NOM, c.PRENOM})
        if (!p.trimmed().isEmpty())
            names << p.trimmed();
    EditFournis2->setText(names.join(QLatin1Char(' ')));
}

bool TArticleForm::checkEntries()
{
    if (EditIdArt->text().trimmed().isEmpty()) {
        Dlg::error(QStringLiteral("Identifiant de l'article manquant"));
        return false;
    }
    // The kind is taken once; the quantity checks capture it by reference.
    const bool decimals = ComboQte->currentIndex() == 1;
    const QString fournis = EditFournis->text().trimmed();
    // Each entry pairs a test with its message and the widget it concerns.
    return EditSession::runChecks({
        {[this] { return !EditLib->text().trimmed().isEmpty(); }, QStringLiteral("Libelle de l'article manquant"),
         EditLib},
        {[this] { return ComboFamille->currentIndex() >= 0; }, QStringLiteral("Famille de l'article absente"),
         ComboFamille},
        {[this] { return ComboQte->currentIndex() >= 0; },
         QStringLiteral("Type de quantité manquante (entier ou décimales)"), ComboQte},
        {[&] { return quantityOk(EditStock->text(), decimals); }, QStringLiteral("Stock actuel incorrect"), EditStock},
        {[&] { return quantityOk(EditAlerte->text(), decimals); }, QStringLiteral("Niveau d'alerte du stock incorrect"),
         EditAlerte},
        {[this] { return priceOk(EditPAHT->text()) && priceOk(EditPATTC->text()); },
         QStringLiteral("Prix d'achat incorrect"), AffTva ? EditPAHT : EditPATTC},
        {[this] { return priceOk(EditPVHT->text()); }, QStringLiteral("Prix de vente HT incorrect"), AffTva ? EditPVHT : EditPVTTC},
        {[this] {
             long double v = 0;
             // The rate must be a number from 0 to 100, both ends included.
             return SqlText::parseDecimal(EditTva->text().trimmed(), v) && v >= 0 && v <= 100;
         },
         QStringLiteral("Taux de TVA incorrect"), EditTva},
        // what the database keeps: the prices including VAT
        {[this] { return priceOk(EditPVTTC->text()); }, QStringLiteral("Prix de vente incorrect"), EditPVTTC},
        {[&] { return fournis.isEmpty() || TDataModule1::isWholeNumber(fournis); },
         QStringLiteral("N° de fournisseur incorrect"), EditFournis},
    });
}

TArticle TArticleForm::collect() const
{
    TArticle a = InitArticle();
    a.IDART = EditIdArt->text().trimmed();
    const int fam = ComboFamille->currentIndex();
    // The family index is turned back into its code; with no family chosen the code is empty.
    a.IDFAMART = fam >= 0 && fam < TabFamArticle.size() ? TabFamArticle.at(fam).IDFAMART : QString();
    a.LDESART = EditLib->text().trimmed();
    a.PN = EditPN->text().trimmed();
    a.STK_GEST = CheckStock->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    a.IDFOURNIS = EditFournis->text().trimmed();
    a.PAHTX = EditPAHT->text().trimmed();
    a.PATTC = EditPATTC->text().trimmed();
    a.PVHTX = EditPVHT->text().trimmed();
    a.PVTTC = EditPVTTC->text().trimmed();
    a.TTVA = EditTva->text().trimmed();
    a.MARGE = EditMarge->text().trimmed();
    const bool decimals = ComboQte->currentIndex() == 1;
    // Quantities are rewritten to the chosen kind, so "12.75" is sent as "12" for a whole-quantity
    // article.
    a.STK_RESTANT = QuantityText(EditStock->text(), decimals).trimmed();
    a.STK_ALRT = QuantityText(EditAlerte->text(), decimals).trimmed();
    // No kind chosen gives an empty QTEUNITE; checkEntries stops that case first.
    a.QTEUNITE = ComboQte->currentIndex() >= 0 ? QString::number(ComboQte->currentIndex()) : QString();
    return a;
}

void TArticleForm::ButtonValidClick()
{
    if (!m_session->editing())
        return;
    EditSession::Write w;
    w.check = [this] { return checkEntries(); };
    w.write = [this](bool inserting) {
        TArticle a = collect();
        // collect leaves the stamp and the stock as read empty; the write adds them from the
        // session and from the record as read.
        a.STAMP = m_session->readStamp();
        a.STK_RESTANTLU = m_read.STK_RESTANTLU;
        return WriteArticle(m_dm, a, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    // changed elsewhere: the article as stored now, what was typed kept
    w.reread = [this] {
        bool trtok = true;
        const TArticle a = GetArticleById(m_dm, m_read.IDART, 0, true, trtok);
        // false when the read fails or the article no longer exists; otherwise the new stamp
        // replaces the old for the next attempt.
        if (!trtok || a.IDART.isEmpty())
            return false;
        fillArticle(a);
        m_session->setReadStamp(a.STAMP);
        return true;
    };
    const std::optional<ProcAnswer> a = m_session->validate(w);
    // With no answer the panel stays in edit mode with what was typed.
    if (!a)
        return;
    // After a write, the panel empties, the grid reloads with the new order and codes, and any
    // message from the database is shown.
    showArticle(InitArticle());
    reloadGrid();
    setListMode(true);
    if (!a->msg.trimmed().isEmpty())
        Dlg::info(a->msg);
}

void TArticleForm::ButtonCancelClick()
{
    showArticle(InitArticle());
    setListMode(true);
    // nothing shown, nothing selected: a click on the same row shows it again
    m_loading = true;
    Grid->selectRow(-1);
    m_loading = false;
}

void TArticleForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (EditIdArt->text().trimmed().isEmpty()) {
        Dlg::info(ChooseArticle);
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer cet article ?")))
        return;
    // Only the code of the collected record is used by the delete.
    TArticle art = collect();
    const ProcAnswer a = WriteArticle(m_dm, art, QStringLiteral("delete"));
    if (!a.ran)
        return;
    showArticle(InitArticle());
    reloadGrid();
    setListMode(true);
    if (a.msg.trimmed().isEmpty())
        return;
    // The database's verdict chooses between an information box and a warning.
    if (a.accepted())
        Dlg::info(a.msg);
    else
        Dlg::warning(a.msg);
}

int TArticleForm::FindRow(const QString &idart) const
{
    // Linear search from row 1, past the header; -1 when the code is not listed.
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (Grid->cellText(3, r).trimmed() == idart)
            return r;
    return -1;
}

void TArticleForm::Renum(const QString &sens)
{
    if (m_session->editing())
        return;
    if (EditIdArt->text().trimmed().isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir un article."));
        return;
    }
    TArticle a = collect();
    if (RenumArticleById(m_dm, a, sens)) {
        // The procedure ran but answered with another CR than "0": its message is shown as a
        // warning, and the article is still reread.
        if (a.CR.trimmed() != QLatin1String("0"))
            Dlg::warning(a.MSG);
        bool trtok = true;
        const TArticle moved = GetArticleById(m_dm, a.IDART, 0, true, trtok);
        if (trtok)
            showArticle(moved);
        reloadGrid();
    }
    // The lookup also runs when the renumbering failed, with the code unchanged, reselecting the
    // current article.
    const int row = FindRow(a.IDART);
    if (row > 0) {
        m_loading = true;
        // Deselecting first makes the selection change even on the same row; m_loading mutes it
        // and GridClick is then called directly.
        Grid->selectRow(-1);
        Grid->selectRow(row);
        m_loading = false;
        GridClick(row);
    }
}

void TArticleForm::ButtonPrintClick()
{
    // A single row is the header alone.
    if (Grid->rowCount() <= 1) {
        Dlg::info(QStringLiteral("Aucune données à imprimer"));
        return;
    }
    // The result of the print is kept in m_lastPdf.
    m_lastPdf = PrintArticleList(m_dm, AffTva);
}

void TArticleForm::ButtonExportClick()
{
    ExportGridExcel(m_dm, *Grid, true);
}

void TArticleForm::reject()
{
    // The session may refuse to close while an edit is under way; the dialog then stays open.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
