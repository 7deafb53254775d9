#pragma once
#include <QDialog>

class QSpinBox;
class TDataModule1;

// Lead times of the calendar and flight-hour alerts.
class TParamAlerteForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamAlerteForm(TDataModule1 &dm, QWidget *parent = nullptr);
    void ButtonAnnulerClick();   // reloads the stored values
    void ButtonValiderClick();   // stores the shown values
    QSpinBox *EditJours = nullptr;
    QSpinBox *EditHeures = nullptr;

private:
    TDataModule1 &m_dm;
};
