#pragma once
// Install's first screen: the prerequisites, then the checks that open the
// installation screen.
#include "filetable.h"

#include <QMainWindow>

class QPushButton;

// What the first screen finds out and the installation screen uses.
struct InstallState {
    QString MesDocDir;                // the user's documents folder
    QString ApplicationDataParamFile; // where the client reads param.ini
    QString Win_Menu_Dir;             // the user's applications menu
    QString Win_AppData;              // the user's data folder
    QString Protocol_Local;           // "tcp" when TCP/IP works
    TTabContent_Files Tab_List_Files;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `medium`: the medium's root, the parent of the installer's folder.
    explicit TForm1(const QString &medium, QWidget *parent = nullptr);
    // Every file of the table on the medium; otherwise says which one is
    // missing and the program ends.
    bool VerifyMedium();
    const InstallState &state() const { return m_state; }
    bool ended() const { return m_ended; }

    QPushButton *ButtonQuitter;
    QPushButton *ButtonSuivant;

signals:
    void programEnded();

public slots:
    void ButtonSuivantClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void end();
    InstallState m_state;
    bool m_ended = false;
};
