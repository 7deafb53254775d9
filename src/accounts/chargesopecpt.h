#pragma once
// The debit a shared charge posts to one operator's account.
#include <QString>

class TDataModule1;
struct ProcAnswer;

// A debit of `debit` under heading `idrub`, payment type "INT", dated
// `date` (dd/mm/yyyy), in a transaction of its own; newId is the
// operation's number when accepted.
ProcAnswer PostSharedDebit(TDataModule1 &dm, const QString &idclient, const QString &date, const QString &idrub,
                           const QString &libelle, const QString &debit);
// What the screen shows for a refusal that gave no reason.
QString RefusalText(const ProcAnswer &a);
