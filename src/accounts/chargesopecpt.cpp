/*
 * Posts a shared charge in one transaction: PREND_REPARTITION takes the charge and returns the
 * posting's number, then DEBIT_REPARTITION posts, under that number, each debit that has no
 * operation yet. A refusal of the charge rolls everything back and returns its text, while a
 * refused debit only keeps its reason on the debit. The transaction commits only when at least one
 * debit was accepted. c.idrepart and the debits' operation numbers are written only after that
 * commit succeeds.
 */
#include "chargesopecpt.h"
#include "datamodule.h"
#include "dialogs.h"
#include "proccall.h"

namespace {

// The columns each procedure here answers with: the return code, the message and the new key.
const QStringList kAnswer{QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")};

QString refusalText(const ProcAnswer &a)
{
    // The database's own message when it gave one; otherwise a generic sentence quoting the
    // trimmed return code.
    return a.msg.trimmed().isEmpty() ? QStringLiteral("L'écriture a été refusée par la base de données (code ")
                                           + a.cr.trimmed() + QStringLiteral(").")
                                     : a.msg;
}

} // namespace

ChargePosting PostSharedCharge(TDataModule1 &dm, SharedCharge &c, QList<SharedDebit> &debits)
{
    ChargePosting p;
    // A transaction of its own: the posting and its debits stand or fall together.
    if (dm.inTransaction() && !dm.CommitTransaction())
        dm.RollBackTransaction();
    const ProcAnswer take = ProcCall(QStringLiteral("PREND_REPARTITION"), kAnswer)
                                .integer(c.idrepart)
                                .date(c.date)
                                .str(c.idrub)
                                .str(c.libelle)
                                .currency(c.montant)
                                .str(dm.userName())
                                .key(QStringLiteral("ID"))
                                .runInTransaction(dm, ErrLayout::C);
    if (!take.ran)
        return p;   // shown, rolled back
    // The charge itself was refused: nothing is written, and the reason goes back in p.refused.
    if (!take.accepted()) {
        dm.RollBackTransaction();
        p.ran = true;
        p.refused = refusalText(take);
        return p;
    }
    QList<int> accepted;
    QStringList ids;
    for (int i = 0; i < debits.size(); ++i) {
        SharedDebit &d = debits[i];
        // A reason left from an earlier run is cleared before the debit is tried again.
        d.refusal.clear();
        // Debits already holding an operation number are skipped, so a second run posts only the
        // rows left over.
        if (!d.idopecpt.isEmpty())
            continue;
        const ProcAnswer a = ProcCall(QStringLiteral("DEBIT_REPARTITION"), kAnswer)
                                 .integer(take.newId)
                                 .integer(d.idclient)
                                 .currency(d.debit)
                                 .str(dm.userName())
                                 .key(QStringLiteral("ID"))
                                 .runInTransaction(dm, ErrLayout::C);
        if (!a.ran) {
            // shown and rolled back: not one debit of the charge stays
            for (SharedDebit &r : debits)
                r.refusal.clear();
            return p;
        }
        // Indexes and new keys are kept in two parallel lists and written back only after the
        // commit. For example, with three debits and the second refused, accepted is {0, 2} and
        // posted becomes 2.
        if (a.accepted()) {
            accepted << i;
            ids << a.newId;
        } else {
            d.refusal = refusalText(a);
        }
    }
    p.ran = true;
    if (accepted.isEmpty()) {
        // a posting without a debit is no posting: the charge stays free
        dm.RollBackTransaction();
        return p;
    }
    // A failed commit undoes every debit: p.ran goes back to false and the reasons are cleared,
    // since none of them holds any more.
    if (!dm.CommitTransaction()) {
        dm.RollBackTransaction();
        p.ran = false;
        for (SharedDebit &r : debits)
            r.refusal.clear();
        if (!dm.connectionLost())
            Dlg::warning(QStringLiteral("La charge n'a pas pu être enregistrée : aucun débit n'a été passé."));
        return p;
    }
    c.idrepart = take.newId;
    for (int k = 0; k < accepted.size(); ++k)
        debits[accepted.at(k)].idopecpt = ids.at(k);
    p.posted = int(accepted.size());
    return p;
}
