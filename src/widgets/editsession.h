#pragma once
// The editing of what a screen shows, the same on every screen that edits:
//
//   consulting  nothing is typed; the screen reads and navigates
//   editing     "Modifier" (an update) or "Nouveau" (an insert), until
//               "Valider" is accepted or "Annuler"
//
// While editing, typing in the watched panels marks the session changed.
// "Valider" runs, in order: the text limits declared on the panels' fields
// (Fields::limit), the screen's own checks, its question, the write.  A
// write is accepted when it ran, CR is "0" (or absent), a row changed and an
// insert got its key (ProcAnswer::accepted); anything else is refused with
// a warning and the session stays in editing with what was typed.
#include "procanswer.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class EditSession : public QObject {
    Q_OBJECT
public:
    // Closing while editing asks when something was typed, or always.
    enum class CloseQuestion { WhenChanged, WhileEditing };

    explicit EditSession(QObject *parent = nullptr);

    // A panel whose entries are edited: its typing marks the session
    // changed, its limited fields are checked first.
    void addPanel(QWidget *panel);
    void setCloseQuestion(CloseQuestion q) { m_closeQuestion = q; }

    bool editing() const { return m_editing; }
    bool inserting() const { return m_editing && m_inserting; }
    bool changed() const { return m_changed; }

    // Editing starts; watchPanels() then follows the typing (called apart
    // so that a screen's own reactions may be connected before).
    void begin(bool inserting);
    void watchPanels();
    // Back to consulting: flags cleared, reactions to typing dropped.
    void end();
    void markChanged();
    // A connection that lives until the session ends.
    void whileEditing(const QMetaObject::Connection &c);

    // One check: when ok() is false, message is shown as a warning, focus
    // (if any) gets the keyboard, and the later checks do not run.
    struct Check {
        std::function<bool()> ok;
        QString message;
        QWidget *focus = nullptr;
    };
    static bool runChecks(const QList<Check> &checks);

    // What "Valider" needs from the screen.  check shows its own warning;
    // question empty: none; refused empty: the default wording.
    struct Write {
        std::function<bool()> check;
        std::function<QString()> question;
        std::function<ProcAnswer(bool inserting)> write;
        std::function<QString(const ProcAnswer &)> refused;
    };
    // "Valider": the accepted answer, the session ended; nothing when a
    // check, the question or the database said no (still editing).
    std::optional<ProcAnswer> validate(const Write &w);

    // The refusal of a write when the database gave no message.
    static QString refusedText(bool inserting, const ProcAnswer &a);
    // Closing: false when the user keeps editing.
    bool mayClose() const;

signals:
    // Typing in a watched panel while editing (after changed() is set).
    void edited();

private:
    QList<QWidget *> m_panels;
    QList<QMetaObject::Connection> m_conns;
    CloseQuestion m_closeQuestion = CloseQuestion::WhenChanged;
    bool m_editing = false;
    bool m_inserting = false;
    bool m_changed = false;
};
