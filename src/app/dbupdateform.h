#pragma once
#include <QDialog>

class QLineEdit;
class TDataModule1;

// Runs the database update scripts as SYSDBA.
class TDBUpdateForm : public QDialog {
    Q_OBJECT
public:
    explicit TDBUpdateForm(TDataModule1 &dm, QWidget *parent = nullptr);
    void ButtonOKClick();
    QLineEdit *EditMdp = nullptr;

private:
    TDataModule1 &m_dm;
};

// Runs the scripts named by the list file; true when every script that ran succeeded.
bool majdbase(TDataModule1 &dm);
// Runs one script file (one statement) in its own transaction.
bool RunUpdateScript(TDataModule1 &dm, const QString &path);
