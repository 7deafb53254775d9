#pragma once
// Shared charges ("Charges partagées"): one charge debited to a selection
// of operators.  "Préparer" lays one debit per ticked operator in the
// movements grid, where rows can be unticked or their amount changed;
// "Générer les écritures" posts the ticked rows as debits (payment type
// "INT") in one transaction and unticks those posted; a charge is posted
// once (chargesopecpt.h).  The layout is chargesform.ui.
#include "chargesopecpt.h"
#include "rubrique.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TAdvStringGrid;
class TDataModule1;
namespace Ui {
class FacMultipleForm;
}
namespace Charges {
enum class Method;
}

// Columns of the movements grid.
namespace MvtCol {
enum { Date = 0, Num, Exploitant, IdMvt, Check, Debit, IdRub, Libelle, Count };
}

class TFacMultipleForm : public QDialog {
    Q_OBJECT
public:
    explicit TFacMultipleForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TFacMultipleForm() override;

    TTabRubrique tabrubrique;   // the debit headings, as the box lists them

    QLineEdit *EditMontant = nullptr, *EditLibelle = nullptr, *EditDateValeur = nullptr;
    QComboBox *ComboBoxRubrique = nullptr;
    QRadioButton *RadioButtonEach = nullptr, *RadioButtonMultiple = nullptr, *RadioButtonProportional = nullptr;
    QPushButton *ButtonPreparer = nullptr, *ButtonGenerer = nullptr, *ButtonAllClients = nullptr,
                *ButtonNoneClients = nullptr, *ButtonAllMvts = nullptr, *ButtonNoneMvts = nullptr;
    TAdvStringGrid *GridClients = nullptr, *GridMvts = nullptr;
    QLabel *LabelTotal = nullptr;   // the sum of the prepared debits against the amount
    int ColRepartition = 0, ColCheckClient = 0;

    // True when the movements grid was filled.
    bool ButtonPreparerClick();
    // The number of debits posted; -1 when nothing was asked to the database.
    int ButtonGenererClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Charges::Method method() const;
    void setGenerationEnabled(bool on);
    void clearMvts();
    void mvtEdited(int col, int row);
    void showTotal();

    SharedCharge m_charge;   // the charge the grid was prepared for

    std::unique_ptr<Ui::FacMultipleForm> ui;
    TDataModule1 &m_dm;
};
