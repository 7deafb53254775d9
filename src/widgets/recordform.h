#pragma once
// The record screen: one record at a time, two modes (consulting, editing).
//
//   identification group  id field, "...", "Consulter", "1er", "Précédent",
//                         "Suivant", "Dernier", "Nouveau"
//   commands group        "Modifier", "Valider", "Annuler", "Supprimer",
//                         "Imprimer", then the screen's own buttons
//   PanelData             the record's fields, laid out by the screen
//
// Consulting: the identification group is enabled, the data panel is not.
// Editing ("Modifier", "Nouveau"): the reverse; navigation and every
// record-bound button (print, other screens) are off until "Valider"
// succeeds or "Annuler".  The modes, the checks, the rule for accepting a
// write and the question on closing are the editing session's (EditSession).
//
// A screen derives, keeps its own record and supplies the reads, writes,
// checks and wording through the virtual functions below.
#include "editsession.h"

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPalette>
#include <QString>
#include <functional>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TDataModule1;
class THistoriqueForm;

class TRecordForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecordForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TRecordForm() override;

    QGroupBox *GroupBoxChgtId = nullptr;
    QLabel *LabelId = nullptr;
    QLineEdit *EditId = nullptr;
    QPushButton *ButtonSearch = nullptr;    // "..."
    QPushButton *ButtonConsult = nullptr;   // "Consulter"
    QPushButton *ButtonFirst = nullptr;     // "1er"
    QPushButton *ButtonPrior = nullptr;     // "Précédent"
    QPushButton *ButtonNext = nullptr;      // "Suivant"
    QPushButton *ButtonLast = nullptr;      // "Dernier"
    QPushButton *ButtonNew = nullptr;       // "Nouveau"
    QGroupBox *GroupBoxCommandes = nullptr;
    QPushButton *ButtonModif = nullptr;     // "Modifier"
    QPushButton *ButtonValid = nullptr;     // "Valider"
    QPushButton *ButtonCancel = nullptr;    // "Annuler"
    QPushButton *ButtonDelete = nullptr;    // "Supprimer"
    QPushButton *ButtonPrint = nullptr;     // "Imprimer"
    // "Historique": the manager's, last of the commands, on the screens
    // whose record is followed (historyOf)
    QPushButton *ButtonHistory = nullptr;
    QWidget *PanelData = nullptr;

    bool Modifying() const { return m_session->editing(); }
    bool Inserting() const { return m_session->inserting(); }
    EditSession *session() const { return m_session; }

    // The actions of the buttons (other screens call them too).
    void ButtonConsultClick();
    void ButtonFirstClick();
    void ButtonPriorClick();
    void ButtonNextClick();
    void ButtonLastClick();
    void ButtonSearchClick();
    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void ButtonHistoryClick();

    // Closing while editing with changes asks first.
    void reject() override;

protected:
    enum class Read { Failed, Empty, Found };

    // Outcome of a write; the base expects a key when inserting.
    using WriteResult = ProcAnswer;
    using Check = EditSession::Check;
    static bool RunChecks(const QList<Check> &checks) { return EditSession::runChecks(checks); }

    // ---- Supplied by each screen ----
    // Reads with the navigation code (0 this id, -1 previous, 1 next, -2
    // first, 2 last) in a new transaction.  On Found the screen keeps the
    // record read as its own; otherwise its record does not change.
    virtual Read readRecord(const QString &id, int action) = 0;
    virtual void clearRecord() = 0;                 // own record := the empty one
    virtual void showRecord() = 0;                  // own record -> controls (not the id field)
    virtual QString recordId() const = 0;
    virtual bool isStored() const = 0;              // a record read from the database
    virtual QString notFoundText(const QString &id) const = 0;   // after "Consulter"
    virtual WriteResult writeRecord(bool inserting) = 0;          // controls -> database
    // The own record's stamp as read (see EditSession): kept when editing
    // begins, sent by the update as readStamp().  Empty: saves unchecked.
    virtual QString recordStamp() const { return QString(); }

    virtual void loadDependents() {}                // grids of the shown record
    virtual void clearDependents() {}
    virtual QString searchRecord() { return QString(); }          // the search list: key or empty
    virtual void fillDefaults() {}                  // after "Nouveau" showed the empty record
    virtual bool checkEntries() { return true; }    // shows its own warning
    virtual QString insertQuestion() const;         // empty: no question
    virtual QString updateQuestion() const;
    virtual QString deleteQuestion(const QString &id) const;
    virtual bool canDelete();                       // may show its own message
    virtual WriteResult deleteRecord() { return WriteResult(); }
    virtual QString savedMessage(bool inserted, const WriteResult &r) const;   // empty: none
    virtual QString refusedMessage(bool inserting, const WriteResult &r) const;
    virtual QString deletedMessage(const WriteResult &r) const;
    virtual QString deleteRefusedMessage(const WriteResult &r) const;
    // Enables the groups for the mode; screens with more groups extend it.
    virtual void setEditing(bool editing);
    // A record-bound button (and "Modifier") that also needs something else
    // (a screen to open, a record not locked).
    virtual bool recordButtonAvailable(QAbstractButton *) const { return true; }
    // Reactions to typing in the data panel, connected only while editing.
    virtual void attachChangeHandlers() {}
    virtual void onDataChanged() {}
    // The table the record is kept in and its lines' (keys: the record's
    // key, "/", the line's); no table: no history on this screen.
    struct HistoryOf {
        QString objet, linesObjet;
    };
    virtual HistoryOf historyOf() const { return {}; }
    // The history screen of the shown record, before it is read.
    virtual void prepareHistory(THistoriqueForm &) {}

    void showEvent(QShowEvent *e) override;

    // ---- Helpers ----
    // Shows the screen's record: flags cleared, consulting mode, id field
    // overwritten unless it has the keyboard (or keepIdText).
    void displayRecord(bool keepIdText = false);
    void showEmptyRecord(bool keepIdText = false);
    // A button that needs a stored record and is off while editing.
    void addRecordButton(QAbstractButton *button);
    // A command button of the screen, placed after "Imprimer".
    void addCommandButton(QPushButton *button, bool recordBound = true);
    // Lays the command buttons out again without the hidden ones (after
    // showing or hiding some).
    void arrangeCommandButtons();
    // A connection that lives until the next display of a record.
    void whileEditing(const QMetaObject::Connection &c) { m_session->whileEditing(c); }
    QVBoxLayout *mainLayout() const { return m_main; }
    // The stamp the update sends: the record's as read when editing began,
    // or as read again after a refusal (the database refuses the save when
    // the record changed since).
    const QString &readStamp() const { return m_session->readStamp(); }

    TDataModule1 &m_dm;

private:
    void navigate(int action, bool needsWholeId);
    void startEditing(bool inserting);

protected:
    // Enables the command buttons for the mode and the record shown.
    void updateButtons();

private:

    QVBoxLayout *m_main = nullptr;
    QGridLayout *m_commands = nullptr;
    QPalette m_editPalette, m_readPalette;
    QList<QAbstractButton *> m_recordButtons;
    QList<QPushButton *> m_commandButtons;
    EditSession *m_session = nullptr;
};
