#pragma once
// Numbering of new contacts, aircraft, orders or maintenance sheets: the
// setting `cparam` holds a prefix ("AAMM"...) or nothing (a running number).
#include <QDialog>
#include <memory>

class TDataModule1;
class QComboBox;
namespace Ui { class ParamIdForm; }

class TParamIdForm : public QDialog {
    Q_OBJECT
public:
    TParamIdForm(TDataModule1 &dm, const QString &cparam, const QString &caption, const QString &explanation,
                 QWidget *parent = nullptr);
    ~TParamIdForm() override;

    QComboBox *ComboBoxNumerotation = nullptr;
    QString cparam;

    void ButtonCancelClick();   // the stored choice
    void ButtonValidClick();    // stores the shown choice

    // The choice shown for a stored prefix ("AAMM" -> "AAMM XXXX", "" -> "X").
    static QString choiceOf(const QString &prefix);
    // The prefix stored for a choice ("X" -> "").
    static QString prefixOf(const QString &choice);

private:
    TDataModule1 &m_dm;
    std::unique_ptr<Ui::ParamIdForm> ui;
};
