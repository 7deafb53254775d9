#pragma once
// A list to pick one row from: a tool window centred on the screen that
// opened it, the grid with its search bar (Ctrl+F), and closed at once as
// cancelled when its list could not be read.  A screen derives, fills the
// grid, says whether that worked, and takes the double-clicked row.
#include <QDialog>

class TAdvStringGrid;

class TGridPickForm : public QDialog {
    Q_OBJECT
public:
    TGridPickForm(const QString &title, const QString &gridName, QWidget *parent);
    int exec() override;
    bool loaded() const { return m_loaded; }

    TAdvStringGrid *AdvStringGrid1 = nullptr;
    // A row was chosen (double click, or Enter on it); the header and rows
    // outside the grid pick nothing.
    void AdvStringGrid1DblClick(int row);

protected:
    virtual void pickRow(int row) = 0;   // a data row
    void setLoaded(bool ok) { m_loaded = ok; }
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_loaded = false;
};
