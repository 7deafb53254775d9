#pragma once
// Contacts: the shop itself (number 0, kind 0), operators (1), suppliers (2)
// and technicians (3), their reads and writes.
#include <QList>
#include <QString>

class QDate;
class TAdvStringGrid;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct Tclient {
    QString IDCLIENT, CODECIV, LIBCIV, RAISOC, CODESTATUT, LIBSTATUT, NOM, PRENOM,
            ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS,
            TELDOM, TELBUR, TELPORT, FAX, EMAIL,
            DCRE, COPECRE, DMAJ, COPEMAJ, DFINACT, TEXTELIBRE,
            IDTYPCONTACT, LIBTYPCONTACT, SOLDE, CR, MSG;
    QString STAMP;   // as read (recordstamp.h): an update refused when the contact changed since
};
using TTabClient = QList<Tclient>;

// The shop as printed on documents.
struct TOrganisme {
    QString NomOrganisme;
    QString NAgrement;
};

// The manager role, which alone sees balances and accounts.
inline const char *const ManagerRole = "GESTTAVMR";

Tclient InitClient(const QString &myidtypcontact);
TOrganisme InitOrganisme();

// One contact of the kind idtypcontact; navigation (action) stays within the kind.
Tclient GetClientById(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact,
                      int action, bool newtransaction, bool &trtok);
// Contacts of a kind (and the shop when with_uea): IDCLIENT, RAISOC, NOM, PRENOM.
TTabClient GetListeClient(TDataModule1 &dm, const QString &IDTYPCONTACT, bool with_uea,
                          bool newtransaction, bool &trtok);
TOrganisme GetOrganisme(TDataModule1 &dm, bool newtransaction);
// "insert", "update" or "delete"; IDCLIENT after "insert" holds the new
// number.  An update that changed no row (the contact no longer exists) is
// refused with CR "1" and the reason.
ProcAnswer WriteClient(TDataModule1 &dm, Tclient &client, const QString &typeupdate);
// The same answer kept in the record's CR and MSG; true when the statement ran.
bool UpdateClientById(TDataModule1 &dm, Tclient &client, const QString &typeupdate);
int GetNbeAvionOfCLient(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok);
// The contact list (all kinds when idtypcontact is blank); column 4 holds
// the number, 5 the struck-off date (red once passed), 6 the kind (hidden).
GridRows ListeContact(TDataModule1 &dm, const QString &idtypcontact, bool newtransaction, bool &trtok);
// Shows it in the grid; returns the number of rows.
int ChargeListeContact(TDataModule1 &dm, const QString &idtypcontact, TAdvStringGrid *advstringgrid,
                       bool newtransaction, bool &trtok);

// Civility label, first name and last name as one trimmed text.
QString ContactDisplayName(const QString &libciv, const QString &prenom, const QString &nom);
// The balance as shown: "-12.50 €", empty when there is none.
QString SoldeText(const QString &solde);
// True when the balance is a negative amount.
bool SoldeNegative(const QString &solde);
// A contact struck off at the latest on `today` (an empty or invalid date
// counts as never).
bool StruckOff(const QString &dfinact, const QDate &today);
