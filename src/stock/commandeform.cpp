/*
 * Runs the screen for purchase orders to suppliers: a header panel and a grid of lines, built on
 * THeaderLinesForm, whose hooks it fills in. readRecord reads an order into m_cde, showRecord
 * copies it into the fields, and readLines fills the grid and keeps the line numbers read in
 * m_storedLines. While editing, handlers fill in the supplier's address and the article's details
 * and recompute each line's totals from the order's VAT rate. On save, checkHeader and checkLines
 * run first, then writeRecord hands the header, the lines and m_storedLines to
 * WriteCommandeLignes. The searches return their choice through fields of the data module, which
 * are cleared after each use.
 */
#include "commandeform.h"
#include "advgrid.h"
#include "article.h"
#include "client.h"
#include "commandeprint.h"
#include "commandesearchform.h"
#include "datamodule.h"
#include "money.h"
#include "dialogs.h"
#include "entrytext.h"
#include "formfields.h"
#include "gridrows.h"
#include "money.h"
#include "platform.h"
#include "screenregistry.h"
#include "sqlvalue.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// Columns of the lines grid; the line number is hidden; the rate and the
// total including VAT are the order's rate applied, never typed.
enum Col { ColLig, ColArt, ColLib, ColPn, ColQte, ColPu, ColTotal, ColTva, ColTtc, ColCount };

// Used both when an article is typed and when the lines are checked, so the labour article is
// refused in either place.
const QString Labour = QStringLiteral("L'article 1 est la main d'oeuvre : il ne se commande pas.");

// At least 0 and below `bound`, the column's own (NUMERIC(15, 2), or the
// database's check).
bool numberAtLeastZero(const QString &t, long double bound)
{
    long double v = 0;
    // The text is trimmed and the bound is excluded: with 1.0e8 a price of 99999999.99 passes and
    // 100000000 fails, "-1" fails, and text that does not parse fails.
    return SqlText::parseDecimal(t.trimmed(), v) && v >= 0 && v < bound;
}

// The refusal of a line's text (`caption`, `most` characters), or none.
QString lineTextProblem(const QString &text, const QString &caption, int most)
{
    // Control characters are looked for in the untrimmed text, so a trailing tab is refused even
    // though trimming would drop it.
    if (EntryText::hasControl(text))
        return caption + QStringLiteral(" : caractère de contrôle refusé (tabulation, retour à la ligne)");
    // Only the trimmed text is counted, so spaces around it do not count toward `most`.
    if (Fields::charCount(text.trimmed()) > most)
        return caption + QStringLiteral(" trop long : %1 caractères au plus").arg(most);
    return QString();
}

// a - b in cents, both amounts read exactly; empty when either is no number.
QString centsDifference(const QString &a, const QString &b)
{
    Money::Decimal x, y;
    // A negative scale, or one above 18, gives an empty result, as does text that does not parse.
    if (!Money::parse(a, x) || !Money::parse(b, y) || x.scale < 0 || y.scale < 0 || x.scale > 18 || y.scale > 18)
        return QString();
    // Each amount is rounded to the cent on its own, before the subtraction: mantissa times 100
    // divided by ten to the scale. For example "12.3" has mantissa 123 and scale 1, giving 12300 /
    // 10 = 1230 cents.
    auto cents = [](const Money::Decimal &d) {
        __int128 den = 1;
        for (int i = 0; i < d.scale; ++i)
            den *= 10;
        return Money::roundedQuotient(d.mant * 100, den);
    };
    return Money::centsText(cents(x) - cents(y));
}

QString address(const Tclient &c)
{
    // The client's three address lines are passed as the list of lines.
    return AdresseContact(c.RAISOC, c.LIBCIV, c.PRENOM, c.NOM, {c.ADRESSE1, c.ADRESSE2, c.ADRESSE3}, c.CODEPOSTAL,
                          c.VILLE, c.PAYS);
}

} // namespace

// Lays out the header in PanelData with captions in columns 0, 2 and 4 and values in 1, 3 and 5.
// It then builds the lines grid, connects the buttons, reads the default VAT rate once and shows
// an empty record.
TCommandeForm::TCommandeForm(TDataModule1 &dm, QWidget *parent) : THeaderLinesForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Commandes aux fournisseurs"));
    LabelId->setText(QStringLiteral("N° (interne)"));
    ButtonSearch->setToolTip(QStringLiteral("Recherche par nom du fournisseur"));

    auto *g = new QGridLayout(PanelData);
    EditDCde = Fields::dateEdit(PanelData);
    EditDRecept = Fields::dateEdit(PanelData);
    EditDRecept->setToolTip(
        QStringLiteral("Mettre une date indique que la commande est reçue et incrémente donc le stock"));
    EditIdFournis = new QLineEdit(PanelData);
    EditIdFournis->setMaxLength(10);
    ButtonSearchFournis = Fields::button(QStringLiteral("..."), QStringLiteral("Choisir le fournisseur"), PanelData);
    EditTTva = new QLineEdit(PanelData);
    EditTTva->setMaxLength(10);
    MemoAdrFournis = new QPlainTextEdit(PanelData);
    MemoTexteLibre = new QPlainTextEdit(PanelData);
    MemoTexteLibre->setToolTip(QStringLiteral("8000 caractères maxi"));
    Fields::limit(MemoAdrFournis, 8000, QStringLiteral("Adresse"), Fields::Feminine);
    Fields::limit(MemoTexteLibre, 8000, QStringLiteral("Texte Libre"));
    // These fields are only ever set by code: showRecord fills them from the order, and rateTyped
    // fills the VAT and TTC totals.
    EditPTHtx = Fields::readOnly(PanelData);
    EditPTTva = Fields::readOnly(PanelData);
    EditPTTtc = Fields::readOnly(PanelData);
    EditDcre = Fields::readOnly(PanelData);
    EditDmaj = Fields::readOnly(PanelData);
    EditCopecre = Fields::readOnly(PanelData);
    EditCopemaj = Fields::readOnly(PanelData);

    g->addWidget(Fields::caption(QStringLiteral("Date de la commande"), EditDCde, PanelData), 0, 0);
    g->addWidget(EditDCde, 0, 1);
    g->addWidget(Fields::caption(QStringLiteral("Id fournisseur"), EditIdFournis, PanelData), 1, 0);
    auto *f = new QHBoxLayout;
    f->addWidget(EditIdFournis);
    f->addWidget(ButtonSearchFournis);
    g->addLayout(f, 1, 1);
    g->addWidget(Fields::caption(QStringLiteral("Adresse"), MemoAdrFournis, PanelData), 2, 0, Qt::AlignTop);
    g->addWidget(MemoAdrFournis, 2, 1);
    g->addWidget(Fields::caption(QStringLiteral("Commande reçue le"), EditDRecept, PanelData), 3, 0);
    g->addWidget(EditDRecept, 3, 1);
    g->addWidget(Fields::caption(QStringLiteral("Texte Libre"), MemoTexteLibre, PanelData), 0, 2, Qt::AlignTop);
    // The free text spans rows 0 to 2 and columns 3 to 5.
    g->addWidget(MemoTexteLibre, 0, 3, 3, 3);
    g->addWidget(Fields::caption(QStringLiteral("Taux Tva"), EditTTva, PanelData), 3, 2);
    g->addWidget(EditTTva, 3, 3);
    g->addWidget(Fields::caption(QStringLiteral("Total Htx"), EditPTHtx, PanelData), 4, 0);
    g->addWidget(EditPTHtx, 4, 1);
    g->addWidget(Fields::caption(QStringLiteral("Total Tva"), EditPTTva, PanelData), 4, 2);
    g->addWidget(EditPTTva, 4, 3);
    g->addWidget(Fields::caption(QStringLiteral("Total TTc"), EditPTTtc, PanelData), 4, 4);
    g->addWidget(EditPTTtc, 4, 5);
    g->addWidget(Fields::caption(QStringLiteral("Créée le"), EditDcre, PanelData), 5, 0);
    g->addWidget(EditDcre, 5, 1);
    g->addWidget(Fields::caption(QStringLiteral("par"), EditCopecre, PanelData), 5, 2);
    g->addWidget(EditCopecre, 5, 3);
    g->addWidget(Fields::caption(QStringLiteral("Modifiée le"), EditDmaj, PanelData), 6, 0);
    g->addWidget(EditDmaj, 6, 1);
    g->addWidget(Fields::caption(QStringLiteral("par"), EditCopemaj, PanelData), 6, 2);
    g->addWidget(EditCopemaj, 6, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);

    // The nine titles follow the Col enum from ColLig to ColTtc, so a new column needs both a
    // title here and an entry in Col.
    GridLignes = addLines(QStringLiteral("Lignes de commande"),
                          {QStringLiteral("N°"), QStringLiteral("Article"), QStringLiteral("Libellé"),
                           QStringLiteral("PartNumber"), QStringLiteral("Quantité"),
                           QStringLiteral("Prix Unitaire HT"), QStringLiteral("P. Htx"), QStringLiteral("T. Tva"),
                           QStringLiteral("P. TTC")});
    // A width of 0 hides the line number, but it is still carried in the rows that writeRecord
    // reads.
    GridLignes->setColWidth(ColLig, 0);
    for (int c : {ColArt, ColQte, ColPu, ColTotal, ColTtc})
        GridLignes->setColWidth(c, 100);
    GridLignes->setColWidth(ColTva, 70);
    GridLignes->setColWidth(ColLib, 320);
    GridLignes->setColWidth(ColPn, 160);
    GridLignes->setHeaderAlignment(Qt::AlignCenter);
    for (int c : {ColArt, ColQte, ColPu, ColTotal, ColTva, ColTtc})
        GridLignes->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Only showLineTotal fills these columns.
    for (int c : {ColTotal, ColTva, ColTtc})
        GridLignes->setColReadOnly(c, true);
    // "..." beside the line buttons, as the sheet's article search
    ButtonSearchArt = Fields::button(QStringLiteral("..."), QStringLiteral("Recherche d'un article"), lines().first().box);
    ButtonSearchArt->setAccessibleName(QStringLiteral("Recherche d'un article"));
    // The button goes into the row of buttons of the first lines box, at position 2. If that box
    // is not laid out this way, the casts fail and the button stays unplaced.
    if (auto *v = qobject_cast<QBoxLayout *>(lines().first().box->layout()))
        if (auto *buttons = qobject_cast<QBoxLayout *>(v->itemAt(1)->layout()))
            buttons->insertWidget(2, ButtonSearchArt);
    // Stays disabled until setEditing(true).
    ButtonSearchArt->setEnabled(false);
    connect(ButtonSearchArt, &QPushButton::clicked, this, &TCommandeForm::ButtonSearchArtClick);
    GridLignes->setAlwaysEdit(true);
    GridLignes->setMinimumHeight(180);

    connect(ButtonPrint, &QPushButton::clicked, this, &TCommandeForm::ButtonPrintClick);
    connect(ButtonSearchFournis, &QPushButton::clicked, this, &TCommandeForm::ButtonSearchFournisClick);
    resize(1100, 760);
    bool trtok = true;
    // trtok is not checked, so a failed read leaves whatever GetParam returned as the default
    // rate.
    TTvaDef = m_dm.GetParam(QStringLiteral("TTVA"), true, trtok);
    showEmptyRecord();
}

TCommandeForm::~TCommandeForm() = default;

// ---------------------------------------------------------------- reading

TRecordForm::Read TCommandeForm::readRecord(const QString &id, int action)
{
    bool trtok = true;
    // action has the meaning given by GetCommandeById. m_cde is replaced only when an order is
    // found, so a failed or empty read keeps the record shown before.
    const TCommande k = GetCommandeById(m_dm, id, action, true, trtok);
    if (!trtok)
        return Read::Failed;
    if (k.IDCDE.isEmpty())
        return Read::Empty;
    m_cde = k;
    return Read::Found;
}

void TCommandeForm::clearRecord()
{
    m_cde = InitCommande();
}

QString TCommandeForm::notFoundText(const QString &) const
{
    return QStringLiteral(" ne correspond pas à une commande connue");
}

void TCommandeForm::showRecord()
{
    const TCommande &k = m_cde;
    EditDCde->setText(k.DCDE);
    EditDRecept->setText(k.DRECEPT);
    EditIdFournis->setText(k.IDFOURNIS);
    MemoAdrFournis->setPlainText(k.ADRFOURNIS);
    MemoTexteLibre->setPlainText(k.TEXTELIBRE);
    EditTTva->setText(k.TTVA);
    EditPTHtx->setText(k.PTHTX);
    EditPTTva->setText(k.PTTVA);
    EditPTTtc->setText(k.PTTTC);
    EditDcre->setText(k.DCRE);
    EditCopecre->setText(k.COPECRE.trimmed());
    EditDmaj->setText(k.DMAJ);
    EditCopemaj->setText(k.COPEMAJ.trimmed());
}

void TCommandeForm::readLines()
{
    // Reset on every read. An order not yet stored has no lines, so its grid is only cleared.
    m_storedLines.clear();
    if (!isStored()) {
        GridLignes->clearRows();
        return;
    }
    bool trtok = true;
    const GridRows r = ListeLigCommande(m_dm, m_cde.IDCDE, true, trtok);
    QList<QStringList> rows;
    for (const QStringList &c : r.rows) {
        // Column 0 of ListeLigCommande, the order number, is dropped, so columns 1 to 9 land in
        // ColLig to ColTtc. The line number is kept so that writeRecord can tell which stored
        // lines were removed.
        rows << QStringList{c.at(1), c.at(2), c.at(3), c.at(4), c.at(5), c.at(6), c.at(7), c.at(8), c.at(9)};
        m_storedLines << c.at(1);
    }
    GridLignes->setRows(rows);
}

// ---------------------------------------------------------------- editing

void TCommandeForm::fillDefaults()
{
    const QString today = TDataModule1::FormatDate(Platform::today());
    // This is placeholder text: the number is given on insert.
    EditId->setText(QStringLiteral("Automatique"));
    EditDCde->setText(today);
    EditDcre->setText(today);
    EditCopecre->setText(m_dm.userName());
    EditTTva->setText(TDataModule1::CompleteCurrency(TTvaDef));
    bool trtok = true;
    // Reads the client with number "0" and type "0"; only when that read succeeds does its address
    // prefill the free text as the delivery address.
    const Tclient shop = GetClientById(m_dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
    if (trtok && !shop.IDCLIENT.isEmpty())
        MemoTexteLibre->setPlainText(QStringLiteral("Adresse de Livraison : \n") + address(shop));
}

void TCommandeForm::attachChangeHandlers()
{
    THeaderLinesForm::attachChangeHandlers();
    // Typing in the supplier number clears the address, so checkHeader asks for a new one unless
    // the lookup fills it.
    whileEditing(connect(EditIdFournis, &QLineEdit::textEdited, MemoAdrFournis, &QPlainTextEdit::clear));
    whileEditing(connect(EditIdFournis, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves without a change. The modified flag limits
        // the lookup to real edits and is reset so the next finish does not repeat it.
        if (EditIdFournis->isModified()) {
            EditIdFournis->setModified(false);
            EditIdFournisExit();
        }
    }));
    whileEditing(connect(EditTTva, &QLineEdit::textChanged, this, &TCommandeForm::rateTyped));
    // Text that CompleteCurrency cannot complete stays as typed, and checkHeader refuses it.
    whileEditing(connect(EditTTva, &QLineEdit::editingFinished, this, [this] {
        const QString c = TDataModule1::CompleteCurrency(EditTTva->text());
        if (!c.isEmpty())
            EditTTva->setText(c);
    }));
    whileEditing(connect(GridLignes, &TAdvStringGrid::cellEdited, this, [this](int col, int row) {
        if (col == ColArt)
            articleTyped(row);
        else if (col == ColQte || col == ColPu) {
            // more decimals than the line holds: rounded where it shows, a
            // half away from zero as the database stores it, so that the
            // total is that of the figures shown
            Money::Decimal d;
            // A value with two decimals or fewer is left as typed; "2.345" is rounded where it
            // shows.
            if (Money::parse(GridLignes->Cells(col, row), d) && d.scale > 2)
                GridLignes->setCell(col, row, TDataModule1::CompleteCurrency(GridLignes->Cells(col, row)));
            showLineTotal(row);
        }
    }));
}

void TCommandeForm::newLine(int, int row)
{
    // New lines start with a quantity of 1.
    GridLignes->setCell(ColQte, row, QStringLiteral("1"));
}

void TCommandeForm::EditIdFournisExit()
{
    if (!Modifying())
        return;
    const QString id = EditIdFournis->text().trimmed();
    // A number that is not whole is ignored without a message. A failed read leaves the field as
    // it is, and an unknown contact empties it.
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    const Tclient c = GetClientById(m_dm, id, QStringLiteral("2"), 0, true, trtok);
    if (!trtok)
        return;
    if (c.IDCLIENT.isEmpty()) {
        Dlg::info(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdFournis->clear();
        return;
    }
    MemoAdrFournis->setPlainText(address(c));
}

void TCommandeForm::ButtonSearchFournisClick()
{
    if (!Modifying())
        return;
    // Type "2" is given to the contact search, and the choice comes back in idclientsearch. Both
    // are cleared afterwards so a later search starts empty, and a cancelled search changes
    // nothing.
    m_dm.idtypcontactsearch = QStringLiteral("2");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_contacts"), m_dm, this));
    if (f)
        Dlg::exec(f.get());
    const QString id = m_dm.idclientsearch.trimmed();
    m_dm.idclientsearch.clear();
    m_dm.idtypcontactsearch.clear();
    if (id.isEmpty())
        return;
    EditIdFournis->setText(id);
    // setText emits no textEdited, so the lookup is called here and the change is marked by hand.
    EditIdFournisExit();
    session()->markChanged();
}

// The article's label, part number and purchase price excluding VAT.
void TCommandeForm::articleTyped(int row)
{
    // A code that is not a whole number is ignored. The labour article gets a warning but stays in
    // the cell for checkLines to refuse. An unknown code is emptied. A known one overwrites the
    // label, the part number and any price already typed.
    const QString code = GridLignes->Cells(ColArt, row).trimmed();
    if (!TDataModule1::isWholeNumber(code))
        return;
    if (code == kLabourArticle) {
        Dlg::warning(Labour);
        return;
    }
    bool trtok = true;
    const TArticle a = GetArticleById(m_dm, code, 0, true, trtok);
    if (!trtok)
        return;
    if (a.IDART.isEmpty()) {
        Dlg::info(QStringLiteral("Article ") + code + QStringLiteral(" inconnu"));
        GridLignes->setCell(ColArt, row, QString());
        return;
    }
    GridLignes->setCell(ColLib, row, a.LDESART);
    GridLignes->setCell(ColPn, row, a.PN);
    GridLignes->setCell(ColPu, row, a.PAHTX);
    showLineTotal(row);
}

void TCommandeForm::showLineTotal(int row)
{
    const QString qte = GridLignes->Cells(ColQte, row), pu = GridLignes->Cells(ColPu, row);
    // Empty when the quantity or the price is no number, and then the rate and the TTC are emptied
    // too.
    const QString ht = LineTotal(qte, pu);
    GridLignes->setCell(ColTotal, row, ht);
    // as the database reads it: the unit price including VAT to the cent, times the quantity
    const QString rate = EditTTva->text().trimmed();
    // The TTC is the unit price with VAT, from Money::htToTtc, times the quantity: if that unit
    // price comes out at 12.00, a quantity of 3 shows 36.00.
    const QString puTtc = ht.isEmpty() ? QString() : Money::htToTtc(pu.trimmed(), rate);
    GridLignes->setCell(ColTva, row, puTtc.isEmpty() ? QString() : Money::complete(rate));
    GridLignes->setCell(ColTtc, row, puTtc.isEmpty() ? QString() : LineTotal(qte, puTtc));
}

void TCommandeForm::rateTyped()
{
    const QString rate = EditTTva->text().trimmed(), ht = EditPTHtx->text().trimmed();
    // The header TTC comes from the HT total shown, which is the one last read, not a sum of the
    // grid. The VAT is TTC minus HT in cents, and both are empty when the rate or the HT does not
    // parse.
    const QString ttc = Money::htToTtc(ht, rate);
    EditPTTtc->setText(ttc);
    EditPTTva->setText(ttc.isEmpty() ? QString() : centsDifference(ttc, ht));
    // Row 0 holds the titles. Only rows that already have an HT total are recomputed, so lines
    // whose quantity or price is no number stay blank.
    for (int row = 1; row < GridLignes->rowCount(); ++row)
        if (!GridLignes->Cells(ColTotal, row).isEmpty())
            showLineTotal(row);
}

void TCommandeForm::setEditing(bool editing)
{
    THeaderLinesForm::setEditing(editing);
    // The null check covers calls made before the button exists.
    if (ButtonSearchArt)
        ButtonSearchArt->setEnabled(editing);
}

void TCommandeForm::ButtonSearchArtClick()
{
    // Works only while editing and when the article search screen is registered. idartsearch is
    // cleared first so that an earlier choice is not taken again.
    if (!Modifying() || !Screens::available(QStringLiteral("recherche_articles")))
        return;
    m_dm.idartsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_articles"), m_dm, this));
    if (f) {
        // The search opens at this form's size.
        f->resize(size());
        Dlg::exec(f.get());
    }
    const QString code = m_dm.idartsearch.trimmed();
    m_dm.idartsearch.clear();
    m_dm.idfamartsearch.clear();
    if (code.isEmpty())
        return;
    // into the chosen line, else into a new one
    int row = GridLignes->selectedRow();
    // Row 0 holds the titles, so below 1 no line is selected, and a line is added at the end and
    // used.
    if (row < 1) {
        addLineClick(0);
        row = GridLignes->rowCount() - 1;
    }
    GridLignes->setCell(ColArt, row, code);
    GridLignes->selectRow(row);
    articleTyped(row);
    // Cells set by code are marked as a change here.
    session()->markChanged();
}

bool TCommandeForm::checkHeader()
{
    const QString date = Fields::dateText(EditDCde->text());
    const QString recept = Fields::dateText(EditDRecept->text());
    const QString tva = EditTTva->text().trimmed();
    const QString fournis = EditIdFournis->text().trimmed();
    // The checks run in this order, each with its message and the widget concerned. A blank date
    // is tested before a badly formed one so each gets its own message. The supplier number may be
    // empty, but the address may not. The rate must be at least 0 and below 100: "20" passes,
    // "100" fails.
    return RunChecks({
        {[date] { return !Fields::blankDate(date); }, QStringLiteral("Date de commande obligatoire"), EditDCde},
        {[fournis] { return fournis.isEmpty() || TDataModule1::isWholeNumber(fournis); },
         QStringLiteral("N° de fournisseur incorrect"), EditIdFournis},
        {[date] { return Fields::validDate(date); }, QStringLiteral("Date de commande incorrecte"), EditDCde},
        {[this] { return !MemoAdrFournis->toPlainText().trimmed().isEmpty(); },
         QStringLiteral("Il manque l'adresse du fournisseur"), MemoAdrFournis},
        {[tva] {
             long double v = 0;
             return SqlText::parseDecimal(tva, v) && v >= 0 && v < 100;
         },
         QStringLiteral("TVA incorrecte"), EditTTva},
        {[recept] { return Fields::blankDate(recept) || Fields::validDate(recept); },
         QStringLiteral("Date de réception incorrecte"), EditDRecept},
    });
}

bool TCommandeForm::checkLines()
{
    // On each row the first failing test gives the message; the first bad row stops the check and
    // gives focus to the grid. An empty article gets no "where" prefix, since there is no code to
    // name. Labels may have up to 127 characters, part numbers 32; quantities must be below 1e13
    // and prices below 1e8.
    for (const QStringList &r : rowsOf(GridLignes)) {
        const QString where = QStringLiteral("Ligne de l'article ") + r.at(ColArt) + QStringLiteral(" : ");
        QString msg;
        if (r.at(ColArt).isEmpty())
            msg = QStringLiteral("Article Obligatoire");
        else if (!TDataModule1::isWholeNumber(r.at(ColArt)))   // else the call is refused with its SQL shown
            msg = where + QStringLiteral("N° d'article incorrect");
        else if (r.at(ColArt) == kLabourArticle)
            msg = where + Labour;
        else if (r.at(ColLib).isEmpty() && r.at(ColPn).isEmpty())
            msg = where + QStringLiteral("Vous devez fournir un libellé ou un part number");
        else if (const QString t = lineTextProblem(r.at(ColLib), QStringLiteral("Libellé"), 127); !t.isEmpty())
            msg = where + t;
        else if (const QString p = lineTextProblem(r.at(ColPn), QStringLiteral("Part number"), 32); !p.isEmpty())
            msg = where + p;
        else if (!numberAtLeastZero(r.at(ColQte), 1.0e13L))
            msg = where + QStringLiteral("Quantité incorrecte");
        else if (!numberAtLeastZero(r.at(ColPu), 1.0e8L))
            msg = where + QStringLiteral("Prix unitaire incorrect");
        if (!msg.isEmpty()) {
            Dlg::warning(msg);
            GridLignes->setFocus();
            return false;
        }
    }
    return true;
}

TRecordForm::WriteResult TCommandeForm::writeRecord(bool inserting)
{
    // Starts from the order as read, so the number and the creation data carry over, and STAMP
    // comes from readStamp. A blank reception date is stored empty.
    TCommande k = m_cde;
    k.STAMP = readStamp();
    k.DCDE = Fields::dateText(EditDCde->text());
    k.DRECEPT = Fields::blankDate(EditDRecept->text()) ? QString() : Fields::dateText(EditDRecept->text());
    k.IDFOURNIS = EditIdFournis->text().trimmed();
    k.ADRFOURNIS = MemoAdrFournis->toPlainText();
    k.TEXTELIBRE = MemoTexteLibre->toPlainText();
    k.TTVA = EditTTva->text().trimmed();
    QList<TLigCommande> lines;
    for (const QStringList &r : rowsOf(GridLignes)) {
        TLigCommande l;
        // This is empty for lines typed since the read, which are therefore added. On insert the
        // stored list passed is empty, so every line is added.
        l.IDLIGCDE = r.at(ColLig);
        l.IDART = r.at(ColArt);
        l.LIBELLE = r.at(ColLib);
        l.PN = r.at(ColPn);
        l.QTE = r.at(ColQte);
        l.PAHT = r.at(ColPu);
        lines << l;
    }
    // Only the typed columns are sent; the total, rate and TTC columns are not.
    return WriteCommandeLignes(m_dm, k, lines, inserting ? QStringList() : m_storedLines, inserting);
}

TRecordForm::WriteResult TCommandeForm::deleteRecord()
{
    // Deletes the order as last read, with the STAMP read with it.
    TCommande k = m_cde;
    return WriteCommande(m_dm, k, QStringLiteral("delete"));
}

QString TCommandeForm::searchRecord()
{
    TCommandeSearchForm f(m_dm, this);
    Dlg::exec(&f);
    // The dialog returns its choice in idclientsearch, the field the contact search also uses, and
    // it is cleared so it is not reused. It is empty when nothing was chosen.
    const QString key = m_dm.idclientsearch.trimmed();
    m_dm.idclientsearch.clear();
    return key;
}

QString TCommandeForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer la commande n°") + id + QStringLiteral(" ?");
}

// A reception tells how the stock moved.
QString TCommandeForm::savedMessage(bool, const WriteResult &r) const
{
    // The test is a case-sensitive search for "stock" anywhere in the database's message.
    return r.msg.contains(QStringLiteral("stock")) ? r.msg : QStringLiteral("Modifications effectuées");
}

QString TCommandeForm::deletedMessage(const WriteResult &) const
{
    return QStringLiteral("Modifications effectuées");
}

void TCommandeForm::ButtonPrintClick()
{
    // Printing is refused while editing and with no stored order, and it prints the order stored
    // under m_cde.IDCDE.
    if (Modifying())
        return;
    if (!isStored()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une commande."));
        return;
    }
    PrintCommande(m_dm, m_cde.IDCDE);
}
