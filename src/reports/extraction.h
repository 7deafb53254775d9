#pragma once
// Data operations of the extraction screen: the tables and views that the
// chosen role may read, their columns, and the whole content of one of them.
#include <QString>
#include <QStringList>

class QProgressBar;
class TAdvStringGrid;
class TDataModule1;

// Tables and views on which the role chosen at login holds the select
// privilege, upper case, without blanks.
QStringList GetListeTB(TDataModule1 &dm, bool newtransaction, bool &trtok);
// Column names of a table or view, without blanks.
QStringList GetListeCol(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok);
