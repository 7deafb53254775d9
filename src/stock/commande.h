#pragma once
// Purchase orders and their lines: the records, the reads and the writes.
// The totals and the stock moves of a reception are the database's
// (760_orders.sql): the screen re-reads the order after every change.
#include "procanswer.h"

#include <QList>
#include <QString>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;

struct TCommande {
    QString IDCDE, DCDE, IDFOURNIS, ADRFOURNIS, DRECEPT, TEXTELIBRE, COPECRE, DCRE, COPEMAJ, DMAJ,
            PTHTX, TTVA, PTTTC, PTTVA, CR, MSG;
    QString STAMP;   // as read (recordstamp.h): an update refused when the order changed since
};

struct TLigCommande {
    QString IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHT, COPECRE, COPEMAJ, DCRE, DMAJ, CR, MSG;
};

// One line as the printed order shows it.
struct TLigCommandeImp {
    QString IDART, LIBELLE, PN, QTE, PAHTX, PA;
};

TCommande InitCommande();
// action 0 this number, -1 the previous, 1 the next, -2 the first, 2 the last.
TCommande GetCommandeById(TDataModule1 &dm, const QString &idcde, int action, bool newtransaction, bool &trtok);
// typeupdate "insert", "update" or "delete" (any case); CR and MSG kept in
// the record, the new number too.
ProcAnswer WriteCommande(TDataModule1 &dm, TCommande &commande, const QString &typeupdate);
bool UpdateCommandeById(TDataModule1 &dm, TCommande &commande, const QString &typeupdate);
ProcAnswer WriteLigCommande(TDataModule1 &dm, TLigCommande &ligne, const QString &typeupdate);
bool UpdateLigCommandeById(TDataModule1 &dm, TLigCommande &ligne, const QString &typeupdate);

// The header and its lines in one transaction, as the screen saves them:
// a refusal or an error writes nothing and the answer says why.  Lines
// without a number (or not among `stored`, the numbers read) are added,
// the others changed, the stored ones missing removed.  After an insert,
// IDCDE holds the new number.
ProcAnswer WriteCommandeLignes(TDataModule1 &dm, TCommande &commande, QList<TLigCommande> &lignes,
                               const QStringList &stored, bool inserting);

// The lines grid: 10 columns (0 the hidden order number, 1 the line's).
GridRows ListeLigCommande(TDataModule1 &dm, const QString &idcde, bool newtransaction, bool &trtok);
int ChargeLigCommande(TDataModule1 &dm, const QString &idcde, TAdvStringGrid *grid, bool newtransaction,
                      bool &trtok);
// The lines of the printed order; trtok false when the read failed.
QList<TLigCommandeImp> LignesImpression(TDataModule1 &dm, const QString &idcde, bool &trtok);

// The order search by supplier: critere 0 every order, 1 the address
// starting with texte, 2 containing it (compared in upper case).
GridRows RechercheCommande(TDataModule1 &dm, int critere, const QString &texte, bool &trtok);

// The address block of a contact as the order prints it.
QString AdresseContact(const QString &raisoc, const QString &civ, const QString &prenom, const QString &nom,
                       const QStringList &lignes, const QString &cp, const QString &ville, const QString &pays);

// quantity x unit price rounded once to the cent; empty when either is no number.
QString LineTotal(const QString &qte, const QString &pu);
