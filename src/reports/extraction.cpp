#include "extraction.h"
#include "datamodule.h"
#include "sqlstmt.h"

#include <QSqlQuery>

QStringList GetListeTB(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    QStringList list;
    SqlStmt s;
    s << QStringLiteral("select rdb$relation_name  from RDB$USER_PRIVILEGES")
      << QStringLiteral("Where RDB$PRIVILEGE     = 'S'")
      << QStringLiteral("and rdb$user_type=13")
      << QStringLiteral("and rdb$object_type=0")
      << QStringLiteral("and rdb$user=");
    s.str(dm.SQLROLECHOISI);
    s << QStringLiteral("group by rdb$relation_name");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { list << q.value(0).toString().trimmed().toUpper(); });
    if (!trtok)
        list.clear();
    return list;
}

QStringList GetListeCol(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok)
{
    QStringList list;
    SqlStmt s;
    s << QStringLiteral("select rdb$field_name  from RDB$RELATION_FIELDS")
      << QStringLiteral("Where RDB$RELATION_NAME  = ");
    s.str(tbname);
    s << QStringLiteral("group by rdb$field_name");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { list << q.value(0).toString().trimmed(); });
    if (!trtok)
        list.clear();
    return list;
}
