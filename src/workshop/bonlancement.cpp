/*
 * Reads, lists, writes and pre-fills work orders (TBonLancement) with their equipment lines
 * (TBonLancementEqp). GetBLancementById reads one work order from the view VBONLANC, one row per
 * line, filling the header from the first row only. WriteBonLancement sends the header, then each
 * line, to stored procedures in one transaction, removing the lines no longer present on update;
 * UpdateBLById copies its CR and MSG into the work order. ListeBonLancement fills grid rows
 * filtered by aircraft and start date, and SituationAppareil proposes lines for cell, engines and
 * propellers from an aircraft and its equipment, with HeuresBL and HeureBLValide writing and
 * checking the hour text.
 */
#include "bonlancement.h"
#include "aircraft.h"
#include "datamodule.h"
#include "equipement.h"
#include "gridrows.h"
#include "powerplant.h"
#include "proccall.h"
#include "recordstamp.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i));
}

// The output names every procedure here returns; the inserts ask for the new key on top of them.
const QStringList kCrMsg{QStringLiteral("CR"), QStringLiteral("MSG")};

// The header's arguments after its number, in the procedures' order.
void headerArgs(ProcCall &c, const TBonLancement &b, const QString &user)
{
    // user closes the part shared by insert and update; an update appends STAMP after it, so
    // nothing may be added after user here.
    c.integer(b.IDAIRCRAFT).date(b.DBON)
        .freeText(b.LNATTRVVIS).freeText(b.LNATTRVPGM).freeText(b.LVISALANC).freeText(b.LVISAEXEC)
        .str(b.LLIBCN).str(b.LLIBSB)
        .freeText(b.LVISACNLANC).freeText(b.LVISACNEXEC).freeText(b.LVISASBLANC).freeText(b.LVISASBEXEC)
        .freeText(b.LTRVSUP1).freeText(b.LTRVSUPLANC).freeText(b.LTRVSUPEXEC).freeText(b.LTRVREPORT)
        .str(b.LAMENDPAGE).str(b.LAMENDEDIT).str(b.LAMENDNUM).str(b.LAMENDDATE)
        .str(user);
}

ProcCall lineCall(const TBonLancementEqp &l, bool insert, const QString &user)
{
    ProcCall c = insert ? ProcCall(QStringLiteral("INSERT_TBBONLANCEQP"), kCrMsg + QStringList{QStringLiteral("ID")})
                        : ProcCall(QStringLiteral("UPDATE_TBBONLANCEQP"), kCrMsg);
    c.integer(l.IDBON).integer(l.IDTYPE);
    if (!insert)
        c.integer(l.ID);
    c.str(l.LMARQUE).str(l.LTYPE).str(l.LSN).str(l.LHT).str(l.LHR).str(l.LHGV).str(user);
    return c;
}

// A refusal inside the save: nothing of it stays.
ProcAnswer undone(TDataModule1 &dm, ProcAnswer a)
{
    // Takes back the header and every line already sent; newId is cleared since that key no longer
    // exists.
    dm.RollBackTransaction();
    a.newId.clear();
    // A CR empty or "0" becomes "1", so a rolled-back answer never carries the code "0".
    if (a.cr.isEmpty() || a.cr == QLatin1String("0"))
        a.cr = QStringLiteral("1");
    return a;
}

} // namespace

QString LibTypeLigne(const QString &idtype)
{
    // Codes -1, 0 and 1 are also the order in which GetBLancementById sorts the lines; any other
    // code gives an empty caption.
    const QString t = idtype.trimmed();
    if (t == QLatin1String("-1"))
        return QStringLiteral("CELLULE");
    if (t == QLatin1String("0"))
        return QStringLiteral("MOTEUR");
    if (t == QLatin1String("1"))
        return QStringLiteral("HELICE");
    return QString();
}

QString TrvSupModele()
{
    return QStringLiteral("\n-Programmés : \n\n\n\n- Découverts en visite :");
}

TBonLancement InitBonLancement(const QString &idbonlanc)
{
    // Every other field keeps its default; GetBLancementById returns this with an empty IDBON when
    // it has nothing to give.
    TBonLancement b;
    b.IDBON = idbonlanc;
    return b;
}

TBonLancement GetBLancementById(TDataModule1 &dm, const QString &idbonlanc, int action, bool newtransaction,
                                bool &trtok)
{
    // A non-numeric id becomes "0", so the text joined into the SQL is always a whole number.
    const QString id = TDataModule1::isWholeNumber(idbonlanc.trimmed()) ? idbonlanc.trimmed() : QStringLiteral("0");
    SqlStmt s;
    s << QStringLiteral("SELECT IDBON,IDAIRCRAFT,IMMAT,CONSTRUCTEUR,MODELE,SN,PN,HDVCELLNEUF,DATEPRMCDN,")
      << QStringLiteral("IDCLIENT,DFINACTCLIENT,RAISOCCLIENT,LIBCIVCLIENT,PRENOMCLIENT,NOMCLIENT,")
      << QStringLiteral("DBON,LNATTRVVIS,LNATTRVPGM,LVISALANC,LVISAEXEC,LLIBCN,LLIBSB,")
      << QStringLiteral("LVISACNLANC,LVISACNEXEC,LVISASBLANC,LVISASBEXEC,")
      << QStringLiteral("LTRVSUP1,LTRVSUPLANC,LTRVSUPEXEC,LTRVREPORT,")
      << QStringLiteral("LAMENDPAGE,LAMENDEDIT,LAMENDNUM,LAMENDDATE,")
      << QStringLiteral("COPECRE,DCRE,COPEMAJ,DMAJ,")
      << QStringLiteral("LIGIDTYPE,LIGLIBTYPE,IDLIG,LLIGMARQUE,LLIGTYPE,LLIGSN,LLIGHT,LLIGHR,LLIGHGV,")
      << QStringLiteral("LIGCOPECRE,LIGDCRE,LIGCOPEMAJ,LIGDMAJ,") << stampColumn()
      << QStringLiteral("FROM VBONLANC ")
      // the work order wanted, then only its rows: a read of the first or
      // the last does not fetch every work order's lines
      << QStringLiteral("WHERE IDBON = (SELECT FIRST 1 B.IDBON FROM TBBONLANC B");
    // navigation chooses among these clauses from action and id; whichever it takes, FIRST 1 lets
    // the subquery yield at most one IDBON.
    s.navigation(action, id, {QStringLiteral("WHERE B.IDBON= "), QStringLiteral("WHERE    B.IDBON < "),
                              QStringLiteral("WHERE    B.IDBON > "), QStringLiteral("ORDER BY B.IDBON")});
    // Cell lines (-1) come first, then engines (0) and propellers (1), each by line id.
    s << QStringLiteral(")") << QStringLiteral("ORDER BY LIGIDTYPE,IDLIG ASC");
    TBonLancement f = InitBonLancement(idbonlanc);
    bool first = true;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // Every row repeats the header columns, so they are read from the first row only.
        if (first) {
            first = false;
            int i = 0;
            for (QString *v : {&f.IDBON, &f.IDAIRCRAFT, &f.IMMAT, &f.CONSTRUCTEUR, &f.MODELE, &f.SN, &f.PN})
                *v = txt(q, i++);
            // Column 7 holds minutes, split into the hour and minute texts; a null leaves both
            // empty.
            const QVariant h = q.value(7);
            if (!h.isNull()) {
                f.HDVCELLNEUFH = TDataModule1::MintoHeure(h.toLongLong(), QStringLiteral("h"));
                f.HDVCELLNEUFM = TDataModule1::MintoHeure(h.toLongLong(), QStringLiteral("m"));
            }
            // Columns 8 to 37 follow the select order and the line columns start at 38, so a
            // header column added to the select shifts both numbers.
            i = 8;
            for (QString *v : {&f.DATEPRMCDN, &f.IDCLIENT, &f.DFINACTCLIENT, &f.RAISOCCLIENT, &f.LIBCIVCLIENT,
                               &f.PRENOMCLIENT, &f.NOMCLIENT, &f.DBON, &f.LNATTRVVIS, &f.LNATTRVPGM, &f.LVISALANC,
                               &f.LVISAEXEC, &f.LLIBCN, &f.LLIBSB, &f.LVISACNLANC, &f.LVISACNEXEC, &f.LVISASBLANC,
                               &f.LVISASBEXEC, &f.LTRVSUP1, &f.LTRVSUPLANC, &f.LTRVSUPEXEC, &f.LTRVREPORT,
                               &f.LAMENDPAGE, &f.LAMENDEDIT, &f.LAMENDNUM, &f.LAMENDDATE, &f.COPECRE, &f.DCRE,
                               &f.COPEMAJ, &f.DMAJ})
                *v = txt(q, i++);
            // STAMP is read by name since stampColumn() comes after the line columns.
            f.STAMP = TDataModule1::ValueText(q.value(QStringLiteral("STAMP")));
        }
        // The header is already filled, so a work order without lines still reads as found.
        if (q.value(38).isNull())
            return;   // a work order without lines
        TBonLancementEqp l;
        l.IDBON = f.IDBON;
        int i = 38;
        for (QString *v : {&l.IDTYPE, &l.LIBTYPE, &l.ID, &l.LMARQUE, &l.LTYPE, &l.LSN, &l.LHT, &l.LHR, &l.LHGV,
                           &l.COPECRE, &l.DCRE, &l.COPEMAJ, &l.DMAJ})
            *v = txt(q, i++);
        f.Lig << l;
    });
    // A failed read and a missing work order give the same empty result; only trtok tells them
    // apart.
    if (!trtok || first)
        return InitBonLancement(QString());
    return f;
}

ProcAnswer WriteBonLancement(TDataModule1 &dm, TBonLancement &BL, const QString &typeupdate)
{
    // The type is matched case-insensitively; a delete is one procedure call, outside the
    // transaction handling below.
    const QString t = typeupdate.toLower();
    const QString user = dm.userName();
    if (t == QLatin1String("delete")) {
        ProcCall c(QStringLiteral("DELETE_TBBONLANC"), kCrMsg);
        c.integer(BL.IDBON);
        return c.run(dm, ErrLayout::C);
    }
    const bool insert = t == QLatin1String("insert");
    // Any other type runs nothing and returns a default answer.
    if (!insert && t != QLatin1String("update"))
        return ProcAnswer();

    // The header, its lines and the removal of the lines no longer shown
    // stand or fall together.
    if (dm.inTransaction() && !dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Transaction en cours impossible à valider"));
        dm.RollBackTransaction();
        return ProcAnswer();
    }
    ProcCall h = insert ? ProcCall(QStringLiteral("INSERT_TBBONLANC"), kCrMsg + QStringList{QStringLiteral("IDBON")})
                        : ProcCall(QStringLiteral("UPDATE_TBBONLANC"), kCrMsg);
    // On insert the database gives IDBON as an output; when no row comes back the message is shown
    // and nothing is created.
    if (insert)
        h.key(QStringLiteral("IDBON"))
            .whenNoRow(QStringLiteral("La base de données n'a pas attribué de numéro : aucun bon de lancement créé."));
    else
        h.integer(BL.IDBON);
    headerArgs(h, BL, user);
    // STAMP goes last on update, after user.
    if (!insert)
        h.str(BL.STAMP);
    ProcAnswer a = h.runInTransaction(dm, ErrLayout::C);
    a.keyExpected = insert;
    // When the call did not run, the answer is returned as it stands, without undone().
    if (!a.ran)
        return a;
    if (!a.accepted())
        return undone(dm, a);
    // Lines of a new work order need the key just made; an update keeps its own.
    const QString idbon = insert ? a.newId.trimmed() : BL.IDBON.trimmed();

    QStringList kept;
    // Each line is tied to idbon; the first refused line undoes the whole save, its CR and MSG
    // reported in the header's answer.
    for (TBonLancementEqp &l : BL.Lig) {
        l.IDBON = idbon;
        // The header's kind decides for every line: on insert all are inserted, on update all go
        // through UPDATE_TBBONLANCEQP.
        ProcAnswer la = lineCall(l, insert, user).runInTransaction(dm, ErrLayout::H);
        if (!la.ran) {
            a.ran = false;
            return a;
        }
        if (!la.accepted()) {
            a.cr = la.cr;
            a.msg = la.msg;
            return undone(dm, a);
        }
        // kept is used only on update; with an insert the lines' IDs are not read back.
        kept << l.ID.trimmed();
    }
    if (!insert) {
        ProcCall d(QStringLiteral("DELETE_TBBONLANCEQP"), kCrMsg);
        d.integer(idbon).str(kept.join(QLatin1Char(',')));
        ProcAnswer da = d.runInTransaction(dm, ErrLayout::C);
        if (!da.ran) {
            a.ran = false;
            return a;
        }
        if (!da.accepted()) {
            a.cr = da.cr;
            a.msg = da.msg;
            return undone(dm, a);
        }
    }
    // A failed commit is rolled back and reported as not run.
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Validation de la transaction impossible"));
        dm.RollBackTransaction();
        a.ran = false;
        return a;
    }
    // IDBON is written back only after the commit, so a failed save leaves the work order still
    // new.
    if (insert)
        BL.IDBON = idbon;
    return a;
}

bool UpdateBLById(TDataModule1 &dm, TBonLancement &BL, const QString &typeupdate)
{
    BL.CR.clear();
    BL.MSG.clear();
    const ProcAnswer a = WriteBonLancement(dm, BL, typeupdate);
    // CR and MSG are copied whatever the outcome; the result is the answer's accepted().
    BL.CR = a.cr;
    BL.MSG = a.msg;
    return a.accepted();
}

GridRows ListeBonLancement(TDataModule1 &dm, const QString &idaircraft, const QString &datebl, bool newtransaction,
                           bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("N°"), QStringLiteral("IdClient"), QStringLiteral("IdAircraft"),
                 QStringLiteral("Exploitant"), QStringLiteral("Immat"), QStringLiteral("Date")};
    r.colWidth(0, 80);
    // IdClient and IdAircraft are carried in every row but given zero width.
    r.colWidth(1, 0);
    r.colWidth(2, 0);
    r.colWidth(3, 150);
    r.colWidth(4, 70);
    r.colWidth(5, 80);
    const QString avion = idaircraft.trimmed();
    const QString date = datebl.trimmed();
    SqlStmt s;
    // COALESCE keeps one null name part from nulling the whole concatenation.
    s << QStringLiteral("select E.IDBON,A.IDCLIENT,E.IDAIRCRAFT,")
      << QStringLiteral("       COALESCE(C.RAISOC,'') || ' ' || COALESCE(C.PRENOM,'') || ' ' || COALESCE(C.NOM,''),")
      << QStringLiteral("       A.IMMAT,E.DBON")
      << QStringLiteral("FROM TBBONLANC E")
      << QStringLiteral("LEFT JOIN TBAVION A ON A.ID=E.IDAIRCRAFT")
      << QStringLiteral("INNER JOIN TBCLIENT C ON C.IDCLIENT=A.IDCLIENT");
    // no filter, no WHERE
    if (!avion.isEmpty() || !date.isEmpty()) {
        s << QStringLiteral("WHERE ");
        if (!avion.isEmpty()) {
            s.append(QStringLiteral("E.IDAIRCRAFT="));
            s.integer(avion);
        }
        // " AND " only joins two filters, e.g. aircraft 12 with a date gives "E.IDAIRCRAFT=12 AND
        // E.DBON>=" then the date as s.date writes it.
        if (!avion.isEmpty() && !date.isEmpty())
            s.append(QStringLiteral(" AND "));
        if (!date.isEmpty()) {
            s.append(QStringLiteral("E.DBON>="));
            s.date(date);
        }
    }
    // Newest work orders first.
    s << QStringLiteral("ORDER BY E.DBON DESC, C.NOM,A.IMMAT");
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // simplified() drops the spaces left by empty parts, e.g. "  Jean Dupont" becomes "Jean
        // Dupont".
        r.add({txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3).simplified(), txt(q, 4), txt(q, 5)});
    });
    // On a failed read the rows are marked as failed.
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridBonLancement(TDataModule1 &dm, const QString &idaircraft, const QString &datebl,
                           TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, ListeBonLancement(dm, idaircraft, datebl, newtransaction, trtok));
}

QString HeuresBL(long long minutes)
{
    // The hour and minute parts of the same minute count, joined by "h".
    return TDataModule1::MintoHeure(minutes, QStringLiteral("h")) + QLatin1Char('h')
            + TDataModule1::MintoHeure(minutes, QStringLiteral("m"));
}

bool HeureBLValide(const QString &cell)
{
    const QString c = cell.trimmed();
    // An empty cell is accepted as no hours given.
    if (c.isEmpty())
        return true;
    // The first "h" splits the text; "12h30" gives hours "12" and minutes "30".
    const int at = int(c.indexOf(QLatin1Char('h')));
    if (at < 0)
        return false;
    const QString h = c.left(at).trimmed();
    const QString m = c.mid(at + 1).trimmed();
    auto digits = [](const QString &s, int most) {
        if (s.isEmpty() || s.size() > most)
            return false;
        for (QChar ch : s)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return false;
        return true;
    };
    // Up to 9 hour digits and 1 or 2 minute digits up to 59: "1h5" passes, "12h", "h30" and
    // "12h75" fail.
    return digits(h, 9) && digits(m, 2) && m.toInt() <= 59;
}

QList<TBonLancementEqp> SituationAppareil(TDataModule1 &dm, const TAvion &a, bool &trtok)
{
    // An aircraft without ID gives no lines, with trtok true.
    trtok = true;
    QList<TBonLancementEqp> lines;
    if (a.ID.isEmpty())
        return lines;
    auto hours = [](const QString &h, const QString &m) {
        // An empty hour text gives an empty cell whatever the minutes.
        return h.trimmed().isEmpty() ? QString() : h.trimmed() + QLatin1Char('h') + m.trimmed();
    };
    auto add = [&lines](TBonLancementEqp l) {
        // IDs are 1, 2, 3… in list order, and the caption follows the type.
        l.ID = QString::number(lines.size() + 1);
        l.LIBTYPE = LibTypeLigne(l.IDTYPE);
        lines << l;
    };
    // The cell line is made only when one of these four fields has text; the other hour fields are
    // not looked at.
    if (!(a.CONSTRUCTEUR.isEmpty() && a.MODELE.isEmpty() && a.SN.isEmpty() && a.HDVCELLNEUFH.isEmpty())) {
        TBonLancementEqp l;
        l.IDTYPE = QStringLiteral("-1");
        l.LMARQUE = a.CONSTRUCTEUR;
        l.LTYPE = a.MODELE;
        l.LSN = a.SN;
        l.LHT = hours(a.HDVCELLNEUFH, a.HDVCELLNEUFM);
        l.LHR = hours(a.HDVCELLDERVISH, a.HDVCELLDERVISM);
        l.LHGV = hours(a.HDVCELLDERRGH, a.HDVCELLDERRGM);
        add(l);
    }
    // Engines, then propellers, each in the order of the equipment list.
    for (const auto &[ata, idtype] : {std::pair{AtaMoteur(), QStringLiteral("0")},
                                      std::pair{AtaHelice(), QStringLiteral("1")}}) {
        // The first call passes -2 and no id; each next one passes 1 and the previous IDEQP, until
        // an empty IDEQP or a failed read.
        TEquipement e = GetEquipById(dm, a.ID, QStringLiteral("EQP"), ata, QString(), -2, true, trtok);
        while (trtok && !e.IDEQP.isEmpty()) {
            TBonLancementEqp l;
            l.IDTYPE = idtype;
            l.LTYPE = e.DESIGNATION;
            l.LSN = e.SN;
            // Totals are only computed when the three hour texts are present, since their minute
            // counts are summed.
            const bool known = !a.HDVCELLNEUFH.isEmpty() && !e.HTAVPOSEH.isEmpty() && !e.HDVPOSEH.isEmpty();
            if (known)
                l.LHT = HeuresBL(a.HDVCELLNEUFMIN + e.HTAVPOSEMIN - e.HDVPOSEMIN);
            if (known && !e.HDVAVPOSEH.isEmpty())
                l.LHGV = HeuresBL(a.HDVCELLNEUFMIN + e.HDVAVPOSEMIN - e.HDVPOSEMIN);
            add(l);
            e = GetEquipById(dm, a.ID, QStringLiteral("EQP"), ata, e.IDEQP, 1, true, trtok);
        }
        // A failed read drops every line gathered so far and returns an empty list with trtok
        // false.
        if (!trtok)
            return {};
    }
    return lines;
}
