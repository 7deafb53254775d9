/*
 * Reads and writes the accounting headings of TBRUBRIQUE, joined to TBTYPECPT for the side's
 * label. One SELECT feeds the single read, the list and the grid, and readRubrique maps each row
 * by column position. ListeRubrique reorders fields for display and hides three raw columns, and
 * ChargeListeRubrique puts that into a grid. Writes go through stored procedures in WriteRubrique,
 * and UpdateRubriqueById copies the answer into the record.
 */
#include "rubrique.h"
#include "datamodule.h"
#include "gridrows.h"
#include "proccall.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

QString txt(const QSqlQuery &q, int i)
{
    // Every field is trimmed, so comparisons such as IDTYPECPT == "C" or BANQUE_CHEQUE == "Y" see
    // the bare value.
    return TDataModule1::ValueText(q.value(i)).trimmed();
}

SqlStmt rubriqueSelect()
{
    // Column order is fixed: readRubrique reads by indexes 0 to 10, so adding or moving a column
    // means shifting those indexes. LIB_BANQUE_CHEQUE is "Oui", "Non" or null.
    return SqlStmt{QStringLiteral("SELECT A.IDRUB,A.LIBRUB,A.IDTYPECPT,A.BANQUE_CHEQUE,"),
                   QStringLiteral("B.LIBTYPECPT,A.COPECRE,A.COPEMAJ,A.DCRE,A.DMAJ,"),
                   QStringLiteral("CASE WHEN A.BANQUE_CHEQUE='Y' THEN 'Oui' "),
                   QStringLiteral("     WHEN A.BANQUE_CHEQUE='N' THEN 'Non' "),
                   QStringLiteral("     Else Null END AS LIB_BANQUE_CHEQUE,"),
                   QStringLiteral("     A.RONLY"),
                   QStringLiteral("FROM TBRUBRIQUE A INNER JOIN TBTYPECPT B ON A.IDTYPECPT=B.IDTYPECPT")};
}

Trubrique readRubrique(const QSqlQuery &q)
{
    Trubrique r;
    r.IDRUB = txt(q, 0);
    r.LIBRUB = txt(q, 1);
    r.IDTYPECPT = txt(q, 2);
    r.BANQUE_CHEQUE = txt(q, 3);
    r.LIBTYPECPT = txt(q, 4);
    r.COPECRE = txt(q, 5);
    r.COPEMAJ = txt(q, 6);
    r.DCRE = txt(q, 7);
    r.DMAJ = txt(q, 8);
    r.LIB_BANQUE_CHEQUE = txt(q, 9);
    r.RONLY = txt(q, 10);
    return r;
}

} // namespace

Trubrique GetRubriqueById(TDataModule1 &dm, const QString &idrub, bool newtransaction, bool &trtok)
{
    Trubrique r;
    SqlStmt s = rubriqueSelect();
    s << QStringLiteral("WHERE A.IDRUB=");
    s.str(idrub);
    s << QStringLiteral("ORDER BY A.IDRUB ASC");
    // Each row overwrites r. With no row, r stays the empty record.
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) { r = readRubrique(q); }, false);
    return r;
}

TTabRubrique GetListeRubrique(TDataModule1 &dm, const QString &idtypecpt, bool newtransaction, bool &trtok)
{
    TTabRubrique list;
    SqlStmt s = rubriqueSelect();
    // A blank or whitespace-only idtypecpt means no filter. "D" keeps only the debit headings.
    if (!idtypecpt.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDTYPECPT=");
        s.str(idtypecpt);
    }
    s << QStringLiteral("ORDER BY A.IDRUB ASC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) { list << readRubrique(q); });
    // On a failed read any rows already collected are dropped, so callers get an empty list along
    // with trtok false.
    if (!trtok)
        list.clear();
    return list;
}

GridRows ListeRubrique(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Code"), QStringLiteral("Libellé"), QStringLiteral("Type"),
                 QStringLiteral("Accès Bq"), QStringLiteral("Créé par"), QStringLiteral("Créé le"),
                 QStringLiteral("Modifié par"), QStringLiteral("Modifié le"), QStringLiteral("IDTYPECPT"),
                 QStringLiteral("BANQUE_CHEQUE"), QStringLiteral("RONLY")};
    // Columns 8 to 10 hold IDTYPECPT, BANQUE_CHEQUE and RONLY. Width 0 hides them while keeping
    // the raw codes in the grid.
    for (int c = 8; c <= 10; ++c)
        r.colWidth(c, 0);
    for (const Trubrique &h : GetListeRubrique(dm, QString(), newtransaction, trtok))
        r.add({h.IDRUB, h.LIBRUB, h.LIBTYPECPT, h.LIB_BANQUE_CHEQUE, h.COPECRE, h.DCRE, h.COPEMAJ, h.DMAJ,
               h.IDTYPECPT, h.BANQUE_CHEQUE, h.RONLY});
    // The grid rows are marked as failed when the read did not succeed.
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeRubrique(TDataModule1 &dm, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, ListeRubrique(dm, newtransaction, trtok));
}

ProcAnswer WriteRubrique(TDataModule1 &dm, const Trubrique &r, const QString &typeupdate)
{
    const QStringList crMsg{QStringLiteral("CR"), QStringLiteral("MSG")};
    if (typeupdate == QLatin1String("update"))
        return ProcCall(QStringLiteral("UPDATE_TBRUBRIQUE"), crMsg)
            .str(r.IDRUB).str(r.LIBRUB).str(r.IDTYPECPT).str(r.BANQUE_CHEQUE).str(dm.userName())
            .run(dm, ErrLayout::C);
    if (typeupdate == QLatin1String("insert")) {
        // Insert sends RONLY as well; update does not, so an update leaves the read-only flag as
        // stored.
        ProcAnswer a = ProcCall(QStringLiteral("INSERT_TBRUBRIQUE"), crMsg)
                           .str(r.IDRUB).str(r.LIBRUB).str(r.IDTYPECPT).str(r.BANQUE_CHEQUE).str(r.RONLY)
                           .str(dm.userName())
                           .run(dm, ErrLayout::C);
        // the key of the new heading is the code typed
        if (a.gotRow && a.cr == QLatin1String("0"))
            a.newId = r.IDRUB.trimmed().toUpper();
        // keyExpected is set even when the insert was refused or did not run.
        a.keyExpected = true;
        return a;
    }
    if (typeupdate == QLatin1String("delete"))
        return ProcCall(QStringLiteral("DELETE_TBRUBRIQUE"), crMsg).str(r.IDRUB).run(dm, ErrLayout::C);
    ProcAnswer a;
    a.cr = QStringLiteral("1");
    a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
    return a;
}

bool UpdateRubriqueById(TDataModule1 &dm, Trubrique &r, const QString &typeupdate)
{
    const ProcAnswer a = WriteRubrique(dm, r, typeupdate);
    // A statement that did not run gets CR "-1", distinct from the database's "0" and "1".
    r.CR = a.ran ? a.cr : QStringLiteral("-1");
    r.MSG = a.msg;
    return a.ran;
}
