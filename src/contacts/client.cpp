#include "client.h"
#include "advgrid.h"
#include "datamodule.h"
#include "platform.h"
#include "sqlstmt.h"

#include <QColor>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString col(const QSqlQuery &q, const char *name)
{
    return TDataModule1::ValueText(q.value(QLatin1String(name)));
}

// The free text goes to the database exactly as typed (blanks and line
// breaks at its ends included); only an empty text becomes null.
void freeText(SqlStmt &s, const QString &t)
{
    if (t.isEmpty())
        s.str(t);
    else
        s.raw(QVariant(t), QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
}

} // namespace

Tclient InitClient(const QString &myidtypcontact)
{
    Tclient c;
    c.IDTYPCONTACT = myidtypcontact;
    return c;
}

TOrganisme InitOrganisme() { return TOrganisme(); }

Tclient GetClientById(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact,
                      int action, bool newtransaction, bool &trtok)
{
    Tclient c = InitClient(idtypcontact);
    SqlStmt s;
    s << QStringLiteral("SELECT IDCLIENT,    RAISOC,")
      << QStringLiteral("       CODECIV,     CODESTATUT,   PRENOM,")
      << QStringLiteral("       NOM,         ADRESSE1,     ADRESSE2,   ADRESSE3,")
      << QStringLiteral("       CODEPOSTAL,  VILLE,        PAYS,       TELDOM,")
      << QStringLiteral("       TELBUR,      TELPORT,      FAX,        EMAIL,")
      << QStringLiteral("       DCRE,        COPECRE,      DMAJ,       COPEMAJ,")
      << QStringLiteral("       DFINACT,     TEXTELIBRE,   LIBCIV,     LIBSTATUT,")
      << QStringLiteral("       IDTYPCONTACT,LIBTYPCONTACT,SOLDE")
      << QStringLiteral("FROM VCLIENT ")
      << QStringLiteral("WHERE IDTYPCONTACT = ");
    s.integer(idtypcontact);
    s.navigation(action, idclient, {QStringLiteral("AND IDCLIENT = "), QStringLiteral("AND    IDCLIENT < "),
                                    QStringLiteral("AND    IDCLIENT > "), QStringLiteral("ORDER BY IDCLIENT")});
    Tclient found = c;
    dm.runRead(s, newtransaction, trtok, ErrLayout::I, [&](QSqlQuery &q) {
        found.IDCLIENT = col(q, "IDCLIENT");
        found.RAISOC = col(q, "RAISOC");
        found.CODECIV = col(q, "CODECIV");
        found.CODESTATUT = col(q, "CODESTATUT");
        found.PRENOM = col(q, "PRENOM");
        found.NOM = col(q, "NOM");
        found.ADRESSE1 = col(q, "ADRESSE1");
        found.ADRESSE2 = col(q, "ADRESSE2");
        found.ADRESSE3 = col(q, "ADRESSE3");
        found.CODEPOSTAL = col(q, "CODEPOSTAL");
        found.VILLE = col(q, "VILLE");
        found.PAYS = col(q, "PAYS");
        found.TELDOM = col(q, "TELDOM");
        found.TELBUR = col(q, "TELBUR");
        found.TELPORT = col(q, "TELPORT");
        found.FAX = col(q, "FAX");
        found.EMAIL = col(q, "EMAIL");
        found.DCRE = col(q, "DCRE");
        found.COPECRE = col(q, "COPECRE");
        found.DMAJ = col(q, "DMAJ");
        found.COPEMAJ = col(q, "COPEMAJ");
        found.DFINACT = col(q, "DFINACT");
        found.TEXTELIBRE = col(q, "TEXTELIBRE");
        found.LIBCIV = col(q, "LIBCIV");
        found.LIBSTATUT = col(q, "LIBSTATUT");
        found.IDTYPCONTACT = col(q, "IDTYPCONTACT");
        found.LIBTYPCONTACT = col(q, "LIBTYPCONTACT");
        const QVariant solde = q.value(QStringLiteral("SOLDE"));
        found.SOLDE = solde.isNull() ? QString() : TDataModule1::FormatNumber(solde.toDouble(), 2);
    }, false);
    return trtok ? found : c;
}

TTabClient GetListeClient(TDataModule1 &dm, const QString &IDTYPCONTACT, bool with_uea,
                          bool newtransaction, bool &trtok)
{
    TTabClient list;
    SqlStmt s;
    s << QStringLiteral("SELECT A.IDCLIENT,A.RAISOC,A.NOM,A.PRENOM")
      << QStringLiteral("FROM TBCLIENT A ")
      << QStringLiteral("WHERE A.IDTYPCONTACT=");
    s.integer(IDTYPCONTACT);
    if (with_uea)
        s << QStringLiteral("OR A.IDTYPCONTACT=0");
    s << QStringLiteral("ORDER BY A.IDTYPCONTACT,COALESCE(A.RAISOC,A.NOM)");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        Tclient c;
        c.IDCLIENT = TDataModule1::ValueText(q.value(0));
        c.RAISOC = TDataModule1::ValueText(q.value(1));
        c.NOM = TDataModule1::ValueText(q.value(2));
        c.PRENOM = TDataModule1::ValueText(q.value(3));
        list << c;
    });
    if (!trtok)
        list.clear();
    return list;
}

TOrganisme GetOrganisme(TDataModule1 &dm, bool newtransaction)
{
    TOrganisme o = InitOrganisme();
    bool trtok = true;
    const Tclient c = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, newtransaction, trtok);
    if (!trtok)
        return o;
    o.NomOrganisme = c.NOM.trimmed().isEmpty() ? c.RAISOC : c.NOM;
    o.NAgrement = dm.GetParam(QStringLiteral("NAGREMENT"), newtransaction, trtok);
    return o;
}

bool UpdateClientById(TDataModule1 &dm, Tclient &client, const QString &typeupdate)
{
    client.CR.clear();
    client.MSG.clear();
    const QString t = typeupdate.toLower();
    SqlStmt s;
    if (t == QLatin1String("update")) {
        auto field = [&](const char *name, const QString &v, const char *type = "string") {
            s << QLatin1String(name) + QLatin1Char('=');
            s.v(v, QLatin1String(type));
            s.append(QStringLiteral(","));
        };
        s << QStringLiteral("UPDATE TBCLIENT SET");
        field("RAISOC", client.RAISOC);
        field("CODECIV", client.CODECIV, "integer");
        field("CODESTATUT", client.CODESTATUT);
        field("PRENOM", client.PRENOM);
        field("NOM", client.NOM);
        field("ADRESSE1", client.ADRESSE1);
        field("ADRESSE2", client.ADRESSE2);
        field("ADRESSE3", client.ADRESSE3);
        field("CODEPOSTAL", client.CODEPOSTAL);
        field("VILLE", client.VILLE);
        field("PAYS", client.PAYS);
        field("TELDOM", client.TELDOM);
        field("TELBUR", client.TELBUR);
        field("TELPORT", client.TELPORT);
        field("FAX", client.FAX);
        field("EMAIL", client.EMAIL);
        s << QStringLiteral("DMAJ='NOW',");
        field("COPEMAJ", dm.userName());
        s << QStringLiteral("TEXTELIBRE=");
        freeText(s, client.TEXTELIBRE);
        s.append(QStringLiteral(","));
        s << QStringLiteral("DFINACT=");
        s.date(client.DFINACT);
        s << QStringLiteral("WHERE IDCLIENT = ");
        s.integer(client.IDCLIENT);
        s << QStringLiteral("AND   IDTYPCONTACT = ");
        s.integer(client.IDTYPCONTACT);
        // Tells an update from nothing at all (a contact deleted meanwhile).
        s << QStringLiteral("RETURNING IDCLIENT");
        bool changed = false;
        if (!dm.runWrite(s, ErrLayout::G, [&](QSqlQuery &q) { changed = !q.value(0).isNull(); }))
            return false;
        if (!changed) {
            client.CR = QStringLiteral("1");
            client.MSG = QStringLiteral("Rien n'a été enregistré : le contact n°") + client.IDCLIENT
                    + QStringLiteral(" n'existe plus (il a peut-être été supprimé depuis un autre poste).\n"
                                     "Vos saisies sont conservées à l'écran.");
        }
        return true;
    }
    if (t == QLatin1String("insert")) {
        auto arg = [&](const QString &v, const char *type = "string") {
            s << QString();
            s.v(v, QLatin1String(type));
            s.append(QStringLiteral(","));
        };
        s << QStringLiteral("SELECT CR,MSG,IDCLIENT FROM INSERT_CLIENT(");
        arg(client.IDTYPCONTACT, "integer");
        arg(client.CODECIV, "integer");
        arg(client.RAISOC);
        arg(client.PRENOM);
        arg(client.NOM);
        arg(client.ADRESSE1);
        arg(client.ADRESSE2);
        arg(client.ADRESSE3);
        arg(client.CODEPOSTAL);
        arg(client.VILLE);
        arg(client.PAYS);
        arg(client.TELDOM);
        arg(client.TELBUR);
        arg(client.TELPORT);
        arg(client.FAX);
        arg(client.EMAIL);
        arg(dm.userName());
        arg(client.DFINACT, "date");
        s << QString();
        freeText(s, client.TEXTELIBRE);
        s.append(QStringLiteral(","));
        s << QString();
        s.str(client.CODESTATUT);
        s.append(QStringLiteral(");"));
        return dm.runWrite(s, ErrLayout::G, [&](QSqlQuery &q) {
            client.CR = TDataModule1::ValueText(q.value(0));
            client.MSG = TDataModule1::ValueText(q.value(1));
            client.IDCLIENT = TDataModule1::ValueText(q.value(2));
        });
    }
    if (t == QLatin1String("delete")) {
        s << QStringLiteral("SELECT CR,MSG FROM DELETE_CLIENT(");
        s.integer(client.IDCLIENT);
        s.append(QStringLiteral(")"));
        return dm.runWrite(s, ErrLayout::G, [&](QSqlQuery &q) {
            client.CR = TDataModule1::ValueText(q.value(0));
            client.MSG = TDataModule1::ValueText(q.value(1));
        });
    }
    return false;
}

int GetNbeAvionOfCLient(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok)
{
    int n = 0;
    SqlStmt s;
    s << QStringLiteral("SELECT COUNT(*) FROM TBAVION WHERE IDCLIENT = ");
    s.integer(idclient);
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false);
    return trtok ? n : 0;
}

int ChargeListeContact(TDataModule1 &dm, const QString &idtypcontact, TAdvStringGrid *grid,
                       bool newtransaction, bool &trtok)
{
    grid->beginUpdate();
    grid->clearRows();
    grid->setColCount(7);
    grid->setHeaders({QStringLiteral("Civilité"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                      QStringLiteral("Raison Sociale"), QStringLiteral("N°"), QStringLiteral("Radié le"),
                      QString()});
    grid->setHeaderAlignment(Qt::AlignCenter);
    grid->hideColumn(6);

    SqlStmt s;
    s << QStringLiteral("SELECT B.LIBCIV, A.NOM, A.PRENOM, A.RAISOC, A.IDCLIENT, A.DFINACT,A.IDTYPCONTACT")
      << QStringLiteral("FROM TBCLIENT A")
      << QStringLiteral("LEFT JOIN TBCIVILITE B")
      << QStringLiteral("ON A.CODECIV = B.CODECIV");
    if (!idtypcontact.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDTYPCONTACT =");
        s.integer(idtypcontact);
    }
    // Company name first; people without one by name.
    s << QStringLiteral(" ORDER BY A.RAISOC ASC, A.NOM ASC, A.PRENOM ASC");

    const QDate today = Platform::today();
    QList<QStringList> rows;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList r;
        for (int i = 0; i < 7; ++i)
            r << TDataModule1::ValueText(q.value(i));
        rows << r;
    });
    if (trtok) {
        for (const QStringList &r : std::as_const(rows)) {
            const int row = grid->addRow(r);
            grid->setRowColor(row, QColor(), Qt::black);
            if (!r.at(5).isEmpty())
                grid->setCellColor(5, row, QColor(), StruckOff(r.at(5), today) ? Qt::red : Qt::black);
        }
    }
    grid->endUpdate();
    grid->autoSizeColumns();
    return trtok ? int(rows.size()) : 0;
}

QString ContactDisplayName(const QString &libciv, const QString &prenom, const QString &nom)
{
    QStringList parts;
    for (const QString &p : {libciv, prenom, nom})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

bool SoldeNegative(const QString &solde)
{
    bool ok = false;
    const double v = solde.trimmed().toDouble(&ok);
    return ok && v < 0;
}

QString SoldeText(const QString &solde)
{
    return solde.isEmpty() ? QString() : solde + QStringLiteral(" €");
}

bool StruckOff(const QString &dfinact, const QDate &today)
{
    const QDate d = TDataModule1::ParseDate(dfinact.trimmed());
    return d.isValid() && d <= today;
}
