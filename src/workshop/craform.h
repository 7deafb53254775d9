#pragma once
// The activity of one technician ("CR Activité" of the contact screen): a
// calendar chooses the day, the grid lists that day's activities, a click
// loads one; "Nouveau", "Modifier", "Valider", "Annuler", "Supprimer".
// Hours are whole hours and a quarter ("H 00" to "H 45").
#include "cra.h"

#include <QDialog>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Ui { class CraForm; }

class TCraForm : public QDialog {
    Q_OBJECT
public:
    TCraForm(TDataModule1 &dm, const QString &idtech, QWidget *parent = nullptr);
    ~TCraForm() override;

    TAdvStringGrid *Grid = nullptr;
    QCalendarWidget *Calendar = nullptr;
    QComboBox *ComboBoxPoste = nullptr, *ComboBoxClient = nullptr, *ComboBoxAvion = nullptr,
              *ComboBoxQuart = nullptr, *ComboBoxQuartSup = nullptr;
    QLineEdit *EditHeure = nullptr, *EditHeureSup = nullptr, *EditDateAct = nullptr, *EditId = nullptr;
    QPlainTextEdit *MemoRemarks = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonModif = nullptr, *ButtonDelete = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr;

    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    // The day shown (the calendar's), dd/mm/yyyy.
    QString day() const;
    void setDay(const QDate &d);
    // Loads a row of the grid as a click does (row from 1).
    void rowClicked(int row);
    // The choice lists' entries: by the key kept with each.
    static bool selectByKey(QComboBox *c, const QString &key);

    void reject() override;

private:
    void showTechnician(const QString &idtech);
    void loadLists();
    void loadAircraft();
    void refresh();
    void clearDetail();
    void showCra(const TCra &c);
    void setEditing(bool editing);
    void posteChanged(bool clear);
    bool checkEntries();
    TCra built() const;

    TDataModule1 &m_dm;
    QString m_idtech;
    std::unique_ptr<Ui::CraForm> ui;
    EditSession *m_session = nullptr;
    TCra m_cra;            // the activity loaded, ID empty when none
    TTabCraPoste m_postes;
};
