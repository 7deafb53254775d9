/*
 * Edits one account operation in a group box built from a Qt Designer form. showOpe fills the
 * fields from a TOpeCompte, checks lists the validations an edit session runs, and built copies
 * the entered values onto a base record for writing. loadLists must run before showOpe or
 * chooseHeading, because it fills the combos from the heading and payment-type lists and keeps
 * m_sides and m_labels aligned with the heading combo. Choosing a heading sets the credit or debit
 * side it carries and, when fillLabelFromHeading is on, fills an empty label. The two side boxes
 * exclude each other, but both can be unchecked.
 */
#include "opedetail.h"
#include "ui_opedetail.h"

#include "rubrique.h"
#include "datamodule.h"
#include "formfields.h"
#include "money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

QString keyOf(const QComboBox *c)
{
    // No selection gives an empty key; otherwise the item's data, the id loadLists stored with it.
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

QString stamped(const QString &when, const QString &who)
{
    // Date first, then user: "X" and "Y" give "X, Y"; empty only when both are.
    return when.isEmpty() && who.isEmpty() ? QString() : when + QStringLiteral(", ") + who;
}

} // namespace

TOpeDetail::TOpeDetail(QWidget *parent) : QGroupBox(parent), ui(std::make_unique<Ui::OpeDetail>())
{
    ui->setupUi(this);
    // The public pointers alias widgets created by setupUi as children of this box, so they live
    // as long as it does.
    EditNumero = ui->EditNumero;
    EditDate = ui->EditDate;
    EditMontant = ui->EditMontant;
    EditBanque = ui->EditBanque;
    EditRefBanque = ui->EditRefBanque;
    EditLibelle = ui->EditLibelle;
    EditReference = ui->EditReference;
    EditValide = ui->EditValide;
    EditCree = ui->EditCree;
    EditModif = ui->EditModif;
    ComboRubrique = ui->ComboRubrique;
    ComboTypePaie = ui->ComboTypePaie;
    CheckCredit = ui->CheckCredit;
    CheckDebit = ui->CheckDebit;

    for (QLineEdit *e : {EditNumero, EditReference, EditValide, EditCree, EditModif})
        Fields::setupReadOnly(e);
    Fields::setupDate(EditDate);
    Fields::limit(EditLibelle, OpeLimits::Lib, QStringLiteral("Libellé"));
    Fields::limit(EditBanque, OpeLimits::Banque, QStringLiteral("Code banque"));
    Fields::limit(EditRefBanque, OpeLimits::RefBanque, QStringLiteral("Référence bancaire"), Fields::Feminine);

    connect(EditMontant, &QLineEdit::editingFinished, this, [this] {
        // The amount is completed when editing ends; text CompleteCurrency cannot complete stays
        // as typed, for checks() to reject.
        const QString c = TDataModule1::CompleteCurrency(EditMontant->text());
        if (!c.isEmpty())
            EditMontant->setText(c);
    });
    // the two sides exclude each other
    connect(CheckCredit, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckDebit->setChecked(false);
    });
    connect(CheckDebit, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckCredit->setChecked(false);
    });
    connect(ComboRubrique, &QComboBox::activated, this, [this] { headingChosen(); });
}

TOpeDetail::~TOpeDetail() = default;

bool TOpeDetail::selectByKey(QComboBox *c, const QString &key)
{
    // An empty key clears the selection without searching; the key is trimmed, so padded database
    // values still match.
    const int i = key.isEmpty() ? -1 : c->findData(key.trimmed());
    c->setCurrentIndex(i);
    return i >= 0;
}

bool TOpeDetail::loadLists(TDataModule1 &dm)
{
    bool trtok = true;
    // Both lists are read before any combo is touched, so a failed read leaves the current lists
    // unchanged.
    const TTabRubrique rubs = GetListeRubrique(dm, QString(), true, trtok);
    if (!trtok)
        return false;
    const TTabTypePaie types = GetListeTypePaie(dm, true, true, trtok);
    if (!trtok)
        return false;
    // Signals stay blocked while the combos are rebuilt, so no handler sees the cleared or
    // half-filled lists.
    const QSignalBlocker b1(ComboRubrique), b2(ComboTypePaie);
    ComboRubrique->clear();
    m_sides.clear();
    m_labels.clear();
    // m_sides and m_labels get one entry per combo item in the same order; headingChosen relies on
    // that index match.
    for (const Trubrique &r : rubs) {
        ComboRubrique->addItem(r.LIBTYPECPT.isEmpty() ? r.LIBRUB
                                                      : r.LIBRUB + QStringLiteral(" (") + r.LIBTYPECPT + QLatin1Char(')'),
                               r.IDRUB);
        m_sides << r.IDTYPECPT;
        m_labels << r.LIBRUB;
    }
    ComboRubrique->setCurrentIndex(-1);
    ComboTypePaie->clear();
    for (const TTypePaie &t : types)
        ComboTypePaie->addItem(t.LIBTYPEPAIE, t.IDTYPEPAIE);
    ComboTypePaie->setCurrentIndex(-1);
    return true;
}

void TOpeDetail::headingChosen()
{
    const int i = ComboRubrique->currentIndex();
    if (i < 0 || i >= m_sides.size())
        return;
    // A side other than "C" or "D" leaves both boxes unchecked.
    CheckCredit->setChecked(m_sides.at(i) == QLatin1String("C"));
    CheckDebit->setChecked(m_sides.at(i) == QLatin1String("D"));
    // The heading's label only fills an empty label, so typed text is never overwritten.
    if (fillLabelFromHeading && EditLibelle->text().trimmed().isEmpty())
        EditLibelle->setText(m_labels.at(i));
}

bool TOpeDetail::chooseHeading(const QString &idrub)
{
    // An unknown id leaves no heading selected and returns false; a known one applies side and
    // label as a user choice would.
    if (!selectByKey(ComboRubrique, idrub))
        return false;
    headingChosen();
    return true;
}

void TOpeDetail::clear()
{
    for (QLineEdit *e : {EditNumero, EditDate, EditMontant, EditBanque, EditRefBanque, EditLibelle, EditReference,
                         EditValide, EditCree, EditModif})
        e->clear();
    ComboRubrique->setCurrentIndex(-1);
    ComboTypePaie->setCurrentIndex(-1);
    CheckCredit->setChecked(false);
    CheckDebit->setChecked(false);
}

void TOpeDetail::showOpe(const TOpeCompte &o)
{
    // Clearing first leaves nothing from the previous operation; showOpe does not call
    // headingChosen, so the record's own side and label stay.
    clear();
    EditNumero->setText(o.IDOPECPT);
    EditCree->setText(stamped(o.DCRE, o.COPECRE));
    EditModif->setText(stamped(o.DMAJ, o.COPEMAJ));
    EditDate->setText(o.DATE_OPE);
    selectByKey(ComboRubrique, o.IDRUB);
    selectByKey(ComboTypePaie, o.IDTYPEPAIE);
    const bool credit = o.IDTYPECPT == QLatin1String("C");
    CheckCredit->setChecked(credit);
    CheckDebit->setChecked(o.IDTYPECPT == QLatin1String("D"));
    // The amount shown is the one on the record's side; with neither C nor D it shows DEBIT.
    EditMontant->setText(credit ? o.CREDIT : o.DEBIT);
    EditBanque->setText(o.BANQUE);
    EditRefBanque->setText(o.REF_BANQUE);
    EditLibelle->setText(o.LIBOPECPT);
    EditValide->setText(o.DATE_TRANS.isEmpty() ? QString()
                                               : o.DATE_TRANS + QStringLiteral(" (n°") + o.NUM_TRANS + QLatin1Char(')'));
    EditReference->setText(o.IDENTRETIEN.isEmpty() ? QString()
                                                   : QStringLiteral("Fiche d'entretien n°") + o.IDENTRETIEN);
}

QList<EditSession::Check> TOpeDetail::checks() const
{
    // Each entry pairs a test with its message and the widget it concerns.
    return {
        {[this] { return Fields::validDate(EditDate->text()); }, QStringLiteral("Date de l'opération incorrecte"),
         EditDate},
        {[this] { return ComboTypePaie->currentIndex() >= 0; }, QStringLiteral("Type de réglement manquant"),
         ComboTypePaie},
        {[this] { return ComboRubrique->currentIndex() >= 0; }, QStringLiteral("Rubrique manquante"), ComboRubrique},
        {[this] { return CheckCredit->isChecked() || CheckDebit->isChecked(); },
         QStringLiteral("Spécifiez s'il s'agit d'un crédit ou d'un débit"), CheckCredit},
        {[this] {
             const QString m = TDataModule1::CompleteCurrency(EditMontant->text());
             Money::Decimal d;
             // The completed amount must parse and lie strictly between zero and
             // OpeLimits::AmountCents in cents; the sign is carried by the side, so zero or
             // negative is refused.
             return Money::parse(m, d) && d.mant > 0 && d.mant < OpeLimits::AmountCents;
         },
         QStringLiteral("Montant incorrect"), EditMontant},
    };
}

TOpeCompte TOpeDetail::built(const TOpeCompte &base) const
{
    TOpeCompte o = base;
    o.DATE_OPE = Fields::dateText(EditDate->text());
    o.IDRUB = keyOf(ComboRubrique);
    const QString amount = TDataModule1::CompleteCurrency(EditMontant->text());
    // With neither box ticked the operation is built as a debit, a case that checks() rejects.
    if (CheckCredit->isChecked()) {
        o.IDTYPECPT = QStringLiteral("C");
        o.CREDIT = amount;
        // The other side is written as "0.00" rather than left empty.
        o.DEBIT = QStringLiteral("0.00");
    } else {
        o.IDTYPECPT = QStringLiteral("D");
        o.DEBIT = amount;
        o.CREDIT = QStringLiteral("0.00");
    }
    o.IDTYPEPAIE = keyOf(ComboTypePaie);
    o.BANQUE = EditBanque->text().trimmed();
    o.REF_BANQUE = EditRefBanque->text().trimmed();
    o.LIBOPECPT = EditLibelle->text().trimmed();
    return o;
}

QString TOpeDetail::lockedReason(const TOpeCompte &o)
{
    // Only an operation with an IDENTRETIEN gets a reason text; an empty result means none
    // applies.
    if (o.IDENTRETIEN.isEmpty())
        return QString();
    return QStringLiteral("L'opération n°") + o.IDOPECPT + QStringLiteral(" est la facturation de la fiche d'entretien n°")
           + o.IDENTRETIEN + QStringLiteral(" : seul « Dé-Facturer » sur la fiche la retire.");
}
