/*
 * Reads and writes the contacts' account operations. A single record comes from the VOPECPT view,
 * and writes go through the UPDATE, INSERT, DELETE and ANNULE_TBOPECPT procedures. Balances are
 * credit minus debit sums over TBOPECPT, and the statement and balance screens get grid-ready
 * GridRows. Every read goes through dm.runRead with a row callback and signals failure through
 * trtok, after which the list builders mark their rows failed or empty their list. Text columns
 * are trimmed, amounts stay exact two-decimal strings, and null amounts stay empty. The Charge*
 * functions only hand the built rows to ShowRows, so layout and colours are decided in the List*
 * functions.
 */
#include "opecompte.h"
#include "advgrid.h"
#include "datamodule.h"
#include "recordstamp.h"
#include "gridrows.h"
#include "money.h"
#include "proccall.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

// Column i as display text, trimmed; used for every field that is not an amount.
QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i)).trimmed();
}

// An amount read exactly, two decimals; empty when null.
QString amount(const QSqlQuery &q, int i)
{
    return q.value(i).isNull() ? QString() : Money::complete(q.value(i).toString());
}

QString stamp(const QString &who, const QString &when)
{
    // Joined as "who le when" and empty only when both parts are, so one missing part still shows:
    // who "ABC" with no date gives "ABC le ".
    return who.isEmpty() && when.isEmpty() ? QString() : who + QStringLiteral(" le ") + when;
}

// Output names read back from the procedures: CR and MSG for every write, plus ID for the two that
// create an operation, insert and annule.
const QStringList kCrMsg{QStringLiteral("CR"), QStringLiteral("MSG")};
const QStringList kCrMsgId{QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")};

} // namespace

TOpeCompte InitOpeCompte(const QString &myidclient)
{
    // Only IDCLIENT is set; every other field, amounts included, starts empty.
    TOpeCompte o;
    o.IDCLIENT = myidclient;
    return o;
}

TOpeCompte GetOpeCompteById(TDataModule1 &dm, const QString &id, bool newtransaction, bool &trtok)
{
    TOpeCompte o;
    SqlStmt s{QStringLiteral("SELECT IDCLIENT,IDRUB,IDTYPECPT,IDTYPEPAIE,IDENTRETIEN,TRANSFERT,NUM_TRANS,DATE_TRANS,"),
              QStringLiteral("IDOPECPT,DATE_OPE,LIBRUB,DEBIT,CREDIT,LIBOPECPT,BANQUE,REF_BANQUE,"),
              QStringLiteral("COPECRE,DCRE,COPEMAJ,DMAJ,RAISOCCLIENT,PRENOMCLIENT,NOMCLIENT,"),
              QStringLiteral("ADRESSE1CLIENT,ADRESSE2CLIENT,ADRESSE3CLIENT,CODEPOSTALCLIENT,VILLECLIENT,PAYSCLIENT,"),
              QStringLiteral("LIBTYPECPT,LIBTYPEPAIE,") + stampColumn(),
              QStringLiteral("FROM VOPECPT"),
              QStringLiteral("WHERE IDOPECPT= ")};
    s.integer(id);
    // The callback copies columns by position, so its indexes must follow the SELECT list, from 0
    // for IDCLIENT to 31 for the stamp column.
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        o.IDCLIENT = txt(q, 0);
        o.IDRUB = txt(q, 1);
        o.IDTYPECPT = txt(q, 2);
        o.IDTYPEPAIE = txt(q, 3);
        o.IDENTRETIEN = txt(q, 4);
        o.TRANSFERT = txt(q, 5);
        o.NUM_TRANS = txt(q, 6);
        o.DATE_TRANS = txt(q, 7);
        o.IDOPECPT = txt(q, 8);
        o.DATE_OPE = txt(q, 9);
        o.LIBRUB = txt(q, 10);
        // amount() keeps a null DEBIT or CREDIT empty rather than turning it into "0.00".
        o.DEBIT = amount(q, 11);
        o.CREDIT = amount(q, 12);
        o.LIBOPECPT = txt(q, 13);
        o.BANQUE = txt(q, 14);
        o.REF_BANQUE = txt(q, 15);
        o.COPECRE = txt(q, 16);
        o.DCRE = txt(q, 17);
        o.COPEMAJ = txt(q, 18);
        o.DMAJ = txt(q, 19);
        o.RAISOCCLIENT = txt(q, 20);
        o.PRENOMCLIENT = txt(q, 21);
        o.NOMCLIENT = txt(q, 22);
        o.ADRESSE1CLIENT = txt(q, 23);
        o.ADRESSE2CLIENT = txt(q, 24);
        o.ADRESSE3CLIENT = txt(q, 25);
        o.CODEPOSTALCLIENT = txt(q, 26);
        o.VILLECLIENT = txt(q, 27);
        o.PAYSCLIENT = txt(q, 28);
        o.LIBTYPECPT = txt(q, 29);
        o.LIBTYPEPAIE = txt(q, 30);
        // STAMP is kept as read so that an update can send it back unchanged.
        o.STAMP = txt(q, 31);
    }, false);
    return o;
}

ProcAnswer WriteOpeCompte(TDataModule1 &dm, TOpeCompte &o, const QString &typeupdate)
{
    ProcAnswer a;
    // typeupdate is matched exactly and case-sensitively; in each branch the chained calls give
    // the procedure's parameters in order, so they must not be reordered.
    if (typeupdate == QLatin1String("update")) {
        // update passes CREDIT before DEBIT, then the user name and the STAMP read with the
        // record.
        a = ProcCall(QStringLiteral("UPDATE_TBOPECPT"), kCrMsg)
                .integer(o.IDOPECPT).integer(o.IDCLIENT).date(o.DATE_OPE).str(o.IDRUB).str(o.LIBOPECPT)
                .currency(o.CREDIT).currency(o.DEBIT).str(o.IDTYPECPT).str(o.IDTYPEPAIE).str(o.BANQUE)
                .str(o.REF_BANQUE).str(dm.userName()).str(o.STAMP)
                .run(dm, ErrLayout::C);
    } else if (typeupdate == QLatin1String("insert")) {
        // insert sends no IDOPECPT but does send IDENTRETIEN, and reads the new number back from
        // the ID output.
        a = ProcCall(QStringLiteral("INSERT_TBOPECPT"), kCrMsgId)
                .integer(o.IDCLIENT).date(o.DATE_OPE).str(o.IDRUB).str(o.LIBOPECPT).currency(o.CREDIT)
                .currency(o.DEBIT).str(o.IDTYPECPT).str(o.IDTYPEPAIE).str(o.BANQUE).str(o.REF_BANQUE)
                .integer(o.IDENTRETIEN).str(dm.userName())
                .key(QStringLiteral("ID"))
                .run(dm, ErrLayout::C);
    } else if (typeupdate == QLatin1String("delete")) {
        a = ProcCall(QStringLiteral("DELETE_TBOPECPT"), kCrMsg).integer(o.IDOPECPT).str(dm.userName())
                .run(dm, ErrLayout::C);
    } else if (typeupdate == QLatin1String("annule")) {
        a = ProcCall(QStringLiteral("ANNULE_TBOPECPT"), kCrMsgId).integer(o.IDOPECPT).str(dm.userName())
                .key(QStringLiteral("ID"))
                .run(dm, ErrLayout::C);
    } else {
        // An unknown action calls no procedure: the answer is built here with CR "1" and a message
        // naming the action.
        a.cr = QStringLiteral("1");
        a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
        return a;
    }
    // IDOPECPT changes only when the database accepted the call and returned a number, so a
    // refused insert keeps the old value.
    if (a.accepted() && !a.newId.isEmpty())
        o.IDOPECPT = a.newId;
    return a;
}

bool UpdateOpeCompteById(TDataModule1 &dm, TOpeCompte &o, const QString &typeupdate)
{
    const ProcAnswer a = WriteOpeCompte(dm, o, typeupdate);
    // When the call did not run, CR becomes "-1" whatever the answer held, which keeps a failure
    // to run apart from the procedure's own CR.
    o.CR = a.ran ? a.cr : QStringLiteral("-1");
    o.MSG = a.msg;
    return a.ran;
}

bool GetSoldeClientById(TDataModule1 &dm, const QString &idclient, const QString &dfin, bool newtransaction,
                        QString &ssolde)
{
    // Set before any read, so a contact without operations, whose SUM is null, still gets "0.00";
    // a failed read also leaves "0.00" but returns false.
    ssolde = QStringLiteral("0.00");
    SqlStmt s{QStringLiteral("select SUM(COALESCE(CREDIT,0))-SUM(COALESCE(DEBIT,0))"), QStringLiteral("FROM TBOPECPT"),
              QStringLiteral("WHERE IDCLIENT= ")};
    s.integer(idclient);
    if (!dfin.trimmed().isEmpty()) {
        // "+ 0": one account's operations through the account's index; the
        // engine would otherwise walk the date index over every account
        // (the index statistics stay those of the empty table).
        s << QStringLiteral("AND DATE_OPE + 0 <= ");
        s.date(dfin);
    }
    // A local trtok: the caller sees only the returned bool, false when either the read or the
    // transaction flag failed.
    bool trtok = true;
    QString v;
    const bool ok = dm.runRead(s, newtransaction, trtok, ErrLayout::B, [&](QSqlQuery &q) { v = amount(q, 0); },
                               false, true);
    if (!ok || !trtok)
        return false;
    // Example: credits of 150.00 and debits of 200.00 give "-50.00"; with no row matched the SUM
    // is null, v stays empty and "0.00" remains.
    if (!v.isEmpty())
        ssolde = v;
    return true;
}

GridRows ListeReleveCompte(TDataModule1 &dm, const QString &idclient, const QString &ddeb, const QString &dfin,
                           bool all, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("IDOPECPT"), QStringLiteral("IDRUB"), QStringLiteral("IDTYPECPT"),
                 QStringLiteral("IDTYPEPAIE"), QStringLiteral("IDENTRETIEN"), QStringLiteral("TRANSFERT"),
                 QStringLiteral("NUM_TRANS"), QStringLiteral("DATE_TRANS"), QStringLiteral("Id Contact"),
                 QStringLiteral("R. sociale"), QStringLiteral("Nom"), QStringLiteral("N°"), QStringLiteral("Date"),
                 QStringLiteral("Rubrique"), QStringLiteral("Débit"), QStringLiteral("Crédit"),
                 QStringLiteral("Libellé"), QStringLiteral("Banque"), QStringLiteral("Ref banque"),
                 QStringLiteral("Créé"), QStringLiteral("Mis à jour")};
    // Columns IdOpe through DateTrans are carried in every row but hidden with width 0.
    for (int c = OpeCol::IdOpe; c <= OpeCol::DateTrans; ++c)
        r.colWidth(c, 0);
    // For a single contact the contact columns are hidden as well, since every row would repeat
    // them.
    const bool one = !idclient.trimmed().isEmpty();
    r.colWidth(OpeCol::IdClient, one ? 0 : 60);
    r.colWidth(OpeCol::RaiSoc, one ? 0 : 100);
    r.colWidth(OpeCol::Nom, one ? 0 : 160);
    const QList<QPair<int, int>> widths{{OpeCol::Numero, 60},   {OpeCol::Date, 60},    {OpeCol::Rubrique, 80},
                                        {OpeCol::Debit, 80},    {OpeCol::Credit, 80},  {OpeCol::Libelle, 180},
                                        {OpeCol::Banque, 60},   {OpeCol::RefBanque, 80}, {OpeCol::Cree, 140},
                                        {OpeCol::MisAJour, 140}};
    for (const auto &w : widths)
        r.colWidth(w.first, w.second);
    r.colAlign(OpeCol::Debit, Qt::AlignRight | Qt::AlignVCenter);
    r.colAlign(OpeCol::Credit, Qt::AlignRight | Qt::AlignVCenter);

    SqlStmt s{QStringLiteral("select IDOPECPT,IDRUB,IDTYPECPT,IDTYPEPAIE,"),
              QStringLiteral("       IDENTRETIEN,TRANSFERT,NUM_TRANS,DATE_TRANS,"),
              QStringLiteral("       IDCLIENT,COALESCE(RAISOCCLIENT,'') ,COALESCE(PRENOMCLIENT,'') || ' ' || "
                             "COALESCE(NOMCLIENT,''),"),
              QStringLiteral("       IDOPECPT,DATE_OPE,LIBRUB,DEBIT,CREDIT,"),
              QStringLiteral("       LIBOPECPT,BANQUE,REF_BANQUE,"),
              QStringLiteral("       COPECRE,DCRE,COPEMAJ,DMAJ"),
              QStringLiteral("FROM VOPECPT")};
    // cond puts WHERE before the first condition and AND before the others, so any subset of the
    // filters gives valid SQL; each value is bound right after its own text.
    QString glue = QStringLiteral(" WHERE ");
    auto cond = [&](const QString &text) {
        s << glue + text;
        glue = QStringLiteral(" AND ");
    };
    if (one) {
        cond(QStringLiteral("IDCLIENT = "));
        s.integer(idclient);
    }
    // one account: its operations through its own index (see GetSoldeClientById)
    const QString date = one ? QStringLiteral("DATE_OPE + 0") : QStringLiteral("DATE_OPE");
    if (!ddeb.trimmed().isEmpty()) {
        cond(date + QStringLiteral(" >= "));
        s.date(ddeb);
    }
    if (!dfin.trimmed().isEmpty()) {
        cond(date + QStringLiteral(" <= "));
        s.date(dfin);
    }
    if (!all)
        cond(QStringLiteral("TRANSFERT = 'N'"));
    // Newest date first; operations on the same day by descending IDOPECPT, the first column.
    s << QStringLiteral("ORDER BY DATE_OPE DESC, 1 DESC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList row;
        // Query columns 0 to 12 map one to one onto the grid (IDOPECPT twice: the hidden id and
        // the shown N°). From 19 on, each user and date pair collapses into one Créé or Mis à jour
        // cell, so the query's 23 columns fill the grid's 21.
        for (int i = 0; i <= 12; ++i)
            row << txt(q, i);
        row << txt(q, 13) << amount(q, 14) << amount(q, 15) << txt(q, 16) << txt(q, 17) << txt(q, 18)
            << stamp(txt(q, 19), txt(q, 20)) << stamp(txt(q, 21), txt(q, 22));
        r.add(row);
    });
    // A failed read marks the rows failed; rows added before the failure stay in r.
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridReleveCompte(TDataModule1 &dm, const QString &idclient, const QString &ddeb, const QString &dfin,
                           bool all, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, ListeReleveCompte(dm, idclient, ddeb, dfin, all, newtransaction, trtok));
}

TTabTypePaie GetListeTypePaie(TDataModule1 &dm, bool all, bool newtransaction, bool &trtok)
{
    TTabTypePaie list;
    SqlStmt s{QStringLiteral("SELECT IDTYPEPAIE,LIBTYPEPAIE,NUM_AFF,AUTORISE,"), QStringLiteral("COPECRE,COPEMAJ,DCRE,DMAJ"),
              QStringLiteral("FROM TBTYPEPAIE")};
    // Without all, only types with AUTORISE 'Y'; either way they come in NUM_AFF order.
    if (!all)
        s << QStringLiteral("WHERE AUTORISE = 'Y'");
    s << QStringLiteral("ORDER BY NUM_AFF ASC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        // Positional fields in TTypePaie's declaration order, which matches the SELECT list.
        list << TTypePaie{txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3), txt(q, 4), txt(q, 5), txt(q, 6), txt(q, 7)};
    });
    // On failure the list is emptied, so a caller never gets a partial list.
    if (!trtok)
        list.clear();
    return list;
}

bool CotisationEnRetard(const QDate &cot, const QDate &today)
{
    // During year Y the limit is 1 December of Y-1: a fee of 30 November Y-1 is late, one of 1
    // December Y-1 is not, and an invalid date, meaning none, is always late.
    return !cot.isValid() || cot < QDate(today.year() - 1, 12, 1);
}

GridRows ListeBalance(TDataModule1 &dm, const QString &idtypcontact, const QDate &today, bool newtransaction,
                      bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Identifiant"), QStringLiteral("Raison Sociale"), QStringLiteral("Prénom"),
                 QStringLiteral("Nom"), QStringLiteral("D. Création"), QStringLiteral("D. Radiation"),
                 QStringLiteral("D. Cotisation"), QStringLiteral("Solde")};
    // One width per BalCol column in enum order; the array must grow with BalCol::Count.
    const int widths[] = {100, 130, 130, 130, 100, 100, 100, 60};
    for (int c = 0; c < BalCol::Count; ++c)
        r.colWidth(c, widths[c]);
    // the operations summed per contact first, then their contacts: grouping
    // the joined rows by the names would sort every operation on them
    SqlStmt s{QStringLiteral("SELECT"),
              QStringLiteral("CLI.IDCLIENT,CLI.RAISOC,CLI.PRENOM,CLI.NOM,CLI.DCRE,CLI.DFINACT,"),
              QStringLiteral("OPE.DATE_COT,OPE.SOLDE"),
              QStringLiteral("FROM TBCLIENT CLI"),
              QStringLiteral("INNER JOIN (SELECT IDCLIENT,"),
              QStringLiteral("MAX(CASE WHEN DATE_OPE IS NOT NULL AND IDRUB='COT' THEN DATE_OPE ELSE NULL END) AS DATE_COT,"),
              QStringLiteral("SUM(COALESCE(CREDIT,0))-SUM(COALESCE(DEBIT,0)) AS SOLDE"),
              QStringLiteral("FROM TBOPECPT GROUP BY IDCLIENT) OPE"),
              QStringLiteral("ON CLI.IDCLIENT=OPE.IDCLIENT")};
    // The type filter is added as an AND to the join's ON clause; with an inner join it drops the
    // other contacts just as a WHERE would.
    if (!idtypcontact.trimmed().isEmpty()) {
        s << QStringLiteral("AND CLI.IDTYPCONTACT=");
        s.integer(idtypcontact);
    }
    s << QStringLiteral("ORDER BY CLI.RAISOC,CLI.PRENOM,CLI.NOM,CLI.IDCLIENT");
    const QColor red(Qt::red), white(Qt::white);
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        const QDate dfin = q.value(5).toDate();
        const QDate cot = q.value(6).toDate();
        const QString solde = amount(q, 7);
        const int row = r.add({txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3),
                               TDataModule1::ValueText(q.value(4), true), txt(q, 5), txt(q, 6), solde});
        // Every row starts on white; the cell colours below then mark in red a past radiation
        // date, a late or missing fee and a negative balance.
        r.rowColour(row, white, QColor());
        // Only a valid date before today counts; a radiation dated today is not yet past.
        if (dfin.isValid() && dfin < today)
            r.cellColour(BalCol::DRadiation, row, red, white);
        if (CotisationEnRetard(cot, today))
            r.cellColour(BalCol::DCotisation, row, red, cot.isValid() ? white : QColor());
        // The balance is negative when its two-decimal text starts with '-'.
        if (solde.startsWith(QLatin1Char('-')))
            r.cellColour(BalCol::Solde, row, red, white);
        r.cellAlign(BalCol::Solde, row, Qt::AlignRight | Qt::AlignVCenter);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridBalance(TDataModule1 &dm, const QString &idtypcontact, TAdvStringGrid *advstringgrid,
                      bool newtransaction, bool &trtok)
{
    // The colours use the current date here, while ListeBalance takes the day as a parameter.
    return ShowRows(advstringgrid, ListeBalance(dm, idtypcontact, QDate::currentDate(), newtransaction, trtok));
}

int GetMinAnneeOpeCpt(TDataModule1 &dm, const QString &idrub, bool newtransaction, bool &trtok)
{
    // EXTRACT of a null MIN gives null when there is no operation, or none under the heading.
    SqlStmt s{QStringLiteral("select EXTRACT(YEAR FROM MIN(DATE_OPE)) FROM TBOPECPT")};
    if (!idrub.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE IDRUB=");
        s.str(idrub);
    }
    int year = 0;
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        if (!q.value(0).isNull())
            year = q.value(0).toInt();
    }, false);
    // A null or non-positive year falls back to the current year, so the caller always gets a
    // usable year.
    return year > 0 ? year : QDate::currentDate().year();
}
