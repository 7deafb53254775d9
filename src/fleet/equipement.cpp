/*
 * Data operations for an aircraft's tracked items. Reads go through dm.runRead with SqlStmt and
 * fill TEquipement records or GridRows for the grids. Writes, renumbering and copying call stored
 * procedures through ProcCall and return their CR and MSG answer. selectList writes the shared
 * column list in two layouts: the grid layout has one column more than the record layout, so their
 * indices past 23 differ by one. GetEquipById reads the record's stamp, and WriteEquipement sends
 * it back on update.
 */
#include "equipement.h"
#include "datamodule.h"
#include "gridrows.h"
#include "proccall.h"
#include "recordstamp.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QColor>
#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace {

// Line break inside a grid cell; the list cells stack several labelled values with it.
const QString CR = QStringLiteral("\r");

QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i), true);
}

// A minute column as its hours and minutes texts; both empty when null.
void minutes(const QSqlQuery &q, int i, QString &h, QString &m, long long *raw = nullptr)
{
    const QVariant v = q.value(i);
    if (v.isNull()) {
        h.clear();
        m.clear();
        if (raw)
            *raw = 0;
        return;
    }
    const long long n = v.toLongLong();
    h = TDataModule1::MintoHeure(n, QStringLiteral("h"));
    m = TDataModule1::MintoHeure(n, QStringLiteral("m"));
    if (raw)
        *raw = n;
}

// Hours and minutes texts as minutes for a bound value; empty (null) when
// they are not numbers.
QString toMin(const QString &h, const QString &m)
{
    // Both fields blank bind a null value. A blank minutes field with filled hours is sent as "0";
    // if SqlHeureToMin answers "null", an empty string is returned so that the value binds as
    // null.
    if (h.trimmed().isEmpty() && m.trimmed().isEmpty())
        return QString();
    const QString r = TDataModule1::SqlHeureToMin(h.trimmed(), m.trimmed().isEmpty() ? QStringLiteral("0") : m.trimmed());
    return r == QLatin1String("null") ? QString() : r;
}

// The answer kept in the record, as the equipment screen reads it.
bool keep(TEquipement &e, const ProcAnswer &a)
{
    // Copies the procedure's CR and MSG into the record. The result only says whether the call
    // ran, not whether the database accepted the change.
    e.CR = a.cr;
    e.MSG = a.msg;
    return a.ran;
}

QStringList labels(TDataModule1 &dm, const QString &from, ErrLayout layout, bool newtransaction, bool &trtok)
{
    // ID is read only for the order; just LIB is kept, so a combo index follows ID order. A failed
    // read returns an empty list.
    SqlStmt s{QStringLiteral("SELECT ID,LIB"), from, QStringLiteral("ORDER BY ID ASC")};
    QStringList l;
    dm.runRead(s, newtransaction, trtok, layout, [&](QSqlQuery &q) { l << q.value(1).toString(); });
    return trtok ? l : QStringList();
}

// Record layout (display false): 24 is SB_REF, 25 to 27 are the action fields and 28 is the
// optional stamp. Grid layout (display true): it adds POTRESHDV at 24 after POTRESHDVS, so SB_REF
// is 25 and the action label is 28. It also swaps the order of the two before-fitting hour columns
// at 11 and 12.
void selectList(SqlStmt &s, bool display, bool withStamp = false)
{
    s << QStringLiteral("select A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP,B.LIB,")
      << QStringLiteral("       A.DESIGNATION,A.SN,A.PN,A.IDTYPESUIVI,C.LIB,");
    if (display) {
        s << QStringLiteral("       A.DATEPRPOSE,A.HTAVPOSES,A.HDVAVPOSES,A.DATEPOSE,A.HDVPOSES,")
          << QStringLiteral("       A.POTCAL,A.POTCALUNIT,D.LIB,")
          << QStringLiteral("       A.POTHDVS,A.BUTDATE,A.BUTHDVS,")
          << QStringLiteral("       A.POTRESCAL,A.POTRESCALUNIT,")
          << QStringLiteral("       A.POTRESHDVS,A.POTRESHDV,A.SB_REF,");
    } else {
        s << QStringLiteral("       A.DATEPRPOSE,A.HDVAVPOSE,A.HTAVPOSE,A.DATEPOSE,A.HDVPOSE,")
          << QStringLiteral("       A.POTCAL,A.POTCALUNIT,D.LIB,")
          << QStringLiteral("       A.POTHDV,A.BUTDATE,A.BUTHDV,")
          << QStringLiteral("       A.POTRESCAL,A.POTRESCALUNIT,")
          << QStringLiteral("       A.POTRESHDV,A.SB_REF       ,");
    }
    s << QStringLiteral("       A.IDTYPEACTION, AC.LIBCOURT, AC.LIB AS LIBACTION");
    if (withStamp)
        s << QStringLiteral(",") + stampColumn(QStringLiteral("A"));
    s << QStringLiteral("FROM VEQUIPEMENT A")
      << (display ? QStringLiteral("INNER JOIN TBTYPEEQUIP B ON A.typtypeeqp=B.TYP AND A.IDTYPEEQP=B.ID")
                  : QStringLiteral("INNER JOIN TBTYPEEQUIP B ON A.TYPTYPEEQP=B.TYP AND A.IDTYPEEQP=B.ID"))
      << QStringLiteral("INNER JOIN TBTYPESUIVI C ON A.IDTYPESUIVI=C.ID")
      << QStringLiteral("INNER JOIN TBTYPEACTION AC ON A.IDTYPEACTION=AC.ID")
      << QStringLiteral("LEFT JOIN TBCALUNIT   D ON A.POTCALUNIT=D.ID");
}

} // namespace

TEquipement InitEquipement() { return TEquipement{}; }

bool PotResCalEnAlerte(const QString &potrescal, int alerteJour)
{
    bool ok = false;
    const int v = potrescal.trimmed().toInt(&ok);
    // True for a number at or below the lead time, including negative ones. Example: "12" with 15
    // days is true, while "" or text fails toInt and is false.
    return ok && v <= alerteJour;
}

bool PotResHdvEnAlerte(const QString &potreshdvMinutes, int alerteHeure)
{
    bool ok = false;
    const long long v = potreshdvMinutes.trimmed().toLongLong(&ok);
    // The remaining minutes are compared with the lead time in hours times 60. Example: "300" with
    // 5 hours gives 300 <= 300, which is true.
    return ok && v <= static_cast<long long>(alerteHeure) * 60;
}

TTABTYPEEQP GetListeTypeEquipe(TDataModule1 &dm, const QString &typeqp, bool newtransaction, bool &trtok)
{
    SqlStmt s{QStringLiteral("SELECT ID,LIB,TYP"), QStringLiteral("FROM TBTYPEEQUIP ")};
    s << QStringLiteral("WHERE TYP=");
    s.str(typeqp);
    s << QStringLiteral("ORDER BY ID ASC");
    TTABTYPEEQP tab;
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        TTYPEEQP t;
        t.id = q.value(0).toString();
        t.lib = q.value(1).toString();
        t.typ = q.value(2).toString().trimmed();
        // Equipment types show their id before the label; "21" with label "X" becomes "[21] X".
        // Other kinds show the label alone.
        t.combolib = t.typ == QLatin1String("EQP") ? QStringLiteral("[") + t.id + QStringLiteral("] ") + t.lib : t.lib;
        tab << t;
    });
    return trtok ? tab : TTABTYPEEQP();
}

QStringList GetListeTypeSuivi(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    return labels(dm, QStringLiteral("FROM TBTYPESUIVI "), ErrLayout::A, newtransaction, trtok);
}

QStringList GetListeCalUnit(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    return labels(dm, QStringLiteral("FROM TBCALUNIT "), ErrLayout::A, newtransaction, trtok);
}

QStringList GetListeTypeAction(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    return labels(dm, QStringLiteral("FROM TBTYPEACTION "), ErrLayout::G, newtransaction, trtok);
}

int GetAta(int itemindex, const TTABTYPEEQP &tab)
{
    // An index outside the table gives -1. An id that is not a number gives 0 through toInt.
    if (itemindex < 0 || itemindex >= tab.size())
        return -1;
    return tab.at(itemindex).id.trimmed().toInt();
}

int FindTYPEEQPIndex(const QString &id, const TTABTYPEEQP &tab)
{
    // Both sides are trimmed and the first match wins; a blank id gives -1.
    const QString t = id.trimmed();
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < tab.size(); ++i)
        if (tab.at(i).id.trimmed() == t)
            return i;
    return -1;
}

TEquipement GetEquipById(TDataModule1 &dm, const QString &idaircraft, const QString &typeeqp,
                         const QString &idtype, const QString &idequip, int action, bool newtransaction,
                         bool &trtok)
{
    TEquipement e = InitEquipement();
    SqlStmt s;
    // Record layout with the stamp as column 28.
    selectList(s, false, true);
    s << QStringLiteral("WHERE A.IDAIRCRAFT = ");
    s.integer(idaircraft);
    s << QStringLiteral("AND   A.IDTYPEEQP = ");
    s.integer(idtype);
    s << QStringLiteral("AND   A.TYPTYPEEQP = ");
    s.str(typeeqp);
    // The clauses for an exact, a lower and a higher IDEQP and the ordering, from which navigation
    // builds the condition for action.
    s.navigation(action, idequip, {QStringLiteral("AND   A.IDEQP     = "), QStringLiteral("AND   A.IDEQP      < "),
                                   QStringLiteral("AND   A.IDEQP      > "), QStringLiteral("ORDER BY A.IDEQP"), true, true});
    dm.runRead(s, newtransaction, trtok, ErrLayout::B, [&](QSqlQuery &q) {
        e.IDAIRCRAFT = txt(q, 0);
        e.TYPTYPEEQP = txt(q, 1).trimmed();
        e.IDTYPEEQP = txt(q, 2);
        e.IDEQP = txt(q, 3);
        e.LIBTYPEEQP = txt(q, 4);
        e.DESIGNATION = txt(q, 5);
        e.SN = txt(q, 6);
        e.PN = txt(q, 7);
        e.IDTYPESUIVI = txt(q, 8);
        e.LIBTYPESUIVI = txt(q, 9);
        e.DATEPRPOSE = txt(q, 10);
        minutes(q, 11, e.HDVAVPOSEH, e.HDVAVPOSEM, &e.HDVAVPOSEMIN);
        minutes(q, 12, e.HTAVPOSEH, e.HTAVPOSEM, &e.HTAVPOSEMIN);
        e.DATEPOSE = txt(q, 13);
        minutes(q, 14, e.HDVPOSEH, e.HDVPOSEM, &e.HDVPOSEMIN);
        e.POTCAL = txt(q, 15);
        e.POTCALUNIT = txt(q, 16);
        e.LIBCALUNIT = txt(q, 17);
        minutes(q, 18, e.POTHDVH, e.POTHDVM);
        e.BUTDATE = txt(q, 19);
        minutes(q, 20, e.BUTHDVH, e.BUTHDVM);
        e.POTRESCAL = txt(q, 21);
        e.POTRESCALUNIT = txt(q, 22);
        minutes(q, 23, e.POTRESHDVH, e.POTRESHDVM);
        e.SB_REF = txt(q, 24);
        e.IDTYPEACTION = txt(q, 25);
        e.LIBCOURTACTION = txt(q, 26);
        e.LIBACTION = txt(q, 27);
        e.STAMP = txt(q, 28);
        // An update passes both IDTYPEEQP (the old key) and NEWIDTYPEEQP. Starting them equal
        // keeps the type unless the screen changes NEWIDTYPEEQP.
        e.NEWIDTYPEEQP = e.IDTYPEEQP;
    }, false);
    // A failed read returns an empty record, never a partial one.
    return trtok ? e : InitEquipement();
}

ProcAnswer WriteEquipement(TDataModule1 &dm, TEquipement &e, const QString &typeupdate)
{
    // The operation name is case-insensitive. Any other word returns a default answer without
    // calling the database.
    const QString t = typeupdate.toLower();
    const bool insert = t == QLatin1String("insert");
    const QStringList crMsg{QStringLiteral("CR"), QStringLiteral("MSG")};
    std::optional<ProcCall> c;
    if (t == QLatin1String("update") || insert) {
        if (insert)
            c.emplace(QStringLiteral("INSERT_TBEQUIPEMENT"), crMsg + QStringList{QStringLiteral("IDEQP")});
        else
            c.emplace(QStringLiteral("UPDATE_TBEQUIPEMENT"), crMsg);
        // The argument order must match the procedure. Insert leaves out the old type and item
        // keys and the stamp, and receives IDEQP as an output instead.
        c->integer(e.IDAIRCRAFT).str(e.TYPTYPEEQP);
        if (!insert)
            c->integer(e.IDTYPEEQP).integer(e.IDEQP);
        // Hour pairs go in as minutes through toMin, so blank pairs bind as null.
        c->integer(e.NEWIDTYPEEQP).str(e.DESIGNATION).str(e.SN).str(e.PN)
            .date(e.DATEPRPOSE).date(e.DATEPOSE)
            .integer(e.POTCAL).integer(e.POTCALUNIT).integer(toMin(e.POTHDVH, e.POTHDVM))
            .integer(e.IDTYPESUIVI).str(dm.userName())
            .integer(toMin(e.HDVAVPOSEH, e.HDVAVPOSEM)).integer(toMin(e.HTAVPOSEH, e.HTAVPOSEM))
            .integer(toMin(e.HDVPOSEH, e.HDVPOSEM))
            .integer(e.IDTYPEACTION).str(e.SB_REF);
        if (!insert)
            c->str(e.STAMP);
    } else if (t == QLatin1String("delete")) {
        c.emplace(QStringLiteral("DELETE_TBEQUIPEMENT"), crMsg);
        c->integer(e.IDAIRCRAFT).str(e.TYPTYPEEQP).integer(e.IDTYPEEQP).integer(e.IDEQP);
    } else {
        return ProcAnswer();
    }
    const ProcAnswer a = c->run(dm, ErrLayout::G);
    // The new number is taken only when the procedure returned one.
    if (insert && !a.out.value(QStringLiteral("IDEQP")).isNull())
        e.IDEQP = a.text(QStringLiteral("IDEQP"));
    return a;
}

bool UpdateEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &typeupdate)
{
    return keep(Equipement, WriteEquipement(dm, Equipement, typeupdate));
}

ProcAnswer RenumEquipement(TDataModule1 &dm, TEquipement &e, const QString &sens)
{
    const ProcAnswer a = ProcCall(QStringLiteral("RENUM_TBEQUIPEMENT"),
                                  {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("NEWIDEQP")})
                             .integer(e.IDAIRCRAFT).str(e.TYPTYPEEQP).integer(e.IDTYPEEQP).integer(e.IDEQP)
                             .integer(sens).str(dm.userName())
                             .run(dm, ErrLayout::G);
    // The item keeps its old number when the procedure returns none.
    if (!a.out.value(QStringLiteral("NEWIDEQP")).isNull())
        e.IDEQP = a.text(QStringLiteral("NEWIDEQP"));
    return a;
}

bool RenumEquipementById(TDataModule1 &dm, TEquipement &Equipement, const QString &sens)
{
    return keep(Equipement, RenumEquipement(dm, Equipement, sens));
}

int GetNbeGroupMotoPropulseur(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                              const QString &idtypeeqp, const QString &ideqpexcept, bool newtransaction,
                              bool &trtok)
{
    SqlStmt s{QStringLiteral("SELECT \tCOUNT(*) FROM TBEQUIPEMENT")};
    s << QStringLiteral("WHERE IDAIRCRAFT = ");
    s.integer(idaircraft);
    s << QStringLiteral("AND   TYPTYPEEQP = ");
    s.str(typtypeeqp);
    s << QStringLiteral("AND   IDTYPEEQP  = ");
    s.integer(idtypeeqp);
    // A blank ideqpexcept counts every matching item. Otherwise the item with that number is left
    // out, so editing an item does not count it against itself.
    if (!ideqpexcept.trimmed().isEmpty()) {
        s << QStringLiteral("AND   IDEQP  <> ");
        s.integer(ideqpexcept);
    }
    int n = 0;
    // -1 when the read fails, so callers can tell a failure from a count of zero.
    if (!dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false)
        || !trtok)
        return -1;
    return n;
}

ProcAnswer CopyEquipements(TDataModule1 &dm, const QString &typtypeeqp, const QString &idaircraftsource,
                           const QString &idaircraftdest)
{
    return ProcCall(QStringLiteral("COPY_TBEQUIPEMENT"), {QStringLiteral("CR"), QStringLiteral("MSG")})
        .integer(idaircraftsource).integer(idaircraftdest).str(typtypeeqp).str(dm.userName())
        .run(dm, ErrLayout::G);
}

bool copy_tbequipement(TDataModule1 &dm, const QString &typtypeeqp, const QString &idaircraftsource,
                       const QString &idaircraftdest, QString &msg)
{
    const ProcAnswer a = CopyEquipements(dm, typtypeeqp, idaircraftsource, idaircraftdest);
    msg = a.msg;
    bool ok = false;
    // Accepted only when the call ran and CR parses as the integer 0. An empty or non-numeric CR
    // fails toInt and counts as refused.
    return a.ran && a.cr.toInt(&ok) == 0 && ok;
}

GridRows ListeEquip(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp, bool newtransaction,
                    bool &trtok)
{
    const bool eqp = typtypeeqp == QLatin1String("EQP");
    const bool abs = typtypeeqp == QLatin1String("ABS");
    GridRows r;
    r.headers = {QStringLiteral("IDAirCraft"), QStringLiteral("TYPTYPEEQP"), QStringLiteral("IDTYPEEQUIP"),
                 QStringLiteral("IDEQUIP"), eqp ? QStringLiteral("ATA") : QStringLiteral("Type"),
                 QStringLiteral("Désignation"), QStringLiteral("Suivi"), QStringLiteral("Eq. av. montage"),
                 eqp ? QStringLiteral("Cellule au montage") : QStringLiteral("Cellule à l'app."),
                 QStringLiteral("Pot. Initial"), QStringLiteral("Butée"), QStringLiteral("Restant"),
                 QStringLiteral("Action"), QStringLiteral("Référence")};
    // Columns 4 to 13 are 64 wide. Before-fitting (7) shows only for EQP and the reference (13)
    // only for ABS; a width of 0 hides them.
    for (int c = 4; c < 14; ++c)
        r.colWidth(c, 64);
    if (!eqp)
        r.colWidth(7, 0);
    if (!abs)
        r.colWidth(13, 0);
    // No aircraft means no query: the grid gets its headers and widths, and trtok is set true.
    if (idaircraft.trimmed().isEmpty()) {   // the headers alone, fitted
        trtok = true;
        return r;
    }

    SqlStmt s;
    selectList(s, true);
    s << QStringLiteral("WHERE") << QStringLiteral("A.IDAIRCRAFT = ");
    s.integer(idaircraft);
    s << QStringLiteral("AND") << QStringLiteral("A.TYPTYPEEQP = ");
    s.str(typtypeeqp);
    s << QStringLiteral("ORDER BY A.IDAIRCRAFT,A.TYPTYPEEQP,A.IDTYPEEQP,A.IDEQP");

    const int jours = dm.ParamAlterteJour, heures = dm.ParamAlterteHeure;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        const QString idtype = txt(q, 2);
        QStringList cells;
        cells.reserve(14);
        cells << txt(q, 0) << txt(q, 1).trimmed() << idtype << txt(q, 3);
        // EQP shows "[type id]" over the first six characters of the type label.
        cells << (eqp ? QStringLiteral("[") + idtype + QStringLiteral("]") + CR + txt(q, 4).left(6) : txt(q, 4));
        if (eqp)
            cells << txt(q, 5) + CR + QStringLiteral("SN : ") + txt(q, 6) + CR + QStringLiteral("PN : ") + txt(q, 7);
        else if (abs)
            cells << txt(q, 5) + CR + QStringLiteral("N° : ") + txt(q, 6);
        else
            cells << txt(q, 5);
        cells << txt(q, 9);
        // HGV, from column 12, is added only for power plant types.
        QString av = QStringLiteral("Date: ") + txt(q, 10) + CR + QStringLiteral("HT  : ") + txt(q, 11).trimmed();
        if (IsGroupMotoPropulseur(idtype))
            av += CR + QStringLiteral("HGV : ") + txt(q, 12).trimmed();
        cells << av;
        cells << QStringLiteral("Date: ") + txt(q, 13) + CR + QStringLiteral("Hdv : ") + txt(q, 14).trimmed();
        QString pot;
        if (!txt(q, 15).isEmpty())
            pot = txt(q, 15) + QStringLiteral(" ") + txt(q, 17) + CR;
        if (!txt(q, 18).trimmed().isEmpty())
            pot += txt(q, 18).trimmed();
        cells << pot;
        QString but;
        if (!txt(q, 19).isEmpty())
            but = QStringLiteral("Date: ") + txt(q, 19) + CR;
        if (!txt(q, 20).trimmed().isEmpty())
            but += QStringLiteral("Hdv : ") + txt(q, 20).trimmed();
        cells << but;
        const QString potrescal = txt(q, 21);
        QString res;
        if (!potrescal.isEmpty())
            res = potrescal + QStringLiteral(" ") + txt(q, 22) + CR;
        if (!txt(q, 23).trimmed().isEmpty())
            res += QStringLiteral("Hdv : ") + txt(q, 23).trimmed();
        cells << res;
        cells << txt(q, 28);
        cells << (abs ? txt(q, 25) : QString());
        const int row = r.add(cells);
        // the limit and the remaining figures in red within the lead time
        const bool red = PotResCalEnAlerte(potrescal, jours) || PotResHdvEnAlerte(txt(q, 24), heures);
        const QColor fg = red ? QColor(Qt::red) : QColor(Qt::black);
        r.cellColour(10, row, QColor(), fg);
        r.cellColour(11, row, QColor(), fg);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeEquip(TDataModule1 &dm, const QString &idaircraft, const QString &typtypeeqp,
                     TAdvStringGrid *g, bool newtransaction, bool &trtok)
{
    return ShowRows(g, ListeEquip(dm, idaircraft, typtypeeqp, newtransaction, trtok));
}

GridRows ListeChoixEquip(TDataModule1 &dm, const QString &typtypeeqp, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Type"), QStringLiteral("Immat"), QStringLiteral("IDAirCraft"),
                 QStringLiteral("TYPTYPEEQP"), QStringLiteral("IDTYPEEQUIP"), QStringLiteral("IDEQUIP"),
                 QStringLiteral("Désignation"), QStringLiteral("SN ou N°"), QStringLiteral("PN"),
                 QStringLiteral("Suivi"), QStringLiteral("Pot Calendaire"), QStringLiteral("Unité Calendaire"),
                 QStringLiteral("Pot Hrs (m)"), QStringLiteral("Pot Hrs"), QStringLiteral("Type d'action"),
                 QStringLiteral("Référence")};
    for (int c = 0; c < 16; ++c)
        r.colWidth(c, (c >= 3 && c <= 5) || c >= 9 ? 0 : 64);
    SqlStmt s{QStringLiteral("SELECT LIBTYPEEQP,IMMAT,IDAIRCRAFT,TYPTYPEEQP,IDTYPEEQP,IDEQP,"),
              QStringLiteral("DESIGNATION, SN,PN,IDTYPESUIVI,POTCAL,POTCALUNIT,"),
              QStringLiteral("POTHDV,POTHDVS,IDTYPEACTION,SB_REF"), QStringLiteral("FROM VEQUIPEMENT "),
              QStringLiteral("WHERE TYPTYPEEQP=")};
    s.str(typtypeeqp);
    s << QStringLiteral("ORDER BY IMMAT,DESIGNATION, SN,PN");
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList cells;
        for (int i = 0; i < 16; ++i)
            cells << txt(q, i).trimmed();
        r.add(cells);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeChoixEquip(TDataModule1 &dm, const QString &typtypeeqp, TAdvStringGrid *g, bool newtransaction,
                          bool &trtok)
{
    const int n = ShowRows(g, ListeChoixEquip(dm, typtypeeqp, newtransaction, trtok));
    // -1 tells a failed read apart from an empty list.
    return trtok ? n : -1;
}
