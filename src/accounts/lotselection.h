#pragma once
// The operator grid of the screens that act on many operators at once
// (shared charges, batch printing): the contact list of the operators, a
// few columns of the screen's own, then a check box column with an empty
// header.  Only the screen's columns can be edited.  An operator is ticked
// at opening when still active.
#include <QString>
#include <QStringList>

class TAdvStringGrid;
class TDataModule1;

namespace Lot {

// Columns of the contact list.
enum ContactCol { Civ = 0, Nom = 1, Prenom = 2, RaiSoc = 3, Num = 4, Radie = 5, FirstOwn = 7 };

// Fills `grid`; returns the check box column.  `extra` are the headers of
// the screen's own columns, placed before it.
int LoadOperators(TDataModule1 &dm, TAdvStringGrid *grid, const QStringList &extra, bool &trtok);
// Active: the struck-off date ("Radié le") not yet reached; none, or one
// that is no date, is never reached.
bool Active(const QString &radie);
// The name printed for the operator of a row: its company name, else its
// name and first name.
QString OperatorName(const TAdvStringGrid *grid, int row);
void TickAll(TAdvStringGrid *grid, int col, bool on);
// The ticked rows, in the order shown.
QList<int> Ticked(const TAdvStringGrid *grid, int col);
// Header row bold, centred; columns fitted.
void StyleHeader(TAdvStringGrid *grid);

// A printed name as a piece of file name: ' " @ * + become blanks, then
// blanks and . (and / \ when `slashes`) become "_"; what else a file name
// cannot hold becomes "_" too.
QString FileLabel(const QString &name, bool slashes);

} // namespace Lot
