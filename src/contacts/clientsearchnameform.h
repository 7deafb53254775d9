#pragma once
#include <QDialog>

class TAdvStringGrid;
class TDataModule1;

// Contacts of the kind in idtypcontactsearch; a double click puts the
// number into idclientsearch and closes.
class TClientSearchNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TClientSearchNameForm(TDataModule1 &dm, QWidget *parent = nullptr);
    // Closes at once, cancelled, when the list could not be read.
    int exec() override;
    bool loaded() const { return m_loaded; }

    TAdvStringGrid *AdvStringGrid1 = nullptr;
    void AdvStringGrid1DblClick(int row);

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDataModule1 &m_dm;
    bool m_loaded = false;
};
