/*
 * Edits, for the aircraft shown in the panel, which maintenance items belong to which visits.
 * Column 0 holds the aircraft id, column 1 the item number and column 2 its label; each column
 * from FirstVisitCol on is a check box for one visit loaded into m_visites. reload fills the grid
 * whenever the panel's aircraft changes, and again after a save or a cancel. Inserts, deletes,
 * moves and edits change only the grid and set m_modifying, which locks the panel's id change box
 * and makes cancel and close ask first. ButtonValidClick turns the ticked boxes into links, writes
 * them in one call and reloads.
 */
#include "visiteitemform.h"
#include "ui_visiteitemform.h"
#include "advgrid.h"
#include "aircraftpanel.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "gridprint.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Shown by every action that needs an aircraft while the panel shows none.
const QString ChooseAircraft = QStringLiteral("Veuillez d'abord choisir un appareil.");
// Columns 0 to 2 are id, number and label; each later column is one visit, the column minus 3
// indexing m_visites, so column 5 is m_visites[2].
constexpr int FirstVisitCol = 3;

// A row's texts and boxes, to move it whole.
struct RowState {
    QStringList cells;
    // Holds one entry per column, false below FirstVisitCol, so the indexes line up with cells.
    QList<bool> checks;
};

// Snapshots every cell of the row and the checked state of its visit columns, so Move can shift
// rows by copying values instead of moving grid rows.
RowState rowState(const TAdvStringGrid *g, int row)
{
    RowState s;
    for (int c = 0; c < g->colCount(); ++c) {
        s.cells << g->Cells(c, row);
        s.checks << (c >= FirstVisitCol && g->isChecked(c, row));
    }
    return s;
}

// Writes back a RowState. A state shorter than the grid gives an empty string or false through
// value(). Boxes in columns 0 to 2 are left untouched.
void setRowState(TAdvStringGrid *g, int row, const RowState &s)
{
    for (int c = 0; c < g->colCount(); ++c) {
        g->setCell(c, row, s.cells.value(c));
        if (c >= FirstVisitCol)
            g->setChecked(c, row, s.checks.value(c));
    }
}

} // namespace

// Takes the widgets of the generated form into the public members, adds a print button to the
// aircraft panel, sets up the grid and wires the buttons. Only then does it ask the panel to show
// the aircraft that InitAvion returns.
TVisiteItemForm::TVisiteItemForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::VisiteItemForm>()), m_dm(dm)
{
    ui->setupUi(this);
    PanelAircraft = ui->PanelAircraft;
    PanelAircraft->setDataModule(&m_dm);
    EditIdAirCraft = PanelAircraft->EditIdAirCraft;
    GroupBoxItems = ui->GroupBoxItems;
    GroupBoxDeplacer = ui->GroupBoxDeplacer;
    GridItems = ui->GridItems;
    ButtonNew = ui->ButtonNew;
    ButtonDelete = ui->ButtonDelete;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;
    ButtonCopy = ui->ButtonCopy;
    ButtonPosFirst = ui->ButtonPosFirst;
    ButtonPosLast = ui->ButtonPosLast;
    ButtonUp = ui->ButtonUp;
    ButtonDown = ui->ButtonDown;
    ButtonPrint = Fields::button(QStringLiteral("Imprimer"), QStringLiteral("Imprimer la grille des items"), this);
    PanelAircraft->addButton(ButtonPrint);
    // Enter in the grid must not press a button of the window
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    GridItems->setSortable(false);   // the order is the items' numbers
    GridItems->setEditable(true);
    GridItems->setHeaders({QStringLiteral("IDAirCraft"), QStringLiteral("N°"), QStringLiteral("Item"),
                           QStringLiteral("Visite")});
    // Width 0 hides the aircraft id column. Its cells are still filled, for example on new rows by
    // ButtonNewClick.
    GridItems->setColWidth(0, 0);
    GridItems->setColWidth(1, 50);
    GridItems->setColWidth(2, 200);
    // Only the code writes id and number: renumber rewrites column 1 after every insert, delete or
    // move.
    GridItems->setColReadOnly(0, true);
    GridItems->setColReadOnly(1, true);

    connect(PanelAircraft, &TAircraftPanel::aircraftShownChanged, this, &TVisiteItemForm::aircraftChanged);
    connect(ButtonPrint, &QPushButton::clicked, this, &TVisiteItemForm::ButtonPrintClick);
    connect(ButtonNew, &QPushButton::clicked, this, &TVisiteItemForm::ButtonNewClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TVisiteItemForm::ButtonDeleteClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TVisiteItemForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TVisiteItemForm::ButtonCancelClick);
    connect(ButtonCopy, &QPushButton::clicked, this, &TVisiteItemForm::ButtonCopyClick);
    // Each positioning button passes Move its direction code.
    connect(ButtonPosFirst, &QPushButton::clicked, this, [this] { Move(QStringLiteral("-2")); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] { Move(QStringLiteral("-1")); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { Move(QStringLiteral("1")); });
    connect(ButtonPosLast, &QPushButton::clicked, this, [this] { Move(QStringLiteral("2")); });
    // Row 0 is the header. Cell writes made while m_loading is set (reload, renumber, moves) do
    // not count as user edits.
    connect(GridItems, &TAdvStringGrid::cellEdited, this, [this](int, int row) {
        if (!m_loading && row >= 1)
            setModifying(true);
    });
    connect(GridItems, &TAdvStringGrid::checkBoxClicked, this, [this](int, int row, bool) {
        if (!m_loading && row >= 1)
            setModifying(true);
    });
    // Lets the panel query whether edits are pending.
    PanelAircraft->busy = [this] { return m_modifying; };
    PanelAircraft->showAircraft(InitAvion());

    // Default size, shrunk per dimension to the screen's free area. For example, a 1024×700 free
    // area gives a 1024×700 window.
    QSize size(1150, 760);
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

TVisiteItemForm::~TVisiteItemForm() = default;

// While edits are pending, the panel's id change box is disabled, so the aircraft can't be
// switched under unsaved changes.
void TVisiteItemForm::setModifying(bool on)
{
    m_modifying = on;
    PanelAircraft->GroupBoxChgtId->setEnabled(!on);
}

// Printing and the items group work only for an aircraft stored in the database. Any change of
// aircraft drops pending edits and reloads the grid.
void TVisiteItemForm::aircraftChanged()
{
    const bool stored = PanelAircraft->stored();
    ButtonPrint->setEnabled(stored);
    GroupBoxItems->setEnabled(stored);
    setModifying(false);
    reload();
}

void TVisiteItemForm::ButtonConsultClick()
{
    PanelAircraft->ButtonConsultClick();
}

// Rebuilds the grid with m_loading raised, so the fill isn't taken as edits. m_visites receives
// the visits in the order of the visit columns, and links() relies on that order.
void TVisiteItemForm::reload()
{
    m_loading = true;
    m_visites.clear();
    if (PanelAircraft->stored()) {
        bool trtok = true;
        ChargeListeVisiteItem(m_dm, PanelAircraft->avion().ID, GridItems, true, trtok, &m_visites);
        // After the fill, the widths and read-only flags are applied to the number and label
        // columns again.
        GridItems->setColWidth(1, 50);
        // long labels must leave room for the visits' boxes
        GridItems->setColWidth(2, qMin(GridItems->colWidth(2), 440));
        GridItems->setColReadOnly(0, true);
        GridItems->setColReadOnly(1, true);
        // Centres the box of every visit column.
        for (int c = FirstVisitCol; c < GridItems->colCount(); ++c)
            GridItems->setColAlignment(c, Qt::AlignCenter);
    } else {
        // Without a stored aircraft, the grid is emptied and m_visites stays empty.
        GridItems->clearRows();
    }
    m_loading = false;
}

// Shows the choose-aircraft message when no aircraft is shown. Otherwise it returns true only when
// a data row is selected, row 0 being the header, and says nothing.
bool TVisiteItemForm::needsRow()
{
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return false;
    }
    return GridItems->selectedRow() >= 1;
}

// Numbers are row positions: after any change, row r gets r. For example, deleting row 2 of four
// data rows turns 3 and 4 into 2 and 3.
void TVisiteItemForm::renumber()
{
    m_loading = true;
    for (int r = 1; r < GridItems->rowCount(); ++r)
        GridItems->setCell(1, r, QString::number(r));
    m_loading = false;
}

// New rows get an unticked box in each visit column, so they can be checked like loaded rows.
void TVisiteItemForm::addRowBoxes(int row)
{
    for (int c = FirstVisitCol; c < GridItems->colCount(); ++c)
        GridItems->addCheckBox(c, row, false);
}

void TVisiteItemForm::ButtonNewClick()
{
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    // last is the last data row, or 0 when only the header is there. While that row's label is
    // still blank, no further row is added.
    const int last = GridItems->rowCount() - 1;
    // one empty item at a time
    if (last >= 1 && GridItems->Cells(2, last).trimmed().isEmpty())
        return;
    m_loading = true;
    const int sel = GridItems->selectedRow();
    // Inserts below the selection, or appends when nothing is selected. For example, with row 3
    // selected the new row becomes 4 and the old 4 moves to 5.
    const int row = GridItems->insertRow(sel >= 1 ? sel + 1 : GridItems->rowCount());
    GridItems->setCell(0, row, PanelAircraft->avion().ID);
    addRowBoxes(row);
    m_loading = false;
    // renumber is called after m_loading is cleared because it raises and clears the flag itself.
    renumber();
    setModifying(true);
    GridItems->selectRow(row);
    GridItems->setFocus();
}

void TVisiteItemForm::ButtonDeleteClick()
{
    if (!needsRow())
        return;
    const int row = GridItems->selectedRow();
    if (!Dlg::question(QStringLiteral("Supprimer l'item ") + GridItems->Cells(1, row) + QStringLiteral(" ?")))
        return;
    // The removed row's ticks go with it; the links are rewritten only on save.
    GridItems->removeRow(row);
    renumber();
    setModifying(true);
}

// The selected row travels to its target while every row in between slides one place back toward
// the row's old position. Example: with data rows 1 to 4, moving row 2 to last copies row 3 into 2
// and row 4 into 3, then puts the saved row 2 into 4.
void TVisiteItemForm::Move(const QString &sens)
{
    if (!needsRow())
        return;
    const int row = GridItems->selectedRow();
    const int last = GridItems->rowCount() - 1;
    int to = row;
    if (sens == QLatin1String("-2"))
        to = 1;
    else if (sens == QLatin1String("-1"))
        to = row - 1;
    else if (sens == QLatin1String("1"))
        to = row + 1;
    else if (sens == QLatin1String("2"))
        to = last;
    // Does nothing at the ends: up on row 1, down on the last row, or first or last when the row
    // is already there.
    if (to < 1 || to > last || to == row)
        return;
    m_loading = true;
    const RowState moved = rowState(GridItems, row);
    const int step = to < row ? -1 : 1;
    for (int r = row; r != to; r += step)
        setRowState(GridItems, r, rowState(GridItems, r + step));
    setRowState(GridItems, to, moved);
    m_loading = false;
    renumber();
    setModifying(true);
    // The selection follows the moved row, so repeated clicks keep moving the same item.
    GridItems->selectRow(to);
}

void TVisiteItemForm::ButtonCancelClick()
{
    // Asks only when there are edits to lose.
    if (m_modifying && !Dlg::question(QStringLiteral("Annuler les modifications en cours et rafraichir l'écran ?")))
        return;
    setModifying(false);
    reload();
}

// Yields one TVisiteItem per ticked box: aircraft id, the column's visit id, the row's number and
// trimmed label, and two empty fields. An item with no ticks yields nothing. Columns past
// m_visites' size are skipped, so a column without a loaded visit never produces a link.
QList<TVisiteItem> TVisiteItemForm::links() const
{
    QList<TVisiteItem> l;
    const QString id = PanelAircraft->avion().ID;
    for (int r = 1; r < GridItems->rowCount(); ++r)
        for (int c = FirstVisitCol; c < GridItems->colCount() && c - FirstVisitCol < m_visites.size(); ++c)
            if (GridItems->isChecked(c, r))
                l << TVisiteItem{id, m_visites.at(c - FirstVisitCol).IDVIS, GridItems->Cells(1, r).trimmed(),
                                 GridItems->Cells(2, r).trimmed(), QString(), QString()};
    return l;
}

void TVisiteItemForm::ButtonValidClick()
{
    // A grid with just its header, rowCount 1, returns without writing.
    if (!PanelAircraft->aircraftShown() || GridItems->rowCount() < 2)
        return;
    // Every label must be filled. The first blank one is reported with its row number and
    // selected, and nothing is written.
    for (int r = 1; r < GridItems->rowCount(); ++r)
        if (GridItems->Cells(2, r).trimmed().isEmpty()) {
            Dlg::warning(QStringLiteral("Libellé manquant ligne n°") + QString::number(r) + QStringLiteral(" incorecte"));
            GridItems->selectRow(r);
            return;
        }
    // When the write fails, the pending edits stay on screen and m_modifying stays set, so the
    // user can try again.
    if (!SaveVisiteItems(m_dm, PanelAircraft->avion().ID, links()))
        return;
    setModifying(false);
    reload();
    Dlg::info(QStringLiteral("Mise à jour effectuée"));
}

// Replaces the shown aircraft's items with those of another aircraft chosen in a dialog. It is
// refused while edits are pending, on an empty choice or on the same aircraft, and asks before
// erasing. After the copy the panel is told to consult the destination again.
void TVisiteItemForm::ButtonCopyClick()
{
    if (m_modifying)
        return;
    if (!PanelAircraft->aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    const QString source = TAircraftPanel::chooseAircraft(m_dm, this);
    if (source.isEmpty())
        return;
    const QString dest = PanelAircraft->avion().ID;
    if (source == dest) {
        Dlg::warning(QStringLiteral("Impossible de copier un appareil sur lui-même"));
        return;
    }
    if (!Dlg::question(QStringLiteral("Effacer les items de l'appareil ") + dest
                       + QStringLiteral("\n et les remplacer par les items (pour les visites communes) de l'appareil ")
                       + source))
        return;
    if (!copieitems(m_dm, source, dest))
        return;
    PanelAircraft->consult(dest);
    Dlg::info(QStringLiteral("Copie effectuée"));
}

// Gives three title lines: heading, aircraft number and registration.
QString TVisiteItemForm::printTitle() const
{
    const TAvion &a = PanelAircraft->avion();
    return QStringLiteral("Items d'entretien\nde l'appareil n°") + a.ID + QStringLiteral("\nImmatriculé ") + a.IMMAT;
}

void TVisiteItemForm::ButtonPrintClick()
{
    // Needs an aircraft and a grid with more than one column.
    if (!PanelAircraft->aircraftShown() || GridItems->colCount() <= 1)
        return;
    Print_AdvStringGrid(printTitle(), Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, GridItems);
}

// Escape and the window's close box both end here, so pending edits are confirmed before the
// dialog closes.
void TVisiteItemForm::reject()
{
    if (m_modifying && !Dlg::question(QStringLiteral("Annuler les modifications en cours et fermer l'écran ?")))
        return;
    QDialog::reject();
}
