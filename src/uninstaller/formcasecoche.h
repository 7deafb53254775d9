#pragma once
// Removix's choice screen: the client's removal and its log.
#include <QDialog>

struct RemovixState;
class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TFormCaseCoche : public QDialog {
    Q_OBJECT
public:
    explicit TFormCaseCoche(RemovixState &state, QWidget *parent = nullptr);
    QString logPath() const;

    QCheckBox *CheckClient;
    QFrame *Indicator;
    QPlainTextEdit *Log;
    QPushButton *ButtonPrecedent;
    QProgressBar *ProgressBar;
    QPushButton *ButtonSuivant;

signals:
    void programEnded();

public slots:
    void ButtonSuivantClick();

private:
    bool RemoveClient();   // false when nothing could be removed
    void log(const QString &line);
    RemovixState &m_state;
    bool m_clean = true;
};
