/*
 * Tracks one screen's editing between begin() and end() and decides whether "Valider" may write.
 * begin() sets the flags; watchPanels() connects the user-input signals of every field in the
 * added panels to markChanged() and records each field's value in m_shown; end() cuts those
 * connections and clears the flags. validate() runs the length checks panel by panel, then the
 * screen's check and question, then the write. A refusal keeps the session editing, and a refusal
 * reported as a change elsewhere may read the record again while putting back the fields whose
 * values differ from m_shown. watchPanels() must follow begin(), because begin() empties m_shown.
 */
#include "editsession.h"
#include "dialogs.h"
#include "formfields.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

EditSession::EditSession(QObject *parent) : QObject(parent) {}

void EditSession::addPanel(QWidget *panel)
{
    // Null and already-added panels are ignored, so each panel is scanned once by watchPanels(),
    // fieldValues() and validate().
    if (panel && !m_panels.contains(panel))
        m_panels << panel;
}

void EditSession::begin(bool inserting)
{
    m_editing = true;
    m_inserting = inserting;
    m_changed = false;
    m_shown.clear();
    // The stamp is emptied here, so a screen that sends a stamp must call setReadStamp() after
    // begin().
    m_readStamp.clear();
}

void EditSession::end()
{
    // Every connection registered through whileEditing() is cut, the screen's own included, so no
    // field reaches markChanged() through them once editing stops.
    for (const QMetaObject::Connection &c : std::as_const(m_conns))
        QObject::disconnect(c);
    m_conns.clear();
    m_editing = false;
    m_inserting = false;
    m_changed = false;
    m_shown.clear();
}

void EditSession::markChanged()
{
    // Calls outside editing are ignored, so edited() is only emitted while editing, and always
    // after m_changed is set.
    if (!m_editing)
        return;
    m_changed = true;
    emit edited();
}

void EditSession::whileEditing(const QMetaObject::Connection &c)
{
    m_conns << c;
}

// Only what the user does counts: the program's own setText does not.
void EditSession::watchPanels()
{
    auto typed = [this] { markChanged(); };
    for (QWidget *panel : std::as_const(m_panels)) {
        for (QLineEdit *e : panel->findChildren<QLineEdit *>()) {
            // The line edit inside a combo box or spin box is skipped. textEdited is used because
            // setText does not emit it, so the program's own filling does not count as typing.
            if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                continue;   // reported by their owner
            whileEditing(connect(e, &QLineEdit::textEdited, this, typed));
        }
        for (QPlainTextEdit *e : panel->findChildren<QPlainTextEdit *>())
            whileEditing(connect(e, &QPlainTextEdit::textChanged, this, typed));
        for (QTextEdit *e : panel->findChildren<QTextEdit *>())
            whileEditing(connect(e, &QTextEdit::textChanged, this, typed));
        for (QComboBox *c : panel->findChildren<QComboBox *>()) {
            // activated is emitted on a user's choice, not on setCurrentIndex().
            whileEditing(connect(c, &QComboBox::activated, this, typed));
            if (c->isEditable())
                whileEditing(connect(c, &QComboBox::editTextChanged, this, typed));
        }
        // Only check boxes and radio buttons count, and clicked is not emitted by setChecked().
        for (QAbstractButton *b : panel->findChildren<QAbstractButton *>())
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
                whileEditing(connect(b, &QAbstractButton::clicked, this, typed));
        // editingFinished comes on Enter or when the box loses the focus.
        for (QAbstractSpinBox *s : panel->findChildren<QAbstractSpinBox *>())
            whileEditing(connect(s, &QAbstractSpinBox::editingFinished, this, typed));
    }
    // The values are taken after the connections are made; rereadKeepingTyped() compares against
    // them.
    m_shown = fieldValues();
}

namespace {

// What a field holds, as the user left it.
QVariant fieldValue(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->toPlainText();
    // A fixed combo is compared by index and an editable one by its text, so a typed text that is
    // not in the list is still seen.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() ? QVariant(c->currentText()) : QVariant(c->currentIndex());
    // Reached for any button, but fieldValues() drops push buttons before calling.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->isChecked();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        return s->value();
    if (auto *s = qobject_cast<QDateTimeEdit *>(w))
        return s->dateTime();
    // An invalid QVariant marks a widget that holds no value; fieldValues() leaves it out and
    // setFieldValue() never applies one.
    return QVariant();
}

void setFieldValue(QWidget *w, const QVariant &v)
{
    if (!v.isValid())
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v.toString());
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
        // An equal text is not set again, because setPlainText would emit textChanged, which
        // watchPanels() counts as typing.
        if (e->toPlainText() != v.toString())
            e->setPlainText(v.toString());
    } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
        if (e->toPlainText() != v.toString())
            e->setPlainText(v.toString());
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) {
            // The text is selected in the list when it is present, then set as the edit text in
            // every case. For example, a kept text found at index 3 selects row 3 and is then
            // written again; a text not in the list only sets the edit text.
            const int i = c->findText(v.toString());
            if (i >= 0)
                c->setCurrentIndex(i);
            c->setEditText(v.toString());
        } else
            c->setCurrentIndex(v.toInt());
    } else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setChecked(v.toBool());
    else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(v.toInt());
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        s->setValue(v.toDouble());
    else if (auto *s = qobject_cast<QDateTimeEdit *>(w))
        s->setDateTime(v.toDateTime());
}

} // namespace

bool EditSession::changedElsewhere(const ProcAnswer &a)
{
    // A stamp conflict requires a write that ran and a CR that is "2" once trimmed; for example, "
    // 2 " matches and "20" does not.
    return a.ran && a.cr.trimmed() == QLatin1String("2");
}

QList<std::pair<QPointer<QWidget>, QVariant>> EditSession::fieldValues() const
{
    QList<std::pair<QPointer<QWidget>, QVariant>> out;
    // All descendants are scanned, not only direct children, so fields inside nested group boxes
    // are included. The QPointer lets a field deleted later be skipped.
    for (QWidget *panel : std::as_const(m_panels))
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(w)
                && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
                continue;   // their owner's
            if (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
                continue;   // push buttons hold nothing
            const QVariant v = fieldValue(w);
            if (v.isValid())
                out.append({w, v});
        }
    return out;
}

// What the user changed is what differs from the record as shown when the
// editing began (typed, or chosen through a search): that is kept, with
// the fields the screen derived from it; the rest is the record read again.
bool EditSession::rereadKeepingTyped(const std::function<bool()> &reread)
{
    QList<std::pair<QPointer<QWidget>, QVariant>> kept;
    // A field counts as typed when its current value differs from m_shown. Fields deleted since
    // then are skipped, and fields created after the values were recorded are not in m_shown, so
    // they are never kept.
    for (const auto &[w, shown] : std::as_const(m_shown))
        if (w) {
            const QVariant now = fieldValue(w);
            if (now != shown)
                kept.append({w, now});
        }
    // The flag is saved because the reread and the values put back may pass through markChanged().
    const bool changed = m_changed;
    // When the reread fails, nothing is put back and m_shown is not replaced.
    if (!reread())
        return false;
    // The new values are recorded before the typed ones return, so a second conflict compares
    // against the record as read again.
    m_shown = fieldValues();   // the record as read again
    for (const auto &[w, v] : std::as_const(kept))
        if (w)
            setFieldValue(w, v);
    m_changed = changed;
    return true;
}

QString EditSession::rereadText()
{
    return QStringLiteral("L'écran montre maintenant l'enregistrement tel qu'il est enregistré, "
                          "avec ce que vous aviez saisi : vérifiez-le, puis validez à nouveau.");
}

bool EditSession::runChecks(const QList<Check> &checks)
{
    // The first failing check stops the loop. With three checks where the second fails, its
    // warning shows, the focus moves, and the third ok() is never called.
    for (const Check &c : checks) {
        if (!c.ok()) {
            Dlg::warning(c.message);
            if (c.focus)
                c.focus->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<ProcAnswer> EditSession::validate(const Write &w)
{
    // Outside editing, nothing is checked or written.
    if (!m_editing)
        return std::nullopt;
    // Texts longer than their columns first: the database would cut them or
    // answer with the whole statement.
    for (QWidget *panel : std::as_const(m_panels)) {
        // The first field over its limit, in the first panel that has one, stops "Valider" before
        // the screen's own check runs.
        const Fields::Overflow over = Fields::tooLong(panel);
        if (over.field) {
            Dlg::warning(over.message);
            // A disabled field cannot take the focus, so only the warning is shown.
            if (over.field->isEnabled())
                over.field->setFocus();
            return std::nullopt;
        }
    }
    if (w.check && !w.check())
        return std::nullopt;
    const bool inserting = m_inserting;
    const QString question = w.question ? w.question() : QString();
    if (!question.isEmpty() && !Dlg::question(question))
        return std::nullopt;
    ProcAnswer a = w.write(inserting);
    // An insert always expects a key, whatever the write set.
    a.keyExpected = a.keyExpected || inserting;
    if (!a.ran)
        return std::nullopt;   // the error box was shown; the entries stay
    if (!a.accepted()) {
        QString text = w.refused ? w.refused(a) : refusedText(inserting, a);
        // The record is read again only for an update that has a reread callback and a CR of "2".
        // If that reread fails, only the refusal text is shown.
        if (!inserting && w.reread && changedElsewhere(a) && rereadKeepingTyped(w.reread))
            text += QLatin1Char('\n') + rereadText();
        Dlg::warning(text);
        return std::nullopt;
    }
    // The session ends only on acceptance, dropping the typing connections before the answer
    // returns.
    end();
    return a;
}

QString EditSession::refusedText(bool inserting, const ProcAnswer &a)
{
    // The database's own message is used when it has any non-blank text. The missing-row case is
    // tested before the insert case.
    if (!a.msg.trimmed().isEmpty())
        return a.msg;
    if (!a.rowChanged)
        return QStringLiteral("Rien n'a été enregistré : cet enregistrement n'existe plus "
                              "(il a peut-être été supprimé depuis un autre poste).\n"
                              "Vos saisies sont conservées à l'écran.");
    if (inserting)
        return QStringLiteral("La base de données n'a pas créé l'enregistrement.\n"
                              "Vos saisies sont conservées à l'écran.");
    return QStringLiteral("La base de données a refusé la modification.\n"
                          "Vos saisies sont conservées à l'écran.");
}

bool EditSession::mayClose() const
{
    // A question is asked only while editing: with WhenChanged, only once markChanged() has set
    // m_changed; with WhileEditing, always. For example, editing with nothing typed under
    // WhenChanged returns true without asking.
    const bool ask = m_editing && (m_changed || m_closeQuestion == CloseQuestion::WhileEditing);
    return !ask || Dlg::question(QStringLiteral("Annuler les modifications en cours et fermer l'écran ?"));
}
