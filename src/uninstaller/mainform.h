#pragma once
// Removix's main window: the search for the installed client.
#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

// What the search found; the choice screen removes from it.
struct RemovixState {
    int Etape = 1;
    QString winmenudir;
    QString Gest_Install;   // "OK" when the client is there, else "KO"
    QString Gest_Path;      // the client's folder as recorded
};

// Sets Install to "OK" when the recorded folder of `kind` holds its program.
// `refused`, when given, receives why a recorded folder holding the
// program does not count as installed.
void Lit_Element_Install(const QString &kind, QString &install, QString &path, QString *refused = nullptr);

class TMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    const RemovixState &state() const { return m_state; }
    bool ended() const { return m_ended; }

    QLabel *LabelStatus;
    QPushButton *ButtonQuitter;
    QPushButton *ButtonSuivant;
    QStatusBar *StatusBar;

signals:
    void programEnded();

public slots:
    void ButtonSuivantClick();

private:
    void Test();
    void Choix_Install();
    void end();
    RemovixState m_state;
    bool m_ended = false;
    QString m_refused;   // why the recorded folder is not taken as installed
};
