/*
 * A dialog that splits one debit amount over the ticked operators and posts it. Preparing checks
 * the amount, method, rubric, label and date. It then splits the cents with Charges::split, using
 * the method and the Répartition coefficients, fills GridMvts with one tickable debit row per
 * operator, and keeps the charge in m_charge. Generating posts the ticked rows through
 * PostSharedCharge, writes each new operation id back into its row and unticks it. Editing a debit
 * or changing a tick refreshes the total label.
 */
#include "chargesform.h"
#include "ui_chargesform.h"
#include "advgrid.h"
#include "chargesopecpt.h"
#include "chargessplit.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "lotselection.h"
#include "money.h"
#include "opecompte.h"
#include "platform.h"
#include "sqlvalue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolTip>

namespace {

// The label's column (LIBOPECPT).
constexpr int kLibelleChars = OpeLimits::Lib;

// An amount as the cents it is posted with: two decimals, a half cent away
// from zero as CompleteCurrency gives it.
bool readCents(const QString &text, __int128 &cents)
{
    // Completing first rounds the text to two decimals, so the mantissa is the count of cents:
    // "12.3" becomes "12.30", which gives 1230. When the completed text does not parse, cents is
    // left untouched.
    Money::Decimal d;
    if (!Money::parse(Money::complete(text), d))
        return false;
    cents = d.mant;
    return true;
}

} // namespace

TFacMultipleForm::TFacMultipleForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FacMultipleForm>()), m_dm(dm)
{
    ui->setupUi(this);
    // The widgets are copied from ui so the rest of the class reaches them by name.
    EditMontant = ui->EditMontant; EditLibelle = ui->EditLibelle; EditDateValeur = ui->EditDateValeur;
    ComboBoxRubrique = ui->ComboBoxRubrique; RadioButtonEach = ui->RadioButtonEach;
    RadioButtonMultiple = ui->RadioButtonMultiple; RadioButtonProportional = ui->RadioButtonProportional;
    ButtonPreparer = ui->ButtonPreparer; ButtonGenerer = ui->ButtonGenerer; ButtonAllClients = ui->ButtonAllClients;
    ButtonNoneClients = ui->ButtonNoneClients; ButtonAllMvts = ui->ButtonAllMvts; ButtonNoneMvts = ui->ButtonNoneMvts;
    GridClients = ui->GridClients; GridMvts = ui->GridMvts; LabelTotal = ui->LabelTotal;

    // A button group makes the three methods exclusive; while none is checked, method() returns
    // None.
    auto *methods = new QButtonGroup(this);
    methods->addButton(RadioButtonEach);
    methods->addButton(RadioButtonMultiple);
    methods->addButton(RadioButtonProportional);
    Fields::setupDate(EditDateValeur);
    Fields::limit(EditLibelle, kLibelleChars, QStringLiteral("Libellé"));
    EditDateValeur->setText(TDataModule1::FormatDate(Platform::today()));

    bool trtok = true;
    // Each rubric of kind "D" is shown as "LIBRUB (LIBTYPECPT)", or as LIBRUB alone when the type
    // label is blank. Combo indexes match tabrubrique.
    tabrubrique = GetListeRubrique(m_dm, QStringLiteral("D"), true, trtok);
    for (const Trubrique &r : tabrubrique)
        ComboBoxRubrique->addItem(r.LIBTYPECPT.trimmed().isEmpty()
                                      ? r.LIBRUB.trimmed()
                                      : r.LIBRUB.trimmed() + QStringLiteral(" (") + r.LIBTYPECPT.trimmed()
                                            + QLatin1Char(')'));
    // No rubric is selected at the start, so preparing refuses until one is chosen.
    ComboBoxRubrique->setCurrentIndex(-1);

    m_dm.idtypcontactsearch = QStringLiteral("1");
    // LoadOperators returns the tick column, and the Répartition column is the one just before it.
    ColCheckClient = Lot::LoadOperators(m_dm, GridClients, {QStringLiteral("Répartition")}, trtok);
    ColRepartition = ColCheckClient - 1;
    GridClients->beginUpdate();
    // Row 0 holds the headers. An operator that is active and whose number reads as a whole number
    // gets coefficient 1 and a tick; any other gets 0 and no tick.
    for (int row = 1; row < GridClients->rowCount(); ++row) {
        long long n = 0;
        const bool active = Lot::Active(GridClients->Cells(Lot::Radie, row));
        const int coef = active && SqlText::parseWhole(GridClients->Cells(Lot::Num, row).trimmed(), n) ? 1 : 0;
        GridClients->setCell(ColRepartition, row, QString::number(coef));
        GridClients->setChecked(ColCheckClient, row, coef > 0);
    }
    GridClients->endUpdate();
    GridClients->autoSizeColumns();
    // The viewport's tooltips are caught in eventFilter to explain the Répartition column.
    GridClients->view()->viewport()->installEventFilter(this);

    GridMvts->setColCount(MvtCol::Count);
    GridMvts->setHeaders({QStringLiteral("D.Valeur"), QStringLiteral("N°"), QStringLiteral("Exploitant"),
                          QStringLiteral("Id Mvt"), QString(), QStringLiteral("Débit"), QStringLiteral("ID Rub"),
                          QStringLiteral("Libellé")});
    GridMvts->setSortable(false);
    GridMvts->setEditable(true);
    GridMvts->setFixedCols(4, 2);
    GridMvts->setFixedColor(Qt::white);
    GridMvts->setAlwaysEdit(true);
    Lot::StyleHeader(GridMvts);

    EditMontant->setText(QStringLiteral("0.00"));
    setGenerationEnabled(false);

    // On leaving the field, the amount is replaced by its completed form, but only when it
    // completes; otherwise the typed text stays.
    connect(EditMontant, &QLineEdit::editingFinished, this, [this] {
        const QString c = TDataModule1::CompleteCurrency(EditMontant->text());
        if (!c.isEmpty())
            EditMontant->setText(c);
    });
    // Choosing a rubric copies its label into the libellé field, replacing whatever was typed.
    connect(ComboBoxRubrique, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < tabrubrique.size())
            EditLibelle->setText(tabrubrique.at(i).LIBRUB.trimmed());
    });
    connect(ButtonAllClients, &QPushButton::clicked, this, [this] { Lot::TickAll(GridClients, ColCheckClient, true); });
    connect(ButtonNoneClients, &QPushButton::clicked, this, [this] { Lot::TickAll(GridClients, ColCheckClient, false); });
    connect(ButtonAllMvts, &QPushButton::clicked, this, [this] { Lot::TickAll(GridMvts, MvtCol::Check, true); });
    connect(ButtonNoneMvts, &QPushButton::clicked, this, [this] { Lot::TickAll(GridMvts, MvtCol::Check, false); });
    connect(ButtonPreparer, &QPushButton::clicked, this, [this] { ButtonPreparerClick(); });
    connect(ButtonGenerer, &QPushButton::clicked, this, [this] { ButtonGenererClick(); });
    connect(GridMvts, &TAdvStringGrid::cellEdited, this, &TFacMultipleForm::mvtEdited);
    // Qt calls slots in the order they were connected, so these totals run after the tick-all and
    // untick-all slots above have changed the ticks.
    connect(GridMvts, &TAdvStringGrid::checkBoxClicked, this, [this] { showTotal(); });
    connect(ButtonAllMvts, &QPushButton::clicked, this, [this] { showTotal(); });
    connect(ButtonNoneMvts, &QPushButton::clicked, this, [this] { showTotal(); });
    if (parent && parent->window())
        resize(parent->window()->size());
    else
        resize(1200, 700);
}

TFacMultipleForm::~TFacMultipleForm() = default;

// Returns the first checked method, or None when no radio button is checked.
Charges::Method TFacMultipleForm::method() const
{
    if (RadioButtonEach->isChecked())
        return Charges::Method::Each;
    if (RadioButtonMultiple->isChecked())
        return Charges::Method::Multiple;
    if (RadioButtonProportional->isChecked())
        return Charges::Method::Proportional;
    return Charges::Method::None;
}

// Generating and ticking debits are only possible after a successful prepare.
void TFacMultipleForm::setGenerationEnabled(bool on)
{
    ButtonGenerer->setEnabled(on);
    ButtonAllMvts->setEnabled(on);
    ButtonNoneMvts->setEnabled(on);
}

// Clearing also empties m_charge, so no earlier charge outlives a new prepare.
void TFacMultipleForm::clearMvts()
{
    GridMvts->clearRows();
    GridMvts->setFixedCols(4, 2);
    m_charge = SharedCharge();
    LabelTotal->clear();
}

// The prepared debits added up, beside the amount they split.
void TFacMultipleForm::showTotal()
{
    // Only ticked rows whose debit reads as cents are added. For example, ticked rows "10.00" and
    // "2.5" give 1000 + 250 = 1250, shown as 12.50. An unreadable cell adds nothing.
    __int128 total = 0;
    for (int r = 1; r < GridMvts->rowCount(); ++r) {
        __int128 c = 0;
        if (GridMvts->isChecked(MvtCol::Check, r) && readCents(GridMvts->Cells(MvtCol::Debit, r), c))
            total += c;
    }
    QString t = QStringLiteral("Total des débits cochés : ") + Money::centsText(total);
    // The amount being split is shown only for the proportional method, and only once a charge has
    // been prepared.
    if (RadioButtonProportional->isChecked() && !m_charge.montant.isEmpty())
        t += QStringLiteral(" (montant à répartir : ") + m_charge.montant + QLatin1Char(')');
    LabelTotal->setText(t);
}

// An amount typed in the grid is kept with two decimals, as it is posted.
void TFacMultipleForm::mvtEdited(int col, int row)
{
    if (col != MvtCol::Debit)
        return;
    const QString c = Money::complete(GridMvts->Cells(col, row));
    // The completed text is written back only when it differs from the cell.
    if (!c.isEmpty() && c != GridMvts->Cells(col, row))
        GridMvts->setCell(col, row, c);
    showTotal();
}

bool TFacMultipleForm::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::ToolTip && o == GridClients->view()->viewport()) {
        auto *he = static_cast<QHelpEvent *>(e);
        const QModelIndex idx = GridClients->view()->indexAt(he->pos());
        // The help tooltip applies to any cell whose column header contains "répartition",
        // compared in lower case. Returning true keeps the default tooltip from showing, and every
        // other event goes on to QDialog.
        if (idx.isValid() && GridClients->cellText(idx.column(), 0).toLower().contains(QStringLiteral("répartition"))) {
            QToolTip::showText(he->globalPos(),
                               QStringLiteral("Le coéficient de répartition est un entier >=1\n"
                                              "il n'est utilisé que lorsque vous désirez répartir une montant "
                                              "globale proportionnellement"),
                               GridClients->view()->viewport());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TFacMultipleForm::ButtonPreparerClick()
{
    // Generation is disabled first, so after any refusal below, the rows of an earlier prepare
    // stay visible but cannot be generated.
    setGenerationEnabled(false);
    __int128 cents = 0;
    if (!readCents(EditMontant->text(), cents)) {
        Dlg::warning(QStringLiteral("Attention : Le montant est incorrect"));
        return false;
    }
    if (cents <= 0) {
        Dlg::warning(QStringLiteral("Attention : Le montant doit être positif"));
        return false;
    }
    // The amount must be positive cents below OpeLimits::AmountCents.
    if (cents >= OpeLimits::AmountCents) {
        Dlg::warning(QStringLiteral("Attention : Le montant est incorrect"));
        return false;
    }
    // The field now shows the normalised two-decimal amount.
    EditMontant->setText(Money::centsText(cents));
    const Charges::Method m = method();
    if (m == Charges::Method::None) {
        Dlg::warning(QStringLiteral("Il faut choisir entre les 3 méthodes  de débit."));
        return false;
    }
    const int rub = ComboBoxRubrique->currentIndex();
    if (rub < 0 || rub >= tabrubrique.size()) {
        Dlg::warning(QStringLiteral("Il faut choisir une rubrique"));
        return false;
    }
    if (EditLibelle->text().trimmed().isEmpty()) {
        Dlg::warning(QStringLiteral("Il faut choisir un libellé"));
        return false;
    }
    const Fields::Overflow over = Fields::tooLong(ui->GroupBoxParams);
    if (over.field) {
        Dlg::warning(over.message);
        over.field->setFocus();
        return false;
    }
    if (!Fields::validDate(EditDateValeur->text())) {
        Dlg::warning(QStringLiteral("Il faut choisir une date de mouvement"));
        return false;
    }

    // Earlier rows are cleared only after every parameter has passed its check.
    clearMvts();
    const QList<int> rows = Lot::Ticked(GridClients, ColCheckClient);
    QList<qint64> coefs;
    for (int row : rows) {
        long long c = 0;
        // With the Each method, coefficients are not read and stay 0. Otherwise each ticked row's
        // coefficient must be a whole number from 1 to kIntegerMax, and the first bad one stops
        // the prepare. coefs keeps the order of rows.
        if (m != Charges::Method::Each) {
            if (!SqlText::parseWhole(GridClients->Cells(ColRepartition, row).trimmed(), c) || c <= 0
                || c > SqlText::kIntegerMax) {
                Dlg::warning(QStringLiteral("Au moins un coéficient de répartition est incorrecte"));
                return false;
            }
        }
        coefs << c;
    }
    // The empty check comes after the loop, which does nothing when no row is ticked.
    if (rows.isEmpty()) {
        Dlg::warning(QStringLiteral("Aucun exploitant n'est sélectionné ou éligible"));
        return false;
    }
    // Amounts are read back by the same index as rows.
    const QList<__int128> amounts = Charges::split(qint64(cents), m, coefs);
    QStringList texts;
    for (__int128 a : amounts) {
        texts << Money::centsText(a);
        if (texts.last().isEmpty()) {   // beyond what an amount holds
            Dlg::warning(QStringLiteral("Attention : Le montant est incorrect"));
            return false;
        }
    }

    const QString idrub = tabrubrique.at(rub).IDRUB;
    GridMvts->beginUpdate();
    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows.at(i);
        const int r = GridMvts->addRow({EditDateValeur->text(), GridClients->Cells(Lot::Num, row),
                                        Lot::OperatorName(GridClients, row), QString(), QString(), texts.at(i), idrub,
                                        EditLibelle->text()});
        // A zero share is added unticked, so it is not posted unless ticked by hand.
        GridMvts->addCheckBox(MvtCol::Check, r, amounts.at(i) != 0);
        GridMvts->setCellAlignment(MvtCol::Debit, r, Qt::AlignRight | Qt::AlignVCenter);
    }
    GridMvts->endUpdate();
    Lot::StyleHeader(GridMvts);
    // Generation posts these prepared values, so editing the fields after preparing has no effect
    // until the next prepare.
    m_charge.date = EditDateValeur->text();
    m_charge.idrub = idrub;
    m_charge.libelle = EditLibelle->text();
    m_charge.montant = Money::centsText(cents);
    showTotal();
    // Row 0 is the header, so at least one debit row is needed to enable generation.
    setGenerationEnabled(GridMvts->rowCount() > 1);
    return true;
}

// Returns -1 when nothing is posted, because of a bad amount, an empty selection, a cancel or a
// posting that did not run. Returns 0 when the whole posting is refused with a message. Otherwise
// returns the number of debits posted. Every ticked debit is checked as positive cents before
// anything is posted.
int TFacMultipleForm::ButtonGenererClick()
{
    const QList<int> rows = Lot::Ticked(GridMvts, MvtCol::Check);
    for (int row : rows) {
        __int128 cents = 0;
        if (!readCents(GridMvts->Cells(MvtCol::Debit, row), cents) || cents <= 0) {
            Dlg::warning(QStringLiteral("Au moins un montant est incorrect"));
            return -1;
        }
    }
    if (rows.isEmpty()) {
        Dlg::warning(QStringLiteral("Aucun mouvement préparé n'est coché pour être traité"));
        return -1;
    }
    if (!Dlg::question(QStringLiteral("Générer les ") + QString::number(rows.size())
                       + QStringLiteral(" mouvements préparés ?")))
        return -1;
    // One transaction, a savepoint per debit: a refused debit is reported,
    // the others are posted; the charge itself is posted once.
    QList<SharedDebit> debits;
    // Each debit is built from a ticked row, in the same order as rows, with its operation id and
    // refusal fields left empty; the loop below reads them back by the same index.
    for (int row : rows)
        debits << SharedDebit{GridMvts->Cells(MvtCol::Num, row), Money::complete(GridMvts->Cells(MvtCol::Debit, row)),
                              QString(), QString()};
    const ChargePosting p = PostSharedCharge(m_dm, m_charge, debits);
    if (!p.ran)
        return -1;
    // On a global refusal, the rows keep their ticks and no id is written.
    if (!p.refused.isEmpty()) {
        Dlg::warning(p.refused);
        return 0;
    }
    int done = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows.at(i);
        const SharedDebit &d = debits.at(i);
        // A posted row gets its operation id and is unticked, so pressing Générer again does not
        // post it twice. A refused row keeps its tick and its reason is shown.
        if (!d.idopecpt.isEmpty()) {
            GridMvts->setCell(MvtCol::IdMvt, row, d.idopecpt);
            GridMvts->setChecked(MvtCol::Check, row, false);
            ++done;
        } else if (!d.refusal.isEmpty()) {
            Dlg::info(d.refusal);
        }
    }
    showTotal();
    GridMvts->autoSizeColumns();
    Dlg::info(QString::number(done) + QStringLiteral(" mouvements ont été générés"));
    return done;
}
