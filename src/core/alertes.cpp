#include "alertes.h"
#include "datamodule.h"
#include "sqlstmt.h"

#include <QSqlQuery>

TAlerte InitAlerte() { return TAlerte{}; }

bool UpdateAlertebyId(TDataModule1 &dm, TAlerte &Alerte, const QString &typeupdate)
{
    Alerte.CR.clear();
    Alerte.MSG.clear();
    SqlStmt s;
    const QString t = typeupdate.toLower();
    if (t == QLatin1String("update")) {
        s << QStringLiteral("SELECT CR,MSG FROM UPDATE_ALARME(");
        s << QString(); s.integer(Alerte.IDALARME).append(QStringLiteral(","));
        s << QString(); s.integer(Alerte.IDAIRCRAFT).append(QStringLiteral(","));
        s << QString(); s.str(Alerte.TYPTYPEEQP).append(QStringLiteral(","));
        s << QString(); s.integer(Alerte.IDTYPEEQP).append(QStringLiteral(","));
        s << QString(); s.integer(Alerte.IDEQP).append(QStringLiteral(","));
        s << QString(); s.integer(Alerte.IDSTATUTALERTE).append(QStringLiteral(","));
        s << QString(); s.str(dm.userName()).append(QStringLiteral(")"));
    } else if (t == QLatin1String("delete")) {
        s << QStringLiteral("SELECT CR,MSG FROM DELETE_ALARME(");
        s << QString(); s.integer(Alerte.IDALARME).append(QStringLiteral(","));
        s << QString(); s.integer(Alerte.IDSTATUTALERTE).append(QStringLiteral(")"));
    } else {
        return false;
    }
    return dm.runWrite(s, ErrLayout::C, [&](QSqlQuery &q) {
        Alerte.CR = q.value(0).toString().trimmed();
        Alerte.MSG = q.value(1).toString();
    });
}

int GeneAlertes(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    SqlStmt s{QStringLiteral("SELECT NBALARME FROM GENE_ALARME(")};
    s.str(dm.userName()).append(QStringLiteral(")"));
    int n = 0;
    if (!dm.runRead(s, newtransaction, trtok, ErrLayout::E,
                    [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false))
        return 0;
    return n;
}
