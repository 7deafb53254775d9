/*
 * Helpers in namespace Lot for the operator grid of the batch screens. LoadOperators fills the
 * contact list, then appends the screen's own columns and a check box column. TickAll and Ticked
 * set and read those boxes, and OperatorName and FileLabel turn a row into a printed name and a
 * piece of file name. LoadOperators comes first, since the check box column it returns is the one
 * TickAll and Ticked are given.
 */
#include "lotselection.h"
#include "advgrid.h"
#include "client.h"
#include "datamodule.h"
#include "platform.h"
#include "printing.h"

namespace Lot {

int LoadOperators(TDataModule1 &dm, TAdvStringGrid *grid, const QStringList &extra, bool &trtok)
{
    grid->beginUpdate();
    // The contact list fills the first columns; its column count decides where the screen's own
    // columns start.
    ChargeListeContact(dm, QStringLiteral("1"), grid, true, trtok);
    const int first = grid->colCount();
    const int check = first + int(extra.size());
    // Example: 7 contact columns and 2 extra headers give first 7, check 9 and a grid of 10
    // columns.
    grid->setColCount(check + 1);
    QStringList headers = grid->headers();
    for (int i = 0; i < extra.size(); ++i)
        headers[first + i] = extra.at(i);
    headers[check] = QString();
    grid->setHeaders(headers);
    // Row 0 is the header row, so data rows start at 1, here as in TickAll and Ticked.
    for (int row = 1; row < grid->rowCount(); ++row) {
        for (int c = first; c < check; ++c)
            grid->setCellAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
        grid->setCellAlignment(check, row, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addCheckBox(check, row, Active(grid->Cells(Radie, row)));
    }
    grid->setEditable(true);
    // Fixing the contact columns leaves only the screen's columns and the check box column
    // editable.
    grid->setFixedCols(first, 0);
    grid->setFixedColor(Qt::white);
    StyleHeader(grid);
    grid->endUpdate();
    return check;
}

bool Active(const QString &radie)
{
    return !StruckOff(radie, Platform::today());
}

QString OperatorName(const TAdvStringGrid *grid, int row)
{
    const QString rs = grid->Cells(RaiSoc, row).trimmed();
    if (!rs.isEmpty())
        return rs;
    return (grid->Cells(Nom, row) + QLatin1Char(' ') + grid->Cells(Prenom, row)).trimmed();
}

void TickAll(TAdvStringGrid *grid, int col, bool on)
{
    grid->beginUpdate();
    for (int row = 1; row < grid->rowCount(); ++row)
        grid->setChecked(col, row, on);
    grid->endUpdate();
}

QList<int> Ticked(const TAdvStringGrid *grid, int col)
{
    QList<int> rows;
    for (int row = 1; row < grid->rowCount(); ++row)
        if (grid->isChecked(col, row))
            rows << row;
    return rows;
}

void StyleHeader(TAdvStringGrid *grid)
{
    grid->setHeaderBold(true);
    grid->setHeaderAlignment(Qt::AlignCenter);
    grid->autoSizeColumns();
}

QString FileLabel(const QString &name, bool slashes)
{
    // Two passes: the listed characters first become blanks, and the second pass turns them, with
    // real blanks, into underscores; "L'Eau" becomes "L Eau", then "L_Eau".
    QString s = name;
    for (QChar &c : s)
        if (QStringLiteral("'\"@*+").contains(c))
            c = QLatin1Char(' ');
    const QString under = slashes ? QStringLiteral(" ./\\") : QStringLiteral(" .");
    for (QChar &c : s)
        if (under.contains(c))
            c = QLatin1Char('_');
    return Rpt::SafeFileNamePart(s);
}

} // namespace Lot
