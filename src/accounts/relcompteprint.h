#pragma once
// The printed statement of a contact's account ("RELEVE DE COMPTE"): the
// balance the day before the period, the operations of the period in date
// order, their totals and the balance at its end.
#include <QString>

class QDate;
class TDataModule1;
namespace Rpt {
class Report;
}

// Fills `r` with the statement of `idclient` from `start` to `end`: a start
// that is not valid is 01/01/1900, an end that is not valid is today (an
// end in the future is kept; the single statement's preview brings it back
// to today).  Every amount is read in one transaction, so the balances and
// the lines agree.  False with the database's text in *error (nothing
// shown); a period without operations leaves the report without detail.
bool BuildReleveCompte(Rpt::Report &r, TDataModule1 &dm, const QString &idclient, const QDate &start,
                       const QDate &end, QString *error);
// The period actually printed for the dates asked (see above).
QDate ReleveStart(const QDate &start);
QDate ReleveEnd(const QDate &end, const QDate &today);

// Credits minus debits up to dfin (dd/mm/yyyy, all when empty); "0.00"
// without operations.  False after an error (shown).
bool GetSoldeClientById(TDataModule1 &dm, const QString &idclient, const QString &dfin, bool newtransaction,
                        QString &ssolde);

// "Imprimer" of the statement screen: the statement in the print preview
// with the statement copies setting.  False when nothing was shown.
bool PreviewReleveCompte(TDataModule1 &dm, const QString &idclient, const QDate &start, const QDate &end);
