#pragma once
// Users and passwords: one's own password, and the accounts the database
// administrator creates and deletes.  No password is kept once its action
// is done.
#include <QDialog>
#include <memory>

class TDataModule1;
class QComboBox;
class QLineEdit;
namespace Ui { class ParamPwdForm; }

class TParamPwdForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamPwdForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TParamPwdForm() override;

    QLineEdit *EditOld = nullptr, *EditNew = nullptr, *EditConfirm = nullptr;
    QLineEdit *EditAdmin = nullptr, *EditNewUser = nullptr, *EditNewPwd = nullptr, *EditNewConfirm = nullptr;
    QComboBox *ComboBoxUsers = nullptr;

    void ButtonValidClick();    // own password
    void ButtonAddClick();      // "Enregister ce nouvel utilisateur"
    void ButtonDeleteClick();

private:
    void loadUsers();

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::ParamPwdForm> ui;
};
