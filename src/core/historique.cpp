#include "historique.h"

#include "datamodule.h"
#include "sqlstmt.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QString operationText(const QString &op)
{
    if (op == QLatin1String("I"))
        return QStringLiteral("Création");
    if (op == QLatin1String("D"))
        return QStringLiteral("Suppression");
    return QStringLiteral("Modification");
}

QString stampText(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

} // namespace

QString HistoValue(const QString &stored)
{
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( .*)?$"));
    const QRegularExpressionMatch m = isoDate.match(stored);
    if (!m.hasMatch())
        return stored;
    return m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1) + m.captured(4);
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
    for (const auto &k : ListeObjetsHisto(dm, newtransaction, kindsOk))
        labels.insert(k.first, k.second);

    SqlStmt s;
    s << (f.limit > 0 ? QStringLiteral("SELECT FIRST %1").arg(f.limit + 1) : QStringLiteral("SELECT"));
    s << QStringLiteral("  H.DATEHEURE, H.UTILISATEUR, H.OBJET, H.CLE, H.OPERATION, H.CHAMP, H.AVANT, H.APRES")
      << QStringLiteral("FROM VHISTORIQUE H");
    QString glue = QStringLiteral("WHERE ");
    auto cond = [&](const QString &text) {
        s << glue + text;
        glue = QStringLiteral("  AND ");
    };
    const QString objet = f.objet.trimmed();
    const QString cle = f.cle.trimmed();
    if (!objet.isEmpty() && !cle.isEmpty() && !f.linesObjet.trimmed().isEmpty()) {
        cond(QStringLiteral("((H.OBJET = "));
        s.str(objet).append(QStringLiteral(" AND H.CLE = ")).str(cle);
        s.append(QStringLiteral(") OR (H.OBJET = ")).str(f.linesObjet.trimmed());
        s.append(QStringLiteral(" AND H.CLE STARTING WITH ")).str(cle + QLatin1Char('/'));
        s.append(QStringLiteral("))"));
    } else if (!objet.isEmpty()) {
        cond(QStringLiteral("H.OBJET = "));
        s.str(objet);
        if (!cle.isEmpty()) {
            s.append(QStringLiteral(" AND H.CLE = "));
            s.str(cle);
        }
    }
    if (f.from.isValid()) {
        cond(QStringLiteral("H.DATEHEURE >= "));
        const QDateTime d = f.from.startOfDay();
        s.raw(d, QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
    }
    if (f.to.isValid()) {
        cond(QStringLiteral("H.DATEHEURE < "));
        const QDateTime d = f.to.addDays(1).startOfDay();
        s.raw(d, QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
    }
    if (!f.user.trimmed().isEmpty()) {
        cond(QStringLiteral("H.UTILISATEUR = "));
        s.str(f.user.trimmed().toUpper());
    }
    s << QStringLiteral("ORDER BY H.IDHISTO DESC");

    r.ok = dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        const QString obj = q.value(2).toString().trimmed();
        r.add({stampText(q.value(0).toDateTime()), q.value(1).toString().trimmed(), labels.value(obj, obj),
               q.value(3).toString().trimmed(), operationText(q.value(4).toString().trimmed()),
               q.value(5).toString().trimmed(), HistoValue(q.value(6).toString()), HistoValue(q.value(7).toString())});
    }) && trtok;
    if (!r.ok)
        r.rows.clear();
    return r;
}
