#pragma once
// The history of the airworthiness and money records (VHISTORIQUE): one
// entry per column an insert, update or delete changed, written by the
// database itself.  A role reads what the view lets it (the plain user the
// airworthiness entries only).
#include "gridrows.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDataModule1;

// Which entries: one record (a table and its key, with its lines' table,
// whose keys begin with the record's key and "/"), a period, a user, a kind.
struct HistoFilter {
    QString objet;        // a table of TBHISTO_OBJET; empty: every kind
    QString cle;          // with objet: that record only
    QString linesObjet;   // with cle: the lines of that record too
    QDate from, to;       // inclusive; invalid: open
    QString user;         // empty: everybody
    int limit = 0;        // 0: every entry
};

// The columns of the history lists.
namespace HistoCol {
enum { Date, User, Kind, Key, Operation, Field, Before, After, Count };
}

// The entries, newest first, as the list shows them ("Date et heure",
// "Utilisateur", "Enregistrement", "Clé", "Opération", "Champ", "Avant",
// "Après"); with a limit, the first entries of the period as the engine
// finds them (the oldest, through the date index) and one more that tells
// that there are more.
GridRows ListeHistorique(TDataModule1 &dm, const HistoFilter &f, bool newtransaction, bool &trtok);

// The kinds of record followed (table, label) that this role may read.
QList<QPair<QString, QString>> ListeObjetsHisto(TDataModule1 &dm, bool newtransaction, bool &trtok);

// A stored value as the list shows it (dates dd/mm/yyyy).
QString HistoValue(const QString &stored);
