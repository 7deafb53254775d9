#pragma once
// "Saisie compte": operations typed for any operator, the list of those
// not yet transferred (the last two months, or all).
#include "opecompte.h"

#include <QDialog>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class TOpeDetail;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui { class SaisieCompteForm; }

class TSaisieCompteScreenForm : public QDialog {
    Q_OBJECT
public:
    explicit TSaisieCompteScreenForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TSaisieCompteScreenForm() override;

    TAdvStringGrid *Grid = nullptr;
    TOpeDetail *Detail = nullptr;
    QComboBox *ComboVisu = nullptr;
    QLineEdit *EditIdClient = nullptr, *EditRaisoc = nullptr, *EditNom = nullptr;
    QPushButton *ButtonSearch = nullptr, *ButtonNew = nullptr, *ButtonModif = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr, *ButtonDelete = nullptr;

    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void ButtonSearchClick();
    // Leaving the contact number: the operator's names, or the number
    // emptied with a message when no operator has it.
    void EditIdClientExit();
    void rowClicked(int row);
    void refresh();

    void reject() override;

private:
    void setEditing(bool editing);
    void showOpe(const TOpeCompte &o);
    void clearDetail();

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::SaisieCompteForm> ui;
    EditSession *m_session = nullptr;
    TOpeCompte m_ope;
};
