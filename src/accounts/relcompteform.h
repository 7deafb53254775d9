#pragma once
// A contact's account ("Relevé de Compte", the contact screen's "Compte"):
// the operations of a period, an operation typed, changed, deleted or
// countered, and the printed statement.
#include "opecompte.h"

#include <QDialog>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class TOpeDetail;
class QLineEdit;
class QPushButton;
namespace Ui { class RelCompteForm; }

class TRelCompteForm : public QDialog {
    Q_OBJECT
public:
    TRelCompteForm(TDataModule1 &dm, const QString &idclient, QWidget *parent = nullptr);
    ~TRelCompteForm() override;

    TAdvStringGrid *Grid = nullptr;
    TOpeDetail *Detail = nullptr;
    QLineEdit *EditDateDeb = nullptr, *EditDateFin = nullptr;
    QPushButton *ButtonConsult = nullptr, *ButtonNew = nullptr, *ButtonModif = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr, *ButtonDelete = nullptr, *ButtonAnnule = nullptr, *ButtonPrint = nullptr;

    void ButtonConsultClick();
    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void ButtonAnnuleClick();
    void ButtonPrintClick();
    // Loads a row of the grid as a click does (row from 1).
    void rowClicked(int row);
    const TOpeCompte &current() const { return m_ope; }

    void reject() override;

private:
    void showContact();
    void refresh();
    void periodChanged();
    void setEditing(bool editing);
    void deleteOrCounter(const QString &question, const QString &action);
    bool needsSelection();

    TDataModule1 &m_dm;
    QString m_idclient;
    std::unique_ptr<Ui::RelCompteForm> ui;
    EditSession *m_session = nullptr;
    TOpeCompte m_ope;       // the operation shown, IDOPECPT empty when none
    bool m_consulted = false;
};
