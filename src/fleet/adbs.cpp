/*
 * Builds the fleet-wide AD/SB search: one SELECT over the aircraft in service, left-joined to
 * their equipment and its type label, then narrowed by the set chosen and up to two criteria. The
 * criterion helper appends each condition to the same statement, so the criteria combine with AND.
 * Each result row becomes a grid row. ChargeListeAppMultipleADBS shows those rows and then puts a
 * check box in column 0 of every data row, which the multiple-entry form reads back by the
 * AdbsSelCol positions.
 */
#include "adbs.h"
#include "advgrid.h"
#include "datamodule.h"
#include "gridrows.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace {

// One criterion's condition on the set searched: the aircraft's own
// columns for "cellule", the equipment's otherwise ("constructeur" and
// "model" then search the equipment's designation).
void criterion(SqlStmt &s, const QString &set, const QString &cr, const QString &val)
{
    // A criterion with no name or no value adds nothing.
    if (cr.isEmpty() || val.isEmpty())
        return;
    // Any set other than "cellule" (engine, propeller, other equipment) searches the equipment's
    // columns.
    const bool cell = set == QLatin1String("cellule");
    QString column;
    if (cr == QLatin1String("constructeur"))
        column = cell ? QStringLiteral("V.CONSTRUCTEUR") : QStringLiteral("E.DESIGNATION");
    else if (cr == QLatin1String("model"))
        column = cell ? QStringLiteral("V.MODELE") : QStringLiteral("E.DESIGNATION");
    else if (cr == QLatin1String("sn"))
        column = cell ? QStringLiteral("V.SN") : QStringLiteral("E.SN");
    else if (cr == QLatin1String("pn"))
        column = cell ? QStringLiteral("V.PN") : QStringLiteral("E.PN");
    // Text criteria test LOWER(column) CONTAINING the value, so the value must already be
    // lower-cased for the match to ignore case.
    if (!column.isEmpty()) {
        s.append(QStringLiteral(" AND LOWER(") + column + QStringLiteral(") CONTAINING "));
        s.str(val);
        return;
    }
    // An unknown criterion, or a date that does not parse as dd/MM/yyyy (a day 31 of February, for
    // instance), adds nothing. A valid date keeps rows on or after it.
    if (cr == QLatin1String("date") && QDate::fromString(val, QStringLiteral("dd/MM/yyyy")).isValid()) {
        s.append(cell ? QStringLiteral(" AND V.DATEDERRG>=") : QStringLiteral(" AND E.DATEPRPOSE>="));
        s.date(val);
    }
}

} // namespace

GridRows ListeAppMultipleADBS(TDataModule1 &dm, const QString &cr1, const QString &cr2, const QString &val2,
                              const QString &cr3, const QString &val3, bool charge, bool newtransaction,
                              bool &trtok)
{
    GridRows r;
    // Eighteen headers: column 0 is left blank for the check box, and columns 1 to 17 follow the
    // 17 selected fields.
    r.headers = {QString(), QStringLiteral("IDAircraft"), QStringLiteral("Immat"), QStringLiteral("Hdv Cell"),
                 QStringLiteral("IDEQP"), QStringLiteral("TYPTYPEEQP"), QStringLiteral("IDTYPEQP"),
                 QStringLiteral("Type"), QStringLiteral("Désignation"), QStringLiteral("Constructeur"),
                 QStringLiteral("Modèle"), QStringLiteral("PN Appareil"), QStringLiteral("SN Appareil"),
                 QStringLiteral("D.RG Cell"), QStringLiteral("PN Equip"), QStringLiteral("SN Equip"),
                 QStringLiteral("Fab équip"), QStringLiteral("HdvCell Min")};
    r.headerBold = true;
    // Columns 4, 5, 6 and 17 get width 0. They stay hidden but keep the equipment ids and the raw
    // airframe minutes that the form reads from column 17.
    r.colWidth(0, 24);
    for (int c : {4, 5, 6, 17})
        r.colWidth(c, 0);
    if (!charge) {   // the headers alone, fitted
        trtok = true;
        return r;
    }

    // The kind is a condition of the join: an aircraft with AD/SB but no
    // equipment still gives its "Cellule" row.
    SqlStmt s{QStringLiteral("SELECT V.ID,V.IMMAT,V.HDVCELLNEUF,"),
              QStringLiteral("E.IDEQP,E.TYPTYPEEQP,E.IDTYPEEQP,"),
              QStringLiteral("COALESCE(B.LIB ,'Cellule'),"),
              QStringLiteral("E.DESIGNATION,V.CONSTRUCTEUR,V.MODELE,V.PN,V.SN,V.DATEDERRG,"),
              QStringLiteral("E.PN,E.SN,E.DATEPRPOSE,V.HDVCELLNEUF"),
              QStringLiteral("FROM TBAVION V"),
              QStringLiteral("LEFT JOIN TBEQUIPEMENT E"),
              QStringLiteral("ON V.ID = E.IDAIRCRAFT"),
              QStringLiteral("AND E.TYPTYPEEQP = 'EQP'"),
              QStringLiteral("LEFT JOIN TBTYPEEQUIP B"),
              QStringLiteral("ON E.typtypeeqp=B.TYP"),
              QStringLiteral("AND E.IDTYPEEQP=B.ID"),
              QStringLiteral("WHERE (V.DFINACT IS NULL OR V.DFINACT >='TODAY')"),
              QString()};
    // Only these four sets are known. An empty or unknown set applies neither criterion and lists
    // every aircraft in service with all its equipment.
    const bool known = cr1 == QLatin1String("cellule") || cr1 == QLatin1String("moteur")
                       || cr1 == QStringLiteral("hélice") || cr1 == QStringLiteral("autre équipement");
    // COALESCE(..., -1) gives an aircraft without equipment the type -1. That row fails the
    // "moteur" and "hélice" tests but passes "autre équipement", because -1 differs from both 72
    // and 60.
    if (cr1 == QLatin1String("moteur"))
        s.append(QStringLiteral(" AND COALESCE(E.IDTYPEEQP,-1) = 72"));
    else if (cr1 == QStringLiteral("hélice"))
        s.append(QStringLiteral(" AND COALESCE(E.IDTYPEEQP,-1) = 60"));
    else if (cr1 == QStringLiteral("autre équipement"))
        s.append(QStringLiteral(" AND COALESCE(E.IDTYPEEQP,-1)<>72 AND COALESCE(E.IDTYPEEQP,-1)<>60"));
    if (known) {
        criterion(s, cr1, cr2, val2);
        criterion(s, cr1, cr3, val3);
    }
    // Ordering by aircraft first keeps each aircraft's rows together when the grid is first shown.
    s << QStringLiteral("ORDER BY V.ID,E.TYPTYPEEQP,E.IDTYPEEQP,E.IDEQP");

    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // The empty first cell plus the 17 fetched values gives the 18 columns of the headers.
        QStringList cells{QString()};
        for (int i = 0; i < 17; ++i)
            cells << TDataModule1::ValueText(q.value(i), true).trimmed();
        // the airframe hours as the screens show them, the minutes kept aside
        const QVariant m = q.value(2);
        // Cell 3 is rewritten as hours "h" minutes. Cell 17 comes from the same field, selected a
        // second time, and keeps the raw minute count for the form.
        cells[3] = m.isNull() ? QString()
                              : TDataModule1::MintoHeure(m.toLongLong(), QStringLiteral("h")) + QStringLiteral("h")
                                    + TDataModule1::MintoHeure(m.toLongLong(), QStringLiteral("m"));
        r.add(cells);
    });
    // After a failed read the rows are marked failed, so no partial list is kept as a result.
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeAppMultipleADBS(TDataModule1 &dm, const QString &cr1, const QString &cr2, const QString &val2,
                               const QString &cr3, const QString &val3, TAdvStringGrid *g, bool charge,
                               bool newtransaction, bool &trtok)
{
    const GridRows rows = ListeAppMultipleADBS(dm, cr1, cr2, val2, cr3, val3, charge, newtransaction, trtok);
    // n is what ShowRows reports, and it is returned unchanged after the check boxes are added.
    const int n = ShowRows(g, rows);
    g->beginUpdate();
    // Row 0 is the header, so the boxes start at row 1.
    for (int row = 1; row < g->rowCount(); ++row)
        g->addCheckBox(AdbsSelCol::Check, row, false);
    // fitting to the empty header would cut the boxes
    g->setColWidth(AdbsSelCol::Check, g->fontMetrics().height() + 14);
    g->endUpdate();
    return n;
}
