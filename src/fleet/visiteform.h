#pragma once
// The visit screen "Visites": an aircraft chosen at the top, its cycle of
// visits listed below and edited one at a time (period, last execution)
// through the editing session.  The layout is visiteform.ui.
#include "visite.h"

#include <QDialog>
#include <memory>

class EditSession;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TAircraftPanel;
class TDataModule1;
namespace Ui {
class VisiteForm;
}

class TVisiteForm : public QDialog {
    Q_OBJECT
public:
    explicit TVisiteForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TVisiteForm() override;

    bool Modifying() const;   // editing a visit, inserting or not
    bool Inserting() const;

    TAircraftPanel *PanelAircraft = nullptr;
    QLineEdit *EditIdAirCraft = nullptr;
    QPushButton *ButtonPrint = nullptr, *ButtonKardex = nullptr, *ButtonCarte = nullptr, *ButtonCopy = nullptr;
    QGroupBox *GroupBoxVisites = nullptr, *GroupBoxPeriode = nullptr, *GroupBoxDerExec = nullptr,
              *GroupBoxDesignation = nullptr;
    TAdvStringGrid *GridVisites = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonDelete = nullptr, *ButtonModif = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr;
    QLineEdit *EditCalVis = nullptr, *EditHdvVis = nullptr, *EditDesignation = nullptr, *EditDDerVis = nullptr,
              *EditHDerVisH = nullptr, *EditHDerVisM = nullptr;
    QComboBox *ComboBoxCalUnit = nullptr;
    QLabel *LabelIdVis = nullptr;   // the shown visit's number, hidden

    void ButtonConsultClick();
    void ButtonNewClick() { startEditing(true); }
    void ButtonModifClick() { startEditing(false); }
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void ButtonCopyClick();
    void ButtonPrintClick();
    void GridClick(int row);
    // Leaving the fields (focus out): the designation, the minutes.
    void EditPeriodExit();
    void EditHoursExit();

    // The data row of that visit number, -1 when none.
    int FindRow(const QString &idvis) const;
    TVisite collect() const;

    void reject() override;

private:
    void aircraftChanged();
    // Shows a visit, consulting; fillVisit only puts it in the fields.
    void showVisit(const TVisite &v);
    void fillVisit(const TVisite &v);
    void startEditing(bool inserting);
    void consultingLayout();
    void reloadGrid();
    bool checkEntries();
    QString unitLabel() const;

    std::unique_ptr<Ui::VisiteForm> ui;
    EditSession *m_session = nullptr;
    TDataModule1 &m_dm;
    TTabVisite m_visites;
    TVisite m_shown;   // the visit shown, as read
    QList<TCalUnit> m_units;
    bool m_loading = false;
};
