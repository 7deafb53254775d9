#pragma once
// Install's installation screen: destination, parameter file, the copy and
// its log.
#include <QDialog>

struct InstallState;
class QCheckBox;
class QFileSystemModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;

class TFormInstall : public QDialog {
    Q_OBJECT
public:
    TFormInstall(const InstallState &state, QWidget *parent = nullptr);

    // The folder chosen in the tree; the installation goes into its "Tavelmir".
    void setSelectedFolder(const QString &folder);
    QString logPath() const;
    bool ended() const { return m_ended; }

    QLabel *LabelChemin;
    QTreeView *TreeDossiers;
    QRadioButton *RadioPlusTard;
    QRadioButton *RadioFichier;
    QPushButton *ButtonFermer;
    QCheckBox *CheckConsole;
    QProgressBar *ProgressBar;
    QPushButton *ButtonInstaller;
    QPlainTextEdit *Log;

signals:
    void programEnded();

public slots:
    void ButtonInstallerClick();

protected:
    void done(int r) override;

private:
    void log(const QString &line);
    void step();
    void failed(const QString &text);      // shows it; the installation goes on
    void fatal(const QString &text);       // shows it and ends the program
    void saveLog();
    bool CreateFolder(const QString &folder);
    bool CopyFile(const QString &src, const QString &dest, bool program);
    bool SH_Copy_File(const QString &src, const QString &dest, bool program);
    bool CopyClient(const QString &folder);
    bool Install_Fic_Uninst(const QString &folder);
    bool Prepare_Short_Cut(const QString &name, const QString &folder, const QString &shortcut,
                           const QString &menuDir, const QString &icon);
    bool Lancer_Install_IBOConsole();
    void end();

    const InstallState &m_state;
    QFileSystemModel *m_model;
    QString m_selected;
    bool m_clean = true;
    bool m_ended = false;
};
