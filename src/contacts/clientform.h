/*
 * Declares the contact screen, which fills in TRecordForm's hooks for one Tclient. readRecord
 * loads the record into m_client, and showRecord puts it on the widgets. writeRecord and
 * deleteRecord collect the widgets back and call the write functions of client.h. The widget
 * pointers are public and set by the constructor, and the kind in m_type never changes after
 * construction.
 */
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


    // The kind the screen was built for, and the record as last read.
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
    // The base form gets the shown record's number, stored state and stamp from m_client.
    QString recordId() const override { return m_client.IDCLIENT; }
    // A record counts as stored once it has a creation date, so a new blank record does not.
    bool isStored() const override { return !m_client.DCRE.isEmpty(); }
    QString recordStamp() const override { return m_client.STAMP; }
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
    void openLinked(const QString &screenName);

    QString m_type;
    // The record as last read; collect builds a separate one from the widgets.
    Tclient m_client;
    // True for technicians when the status list is not empty; it keeps the status combo disabled.
    bool m_statutLocked = false;
};
