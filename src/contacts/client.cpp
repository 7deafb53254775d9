/*
 * Reads and writes contacts. Each read builds its SQL in an SqlStmt, hands it to the data module's
 * runRead with a row callback, and reports success through the caller's trtok flag. Writes go
 * through stored procedures called by ProcCall. GetClientById serves the record screen,
 * ListeContact builds grid rows that ChargeListeContact shows, and GetOrganisme reads contact 0 of
 * kind 0 as the shop. The small helpers at the end format the balance and the struck-off state for
 * display, and ListeContact uses StruckOff to colour its date column.
 */
#include "client.h"
#include "datamodule.h"
#include "gridrows.h"
#include "proccall.h"
#include "showrows.h"
#include "platform.h"
#include "recordstamp.h"
#include "sqlstmt.h"

#include <QColor>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Looks the column up by name on every call and turns its value into text with the data module's
// ValueText.
QString col(const QSqlQuery &q, const char *name)
{
    return TDataModule1::ValueText(q.value(QLatin1String(name)));
}

// The same with the row's fields looked up once: the driver builds them
// again for each lookup by name.
QString col(const QSqlQuery &q, const QSqlRecord &rec, const char *name)
{
    return TDataModule1::ValueText(q.value(rec.indexOf(QLatin1String(name))));
}

} // namespace

// A blank contact with only its kind set; GetClientById returns one like it when the read fails.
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
    // c is the fallback returned on failure. found starts as a copy of it, so it keeps the kind
    // when no row comes back; IDCLIENT then stays empty, which callers test for "not found".
    Tclient c = InitClient(idtypcontact);
    SqlStmt s;
    s << QStringLiteral("SELECT IDCLIENT,    RAISOC,")
      << QStringLiteral("       CODECIV,     CODESTATUT,   PRENOM,")
      << QStringLiteral("       NOM,         ADRESSE1,     ADRESSE2,   ADRESSE3,")
      << QStringLiteral("       CODEPOSTAL,  VILLE,        PAYS,       TELDOM,")
      << QStringLiteral("       TELBUR,      TELPORT,      FAX,        EMAIL,")
      << QStringLiteral("       DCRE,        COPECRE,      DMAJ,       COPEMAJ,")
      << QStringLiteral("       DFINACT,     TEXTELIBRE,   LIBCIV,     LIBSTATUT,")
      << QStringLiteral("       IDTYPCONTACT,LIBTYPCONTACT,SOLDE,") << stampColumn()
      << QStringLiteral("FROM VCLIENT ")
      << QStringLiteral("WHERE IDTYPCONTACT = ");
    s.integer(idtypcontact);
    // The four clauses go to navigation, which builds the lookup from action and idclient. All of
    // them follow the kind test above, which is why navigation never leaves the kind.
    s.navigation(action, idclient, {QStringLiteral("AND IDCLIENT = "), QStringLiteral("AND    IDCLIENT < "),
                                    QStringLiteral("AND    IDCLIENT > "), QStringLiteral("ORDER BY IDCLIENT")});
    Tclient found = c;
    dm.runRead(s, newtransaction, trtok, ErrLayout::I, [&](QSqlQuery &q) {
        // The record is taken once per row so that each col call finds its column by index instead
        // of by name.
        const QSqlRecord rec = q.record();
        found.IDCLIENT = col(q, rec, "IDCLIENT");
        found.RAISOC = col(q, rec, "RAISOC");
        found.CODECIV = col(q, rec, "CODECIV");
        found.CODESTATUT = col(q, rec, "CODESTATUT");
        found.PRENOM = col(q, rec, "PRENOM");
        found.NOM = col(q, rec, "NOM");
        found.ADRESSE1 = col(q, rec, "ADRESSE1");
        found.ADRESSE2 = col(q, rec, "ADRESSE2");
        found.ADRESSE3 = col(q, rec, "ADRESSE3");
        found.CODEPOSTAL = col(q, rec, "CODEPOSTAL");
        found.VILLE = col(q, rec, "VILLE");
        found.PAYS = col(q, rec, "PAYS");
        found.TELDOM = col(q, rec, "TELDOM");
        found.TELBUR = col(q, rec, "TELBUR");
        found.TELPORT = col(q, rec, "TELPORT");
        found.FAX = col(q, rec, "FAX");
        found.EMAIL = col(q, rec, "EMAIL");
        found.DCRE = col(q, rec, "DCRE");
        found.COPECRE = col(q, rec, "COPECRE");
        found.DMAJ = col(q, rec, "DMAJ");
        found.COPEMAJ = col(q, rec, "COPEMAJ");
        found.DFINACT = col(q, rec, "DFINACT");
        found.TEXTELIBRE = col(q, rec, "TEXTELIBRE");
        found.LIBCIV = col(q, rec, "LIBCIV");
        found.LIBSTATUT = col(q, rec, "LIBSTATUT");
        found.IDTYPCONTACT = col(q, rec, "IDTYPCONTACT");
        found.LIBTYPCONTACT = col(q, rec, "LIBTYPCONTACT");
        found.STAMP = col(q, rec, "STAMP");
        // SOLDE is read apart from the rest. A null balance gives an empty text, which SoldeText
        // shows as nothing and SoldeNegative treats as not negative. Any other balance becomes a
        // number with two decimals through FormatNumber.
        const QVariant solde = q.value(QStringLiteral("SOLDE"));
        found.SOLDE = solde.isNull() ? QString() : TDataModule1::FormatNumber(solde.toDouble(), 2);
    }, false);
    // On failure the blank c is returned, so no half-filled record reaches the caller.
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
    // With with_uea the shop row is added by OR. For kind 2 the filter reads IDTYPCONTACT=2 OR
    // A.IDTYPCONTACT=0, and the ORDER BY below puts the shop first because kind 0 sorts lowest.
    if (with_uea)
        s << QStringLiteral("OR A.IDTYPCONTACT=0");
    // COALESCE sorts companies by their name and people without a company name by surname, in one
    // sequence.
    s << QStringLiteral("ORDER BY A.IDTYPCONTACT,COALESCE(A.RAISOC,A.NOM)");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        Tclient c;
        c.IDCLIENT = TDataModule1::ValueText(q.value(0));
        c.RAISOC = TDataModule1::ValueText(q.value(1));
        c.NOM = TDataModule1::ValueText(q.value(2));
        c.PRENOM = TDataModule1::ValueText(q.value(3));
        list << c;
    });
    // A failed read returns an empty list, not the rows read before the failure.
    if (!trtok)
        list.clear();
    return list;
}

TOrganisme GetOrganisme(TDataModule1 &dm, bool newtransaction)
{
    TOrganisme o = InitOrganisme();
    bool trtok = true;
    // Contact 0 of kind 0 is the shop's own record, read with action 0.
    const Tclient c = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, newtransaction, trtok);
    if (!trtok)
        return o;
    // The shop's name is NOM when it holds more than blanks; a NOM of only spaces falls back to
    // RAISOC.
    o.NomOrganisme = c.NOM.trimmed().isEmpty() ? c.RAISOC : c.NOM;
    o.NAgrement = dm.GetParam(QStringLiteral("NAGREMENT"), newtransaction, trtok);
    return o;
}

ProcAnswer WriteClient(TDataModule1 &dm, Tclient &client, const QString &typeupdate)
{
    // The action is matched case-insensitively, so "Update" and "UPDATE" both run UPDATE_CLIENT.
    // Any other word returns a default ProcAnswer without calling the database.
    const QString t = typeupdate.toLower();
    if (t == QLatin1String("update"))
        return ProcCall(QStringLiteral("UPDATE_CLIENT"), {QStringLiteral("CR"), QStringLiteral("MSG")})
            .integer(client.IDCLIENT).integer(client.IDTYPCONTACT).integer(client.CODECIV)
            .str(client.RAISOC).str(client.PRENOM).str(client.NOM)
            .str(client.ADRESSE1).str(client.ADRESSE2).str(client.ADRESSE3)
            .str(client.CODEPOSTAL).str(client.VILLE).str(client.PAYS)
            .str(client.TELDOM).str(client.TELBUR).str(client.TELPORT).str(client.FAX).str(client.EMAIL)
            .str(dm.userName()).date(client.DFINACT).freeText(client.TEXTELIBRE).str(client.CODESTATUT)
            .str(client.STAMP)
            .run(dm, ErrLayout::G);
    if (t == QLatin1String("insert")) {
        // INSERT_CLIENT has a third output, IDCLIENT. key names it so that the answer carries the
        // new number in newId; it is copied into the record only when a row came back (gotRow).
        ProcCall c(QStringLiteral("INSERT_CLIENT"), {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDCLIENT")});
        c.integer(client.IDTYPCONTACT).integer(client.CODECIV)
            .str(client.RAISOC).str(client.PRENOM).str(client.NOM)
            .str(client.ADRESSE1).str(client.ADRESSE2).str(client.ADRESSE3)
            .str(client.CODEPOSTAL).str(client.VILLE).str(client.PAYS)
            .str(client.TELDOM).str(client.TELBUR).str(client.TELPORT).str(client.FAX).str(client.EMAIL)
            .str(dm.userName()).date(client.DFINACT).freeText(client.TEXTELIBRE).str(client.CODESTATUT);
        const ProcAnswer a = c.key(QStringLiteral("IDCLIENT")).run(dm, ErrLayout::G);
        if (a.gotRow)
            client.IDCLIENT = a.newId;
        return a;
    }
    if (t == QLatin1String("delete"))
        return ProcCall(QStringLiteral("DELETE_CLIENT"), {QStringLiteral("CR"), QStringLiteral("MSG")})
            .integer(client.IDCLIENT)
            .run(dm, ErrLayout::G);
    return ProcAnswer();
}

bool UpdateClientById(TDataModule1 &dm, Tclient &client, const QString &typeupdate)
{
    // CR and MSG are copied back so the caller can read the outcome from the record itself. The
    // return value only says whether the statement ran, not what CR reports.
    const ProcAnswer a = WriteClient(dm, client, typeupdate);
    client.CR = a.cr;
    client.MSG = a.msg;
    return a.ran;
}

int GetNbeAvionOfCLient(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok)
{
    int n = 0;
    SqlStmt s;
    s << QStringLiteral("SELECT COUNT(*) FROM TBAVION WHERE IDCLIENT = ");
    s.integer(idclient);
    // On failure 0 is returned, so callers must check trtok to tell "no aircraft" from a failed
    // count.
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false);
    return trtok ? n : 0;
}

GridRows ListeContact(TDataModule1 &dm, const QString &idtypcontact, bool newtransaction, bool &trtok)
{
    GridRows r;
    // Seven headers for the seven selected columns. The last column is the kind, given width 0 so
    // it stays out of sight.
    r.headers = {QStringLiteral("Civilité"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                 QStringLiteral("Raison Sociale"), QStringLiteral("N°"), QStringLiteral("Radié le"), QString()};
    r.colWidth(6, 0);

    SqlStmt s;
    s << QStringLiteral("SELECT B.LIBCIV, A.NOM, A.PRENOM, A.RAISOC, A.IDCLIENT, A.DFINACT,A.IDTYPCONTACT")
      << QStringLiteral("FROM TBCLIENT A")
      << QStringLiteral("LEFT JOIN TBCIVILITE B")
      << QStringLiteral("ON A.CODECIV = B.CODECIV");
    // A blank kind leaves out the WHERE, so every kind is listed.
    if (!idtypcontact.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDTYPCONTACT =");
        s.integer(idtypcontact);
    }
    // Company name first; people without one by name.
    s << QStringLiteral(" ORDER BY A.RAISOC ASC, A.NOM ASC, A.PRENOM ASC");

    // today is taken once, so every row is compared with the same day even if the load runs across
    // midnight.
    const QDate today = Platform::today();
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList cells;
        // All seven values become text in select order, so the cell indexes match the headers.
        for (int i = 0; i < 7; ++i)
            cells << TDataModule1::ValueText(q.value(i));
        const int row = r.add(cells);
        r.rowColour(row, QColor(), Qt::black);
        // Only a non-empty date is coloured. A date before or equal to today turns red:
        // yesterday's date gives red, while tomorrow's stays black.
        if (!cells.at(5).isEmpty())
            r.cellColour(5, row, QColor(), StruckOff(cells.at(5), today) ? Qt::red : Qt::black);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeContact(TDataModule1 &dm, const QString &idtypcontact, TAdvStringGrid *grid,
                       bool newtransaction, bool &trtok)
{
    return ShowRows(grid, ListeContact(dm, idtypcontact, newtransaction, trtok));
}

QString ContactDisplayName(const QString &libciv, const QString &prenom, const QString &nom)
{
    QStringList parts;
    // Each part is trimmed and blank parts are dropped, so ("M.", " Jean ", "") gives "M. Jean"
    // with no double space.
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
    // The text is used as GetClientById formatted it; only the currency sign is added.
    return solde.isEmpty() ? QString() : solde + QStringLiteral(" €");
}

bool StruckOff(const QString &dfinact, const QDate &today)
{
    // Any text ParseDate cannot turn into a valid date counts as not struck off. The comparison is
    // inclusive, so a date equal to today already counts.
    const QDate d = TDataModule1::ParseDate(dfinact.trimmed());
    return d.isValid() && d <= today;
}
