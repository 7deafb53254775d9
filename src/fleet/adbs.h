#pragma once
// Repetitive AD/SB across the fleet: the search of the multiple entry over
// the aircraft followed and their equipment.
#include <QString>

class TDataModule1;
class TAdvStringGrid;
struct GridRows;

// The selection grid's 18 columns (the first one for the check box) and,
// when charge is true, one row per matching equipment of each aircraft
// followed, or one row "Cellule" for an aircraft without equipment.  cr1 is
// the set searched ("cellule", "moteur", "hélice", "autre équipement"),
// cr2/cr3 the criteria ("constructeur", "model", "sn", "pn", "date") and
// val2/val3 their values, all lower-cased; an empty value drops its
// criterion, a date criterion needs a valid dd/mm/yyyy date.
GridRows ListeAppMultipleADBS(TDataModule1 &dm, const QString &cr1, const QString &cr2, const QString &val2,
                              const QString &cr3, const QString &val3, bool charge, bool newtransaction,
                              bool &trtok);
// Shown with an unchecked box on each row; the number of data rows.
int ChargeListeAppMultipleADBS(TDataModule1 &dm, const QString &cr1, const QString &cr2, const QString &val2,
                               const QString &cr3, const QString &val3, TAdvStringGrid *advstringgrid, bool charge,
                               bool newtransaction, bool &trtok);

// Columns of the selection grid that the generation reads.
namespace AdbsSelCol {
enum { Check = 0, IdAircraft = 1, Immat = 2, HdvCellMin = 17 };
}
