#pragma once
// The VAT rate proposed by default and whether documents show the tax
// references (TVA, TTC, HT).  The manager's.
#include <QDialog>
#include <memory>

class TDataModule1;
class QCheckBox;
class QLineEdit;
namespace Ui { class ParamTvaDefForm; }

class TParamTvaDefForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamTvaDefForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TParamTvaDefForm() override;

    QLineEdit *EditTaux = nullptr;
    QCheckBox *CheckBoxAff = nullptr;

    void ButtonCancelClick();
    void ButtonValidClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDataModule1 &m_dm;
    std::unique_ptr<Ui::ParamTvaDefForm> ui;
};
