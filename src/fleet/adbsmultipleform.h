#pragma once
// The AD/SB multiple entry "Application d'une AD - BS à un ensemble
// d'équipements par Part Number": a search over the aircraft followed and
// their equipment, rows checked, and "Générer" enters the AD/SB typed on
// every aircraft of a checked row, once each.  The layout is
// adbsmultipleform.ui.
#include "equipement.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;
namespace Ui {
class ADMultipleForm;
}

class TADMultipleForm : public QDialog {
    Q_OBJECT
public:
    explicit TADMultipleForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TADMultipleForm() override;

    TTABTYPEEQP TABTYPEEQP;   // the "ABS" types

    QComboBox *ComboBoxSelection = nullptr, *ComboBoxCr1 = nullptr, *ComboBoxCr2 = nullptr;
    QLineEdit *EditVal1 = nullptr, *EditVal2 = nullptr;
    QPushButton *ButtonSearch = nullptr, *ButtonAll = nullptr, *ButtonNone = nullptr;
    QLineEdit *EditLibelle = nullptr, *EditNum = nullptr, *EditRefSb = nullptr, *EditPotCal = nullptr,
              *EditPotHdvH = nullptr, *EditPotHdvM = nullptr;
    QComboBox *ComboBoxSuivi = nullptr, *ComboBoxType = nullptr, *ComboBoxCalUnit = nullptr,
              *ComboBoxAction = nullptr;
    QLabel *LabelRefSb = nullptr;
    QPushButton *ButtonGenerate = nullptr;
    TAdvStringGrid *GridSelection = nullptr;

    void ButtonSearchClick();
    void ButtonAllClick() { checkAll(true); }
    void ButtonNoneClick() { checkAll(false); }
    // The number of AD/SB entered; -1 when nothing was asked to the database.
    int ButtonGenerateClick();

private:
    struct Aircraft {
        QString id, immat, hoursH, hoursM;
    };
    QList<Aircraft> chosenAircraft() const;
    bool checkEntries();
    TEquipement collect(const Aircraft &a) const;
    void checkAll(bool on);
    void applySbRefRule();

    std::unique_ptr<Ui::ADMultipleForm> ui;
    TDataModule1 &m_dm;
};
