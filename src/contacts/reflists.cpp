#include "reflists.h"
#include "datamodule.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

// The code (column 0) is read and not returned.
QStringList readLabels(TDataModule1 &dm, const SqlStmt &s, ErrLayout layout, bool newtransaction,
                       bool &trtok)
{
    QStringList labels;
    dm.runRead(s, newtransaction, trtok, layout,
               [&](QSqlQuery &q) { labels << q.value(1).toString(); });
    return labels;
}

} // namespace

QStringList GetListeCivilite(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODECIV,LIBCIV"), QStringLiteral("FROM TBCIVILITE "),
                    QStringLiteral("ORDER BY CODECIV ASC")};
    return readLabels(dm, s, ErrLayout::D, newtransaction, trtok);
}

QStringList GetListeConstructeur(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODECONSTRUCTEUR,LIBCONSTRUCTEUR"), QStringLiteral("FROM TBCONSTRUCTEUR"),
                    QStringLiteral("ORDER BY CODECONSTRUCTEUR ASC")};
    return readLabels(dm, s, ErrLayout::D, newtransaction, trtok);
}

QStringList GetListeStatut(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODESTATUT,LIBSTATUT"), QStringLiteral("FROM TBSTATUT "),
                    QStringLiteral("ORDER BY CODESTATUT ASC")};
    return readLabels(dm, s, ErrLayout::A, newtransaction, trtok);
}
