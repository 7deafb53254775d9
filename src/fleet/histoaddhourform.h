#pragma once
// "Historique des ajouts d'heures à la cellule" of the aircraft in
// idaircraftsearch.
#include <QDialog>

class TAdvStringGrid;
class TDataModule1;

class THistoAddhourForm : public QDialog {
    Q_OBJECT
public:
    explicit THistoAddhourForm(TDataModule1 &dm, QWidget *parent = nullptr);
    int exec() override;   // closes at once when the history could not be read
    bool loaded() const { return m_loaded; }
    TAdvStringGrid *AdvStringGrid1 = nullptr;

private:
    bool m_loaded = false;
};
