/*
 * Runs the reads the alert tests share. select returns each result row as a map keyed by
 * upper-cased column name. alarmes lists TBALARME by IDALARME, and connectMecano logs in as MECANO
 * with role USERTAVMR.
 */
#include "alertrows.h"
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>

QList<Row> select(TDataModule1 &dm, const SqlStmt &s, bool *ok)
{
    QList<Row> rows;
    bool trtok = false;
    dm.runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        Row r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), q.value(i));
        rows << r;
    });
    if (ok)
        *ok = trtok;
    return rows;
}

QList<Row> alarmes(TDataModule1 &dm)
{
    return select(dm, SqlStmt{QStringLiteral("SELECT * FROM TBALARME ORDER BY IDALARME")});
}

bool connectMecano(TDataModule1 &dm, const TestSupport::Shop &shop)
{
    return TestSupport::connectEmbedded(dm, shop.path, QStringLiteral("MECANO"), QStringLiteral("USERTAVMR"));
}
