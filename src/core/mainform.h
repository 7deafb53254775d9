/*
 * Declares the main window; it keeps only a reference to the data module, which must outlive it.
 */
#pragma once
#include <QMainWindow>

class TDataModule1;

// The program's home after login.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TMainForm() override;
    void RefreshAlertes();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    TDataModule1 &m_dm;
};
