/*
 * Reads and writes the maintenance visits of aircraft and the items linked to each visit. A new
 * visit is written with an INSERT that returns its number. Other visit writes go through stored
 * procedures whose CR and MSG come back in a ProcAnswer. Multi-step changes open one transaction
 * with begin, run every statement on it with step, and commit only when all of them succeed.
 * Copying visits or items between aircraft and saving an aircraft's item links all work this way.
 * ChargeTabVisite supplies the visit list in hours, unit and calendar order, and the item grid
 * uses that order for its check-box columns.
 */
#include "visite.h"
#include "advgrid.h"
#include "datamodule.h"
#include "recordstamp.h"
#include "dialogs.h"
#include "gridrows.h"
#include "proccall.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace {

QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i), true);
}

const QString Done = QStringLiteral("Mise à jour effectuée");

// v, when given, receives n whether or not the parse succeeds.
bool whole(const QString &s, long long *v = nullptr)
{
    long long n = 0;
    const bool ok = SqlText::parseWhole(s.trimmed(), n);
    if (v)
        *v = n;
    return ok;
}

// A write on the transaction that a sequence of steps shares: the first
// starts it (committing what was open before).
bool begin(TDataModule1 &dm)
{
    // Any open transaction is committed first. If that commit fails, no new transaction is started
    // and the caller stops.
    if (dm.inTransaction() && !dm.CommitTransaction())
        return false;
    return dm.StartTransaction();
}

bool step(TDataModule1 &dm, const SqlStmt &s)
{
    // The callers here stop at the first false step and never commit after it.
    return dm.execInTransaction(s, ErrLayout::C);
}

bool checkDoublons(TDataModule1 &dm, const QString &idaircraft, const QString &warning)
{
    // Two kinds are checked: visits that repeat the same hour period, and visits that repeat the
    // same calendar period and unit.
    for (const QString &kind : {QStringLiteral("hdv"), QStringLiteral("cal")}) {
        const int n = getdoublonvis(dm, kind, idaircraft, false);
        // A failed read (-1) stops without a warning. A duplicate rolls back the open transaction
        // and shows the warning.
        if (n < 0)
            return false;
        if (n > 0) {
            if (dm.inTransaction())
                dm.RollBackTransaction();
            Dlg::warning(warning);
            return false;
        }
    }
    return true;
}

const QString SourceDoublons = QStringLiteral("Copie impossible car l'appareil source a des visites en doublons");
const QString DestDoublons = QStringLiteral("Copie impossible car l'appareil de destination a des visites en doublons");

// The items' statements of a copy, on the open transaction.
bool copyItemSteps(TDataModule1 &dm, const QString &source, const QString &dest)
{
    // All of the destination's links are replaced: they are removed first and then rebuilt from
    // the source.
    SqlStmt del{QStringLiteral("DELETE"), QStringLiteral("FROM TBITEMVISITE"), QStringLiteral("WHERE IDAIRCRAFT = ")};
    del.integer(dest);
    if (!step(dm, del))
        return false;
    // Source visits are those of the source aircraft: copied visits keep
    // their numbers, so a number alone may name a visit of another aircraft.
    SqlStmt ins{QStringLiteral("INSERT INTO TBITEMVISITE"), QStringLiteral("(IDAIRCRAFT,IDVIS,IDITEMVISITE,LIBITEMVISITE)"),
                QStringLiteral("SELECT"), QStringLiteral("vdest.IDAIRCRAFT AS IDAIRCRAFTDEST,"),
                QStringLiteral("vdest.idvis as idvisdest,"), QStringLiteral("I.IDITEMVISITE,"),
                QStringLiteral("I.LIBITEMVISITE"), QStringLiteral("from tbitemvisite I"),
                QStringLiteral("inner join tbvisite vsource"), QStringLiteral("on I.IDAIRCRAFT=")};
    ins.integer(source);
    ins << QStringLiteral("and vsource.IDAIRCRAFT=I.IDAIRCRAFT") << QStringLiteral("and i.IDVIS=vsource.IDVIS")
        << QStringLiteral("inner join tbvisite vdest") << QStringLiteral("on vdest.IDAIRCRAFT=");
    ins.integer(dest);
    // A source visit matches a destination visit with the same hour period, calendar period and
    // unit, with nulls compared as -1. For example, a source 100-hour visit links to the
    // destination's 100-hour visit whatever its number. Grouping merges rows that would repeat the
    // same link.
    ins << QStringLiteral("and  coalesce(vsource.HDVVIS,-1)=coalesce(vdest.HDVVIS,-1)")
        << QStringLiteral("and coalesce(vsource.CALVIS,-1)=coalesce(vdest.CALVIS,-1)")
        << QStringLiteral("and coalesce(vsource.CALUNIT,-1)=coalesce(vdest.CALUNIT,-1)")
        << QStringLiteral("group by") << QStringLiteral("vdest.IDAIRCRAFT,") << QStringLiteral("vdest.idvis,")
        << QStringLiteral("I.IDITEMVISITE,") << QStringLiteral("I.LIBITEMVISITE");
    return step(dm, ins);
}

} // namespace

TVisite InitVisite(const QString &idavion)
{
    TVisite v;
    v.IDAIRCRAFT = idavion;
    return v;
}

QList<TCalUnit> GetListeCalUnitVisite(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    SqlStmt s{QStringLiteral("SELECT ID,LIB,UNITE"), QStringLiteral("FROM TBCALUNIT "), QStringLiteral("ORDER BY ID ASC")};
    QList<TCalUnit> l;
    // Each row supplies its label and trimmed unit, in ID order.
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        l << TCalUnit{q.value(1).toString(), q.value(2).toString().trimmed()};
    });
    // A failed read returns an empty list rather than the rows read before the failure.
    return trtok ? l : QList<TCalUnit>();
}

QString VisiteDesignation(const QString &hdvvis, const QString &calvis, const QString &unitLabel)
{
    const QString h = hdvvis.trimmed();
    // Hours are shown as whole hours, so "100" becomes "100h00". The calendar part needs a whole
    // number and a unit label, so "6" with the label "mois" gives "100h00 - 6 mois".
    const QString hourPart = h.isEmpty() ? QString() : h + QStringLiteral("h00");
    const QString calPart = whole(calvis) && !unitLabel.isEmpty()
                                ? calvis.trimmed() + QLatin1Char(' ') + unitLabel
                                : QString();
    QString d = hourPart;
    if (!hourPart.isEmpty() && !calPart.isEmpty())
        d += QStringLiteral(" - ");
    return d + calPart;
}

bool CalVisiteDepasseRG(const QString &calvis, const QString &unite, const QString &rgYears)
{
    long long cal = 0, rg = 0;
    if (!whole(calvis, &cal) || !whole(rgYears, &rg))
        return false;
    const QString u = unite.trimmed().toUpper();
    // a year of days counted long, so that "365 jours" passes a one-year RG
    const long long perYear = u == QLatin1String("J") ? 366 : u == QLatin1String("M") ? 12 : u == QLatin1String("A") ? 1 : 0;
    if (perYear == 0)
        return false;
    return cal > rg * perYear;
}

TTabVisite ChargeTabVisite(TDataModule1 &dm, const QString &idaircraft, bool newtransaction, bool &trtok)
{
    SqlStmt s{QStringLiteral("select A.IDAIRCRAFT,A.IDVIS,A.DESIGNATION,A.HDVVIS,A.CALVIS,A.CALUNIT,D.LIB,"),
              QStringLiteral("       A.DDERVIS,A.HDVCELLDERVIS,"),
              QStringLiteral("       CASE WHEN A.HDVCELLDERVIS is null then null"),
              QStringLiteral("       ELSE DIV(A.HDVCELLDERVIS,60) END AS HDVCELLDERVISH,"),
              QStringLiteral("       CASE WHEN A.HDVCELLDERVIS is null then null"),
              QStringLiteral("       ELSE LPAD(CAST(MOD(ABS(A.HDVCELLDERVIS),60) AS INTEGER),2,'0') END AS HDVCELLDERVISM,"),
              QStringLiteral("       A.DCRE,A.COPECRE,A.DMAJ,A.COPEMAJ,") + stampColumn(QStringLiteral("A")),
              QStringLiteral("FROM TBVISITE A LEFT JOIN TBCALUNIT D ON A.CALUNIT=D.ID")};
    // An empty aircraft number reads the visits of every aircraft.
    if (!idaircraft.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDAIRCRAFT = ");
        s.integer(idaircraft);
    }
    // This order sets the visit columns of the item grid and the row order of ListeVisite.
    s << QStringLiteral("ORDER BY A.IDAIRCRAFT,A.HDVVIS,A.CALUNIT,A.CALVIS");
    TTabVisite tab;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        TVisite v;
        v.IDAIRCRAFT = txt(q, 0);
        v.IDVIS = txt(q, 1);
        v.DESIGNATION = txt(q, 2);
        v.HDVVIS = txt(q, 3);
        v.CALVIS = txt(q, 4);
        v.CALUNIT = txt(q, 5);
        v.LIBCALUNIT = txt(q, 6);
        v.DDERVIS = txt(q, 7);
        v.HDVCELLDERVIS = txt(q, 8);
        v.HDVCELLDERVISH = txt(q, 9);
        // The query pads minutes to two digits, so 754 minutes give "12" and "34", and 725 give
        // "12" and "05".
        v.HDVCELLDERVISM = txt(q, 10).trimmed();
        // The two dates are read through ValueText without the flag that txt passes.
        v.DCRE = TDataModule1::ValueText(q.value(11));
        v.COPECRE = txt(q, 12);
        v.DMAJ = TDataModule1::ValueText(q.value(13));
        v.COPEMAJ = txt(q, 14);
        v.STAMP = txt(q, 15);
        tab << v;
    });
    // On a failed read, the rows gathered so far are dropped.
    return trtok ? tab : TTabVisite();
}

ProcAnswer WriteVisite(TDataModule1 &dm, TVisite &v, const QString &typeupdate)
{
    // The kind is matched without regard to case. An unknown kind returns a default ProcAnswer
    // without touching the database.
    const QString t = typeupdate.toLower();
    const QStringList crMsg{QStringLiteral("CR"), QStringLiteral("MSG")};
    if (t == QLatin1String("insert")) {
        // The number comes back from the insert itself: another workstation
        // inserting at the same moment cannot hand us its own.
        SqlStmt s{QStringLiteral("INSERT INTO TBVISITE"), QStringLiteral("("),
                  QStringLiteral("IDAIRCRAFT,DESIGNATION,HDVVIS,CALVIS,CALUNIT,DDERVIS,HDVCELLDERVIS,COPECRE,DCRE"),
                  QStringLiteral(")"), QStringLiteral("VALUES"), QStringLiteral("(")};
        s << QString();
        s.integer(v.IDAIRCRAFT).append(QStringLiteral(","));
        s << QString();
        s.str(v.DESIGNATION).append(QStringLiteral(","));
        s << QString();
        s.integer(v.HDVVIS).append(QStringLiteral(","));
        s << QString();
        s.integer(v.CALVIS).append(QStringLiteral(","));
        s << QString();
        s.integer(v.CALUNIT).append(QStringLiteral(","));
        s << QString();
        s.date(v.DDERVIS).append(QStringLiteral(","));
        s << QString();
        s.integer(v.HDVCELLDERVIS).append(QStringLiteral(","));
        s << QString();
        s.str(dm.userName()).append(QStringLiteral(","));
        // The new number comes back through RETURNING and is copied into v.IDVIS only when the
        // insert ran.
        s << QStringLiteral("CURRENT_TIMESTAMP") << QStringLiteral(")") << QStringLiteral("RETURNING IDVIS");
        ProcAnswer a;
        a.keyExpected = true;
        a.ran = dm.runWrite(s, ErrLayout::C, [&](QSqlQuery &q) { a.newId = q.value(0).toString(); });
        if (a.ran) {
            a.cr = QStringLiteral("0");
            a.msg = Done;
            v.IDVIS = a.newId;
        } else {
            // A failed insert reports -1 and leaves msg unset.
            a.cr = QStringLiteral("-1");
        }
        return a;
    }
    std::optional<ProcCall> c;
    if (t == QLatin1String("update")) {
        c.emplace(QStringLiteral("UPDATE_TBVISITE"), crMsg);
        // v.STAMP, read along with the row by ChargeTabVisite, is passed as the last argument.
        c->integer(v.IDAIRCRAFT).integer(v.IDVIS).str(v.DESIGNATION).integer(v.HDVVIS).integer(v.CALVIS)
            .integer(v.CALUNIT).date(v.DDERVIS).integer(v.HDVCELLDERVIS).str(dm.userName()).str(v.STAMP);
    } else if (t == QLatin1String("updateexecution")) {
        c.emplace(QStringLiteral("UPDATE_TBVISITE_EXECUTE"), crMsg);
        // Only the last-execution date and hours are passed, together with the user.
        c->integer(v.IDAIRCRAFT).integer(v.IDVIS).date(v.DDERVIS).integer(v.HDVCELLDERVIS).str(dm.userName());
    } else if (t == QLatin1String("delete")) {
        c.emplace(QStringLiteral("DELETE_TBVISITE"), crMsg);
        c->integer(v.IDAIRCRAFT).integer(v.IDVIS);
    } else {
        return ProcAnswer();
    }
    c->whenNoRow(QStringLiteral("Erreur"));
    return c->run(dm, ErrLayout::C);
}

bool UpdateTBVISITEById(TDataModule1 &dm, TVisite &visite, const QString &typeupdate)
{
    const ProcAnswer a = WriteVisite(dm, visite, typeupdate);
    // CR is forced to -1 whenever the write did not run, whatever the answer held; MSG is copied
    // unchanged.
    visite.CR = a.ran ? a.cr : QStringLiteral("-1");
    visite.MSG = a.msg;
    return a.ran;
}

int getdoublonvis(TDataModule1 &dm, const QString &typdoublons, const QString &idaircraft, bool newtransaction)
{
    SqlStmt s{QStringLiteral("SELECT count(*),IDAIRCRAFT,HDVVIS,CALVIS,CALUNIT"), QStringLiteral("FROM TBVISITE"),
              QStringLiteral("WHERE IDAIRCRAFT = ")};
    s.integer(idaircraft);
    // For "hdv", visits that have an hour period are grouped; any other kind groups visits that
    // have both a calendar period and a unit. Each duplicate group gives one row, and n keeps the
    // count from the last row read. The result is therefore positive when any duplicate exists, 0
    // when none does, and -1 on a failed read.
    s << (typdoublons == QLatin1String("hdv") ? QStringLiteral("AND HDVVIS IS NOT NULL")
                                               : QStringLiteral("AND CALVIS IS NOT NULL AND CALUNIT IS NOT NULL"));
    s << QStringLiteral("group by IDAIRCRAFT,HDVVIS,CALVIS,CALUNIT") << QStringLiteral("HAVING COUNT(*)>1");
    int n = 0;
    bool trtok = true;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false);
    return trtok ? n : -1;
}

bool copievisites(TDataModule1 &dm, const QString &source, const QString &dest, bool items)
{
    // Both numbers must be whole. begin commits any open transaction and starts a new one.
    if (!TDataModule1::isWholeNumber(source) || !TDataModule1::isWholeNumber(dest) || !begin(dm))
        return false;
    // A source that has duplicate visits is refused, and the transaction is rolled back.
    if (!checkDoublons(dm, source, SourceDoublons))
        return false;
    // The destination's item links first, then its visits; their alerts
    // follow the visits (trigger of the alerts).
    SqlStmt delItems{QStringLiteral("DELETE"), QStringLiteral("FROM TBITEMVISITE"), QStringLiteral("WHERE IDAIRCRAFT = ")};
    delItems.integer(dest);
    SqlStmt delVis{QStringLiteral("DELETE"), QStringLiteral("FROM TBVISITE"), QStringLiteral("WHERE IDAIRCRAFT = ")};
    delVis.integer(dest);
    SqlStmt ins{QStringLiteral("INSERT INTO TBVISITE"),
                QStringLiteral("(IDAIRCRAFT,IDVIS,DESIGNATION,HDVVIS,CALVIS,CALUNIT,COPECRE,DCRE)"),
                QStringLiteral("SELECT ")};
    // The copies keep the source's visit numbers, designations and periods but not their last
    // execution, and the current user is recorded as creator.
    ins.integer(dest).append(QStringLiteral(",IDVIS,DESIGNATION,HDVVIS,CALVIS,CALUNIT,"));
    ins << QString();
    ins.str(dm.userName()).append(QStringLiteral(",CURRENT_TIMESTAMP"));
    ins << QStringLiteral("FROM TBVISITE") << QStringLiteral("WHERE IDAIRCRAFT = ");
    ins.integer(source);
    // Item links are deleted first, then visits, then the insert runs. Any failure returns without
    // committing.
    if (!step(dm, delItems) || !step(dm, delVis) || !step(dm, ins))
        return false;
    // When items is set, the links are rebuilt by matching periods once the destination's visits
    // exist.
    if (items && !copyItemSteps(dm, source, dest))
        return false;
    // A failed commit is reported and then rolled back, so no partial copy is kept.
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("La copie n'a pas pu être enregistrée."));
        dm.RollBackTransaction();
        return false;
    }
    return true;
}

bool copieitems(TDataModule1 &dm, const QString &source, const QString &dest)
{
    if (!TDataModule1::isWholeNumber(source) || !TDataModule1::isWholeNumber(dest) || !begin(dm))
        return false;
    // Here the destination's visits are kept, so both aircraft are checked for duplicates before
    // links are matched by period.
    if (!checkDoublons(dm, source, SourceDoublons) || !checkDoublons(dm, dest, DestDoublons))
        return false;
    if (!copyItemSteps(dm, source, dest))
        return false;
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("La copie n'a pas pu être enregistrée."));
        dm.RollBackTransaction();
        return false;
    }
    return true;
}

bool UpdateVisiteItemById(TDataModule1 &dm, TVisiteItem &item, const QString &typeupdate, bool newtransaction)
{
    SqlStmt s;
    // updateinsert updates or inserts one link. delete removes every link of the aircraft,
    // whatever the item's other fields hold.
    if (typeupdate == QLatin1String("updateinsert")) {
        s << QStringLiteral("UPDATE OR INSERT INTO TBITEMVISITE") << QStringLiteral("(")
          << QStringLiteral("IDAIRCRAFT,IDVIS,IDITEMVISITE,LIBITEMVISITE") << QStringLiteral(")")
          << QStringLiteral("VALUES") << QStringLiteral("(");
        s.integer(item.IDAIRCRAFT).append(QStringLiteral(","));
        s.integer(item.IDVIS).append(QStringLiteral(","));
        s.integer(item.IDITEMVISITE).append(QStringLiteral(","));
        s.str(item.LIBITEMVISITE).append(QStringLiteral(")"));
    } else if (typeupdate == QLatin1String("delete")) {
        s << QStringLiteral("DELETE FROM TBITEMVISITE") << QStringLiteral("WHERE IDAIRCRAFT=");
        s.integer(item.IDAIRCRAFT);
    } else {
        return false;
    }
    bool ok = false;
    // With newtransaction the write runs on its own; otherwise it joins the transaction that is
    // already open.
    if (newtransaction) {
        ok = dm.runWrite(s, ErrLayout::C);
    } else {
        ok = dm.execInTransaction(s, ErrLayout::C);
    }
    // CR and MSG are set on the item whether the write succeeds or fails. An unknown kind returns
    // false and leaves them unchanged.
    item.CR = ok ? QStringLiteral("0") : QStringLiteral("-1");
    item.MSG = ok ? Done : QStringLiteral("Erreur");
    return ok;
}

bool SaveVisiteItems(TDataModule1 &dm, const QString &idaircraft, const QList<TVisiteItem> &links)
{
    if (!begin(dm))
        return false;
    bool trtok = true;
    // The visits are read inside the transaction that begin just opened.
    const TTabVisite visites = ChargeTabVisite(dm, idaircraft, false, trtok);
    if (!trtok)
        return false;
    // With no visits there is nothing to link to; the empty transaction is committed before the
    // warning is shown.
    if (visites.isEmpty()) {
        dm.CommitTransaction();
        Dlg::warning(QStringLiteral("vous ne pouvez pas enregistrer des items de visites si le cylce de visite de "
                                    "l'appareil n'a pas été enregistré !"));
        return false;
    }
    TVisiteItem all;
    all.IDAIRCRAFT = idaircraft;
    // Every link of the aircraft is deleted first and each given link is then written, so the
    // deletion and the writes commit together.
    if (!UpdateVisiteItemById(dm, all, QStringLiteral("delete"), false))
        return false;
    for (TVisiteItem l : links)
        if (!UpdateVisiteItemById(dm, l, QStringLiteral("updateinsert"), false))
            return false;   // rolled back with the deletion
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Les items n'ont pas pu être enregistrés."));
        dm.RollBackTransaction();
        return false;
    }
    return true;
}

GridRows ListeVisite(const TTabVisite &visites)
{
    GridRows r;
    r.headers = {QStringLiteral("IDAIRCRAFT"), QStringLiteral("IDVIS"), QStringLiteral("IdUnité"),
                 QStringLiteral("HDVCELLDERVIS"), QStringLiteral("Période Horaire"), QStringLiteral("Période Calendaire"),
                 QStringLiteral("Unité Calendaire"), QStringLiteral("Désignation"), QStringLiteral("Dernière exécution le"),
                 QStringLiteral("Dernière exécution à"), QStringLiteral("Création"), QStringLiteral("Mise à jour")};
    // The first four columns hold keys and raw values, kept at width 0.
    for (int c = 0; c < 4; ++c)
        r.colWidth(c, 0);
    for (const TVisite &v : visites) {
        // The last-execution hours are shown as 12h05 from the split values, and left empty when
        // none was recorded.
        const QString at = v.HDVCELLDERVISH.isEmpty() ? QString() : v.HDVCELLDERVISH + QStringLiteral("h") + v.HDVCELLDERVISM;
        const QString cre = v.COPECRE + QStringLiteral(", ") + v.DCRE;
        // The update text appears only when an update date exists; the creation text is always
        // shown as user, date.
        const QString maj = v.DMAJ.isEmpty() ? QString() : v.COPEMAJ + QStringLiteral(", ") + v.DMAJ;
        const int row = r.add({v.IDAIRCRAFT, v.IDVIS, v.CALUNIT, v.HDVCELLDERVIS, v.HDVVIS, v.CALVIS, v.LIBCALUNIT,
                               v.DESIGNATION, v.DDERVIS, at, cre, maj});
        // The hour period, calendar period and last-execution hours are right-aligned.
        for (int c : {4, 5, 9})
            r.cellAlign(c, row, Qt::AlignRight | Qt::AlignVCenter);
    }
    return r;
}

int ChargeListeVisiteItem(TDataModule1 &dm, const QString &idaircraft, TAdvStringGrid *g, bool newtransaction,
                          bool &trtok, TTabVisite *out)
{
    const TTabVisite visites = ChargeTabVisite(dm, idaircraft, newtransaction, trtok);
    if (out)
        *out = visites;
    QStringList headers{QStringLiteral("IDAirCraft"), QStringLiteral("N°"), QStringLiteral("Item")};
    // One check-box column per visit, headed by its hour period (for example "100h") above its
    // calendar period and unit.
    for (const TVisite &v : visites)
        headers << QStringLiteral("Vis. ") + (v.HDVVIS.isEmpty() ? QString() : v.HDVVIS + QStringLiteral("h"))
                       + QStringLiteral("\n") + v.CALVIS + QLatin1Char(' ') + v.LIBCALUNIT;
    g->beginUpdate();
    g->clearRows();
    g->setColCount(headers.size());
    g->setHeaders(headers);
    g->setColWidth(0, 0);
    g->setHeaderAlignment(Qt::AlignCenter);
    g->setHeaderBold(true);
    int n = 0;
    // After a failed visit read, the grid is left cleared, with its three fixed columns and no
    // rows.
    if (trtok) {
        SqlStmt s{QStringLiteral("select I.IDAIRCRAFT,I.IDITEMVISITE,I.LIBITEMVISITE,I.IDVIS"),
                  QStringLiteral("FROM TBITEMVISITE I"), QStringLiteral("INNER JOIN TBVISITE V"),
                  QStringLiteral("ON I.IDAIRCRAFT=V.IDAIRCRAFT"), QStringLiteral("AND I.IDVIS=V.IDVIS"),
                  QStringLiteral("WHERE I.IDAIRCRAFT = ")};
        s.integer(idaircraft);
        s << QStringLiteral("ORDER BY I.IDAIRCRAFT,I.IDITEMVISITE,V.HDVVIS,V.CALUNIT,V.CALVIS");
        QString lastItem;
        int row = 0;
        dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
            const QString item = txt(q, 1);
            // Rows arrive sorted by item, so each new item starts a row with every visit box
            // unchecked, and further rows of the same item only tick their own visit. n counts
            // items, not links.
            if (row == 0 || item != lastItem) {
                row = g->addRow({txt(q, 0), item, txt(q, 2)});
                for (int c = 0; c < visites.size(); ++c)
                    g->addCheckBox(3 + c, row, false);
                lastItem = item;
                ++n;
            }
            const QString idvis = txt(q, 3);
            for (int c = 0; c < visites.size(); ++c)
                if (visites.at(c).IDVIS == idvis)
                    g->setChecked(3 + c, row, true);
        });
    }
    g->endUpdate();
    g->autoSizeColumns();
    return trtok ? n : 0;
}

int ChargeListeVisiteItemCol(TDataModule1 &dm, const QString &idaircraft, const QString &idvis, int nbcol,
                             TAdvStringGrid *g, bool newtransaction, bool &trtok)
{
    // There is at least one column pair. Labels fill the grid row by row: item k goes to column 2
    // × (k % nbcol) and row k / nbcol + 1, so with 3 pairs item 4 lands in column 2, row 2.
    nbcol = qMax(1, nbcol);
    QStringList labels;
    SqlStmt s{QStringLiteral("select IDAIRCRAFT,IDITEMVISITE,LIBITEMVISITE"), QStringLiteral("FROM TBITEMVISITE"),
              QStringLiteral("WHERE IDAIRCRAFT = ")};
    s.integer(idaircraft);
    s << QStringLiteral("AND   IDVIS = ");
    s.integer(idvis);
    s << QStringLiteral("ORDER BY IDAIRCRAFT,IDITEMVISITE,LIBITEMVISITE");
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) { labels << txt(q, 2); });
    QStringList headers;
    for (int c = 0; c < nbcol; ++c) {
        // Every ITEM column after the first is preceded by an empty spacer column.
        if (c > 0)
            headers << QString();
        headers << QStringLiteral("ITEM");
    }
    g->beginUpdate();
    g->clearRows();
    g->setColCount(headers.size());
    g->setHeaders(headers);
    for (int c = 0; c < headers.size(); ++c)
        g->setColWidth(c, c % 2 == 0 ? 160 : 20);
    g->setHeaderAlignment(Qt::AlignCenter);
    g->setHeaderBold(true);
    const int n = trtok ? int(labels.size()) : 0;
    if (n > 0) {
        // Row 0 stays empty, so n / nbcol + 2 rows are always enough; for example, 7 items on 3
        // pairs use rows 1 to 3 out of 4.
        g->setRowCount(n / nbcol + 2);
        for (int k = 0; k < n; ++k)
            g->setCell(2 * (k % nbcol), k / nbcol + 1, labels.at(k));
    }
    g->endUpdate();
    return n;
}
