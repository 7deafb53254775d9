#pragma once
// "Feuille de calcul des heures de vol": flights typed as hours and minutes,
// totalled; the aircraft screen takes the total as an addition of hours.
#include <QDialog>

class QLabel;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;

class TCalculhdvform : public QDialog {
    Q_OBJECT
public:
    explicit TCalculhdvform(TDataModule1 &dm, QWidget *parent = nullptr);
    TAdvStringGrid *AdvStringGrid1 = nullptr;
    QLabel *LabelTotalH = nullptr, *LabelTotalM = nullptr;
    QPushButton *ButtonAddLine = nullptr, *ButtonDelLine = nullptr, *ButtonClose = nullptr, *ButtonXls = nullptr;
    QString totalHours() const;
    QString totalMinutes() const;
    void ButtonAddLineClick();
    void ButtonDelLineClick();
    void ButtonXlsClick();
    void CellEdited(int col, int row);
    void Recompute();

private:
    TDataModule1 &m_dm;
};
