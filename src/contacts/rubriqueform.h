#pragma once
// The accounting headings list ("Listes" > "Rubriques", manager): a click
// loads a heading; "Nouveau", "Modifier" (not the code), "Valider",
// "Annuler", "Supprimer".  The database refuses to change the fixed ones.
#include "rubrique.h"

#include <QDialog>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui { class RubriqueForm; }

class TRubriqueForm : public QDialog {
    Q_OBJECT
public:
    explicit TRubriqueForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TRubriqueForm() override;

    TAdvStringGrid *Grid = nullptr;
    QLineEdit *EditCode = nullptr, *EditLib = nullptr;
    QComboBox *ComboBoxType = nullptr;   // "Crédit", "Débit"
    QCheckBox *CheckBoxBanque = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonDelete = nullptr, *ButtonModif = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr;

    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    // Loads a row as a click does (row from 1).
    void rowClicked(int row);

    void reject() override;

private:
    void reset();
    void showRubrique(const Trubrique &r);
    void startEditing(bool inserting);
    Trubrique built() const;

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::RubriqueForm> ui;
    EditSession *m_session = nullptr;
};
