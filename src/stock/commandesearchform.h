#pragma once
// "Recherche d'une commande par fournisseur": the orders whose supplier
// address starts with or contains the typed text (or every order); a
// double click puts the order number into idclientsearch.
#include "gridpickform.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataModule1;

class TCommandeSearchForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TCommandeSearchForm(TDataModule1 &dm, QWidget *parent = nullptr);

    QRadioButton *RadioTous = nullptr, *RadioDebut = nullptr, *RadioContient = nullptr;
    QLineEdit *EditTexte = nullptr;
    QPushButton *ButtonOk = nullptr;
    // Lists the orders again with the criterion and the text.
    bool ButtonOkClick();

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
