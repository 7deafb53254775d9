#include "lotreleves.h"
#include "datamodule.h"
#include "lotselection.h"
#include "printing.h"
#include "sqlstmt.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

int NbOpeCompte(TDataModule1 &dm, const QString &idclient, const QDate &start, const QDate &end)
{
    SqlStmt s{QStringLiteral("SELECT COUNT(*) FROM TBOPECPT"), QStringLiteral("WHERE IDCLIENT=")};
    s.integer(idclient.trimmed());
    // "+ 0": one account's operations through the account's index; the
    // engine would otherwise walk the date index over every account
    // (the index statistics stay those of the empty table).
    s << QStringLiteral("AND DATE_OPE + 0 >=");
    s.date(TDataModule1::FormatDate(start));
    s << QStringLiteral("AND DATE_OPE + 0 <=");
    s.date(TDataModule1::FormatDate(end));
    int n = 0;
    bool trtok = true;
    dm.runRead(s, true, trtok, ErrLayout::I, [&n](QSqlQuery &q) { n = q.value(0).toInt(); }, false);
    return trtok ? n : -1;
}

QString ReleveExploitant(const QString &raisoc, const QString &prenom, const QString &nom)
{
    return raisoc.trimmed().isEmpty() ? (prenom.trimmed() + QLatin1Char(' ') + nom.trimmed()).trimmed()
                                      : raisoc.trimmed();
}

QStringList RelevePdfNames(const TDataModule1 &dm, const QStringList &names, const QStringList &ids)
{
    QStringList labels;
    QHash<QString, int> uses;
    for (const QString &n : names) {
        labels << Lot::FileLabel(n, false);
        ++uses[labels.last().toLower()];
    }
    QStringList files;
    for (int i = 0; i < labels.size(); ++i) {
        // two operators printed alike: their numbers tell their files apart
        const QString key = uses.value(labels.at(i).toLower()) > 1
                                ? labels.at(i) + QLatin1Char('_') + ids.value(i).trimmed()
                                : labels.at(i);
        files << Rpt::PdfFileName(dm, QStringLiteral("relcpt_"), key);
    }
    return files;
}
