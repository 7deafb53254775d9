#pragma once
// Maintenance sheets ("fiches d'entretien"): one intervention on an
// operator's aircraft, its labour (visit and additional work at an hourly
// rate) and its article lines.  Every field is text as the screen shows it;
// amounts have two decimals and "." as separator.  The amounts of a sheet
// are the database's (VENTRETIEN); EntretienMontants computes the same ones
// for the screen and the paper, to the cent.
#include <QList>
#include <QString>

class QDateTime;
class TDataModule1;
struct GridRows;
struct ProcAnswer;

struct Tentretien {
    QString IDENTRETIEN, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENTH, HDV_ENTM, BFAC, TEXTE1, TEXTE2,
            PUMOHTX, MOTTVA, PUMOTTC, MOVISTOTH, MOVISTOTM, MOSUPTOTH, MOSUPTOTM,
            CONSTRUCTEUR, MODELE, SN, PN, IMMAT, HDVCELLNEUFH, HDVCELLNEUFM, DATEPRMCDN,
            IDCLIENT, LIBCIVCLIENT, PRENOMCLIENT, NOMCLIENT, RAISOCCLIENT, DFINACTCLIENT,
            PMOVISHTX, PMOVISTTC, PMOSUPHTX, PMOSUPTTC, PTOTARTHTX, PTOTARTTTC, PTOTARTTVA,
            NLIG, COPECRE, COPEMAJ, DCRE, DMAJ, CR, MSG;
    QString STAMP;   // DMAJ (DCRE until first changed) to the fraction of a second: tells a sheet changed elsewhere since read
};

struct TENTRETIENLIG {
    QString IDENTRETIEN, IDLIGENT, IDART, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS, COPECRE, COPEMAJ, DCRE,
            DMAJ, CR, MSG;
};

Tentretien InitEntretien();
TENTRETIENLIG InitEntretienLig(const QString &identretien);

// action 0 the sheet identretien; -2 first, 2 last, -1 previous, 1 next.
// Nothing found: the empty record with trtok true.
Tentretien GetEntretienById(TDataModule1 &dm, const QString &identretien, int action, bool newtransaction,
                            bool &trtok);
// "insert", "update" or "delete" (any case); after an insert IDENTRETIEN
// holds the new number.  BFAC is never sent as a change: the invoicing's.
// "fac" and "defac" invoice the sheet and undo it (the number and the user
// only: the database sets BFAC and the account operation).  An update with
// a STAMP is refused by the database when the sheet changed since.
ProcAnswer WriteEntretien(TDataModule1 &dm, Tentretien &e, const QString &typeupdate);
// The screen's save: the header (insert or update) and the activity link
// file in one transaction, so that a refused save links nothing and the
// file stays for the next save.  An update is refused by the database's
// procedure (CR "2") when the sheet's stamp is no longer readStamp
// (changed from another workstation).
ProcAnswer SaveEntretien(TDataModule1 &dm, Tentretien &e, bool insert, const QString &linkFile,
                         const QString &readStamp);
bool UpdateEntretienById(TDataModule1 &dm, Tentretien &e, const QString &typeupdate);
ProcAnswer WriteLigEntretien(TDataModule1 &dm, TENTRETIENLIG &l, const QString &typeupdate);
bool UpdateLigEntretienById(TDataModule1 &dm, TENTRETIENLIG &l, const QString &typeupdate);

// The line grid (16 columns, the first 8 hidden); afftva false hides the
// price excluding VAT and the rate.
GridRows ListeLigEntretien(TDataModule1 &dm, const QString &identretien, bool afftva, bool newtransaction,
                           bool &trtok);

// ---- Amounts, as VENTRETIEN computes them
// Labour of h hours m minutes at the hourly rate including VAT: the
// hundredths of an hour (m * 100 / 60 rounded) times the rate, rounded to
// the cent; empty when any of them cannot be read or is negative.
QString MontantMO(const QString &h, const QString &m, const QString &tauxTTC);
// A line: quantity times the unit price including VAT, to the cent.
QString MontantLigne(const QString &qte, const QString &puTTC);

struct EntretienTotaux {
    QString ht, ttc, tva;   // empty when an amount cannot be read
};
// TOTAL and "dont TVA" of the paper: the sums of the database's amounts,
// an empty amount counting 0.00.
EntretienTotaux TotauxEntretien(const Tentretien &e);

// The PDF name of a sheet: "ENT_" + the operator as printed with every
// character a file name cannot hold replaced + "_" + number + ".pdf".
QString EntretienPdfName(const QString &operateur, const QString &identretien);

// The activities a sheet may charge (10 columns, "1" in the first when on
// this sheet): those of the operator on that aircraft (none: without
// aircraft) free or on this sheet, in the period (a date that is not valid
// is not used), those of this sheet whatever their date; never one of an
// invoiced sheet.
GridRows ListeMOAppareil(TDataModule1 &dm, const QString &identretien, const QString &idclient,
                         const QString &idaircraft, const QString &ddeb, const QString &dfin, bool newtransaction,
                         bool &trtok);

// The sheet search: number, operator, aircraft, dates, invoiced; invoiced
// rows yellow, finished ones (exit date set) green.
GridRows ListeFicheEntretien(TDataModule1 &dm, bool newtransaction, bool &trtok);

// ---- The activity link file of the sheet screen
// "tempcra_" + the opening time of the screen to the millisecond, in the
// program's data folder.
QString CraLinkFileName(const QString &dataDir, const QDateTime &opened);
struct CraLien {
    QString sheet, date, tech, id;   // sheet empty: detached
};
bool WriteCraLinkFile(const QString &file, const QList<CraLien> &rows);
