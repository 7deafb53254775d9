#pragma once
#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataModule1;

struct TUser {
    QString username;
    QString sqlronename;
};
using TTabUser = QList<TUser>;

// Connection settings and login.
class TFormConnexion : public QDialog {
    Q_OBJECT
public:
    explicit TFormConnexion(TDataModule1 &dm, QWidget *parent = nullptr);

    // Opening: probe, user list, warnings. Runs once, when first shown.
    void FormShow();

    // Actions, public so that the start sequence and tests can drive them.
    void ButtonAnnulerModifClick();   // "Annuler les modifications": reload param.ini
    void ButtonValidModifClick();     // "Valider les modifications"
    void ButtonConnexionClick();      // "Connexion" and Enter in the password field

    bool ServerProbe() const;
    bool LoadUserList();
    QString paramIniPath() const;
    QString databaseNameByRule() const;
    QString roleOfUser(const QString &name) const;

    // Controls, named as on the screen.
    QLineEdit *EditNomServ = nullptr;
    QLineEdit *EditPath = nullptr;
    QComboBox *ComboBoxProtocol = nullptr;
    QComboBox *ComboBoxUser = nullptr;
    QLineEdit *EditMdp = nullptr;
    QGroupBox *GroupIdentification = nullptr;
    QPushButton *ButtonValidModif = nullptr;
    QPushButton *ButtonAnnulerModif = nullptr;
    QPushButton *ButtonConnexion = nullptr;
    QPushButton *ButtonFermer = nullptr;

    bool T3050 = false;
    bool TDB = false;
    TTabUser TabUser;

    // Seconds the probe waits for a server that does not answer.
    int probeTimeoutMs = 3000;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void loadSettings();
    bool saveSettings();
    void selectUser(const QString &name);
    // The refusal of a control character typed in the settings (and in the
    // name and password when `identification`), the field focused; empty
    // when none.
    QString controlProblem(bool identification) const;
    TDataModule1 &m_dm;
    QString m_savedUser;
    bool m_opened = false;
};
