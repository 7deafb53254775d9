/*
 * Adds line grids under a record screen's data panel and ties them to its editing. setEditing()
 * enables the grids and their buttons, attachChangeHandlers() makes cell edits mark the session
 * changed, and loadDependents() and clearDependents() fill or empty the grids along with the
 * header. Each grid is known by its position in m_lines, which the button lambdas capture.
 */
#include "headerlinesform.h"
#include "advgrid.h"
#include "formfields.h"
#include "gridrows.h"
#include "showrows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

THeaderLinesForm::THeaderLinesForm(TDataModule1 &dm, QWidget *parent) : TRecordForm(dm, parent) {}

THeaderLinesForm::~THeaderLinesForm() = default;

TAdvStringGrid *THeaderLinesForm::addLines(const QString &caption, const QStringList &headers)
{
    Lines l;
    l.box = new QGroupBox(caption, this);
    l.grid = new TAdvStringGrid(l.box);
    l.grid->setAccessibleName(caption);
    l.grid->setSortable(false);   // the lines keep the order they were typed in
    l.grid->setHeaders(headers);
    l.add = Fields::button(QStringLiteral("Ajouter une ligne"), QString(), l.box);
    l.remove = Fields::button(QStringLiteral("Supprimer la ligne"), QStringLiteral("Supprimer la ligne choisie"), l.box);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(l.add);
    buttons->addWidget(l.remove);
    buttons->addStretch();
    auto *v = new QVBoxLayout(l.box);
    v->addWidget(l.grid, 1);
    v->addLayout(buttons);
    mainLayout()->addWidget(l.box, 1);

    // The index is taken before appending, so the first grid is 0; m_lines only grows, which keeps
    // every captured index valid.
    const int which = m_lines.size();
    connect(l.add, &QPushButton::clicked, this, [this, which] { addLineClick(which); });
    connect(l.remove, &QPushButton::clicked, this, [this, which] { removeLineClick(which); });
    m_lines << l;
    // A grid added while modifying is editable at once, and its buttons are enabled.
    setEditing(Modifying());
    return l.grid;
}

TAdvStringGrid *THeaderLinesForm::addLines(const QString &caption, const GridRows &columns)
{
    TAdvStringGrid *g = addLines(caption, columns.headers);
    // A copy with its rows dropped keeps the column layout, so ShowRows applies headers and hidden
    // columns to the empty grid.
    GridRows empty = columns;
    empty.failed();   // the columns without any row
    ShowRows(g, empty);
    return g;
}

QList<QStringList> THeaderLinesForm::rowsOf(const TAdvStringGrid *grid)
{
    QList<QStringList> rows;
    // Row 0 is the header. A row is a line when any trimmed cell is non-empty; a row holding only
    // spaces is skipped.
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList cells;
        bool blank = true;
        for (int c = 0; c < grid->colCount(); ++c) {
            cells << grid->Cells(c, r).trimmed();
            blank = blank && cells.last().isEmpty();
        }
        if (!blank)
            rows << cells;
    }
    return rows;
}

void THeaderLinesForm::addLineClick(int which)
{
    // Only while modifying, and only for a known grid index.
    if (!Modifying() || which < 0 || which >= m_lines.size())
        return;
    TAdvStringGrid *g = m_lines.at(which).grid;
    const int row = g->addRow();
    // The screen's defaults go in before the row is selected and the session is marked changed.
    newLine(which, row);
    g->selectRow(row);
    session()->markChanged();
}

void THeaderLinesForm::removeLineClick(int which)
{
    if (!Modifying() || which < 0 || which >= m_lines.size())
        return;
    TAdvStringGrid *g = m_lines.at(which).grid;
    const int row = g->selectedRow();
    // With no selection, or with the header selected, nothing is removed and the session stays
    // unchanged.
    if (row < 1)
        return;
    g->removeRow(row);
    session()->markChanged();
}

void THeaderLinesForm::loadDependents()
{
    readLines();
}

void THeaderLinesForm::clearDependents()
{
    for (const Lines &l : std::as_const(m_lines))
        l.grid->clearRows();
}

// Screens that override it call this one.
void THeaderLinesForm::setEditing(bool editing)
{
    TRecordForm::setEditing(editing);
    for (const Lines &l : std::as_const(m_lines)) {
        l.grid->setEditable(editing);
        l.add->setEnabled(editing);
        l.remove->setEnabled(editing);
    }
}

// Screens that override it call this one.
void THeaderLinesForm::attachChangeHandlers()
{
    for (const Lines &l : std::as_const(m_lines))
        whileEditing(connect(l.grid, &TAdvStringGrid::cellEdited, session(), &EditSession::markChanged));
}

bool THeaderLinesForm::checkEntries()
{
    // The header's checks run first, and a failure there skips checkLines().
    return checkHeader() && checkLines();
}
