/*
 * Reads the history entries of VHISTORIQUE into a GridRows for the list, building the WHERE clause
 * from an HistoFilter one condition at a time. Kind codes become labels through the list that
 * ListeObjetsHisto reads, timestamps and stored dates are rewritten as dd/mm/yyyy text, and
 * operation letters become words. Rows are gathered unsorted and then ordered by descending
 * IDHISTO.
 */
#include "historique.h"

#include "datamodule.h"
#include "sqlstmt.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace {

QString operationText(const QString &op)
{
    if (op == QLatin1String("I"))
        return QStringLiteral("Création");
    if (op == QLatin1String("D"))
        return QStringLiteral("Suppression");
    return QStringLiteral("Modification");
}

// The server's "yyyy-mm-dd hh:mm:ss.ffff" as dd/mm/yyyy hh:mm:ss (read as
// text: a day's thousands of entries need no date objects).
QString stampText(const QString &s)
{
    // A text shorter than a full timestamp is passed through unchanged rather than cut.
    if (s.size() < 19)
        return s;
    // mid(10, 9) keeps the space and hh:mm:ss and drops the fraction of a second.
    return s.mid(8, 2) + QLatin1Char('/') + s.mid(5, 2) + QLatin1Char('/') + s.left(4) + s.mid(10, 9);
}

} // namespace

QString HistoValue(const QString &stored)
{
    // yyyy-mm-dd, maybe followed by a time: most values are not, told at once
    if (stored.size() < 10 || stored.at(4) != QLatin1Char('-') || stored.at(7) != QLatin1Char('-')
        || (stored.size() > 10 && stored.at(10) != QLatin1Char(' ')))
        return stored;
    // Every position but the two hyphens, already checked above, must be a digit.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!stored.at(i).isDigit())
            return stored;
    // mid(10) keeps any time part as it stands, its leading space included.
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4) + stored.mid(10);
}

QList<QPair<QString, QString>> ListeObjetsHisto(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    QList<QPair<QString, QString>> kinds;
    // the plain user reads the airworthiness kinds only, as the view lets him
    SqlStmt s{QStringLiteral("SELECT OBJET, LIBELLE FROM TBHISTO_OBJET"),
              QStringLiteral("WHERE DOMAINE = 'N' OR CURRENT_ROLE <> 'USERTAVMR'"),
              QStringLiteral("ORDER BY LIBELLE")};
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        kinds << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    });
    return kinds;
}

GridRows ListeHistorique(TDataModule1 &dm, const HistoFilter &f, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Date et heure"), QStringLiteral("Utilisateur"), QStringLiteral("Enregistrement"),
                 QStringLiteral("Clé"),           QStringLiteral("Opération"),   QStringLiteral("Champ"),
                 QStringLiteral("Avant"),         QStringLiteral("Après")};
    r.colWidth(HistoCol::Before, 200);
    r.colWidth(HistoCol::After, 200);

    bool kindsOk = false;
    QHash<QString, QString> labels;
    // A kind missing from this hash is shown as its raw code, through labels.value(obj, obj)
    // below.
    for (const auto &k : ListeObjetsHisto(dm, newtransaction, kindsOk))
        labels.insert(k.first, k.second);

    // No ORDER BY: the engine would sort whole entries; the rows come in
    // the order of the index that found them and are put newest first here.
    SqlStmt s;
    s << QStringLiteral("SELECT H.IDHISTO, CAST(H.DATEHEURE AS VARCHAR(24)), H.UTILISATEUR, H.OBJET, H.CLE, H.OPERATION, H.CHAMP, H.AVANT, H.APRES")
      << QStringLiteral("FROM VHISTORIQUE H");
    // glue starts as WHERE and becomes AND after the first condition, so any combination of the
    // conditions below yields valid SQL.
    QString glue = QStringLiteral("WHERE ");
    auto cond = [&](const QString &text) {
        s << glue + text;
        glue = QStringLiteral("  AND ");
    };
    const QString objet = f.objet.trimmed();
    const QString cle = f.cle.trimmed();
    // With a lines table, the record's own entries and those of its lines are read together; the
    // "/" after the key makes key 12 match line keys such as 12/1 but not 123.
    if (!objet.isEmpty() && !cle.isEmpty() && !f.linesObjet.trimmed().isEmpty()) {
        cond(QStringLiteral("((H.OBJET = "));
        s.str(objet).append(QStringLiteral(" AND H.CLE = ")).str(cle);
        s.append(QStringLiteral(") OR (H.OBJET = ")).str(f.linesObjet.trimmed());
        s.append(QStringLiteral(" AND H.CLE STARTING WITH ")).str(cle + QLatin1Char('/'));
        s.append(QStringLiteral("))"));
    } else if (!objet.isEmpty() && !cle.isEmpty()) {
        cond(QStringLiteral("H.OBJET = "));
        s.str(objet).append(QStringLiteral(" AND H.CLE = ")).str(cle);
    } else if (!objet.isEmpty()) {
        // a kind over a period: through the date index only (the key
        // index would walk every entry of the kind)
        cond(QStringLiteral("H.OBJET || '' = "));
        s.str(objet);
    }
    if (f.from.isValid()) {
        cond(QStringLiteral("H.DATEHEURE >= "));
        const QDateTime d = f.from.startOfDay();
        s.raw(d, QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
    }
    if (f.to.isValid()) {
        cond(QStringLiteral("H.DATEHEURE < "));
        // The bound is midnight after the last day, compared with "<", so the whole of that day is
        // included whatever the precision of DATEHEURE.
        const QDateTime d = f.to.addDays(1).startOfDay();
        s.raw(d, QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
    }
    if (!f.user.trimmed().isEmpty()) {
        cond(QStringLiteral("H.UTILISATEUR = "));
        // The user is compared upper-cased.
        s.str(f.user.trimmed().toUpper());
    }

    QList<QPair<qlonglong, QStringList>> read;
    // The read counts as successful only when it ran to its end or to the limit and trtok stays
    // true.
    r.ok = dm.runReadWhile(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        const QString obj = q.value(3).toString().trimmed();
        read.append({q.value(0).toLongLong(),
                     {stampText(q.value(1).toString()), q.value(2).toString().trimmed(), labels.value(obj, obj),
                      q.value(4).toString().trimmed(), operationText(q.value(5).toString().trimmed()),
                      q.value(6).toString().trimmed(), HistoValue(q.value(7).toString()),
                      HistoValue(q.value(8).toString())}});
        // Returning false stops the read after the row that passes the limit: with limit 100 it
        // stops at 101 rows, the extra row telling that there are more.
        return f.limit <= 0 || read.size() <= f.limit;
    }) && trtok;
    // On failure r keeps its headers and widths but has no rows.
    if (!r.ok)
        return r;
    // Sorting on IDHISTO alone replaces the ORDER BY the query leaves out.
    std::sort(read.begin(), read.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    r.rows.reserve(read.size());
    for (auto &e : read)
        r.rows << std::move(e.second);
    return r;
}
