#pragma once
// "MO effectuée par appareil": the technicians' activities a sheet may
// charge (the operator's on that aircraft, free or on this sheet, in the
// sheet's period); ticking chooses them and totals their hours.  The sheet
// screen takes the total, the remarks and the links on "Valider".
#include "entretien.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;

class TMOImmatSearchForm : public QDialog {
    Q_OBJECT
public:
    // sheet: the number, "Automatique" for a sheet not saved yet.
    TMOImmatSearchForm(TDataModule1 &dm, const QString &sheet, const QString &idclient, const QString &idaircraft,
                       const QString &dent, const QString &dsor, const QString &immat, const QString &operateur,
                       QWidget *parent = nullptr);

    TAdvStringGrid *Grid = nullptr;
    QLineEdit *EditTotal = nullptr;
    QPushButton *ButtonValid = nullptr, *ButtonCancel = nullptr;

    void search();
    void setTicked(int row, bool ticked);   // as a click on the box does
    // The hours of the ticked rows (decimal hours added, truncated to the
    // minute); empty when the grid has no row.
    QString totalH() const { return m_h; }
    QString totalM() const { return m_m; }
    QStringList tickedRemarks() const;
    // Every row: ticked ones with the sheet, the others detached.
    QList<CraLien> links() const;

private:
    void refreshTotal();

    TDataModule1 &m_dm;
    QString m_sheet, m_idclient, m_idaircraft, m_dent, m_dsor;
    QString m_h, m_m;
};
