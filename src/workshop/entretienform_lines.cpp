// The maintenance sheet screen, continued: the line entry, invoicing,
// printing and the invoiced locks.
#include "entretienform.h"
#include "advgrid.h"
#include "article.h"
#include "bonlancementform.h"
#include "bonlancementsearchform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "entretienprint.h"
#include "formfields.h"
#include "procanswer.h"
#include "screenregistry.h"
#include "sqlvalue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Grid column indexes that lineClicked reads back into the entry fields; the grid's other columns
// are not read here, and row 0 is the header.
enum Col { ColLig = 1, ColFournisYN = 6, ColQteUnite = 7, ColArt = 8, ColLib = 9, ColQte = 10, ColPuHt = 12,
           ColTva = 13, ColPuTtc = 14 };

// Parses the trimmed text as a decimal into v and returns false when it is not a number; checkLine
// then applies its own range to v.
bool number(const QString &s, long double &v)
{
    return SqlText::parseDecimal(s.trimmed(), v);
}

} // namespace

// ---------------------------------------------------------------- modes

void TEntretienForm::applyLocks()
{
    // Each widget's state follows from three facts: the sheet itself is being edited, a line is
    // being entered (m_line), and the sheet is stored and not invoiced; the line commands need no
    // edit, no entry, a stored sheet and no invoice.
    const bool editing = Modifying();
    const bool lineEdit = m_line != LineMode::None;
    const bool lineCommands = !editing && !lineEdit && isStored() && !invoiced();
    GroupBoxArticle->setEnabled(!editing && isStored());
    for (QPushButton *b : {ButtonLigNew, ButtonLigModif, ButtonLigDelete})
        b->setEnabled(lineCommands);
    ButtonLigValid->setEnabled(lineEdit);
    ButtonLigCancel->setEnabled(lineEdit);
    for (QWidget *w : {static_cast<QWidget *>(EditIdArt), static_cast<QWidget *>(ButtonSearchArt),
                       static_cast<QWidget *>(EditLDesArt), static_cast<QWidget *>(EditQte),
                       static_cast<QWidget *>(CheckFournis), static_cast<QWidget *>(EditTxTva)})
        w->setEnabled(lineEdit);
    // A supplied line (CheckFournis) keeps its prices locked at the 0.00 that CheckFournisClick
    // wrote.
    const bool prices = lineEdit && !CheckFournis->isChecked();
    EditPuHt->setEnabled(prices);
    EditPuTtc->setEnabled(prices);
    // During line entry both groups are locked; while the sheet itself is being edited they are
    // left as they are, so this method never re-enables them mid-edit.
    if (lineEdit) {
        GroupBoxChgtId->setEnabled(false);
        GroupBoxCommandes->setEnabled(false);
    } else if (!editing) {
        GroupBoxChgtId->setEnabled(true);
        GroupBoxCommandes->setEnabled(true);
    }
}

void TEntretienForm::setLineEditing(LineMode mode)
{
    // m_line is set before applyLocks, which reads it.
    m_line = mode;
    // The grid is disabled during entry so a click cannot replace what is being typed; lineClicked
    // also checks m_line.
    GridLignes->setEnabled(mode == LineMode::None);
    applyLocks();
    if (mode != LineMode::None)
        EditIdArt->setFocus();
}

void TEntretienForm::clearLineEntry()
{
    for (QLineEdit *e : {EditIdLig, EditIdArt, EditLDesArt, EditQte, EditPuHt, EditTxTva, EditPuTtc})
        e->clear();
    CheckFournis->setChecked(false);
    // m_qteUnite is reset too, so the whole-number rule of the previous article does not carry
    // over to the next line.
    m_qteUnite.clear();
}

void TEntretienForm::reloadSheet()
{
    // Re-reads the sheet by its current id; when the read does not find it the screen stays as it
    // was, otherwise the header and then the dependent lists are shown again.
    const QString id = m_e.IDENTRETIEN;
    if (readRecord(id, 0) != Read::Found)
        return;
    displayRecord();
    loadDependents();
}

// ---------------------------------------------------------------- lines

void TEntretienForm::lineClicked(int row)
{
    // Row 0 is the header and is ignored, as is any click during line entry.
    if (m_line != LineMode::None || row < 1 || row >= GridLignes->rowCount())
        return;
    EditIdLig->setText(GridLignes->Cells(ColLig, row));
    // Only the text "Y" counts as supplied, matching the Y/N that lineFromScreen writes.
    CheckFournis->setChecked(GridLignes->Cells(ColFournisYN, row).trimmed() == QLatin1String("Y"));
    EditIdArt->setText(GridLignes->Cells(ColArt, row));
    // checkLine demands a whole quantity when this value is "0".
    m_qteUnite = GridLignes->Cells(ColQteUnite, row).trimmed();
    EditLDesArt->setText(GridLignes->Cells(ColLib, row));
    EditQte->setText(GridLignes->Cells(ColQte, row));
    EditPuHt->setText(GridLignes->Cells(ColPuHt, row));
    EditTxTva->setText(GridLignes->Cells(ColTva, row));
    EditPuTtc->setText(GridLignes->Cells(ColPuTtc, row));
}

void TEntretienForm::ButtonLigNewClick()
{
    // The same conditions that enable the line buttons in applyLocks, checked again in the handler
    // itself.
    if (Modifying() || m_line != LineMode::None || !isStored() || invoiced())
        return;
    clearLineEntry();
    EditPuHt->setText(QStringLiteral("0.00"));
    EditPuTtc->setText(QStringLiteral("0.00"));
    bool trtok = true;
    // The VAT rate starts from the trimmed TTVA setting, next to prices of 0.00.
    EditTxTva->setText(m_dm.GetParam(QStringLiteral("TTVA"), true, trtok).trimmed());
    // Entry mode comes last, once the fields are prefilled, so the focus lands on the article id.
    setLineEditing(LineMode::New);
}

void TEntretienForm::ButtonLigModifClick()
{
    if (Modifying() || m_line != LineMode::None || !isStored() || invoiced())
        return;
    // Modify needs both a selected grid row and the line number that lineClicked copied into
    // EditIdLig.
    if (GridLignes->selectedRow() < 1 || EditIdLig->text().trimmed().isEmpty()) {
        Dlg::warning(QStringLiteral("Veuillez d'abord sélectionner une ligne dans la grille de données"));
        return;
    }
    setLineEditing(LineMode::Modify);
}

bool TEntretienForm::checkLine()
{
    const QString qte = EditQte->text().trimmed();
    long double q = 0;
    // the line's NUMERIC(15, 2) columns hold 13 integer digits
    const bool qok = number(qte, q) && q >= 0 && q < 1e13L;
    auto atLeastZero = [](const QString &s) {
        long double v = 0;
        return number(s, v) && v >= 0 && v < 1e13L;
    };
    // Each entry pairs a test with its message and the field it concerns. The labour article is
    // refused as a line. With m_qteUnite "0", a quantity of 2.5 fails because it differs from its
    // truncation 2. A quantity of 0 passes only on a supplied line. The HT price and VAT rate are
    // tested only when m_afftva is set, and the TTC price in every case.
    return RunChecks({
        {[this] { return !EditLDesArt->text().trimmed().isEmpty(); }, QStringLiteral("Libellé d'article obligatoire"),
         EditLDesArt},
        {[this] { return EditIdArt->text().trimmed() != kLabourArticle; },
         QStringLiteral("Veuillez placer la main d'oeuvre dans l'entête de la fiche d'entretien"), EditIdArt},
        {[qok] { return qok; }, QStringLiteral("Quantité incorrect"), EditQte},
        {[this, q] { return m_qteUnite != QLatin1String("0") || q == static_cast<long double>(static_cast<long long>(q)); },
         QStringLiteral("Pour cet article, la quantité doit être un entier"), EditQte},
        {[this, q] { return q > 0 || CheckFournis->isChecked(); }, QStringLiteral("Quantité incorrecte"), EditQte},
        {[this, atLeastZero] { return !m_afftva || atLeastZero(EditPuHt->text()); },
         QStringLiteral("Prix unitaire HT incorrect"), EditPuHt},
        {[this, atLeastZero] { return !m_afftva || atLeastZero(EditTxTva->text()); }, QStringLiteral("Tva incorrecte"),
         EditTxTva},
        {[this, atLeastZero] { return atLeastZero(EditPuTtc->text()); }, QStringLiteral("Prix unitaire TTC incorrect"),
         EditPuTtc},
    });
}

TENTRETIENLIG TEntretienForm::lineFromScreen() const
{
    TENTRETIENLIG l = InitEntretienLig(m_e.IDENTRETIEN);
    // A new line is sent with an empty IDLIGENT; a modified one carries the number shown in
    // EditIdLig.
    l.IDLIGENT = m_line == LineMode::New ? QString() : EditIdLig->text().trimmed();
    l.IDART = EditIdArt->text().trimmed();
    l.LDESART = EditLDesArt->text().trimmed();
    l.QQTE = EditQte->text().trimmed();
    l.PUHTX = EditPuHt->text().trimmed();
    l.TXTVA = EditTxTva->text().trimmed();
    l.PUTTC = EditPuTtc->text().trimmed();
    // Stored as "Y" or "N", the form that lineClicked reads back from the grid.
    l.BFOURNIS = CheckFournis->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    return l;
}

void TEntretienForm::ButtonLigValidClick()
{
    if (m_line == LineMode::None)
        return;
    // Field lengths in the article group are checked before any value, and the first field that is
    // too long gets the message and the focus.
    const Fields::Overflow o = Fields::tooLong(GroupBoxArticle);
    if (o.field) {
        Dlg::warning(o.message);
        o.field->setFocus();
        return;
    }
    if (!checkLine())
        return;
    TENTRETIENLIG l = lineFromScreen();
    const ProcAnswer a =
        WriteLigEntretien(m_dm, l, m_line == LineMode::New ? QStringLiteral("insert") : QStringLiteral("update"));
    // When the procedure did not run, nothing changes and entry mode stays on.
    if (!a.ran)
        return;
    if (!a.accepted()) {
        // what was typed stays for another try
        Dlg::warning(a.msg.trimmed().isEmpty() ? EditSession::refusedText(m_line == LineMode::New, a) : a.msg);
        return;
    }
    // Entry mode is left directly rather than through setLineEditing, then reloadSheet rereads the
    // sheet and its lines as stored.
    m_line = LineMode::None;
    GridLignes->setEnabled(true);
    reloadSheet();
}

void TEntretienForm::ButtonLigCancelClick()
{
    if (m_line == LineMode::None)
        return;
    // Cancel clears the fields, leaves entry mode and rereads only the lines, not the sheet
    // header.
    clearLineEntry();
    setLineEditing(LineMode::None);
    readLines();
}

void TEntretienForm::ButtonLigDeleteClick()
{
    if (Modifying() || m_line != LineMode::None || !isStored() || invoiced())
        return;
    // The line to delete is the one last copied from the grid by lineClicked.
    const QString lig = EditIdLig->text().trimmed();
    if (GridLignes->selectedRow() < 1 || lig.isEmpty()) {
        Dlg::warning(QStringLiteral("Veuillez d'abord sélectionner une ligne dans la grille de données"));
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer la ligne n°") + lig + QStringLiteral(" ?")))
        return;
    // Only the sheet id and the line number are filled in for the delete.
    TENTRETIENLIG l = InitEntretienLig(m_e.IDENTRETIEN);
    l.IDLIGENT = lig;
    const ProcAnswer a = WriteLigEntretien(m_dm, l, QStringLiteral("delete"));
    if (!a.ran)
        return;
    if (!a.accepted()) {
        Dlg::warning(a.msg);
        return;
    }
    // Only an accepted delete rereads the sheet; a refusal shows the procedure's message and
    // leaves the screen as it is.
    reloadSheet();
}

void TEntretienForm::EditIdArtExit()
{
    // Runs only during line entry, and an empty id is left alone.
    if (m_line == LineMode::None)
        return;
    const QString id = EditIdArt->text().trimmed();
    if (id.isEmpty())
        return;
    bool trtok = true;
    // An id that is not a whole number skips the read and gives an empty article, reported as
    // unknown below; "12a" goes that way. A failed read (trtok false) returns with the fields
    // untouched.
    const TArticle a = TDataModule1::isWholeNumber(id) ? GetArticleById(m_dm, id, 0, true, trtok) : TArticle();
    if (!trtok)
        return;
    // For an unknown article the id, the label and the quantity unit are cleared, so validating
    // then fails on the missing label.
    if (a.IDART.isEmpty()) {
        Dlg::info(QStringLiteral("Article ") + id + QStringLiteral(" inconnu"));
        EditIdArt->clear();
        EditLDesArt->clear();
        m_qteUnite.clear();
        return;
    }
    EditLDesArt->setText(a.LDESART);
    m_qteUnite = a.QTEUNITE.trimmed();
    // A supplied line keeps its 0.00 prices; otherwise the article's sale prices fill both price
    // fields.
    if (!CheckFournis->isChecked()) {
        EditPuHt->setText(a.PVHTX);
        EditPuTtc->setText(a.PVTTC);
    }
}

void TEntretienForm::ButtonSearchArtClick()
{
    // Runs only during line entry, and only when the article search screen is available.
    if (m_line == LineMode::None || !Screens::available(QStringLiteral("recherche_articles")))
        return;
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_articles"), m_dm, this));
    if (f)
        Dlg::exec(f.get());
    // The search screen reports its choice through m_dm.idartsearch; both search fields are
    // cleared at once so a later search does not start from this one.
    const QString id = m_dm.idartsearch.trimmed();
    m_dm.idartsearch.clear();
    m_dm.idfamartsearch.clear();
    if (id.isEmpty())
        return;
    EditIdArt->setText(id);
    // The chosen id then goes through the same lookup as a typed one.
    EditIdArtExit();
}

void TEntretienForm::linePriceTyped(const QString &which)
{
    if (m_line == LineMode::None)
        return;
    // Typing the TTC price recomputes HT from it and the current rate; any other value of which
    // recomputes TTC from HT.
    if (which == QLatin1String("ttc"))
        EditPuHt->setText(TDataModule1::TTCTvaToHt(EditPuTtc->text(), EditTxTva->text()));
    else
        EditPuTtc->setText(TDataModule1::HtTvaToTTc(EditPuHt->text(), EditTxTva->text()));
}

void TEntretienForm::CheckFournisClick()
{
    // Ticking zeroes both prices. Unticking keeps 0.00 until an article is read again or a price
    // is typed. applyLocks then locks or unlocks the price fields.
    if (CheckFournis->isChecked()) {
        EditPuHt->setText(QStringLiteral("0.00"));
        EditPuTtc->setText(QStringLiteral("0.00"));
    }
    applyLocks();
}

// ---------------------------------------------------------------- invoicing

void TEntretienForm::ButtonFacClick()
{
    if (Modifying() || m_line != LineMode::None || !isStored())
        return;
    // The action follows the button caption: a first letter f, in either case, invoices, and
    // anything else undoes the invoicing.
    const bool fac = ButtonFac->text().left(1).toLower() == QLatin1String("f");
    if (fac) {
        // Invoicing is refused while the exit date is blank or gives no date text.
        if (Fields::blankDate(EditDateSor->text()) || Fields::dateText(EditDateSor->text()).trimmed().isEmpty()) {
            Dlg::warning(QStringLiteral("Date de sortie non renseignée : les travaux doivent être terminés."));
            return;
        }
        if (!Dlg::question(QStringLiteral("Facturer la fiche d'entretien n°") + m_e.IDENTRETIEN
                           + QStringLiteral(" ?\nUne fois fait, cette fiche ne sera plus modifiable.")))
            return;
    } else if (!Dlg::question(QStringLiteral("Supprimer l'écriture sur le compte concernant cette fiche ?\n"
                                             "Une fois fait, cette fiche pourra-être modifiée ou supprimée."))) {
        return;
    }
    // e goes out with the stored id, and its CR and MSG are read back after the call.
    Tentretien e = recordFromScreen();
    e.IDENTRETIEN = m_e.IDENTRETIEN;
    // Refused or not, the sheet as it is now stored: another workstation may
    // have invoiced it (or undone it) meanwhile, and nothing is typed here.
    if (UpdateEntretienById(m_dm, e, fac ? QStringLiteral("fac") : QStringLiteral("defac"))) {
        const QString cr = e.CR.trimmed();
        // A message appears only when CR is neither empty nor "0" and MSG is not blank.
        if (!cr.isEmpty() && cr != QLatin1String("0") && !e.MSG.trimmed().isEmpty())
            Dlg::warning(e.MSG);
    }
    reloadSheet();
}

// ---------------------------------------------------------------- documents

namespace {

// Refuses with a message when no sheet is stored. An invoiced sheet prints at once, and an
// uninvoiced one only after the user confirms.
bool mayPrint(bool stored, bool invoiced)
{
    if (!stored) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une fiche d'entretien."));
        return false;
    }
    return invoiced
           || Dlg::question(QStringLiteral("Attention, cette fiche d'entretien n'est pas encore facturée.\n"
                                           "Voulez-vous poursuivre malgrés tout l'impression ?"));
}

} // namespace

void TEntretienForm::ButtonPrintClick()
{
    // mayPrint comes last in the condition, so no message or question appears while the sheet or a
    // line is being edited.
    if (Modifying() || m_line != LineMode::None || !mayPrint(isStored(), invoiced()))
        return;
    PrintEntretienPaper(m_dm, m_e.IDENTRETIEN);
}

void TEntretienForm::ButtonPdfClick()
{
    // The same conditions as paper printing; only the output differs.
    if (Modifying() || m_line != LineMode::None || !mayPrint(isStored(), invoiced()))
        return;
    PrintEntretienPdf(m_dm, m_e.IDENTRETIEN);
}

// A work order of the same aircraft from the entry date on, for reading.
void TEntretienForm::ButtonRechBLClick()
{
    if (Modifying() || !isStored())
        return;
    // The search form is filtered through m_dm.idaircraftsearch and datesearch, which are cleared
    // as soon as it closes. The chosen id comes back in m_dm.idsearch, which is cleared as well.
    m_dm.idaircraftsearch = m_e.IDAIRCRAFT;
    m_dm.datesearch = m_e.DATE_ENT;
    TBonLancementSearchForm s(m_dm, this);
    // When the search form could not load its list it is not shown, and this counts as rejected.
    const int r = s.loaded() ? Dlg::exec(&s) : int(QDialog::Rejected);
    m_dm.idaircraftsearch.clear();
    m_dm.datesearch.clear();
    const QString id = m_dm.idsearch;
    m_dm.idsearch.clear();
    if (r != QDialog::Accepted || id.isEmpty())
        return;
    // The chosen work order opens in its own form, already consulted through ButtonConsultClick
    // before it is shown.
    TBonLancementForm bl(m_dm, this);
    bl.EditIdBon->setText(id);
    bl.ButtonConsultClick();
    Dlg::exec(&bl);
}
