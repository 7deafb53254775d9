#pragma once
// Data operations of the extraction screen: the tables and views that the
// chosen role may read, their columns, and the whole content of one of them.
#include <QString>
#include <QStringList>

class ProgressTask;
class QProgressBar;
class TAdvStringGrid;
class TDataModule1;
struct GridRows;

// Tables and views on which the role chosen at login holds the select
// privilege, upper case, without blanks.
QStringList GetListeTB(TDataModule1 &dm, bool newtransaction, bool &trtok);
// Column names of a table or view, without blanks.
QStringList GetListeCol(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok);
// The whole content of a table or view that GetListeTB offers to the role
// (any other name is refused with a warning, and no header comes back), one
// column per column name, headers in bold.  A failing read keeps the rows read.
// With a task, the rows are counted first and the read shows its progress;
// a read the user cancels comes back with the rows read so far and
// task->cancelled() set.
GridRows ListeData(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok,
                   ProgressTask *task = nullptr);
// Fills the grid with the whole content of a table or view that GetListeTB
// offers to the role (any other name is refused with a warning), one column
// per column name, and returns the number of rows read. On a failing read the
// grid keeps what was loaded.
int ChargeListeData(TDataModule1 &dm, const QString &tbname, TAdvStringGrid *advstringgrid,
                    QProgressBar *progressbar, bool newtransaction, bool &trtok);
// The same, its progress shown by the task. A read the user cancels leaves
// the grid empty and returns 0: a part of a table must not pass for the
// whole of it when written to a file.
int ChargeListeData(TDataModule1 &dm, const QString &tbname, TAdvStringGrid *advstringgrid,
                    ProgressTask &task, bool newtransaction, bool &trtok);
// An SQL delimited identifier: "NAME" with inner quotes doubled.
QString SqlIdentifier(const QString &name);
