#pragma once
// Articles and their families: the records, the reads and the writes.
// The database keeps the prices including VAT and the rate; the prices
// excluding VAT and the margin come back from VARTICLE, computed as the
// screen computes them (money.h).  Article 1 is the shop's labour.
#include "procanswer.h"

#include <QList>
#include <QString>

class TAdvStringGrid;
class TDataModule1;
struct GridRows;

struct TArticle {
    QString IDART, IDFAMART, LDESART, LDESFAMART, PN, STK_GEST, STK_RESTANT, STK_ALRT,
            PAHTX, PATTC, PVHTX, TTVA, PVTTC, MARGE, IDFOURNIS,
            CODECIV, LIBCIV, RAISOC, PRENOM, NOM, DFINACT, ADRESSE1, ADRESSE2, ADRESSE3,
            CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL, LIBSTATUT,
            QTEUNITE, DCRE, COPECRE, DMAJ, COPEMAJ, CR, MSG;
    // As read, sent back by an update: the stamp (recordstamp.h) and the
    // stock, which other workstations move (sheet lines, orders received).
    QString STAMP, STK_RESTANTLU;
};

struct TFamArticle {
    QString IDFAMART, LDESFAMART, COPECRE, DCRE, COPEMAJ, DMAJ;
};
using TTabFamArticle = QList<TFamArticle>;

// The code of the labour article.
inline const QString kLabourArticle = QStringLiteral("1");

TArticle InitArticle();
TTabFamArticle GetListeFamArticle(TDataModule1 &dm, bool newtransaction, bool &trtok);
// action 0 this code, -1 the previous, 1 the next, -2 the first, 2 the last.
TArticle GetArticleById(TDataModule1 &dm, const QString &idarticle, int action, bool newtransaction, bool &trtok);
// typeupdate "insert", "update" or "delete" (any case); CR and MSG kept in
// the record, the new code too; false when the statement failed (its box
// was shown).
bool UpdateArticleById(TDataModule1 &dm, TArticle &article, const QString &typeupdate);
// The same with the database's whole answer (what the editing session takes).
ProcAnswer WriteArticle(TDataModule1 &dm, TArticle &article, const QString &typeupdate);
// sens "-2" first place, "-1" up, "1" down, "2" last; IDART becomes the new code.
bool RenumArticleById(TDataModule1 &dm, TArticle &article, const QString &sens);

// The article list as the grid, the search and the export show it: 18
// columns (0 to 2 hidden keys, the code in 3), with the VAT columns when
// afftva.
GridRows ListeArticle(TDataModule1 &dm, bool afftva, bool newtransaction, bool &trtok);
// Reads "AFFTVA" and shows the list; the number of articles.
int ChargeListeArticle(TDataModule1 &dm, TAdvStringGrid *grid, bool newtransaction, bool &trtok);

// A stock at or below its alert level (a text that is no number counts as 0).
bool StockEnAlerte(const QString &stock, const QString &alerte);
// A quantity as its kind shows it: "Entier" a whole number (cut towards
// zero), "Décimales" two decimals; empty or no number stays as it is.
QString QuantityText(const QString &qty, bool decimals);

// The family list's write (typeaction "insert", "update" or "delete").
ProcAnswer UpdateFamilleArt(TDataModule1 &dm, const QString &typeaction, const QString &idfamart,
                            const QString &lib);
