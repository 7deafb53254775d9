#pragma once
// The items screen "Items d'entretien": the task items of an aircraft
// against its visits, as a matrix of check boxes (items × visits).  Labels
// are typed and boxes ticked in the grid; nothing is written before
// "Valider", which rewrites all the aircraft's item links at once.  The
// layout is visiteitemform.ui.
#include "visite.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TAircraftPanel;
class TDataModule1;
namespace Ui {
class VisiteItemForm;
}

class TVisiteItemForm : public QDialog {
    Q_OBJECT
public:
    explicit TVisiteItemForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TVisiteItemForm() override;

    bool Modifying() const { return m_modifying; }

    TAircraftPanel *PanelAircraft = nullptr;
    QLineEdit *EditIdAirCraft = nullptr;
    QPushButton *ButtonPrint = nullptr;
    QGroupBox *GroupBoxItems = nullptr, *GroupBoxDeplacer = nullptr;
    TAdvStringGrid *GridItems = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonDelete = nullptr, *ButtonValid = nullptr, *ButtonCancel = nullptr,
                *ButtonCopy = nullptr, *ButtonPosFirst = nullptr, *ButtonPosLast = nullptr, *ButtonUp = nullptr,
                *ButtonDown = nullptr;

    void ButtonConsultClick();
    void ButtonNewClick();
    void ButtonDeleteClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonCopyClick();
    void ButtonPrintClick();
    // "-2" first, "-1" up, "1" down, "2" last.
    void Move(const QString &sens);

    // The links the grid holds, as they would be written.
    QList<TVisiteItem> links() const;
    const TTabVisite &visites() const { return m_visites; }
    // The title lines of the printed grid.
    QString printTitle() const;

    void reject() override;

private:
    void aircraftChanged();
    void reload();
    void setModifying(bool on);
    void renumber();
    void addRowBoxes(int row);
    bool needsRow();

    std::unique_ptr<Ui::VisiteItemForm> ui;
    TDataModule1 &m_dm;
    TTabVisite m_visites;
    bool m_modifying = false;
    bool m_loading = false;
};
