#pragma once
// A header with lines: the header is a record screen (TRecordForm, same
// identification, commands, data panel and editing session), its lines are
// grids under the data panel, edited with it:
//
//   consulting  the grids show the stored lines, read-only
//   editing     cells are typed, "Ajouter une ligne" / "Supprimer la ligne"
//               change the rows; typing a cell marks the session changed
//   "Valider"   the data panel's checks, then the screen's checks of the
//               lines, then one write of the header and its lines
//   "Annuler"   the stored lines come back with the stored header
//
// A screen adds its grids with addLines(), fills them in readLines() and
// writes them in writeRecord() (rowsOf() gives what was typed).
#include "recordform.h"

#include <QStringList>

class QGroupBox;
class QPushButton;
class TAdvStringGrid;
struct GridRows;

class THeaderLinesForm : public TRecordForm {
    Q_OBJECT
public:
    explicit THeaderLinesForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~THeaderLinesForm() override;

    // One grid of lines and its buttons.
    struct Lines {
        QGroupBox *box = nullptr;
        TAdvStringGrid *grid = nullptr;
        QPushButton *add = nullptr;      // "Ajouter une ligne"
        QPushButton *remove = nullptr;   // "Supprimer la ligne"
    };
    const QList<Lines> &lines() const { return m_lines; }

    void addLineClick(int which);
    void removeLineClick(int which);

    // The rows of a grid below its header row, cells trimmed; rows left
    // wholly blank are not lines.
    static QList<QStringList> rowsOf(const TAdvStringGrid *grid);

protected:
    // A grid of lines under the data panel, with its caption and columns.
    // The grids share the height below the panel.
    TAdvStringGrid *addLines(const QString &caption, const QStringList &headers);
    // The same with the columns of a list read (headers, hidden columns,
    // widths): the empty grid already hides what the read will hide.
    TAdvStringGrid *addLines(const QString &caption, const GridRows &columns);

    // ---- Supplied by each screen ----
    virtual void readLines() = 0;                  // the shown header's lines -> grids
    virtual void newLine(int which, int row) {}    // defaults of a row just added
    virtual bool checkLines() { return true; }     // shows its own warning

    // ---- The record screen's, done here (screens that override
    // setEditing or attachChangeHandlers call these) ----
    void loadDependents() override;
    void clearDependents() override;
    void setEditing(bool editing) override;
    void attachChangeHandlers() override;
    bool checkEntries() override;
    // The header's own checks, before the lines'.
    virtual bool checkHeader() { return true; }

private:
    QList<Lines> m_lines;
};
