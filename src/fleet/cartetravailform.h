#pragma once
// The work card screen: the task items of one visit of an aircraft, printed
// with an empty sign-off box each, and the recording of the date and
// airframe hours at which the visit was last carried out.
#include "visite.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TAircraftPanel;
class TDataModule1;

class TCarteTravailForm : public QDialog {
    Q_OBJECT
public:
    explicit TCarteTravailForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TCarteTravailForm() override;

    TAircraftPanel *PanelAircraft = nullptr;
    QLineEdit *EditIdAirCraft = nullptr;
    QComboBox *ComboBoxVisite = nullptr;
    QPushButton *ButtonConsult = nullptr, *ButtonPrint = nullptr, *ButtonEnreg = nullptr;
    QLineEdit *EditDDerVis = nullptr, *EditHDerVisH = nullptr, *EditHDerVisM = nullptr;
    QLabel *LabelExec = nullptr, *LabelHT = nullptr, *LabelH = nullptr;
    TAdvStringGrid *GridItems = nullptr;

    void ButtonConsultClick();
    void ComboBoxVisiteChange();
    // True when the database accepted the execution.
    bool ButtonEnregClick();
    // The file written, empty when nothing was printed.
    QString ButtonPrintClick();
    const TTabVisite &visites() const { return m_visites; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showAircraft();
    // The visits of the number typed, when it is a known aircraft's.
    void loadVisits();
    void fitItemColumns();
    void showExecution(bool shown);
    int chosenVisit() const;

    TDataModule1 &m_dm;
    TTabVisite m_visites;
    bool m_filling = false;
};
