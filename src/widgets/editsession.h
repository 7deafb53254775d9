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
//
// The stamp read: an update sends the record's stamp as it was read when
// the editing began, and the database refuses the save, with CR "2", when
// the record was changed elsewhere since.  The session then reads the
// record again (Write::reread): the fields typed in keep what was typed,
// the others show the record as it is now stored, with its new stamp, so
// that "Valider" again saves what the user sees.
#include "procanswer.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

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

    // The stamp of the record being changed, as read (empty: a new record,
    // or unchecked).  begin() empties it.
    void setReadStamp(const QString &stamp) { m_readStamp = stamp; }
    const QString &readStamp() const { return m_readStamp; }
    // A write refused because the record changed elsewhere since it was read.
    static bool changedElsewhere(const ProcAnswer &a);
    // Runs reread (which reads the record again, shows it and sets the new
    // stamp; false when it is gone) and puts back what the fields held in
    // those that differed from the record as shown when the editing began.
    // The session stays in editing.
    bool rereadKeepingTyped(const std::function<bool()> &reread);
    // Added to the refusal when the record was read again.
    static QString rereadText();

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
        // After a refusal because the record changed elsewhere: reads it
        // again (see rereadKeepingTyped).  Empty: the screen stays as it is.
        std::function<bool()> reread;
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
    // Every field of the panels and what it held when the editing began
    // (watchPanels) or the record was read again.
    QList<std::pair<QPointer<QWidget>, QVariant>> m_shown;
    QList<std::pair<QPointer<QWidget>, QVariant>> fieldValues() const;
    QString m_readStamp;
    CloseQuestion m_closeQuestion = CloseQuestion::WhenChanged;
    bool m_editing = false;
    bool m_inserting = false;
    bool m_changed = false;
};
