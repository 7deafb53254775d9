#pragma once
// Accounting headings ("rubriques") of the contacts' accounts: a code of up
// to 4 upper-case characters, a label, the side an operation under it
// normally takes ("D" debit, "C" credit) and whether bank details are asked.
// "ENTR" (maintenance invoices) and "COT" (membership fees) are read-only.
#include <QList>
#include <QString>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct Trubrique {
    QString IDRUB, LIBRUB, IDTYPECPT, LIBTYPECPT, BANQUE_CHEQUE, LIB_BANQUE_CHEQUE, RONLY,
            COPECRE, COPEMAJ, DCRE, DMAJ, CR, MSG;
};
using TTabRubrique = QList<Trubrique>;

namespace RubLimits {
constexpr int Code = 4, Lib = 32;
}

// Nothing found: the empty record with trtok true.
Trubrique GetRubriqueById(TDataModule1 &dm, const QString &idrub, bool newtransaction, bool &trtok);
// All headings, or those of one side, by code.
TTabRubrique GetListeRubrique(TDataModule1 &dm, const QString &idtypecpt, bool newtransaction, bool &trtok);
// The heading list: "Code", "Libellé", "Type", "Accès Bq", the stamps, and
// hidden "IDTYPECPT", "BANQUE_CHEQUE", "RONLY".
GridRows ListeRubrique(TDataModule1 &dm, bool newtransaction, bool &trtok);
int ChargeListeRubrique(TDataModule1 &dm, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);
// "insert", "update" or "delete"; the database's answer.
ProcAnswer WriteRubrique(TDataModule1 &dm, const Trubrique &r, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when it ran.
bool UpdateRubriqueById(TDataModule1 &dm, Trubrique &r, const QString &typeupdate);
