#pragma once
// The kardex of an aircraft: the life sheet of its tracked equipment,
// "kardex_" + number + ".pdf" in the documents folder, opened with its viewer.
#include <QString>
#include <QStringList>

class QImage;
class SqlStmt;
class TDataModule1;
struct TAvion;
namespace Rpt {
class Report;
class RowSet;
struct Organisation;
}

// The statement of the kardex lines of one aircraft (equipment only).
SqlStmt PrepareSQLImpCardex(const QString &idaircraft);

// Returns the file written, empty when nothing was printed (number not a
// whole number, unknown aircraft, no equipment, failed read).  From an alert
// line, hoursSinceNew is that line's text, printed as the line shows it;
// otherwise the hours read with the aircraft are printed as 1234H05.
QString PrintKardex(TDataModule1 &dm, const QString &idaircraft, const QString &hoursSinceNew = QString());

// The kardex's red rules, strict: a remaining potential equal to the
// threshold is not yet an alert on paper.
bool KardexCalAlert(const QString &potrescal, int alertDays);
bool KardexHourAlert(const QString &potreshdvMinutes, int alertHours);

// The kardex laid out from its lines (the rows of PrepareSQLImpCardex),
// red against the alert lead times in days and hours; hoursSinceNew as
// PrintKardex takes it.
void BuildKardex(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const TAvion &a,
                 const Rpt::RowSet &rows, int alertDays, int alertHours, const QString &hoursSinceNew = QString());
