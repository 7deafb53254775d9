#pragma once
// Account statements of many operators in one run: the operations of a
// period, and the statement files' names.
#include <QString>
#include <QStringList>

class QDate;
class TDataModule1;

// The number of operations of `idclient` from start to end; -1 after the
// error box.
int NbOpeCompte(TDataModule1 &dm, const QString &idclient, const QDate &start, const QDate &end);

// The printed "Exploitant": the company name, else first name and name.
QString ReleveExploitant(const QString &raisoc, const QString &prenom, const QString &nom);

// The statement files of the operators named `names` (in order):
// MesDocDir + "relcpt_" + name as a file label + ".pdf"; an operator whose
// label another one of the run shares gets "_" + its number (`ids`) too.
QStringList RelevePdfNames(const TDataModule1 &dm, const QStringList &names, const QStringList &ids);
