#pragma once
// The posting of a shared charge: one transaction for all its debits, a
// savepoint for each (in the database), the charge taken once under its
// key (value date, heading, label, amount) so that it is never posted
// twice, from this workstation or another.
#include <QList>
#include <QString>

class TDataModule1;

// The charge as it was prepared; dates dd/mm/yyyy, amounts "12.50".
struct SharedCharge {
    QString date, idrub, libelle, montant;
    QString idrepart;   // the posting, once taken: its rows left over post under it
};

struct SharedDebit {
    QString idclient, debit;
    QString idopecpt;   // the operation once posted
    QString refusal;    // why the database refused this debit
};

struct ChargePosting {
    bool ran = false;   // false: an error box was shown, nothing was posted
    QString refused;    // the whole charge refused (posted already...): nothing was posted
    int posted = 0;     // debits committed
};

// Posts every debit of `debits` that has no operation yet, in one
// transaction: committed with the debits the database accepted (each
// refusal kept in its `refusal`), rolled back when none was.  c.idrepart
// takes the posting's number.
ChargePosting PostSharedCharge(TDataModule1 &dm, SharedCharge &c, QList<SharedDebit> &debits);
