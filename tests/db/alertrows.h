#pragma once
// Reads the alert tests share: rows of a read as column -> value, the
// alert table, and a plain user's connection.
#include <QList>
#include <QVariantMap>

class SqlStmt;
class TDataModule1;
namespace TestSupport { struct Shop; }

using Row = QVariantMap;

// Every row of `s`, read in a transaction of its own; *ok false when it failed.
QList<Row> select(TDataModule1 &dm, const SqlStmt &s, bool *ok = nullptr);
// TBALARME in the order of its numbers.
QList<Row> alarmes(TDataModule1 &dm);
// The plain user MECANO with his role.
bool connectMecano(TDataModule1 &dm, const TestSupport::Shop &shop);
