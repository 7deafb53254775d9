#pragma once
// The contact screen, for the kind in idtypcontactsearch when it is created:
// 0 the shop itself ("Vos coordonnées"), 1 operators, 2 suppliers,
// 3 technicians.  Navigation stays within the kind.
#include "client.h"
#include "recordform.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TClientForm : public TRecordForm {
    Q_OBJECT
public:
    explicit TClientForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TClientForm() override;

    // Screens of other subjects opened from here, supplied by whoever
    // creates this screen; a button whose screen is not supplied stays
    // disabled.
    struct Links {
        // The aircraft screen: a new aircraft of operator idclient (idaircraft
        // empty) or the aircraft idaircraft, "Consulter" run.
        std::function<QDialog *(QWidget *parent, const QString &idclient, const QString &idaircraft)> aircraft;
        // The aircraft search list of the operator in idclientsearch; the
        // choice comes back in idsearch.
        std::function<QDialog *(QWidget *parent)> aircraftSearch;
        // Technician activity and account statement, filled for the contact.
        std::function<QDialog *(QWidget *parent, const Tclient &contact, const QString &displayName)> activity;
        std::function<QDialog *(QWidget *parent, const Tclient &contact, const QString &displayName)> account;
    };
    void setLinks(const Links &links);

    QString typeContact() const { return m_type; }
    const Tclient &client() const { return m_client; }

    QComboBox *ComboBoxCiv = nullptr;
    QLineEdit *EditRaisoc = nullptr;
    QLineEdit *EditPrenom = nullptr;
    QLineEdit *EditNom = nullptr;
    QComboBox *ComboBoxStatut = nullptr;
    QLineEdit *EditAdresse1 = nullptr;
    QLineEdit *EditAdresse2 = nullptr;
    QLineEdit *EditAdresse3 = nullptr;
    QLineEdit *EditCodePostal = nullptr;
    QLineEdit *EditVille = nullptr;
    QLineEdit *EditPays = nullptr;
    QLineEdit *EditTelDom = nullptr;
    QLineEdit *EditTelBur = nullptr;
    QLineEdit *EditTelPort = nullptr;
    QLineEdit *EditFax = nullptr;
    QLineEdit *EditEmail = nullptr;
    QLineEdit *EditDcre = nullptr;
    QLineEdit *EditCopecre = nullptr;
    QLineEdit *EditDmaj = nullptr;
    QLineEdit *EditCopemaj = nullptr;
    QLineEdit *EditDfinact = nullptr;
    QPlainTextEdit *MemoTexteLibre = nullptr;
    QGroupBox *GroupBoxEtatCivil = nullptr;
    QGroupBox *GroupBoxDates = nullptr;
    QGroupBox *GroupBoxTexte = nullptr;
    QGroupBox *GroupBoxSolde = nullptr;
    QLabel *LabelSolde = nullptr;
    QPushButton *ButtonMail = nullptr;        // "Envoyer un mail"
    QPushButton *ButtonAppareils = nullptr;   // "Appareils"
    QPushButton *ButtonCra = nullptr;         // "CR Activité"
    QPushButton *ButtonCompte = nullptr;      // "Compte"

    void ButtonMailClick();
    void ButtonPrintClick();
    void ButtonAppareilsClick();
    void ButtonCraClick();
    void ButtonCompteClick();

    // The struck-off date as it goes to the database: empty when blank.
    QString dfinactText() const;
    // The mailto: address given to the mail program.
    static QString MailtoUrl(const QString &address);

protected:
    Read readRecord(const QString &id, int action) override;
    void clearRecord() override;
    void showRecord() override;
    QString recordId() const override { return m_client.IDCLIENT; }
    bool isStored() const override { return !m_client.DCRE.isEmpty(); }
    QString notFoundText(const QString &id) const override;
    WriteResult writeRecord(bool inserting) override;
    QString searchRecord() override;
    void fillDefaults() override;
    bool checkEntries() override;
    QString insertQuestion() const override;
    bool canDelete() override;
    QString deleteQuestion(const QString &id) const override;
    WriteResult deleteRecord() override;
    QString savedMessage(bool inserted, const WriteResult &r) const override;
    void setEditing(bool editing) override;
    bool recordButtonAvailable(QAbstractButton *button) const override;

private:
    Tclient collect() const;
    QString displayName() const;
    void openLinked(const std::function<QDialog *(QWidget *, const Tclient &, const QString &)> &make);

    QString m_type;
    Tclient m_client;
    Links m_links;
    bool m_statutLocked = false;
};
