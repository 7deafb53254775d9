#pragma once
// The contacts' accounts: operations (a debit or a credit under a heading,
// with a payment type), their lists, the balance of an account at a date
// and of all accounts.  Every field is text; amounts have two decimals.
#include <QDate>
#include <QList>
#include <QString>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct TOpeCompte {
    QString IDOPECPT, DATE_OPE, IDCLIENT, RAISOCCLIENT, PRENOMCLIENT, NOMCLIENT, ADRESSE1CLIENT, ADRESSE2CLIENT,
            ADRESSE3CLIENT, CODEPOSTALCLIENT, VILLECLIENT, PAYSCLIENT, IDRUB, LIBRUB, IDTYPECPT, LIBTYPECPT, DEBIT,
            CREDIT, LIBOPECPT, IDENTRETIEN, IDTYPEPAIE, LIBTYPEPAIE, BANQUE, REF_BANQUE, TRANSFERT, NUM_TRANS,
            DATE_TRANS, COPECRE, DCRE, COPEMAJ, DMAJ, CR, MSG;
    QString STAMP;   // as read (recordstamp.h): an update refused when the operation changed since
};

struct TTypePaie {
    QString IDTYPEPAIE, LIBTYPEPAIE, NUM_AFF, AUTORISE, COPECRE, COPEMAJ, DCRE, DMAJ;
};
using TTabTypePaie = QList<TTypePaie>;

namespace OpeLimits {
constexpr int Lib = 128, Banque = 3, RefBanque = 32;
// An amount in cents stays below the database's bound (100,000,000,000.00).
constexpr long long AmountCents = 10000000000000LL;
}

// Columns of the operations grid.
namespace OpeCol {
enum {
    IdOpe, IdRub, IdTypeCpt, IdTypePaie, IdEntretien, Transfert, NumTrans, DateTrans, IdClient, RaiSoc, Nom,
    Numero, Date, Rubrique, Debit, Credit, Libelle, Banque, RefBanque, Cree, MisAJour, Count
};
}

TOpeCompte InitOpeCompte(const QString &myidclient);
// Nothing found: the empty record with trtok true.
TOpeCompte GetOpeCompteById(TDataModule1 &dm, const QString &id, bool newtransaction, bool &trtok);
// "insert", "update", "delete" or "annule" (counter-entry); the
// database's answer.  insert and annule put the new number in IDOPECPT.
ProcAnswer WriteOpeCompte(TDataModule1 &dm, TOpeCompte &o, const QString &typeupdate);
// The same answer kept in CR and MSG; true when it ran.
bool UpdateOpeCompteById(TDataModule1 &dm, TOpeCompte &o, const QString &typeupdate);

// Credits minus debits of the operations dated up to dfin (dd/mm/yyyy; all
// when empty), two decimals, "0.00" without operations.  False after an
// error (shown).
bool GetSoldeClientById(TDataModule1 &dm, const QString &idclient, const QString &dfin, bool newtransaction,
                        QString &ssolde);

// The operations of one contact (all when idclient is empty) between two
// dates (either may be empty), newest first; only those not transferred
// unless `all`.
GridRows ListeReleveCompte(TDataModule1 &dm, const QString &idclient, const QString &ddeb, const QString &dfin,
                           bool all, bool newtransaction, bool &trtok);
int ChargeGridReleveCompte(TDataModule1 &dm, const QString &idclient, const QString &ddeb, const QString &dfin,
                           bool all, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);

TTabTypePaie GetListeTypePaie(TDataModule1 &dm, bool all, bool newtransaction, bool &trtok);

namespace BalCol {
enum { Id, RaiSoc, Prenom, Nom, DCre, DRadiation, DCotisation, Solde, Count };
}
// The balance of every contact (of one type when given) with at least one
// operation; colours as of `today`.
GridRows ListeBalance(TDataModule1 &dm, const QString &idtypcontact, const QDate &today, bool newtransaction,
                      bool &trtok);
int ChargeGridBalance(TDataModule1 &dm, const QString &idtypcontact, TAdvStringGrid *advstringgrid,
                      bool newtransaction, bool &trtok);
// A membership fee paid on `cot` is late on `today` (none, or before
// 1 December of the previous year).
bool CotisationEnRetard(const QDate &cot, const QDate &today);

// The year of the oldest operation (under a heading when given), the
// current year when there is none.
int GetMinAnneeOpeCpt(TDataModule1 &dm, const QString &idrub, bool newtransaction, bool &trtok);
