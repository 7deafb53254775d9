#include "editsession.h"
#include "dialogs.h"
#include "formfields.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

EditSession::EditSession(QObject *parent) : QObject(parent) {}

void EditSession::addPanel(QWidget *panel)
{
    if (panel && !m_panels.contains(panel))
        m_panels << panel;
}

void EditSession::begin(bool inserting)
{
    m_editing = true;
    m_inserting = inserting;
    m_changed = false;
}

void EditSession::end()
{
    for (const QMetaObject::Connection &c : std::as_const(m_conns))
        QObject::disconnect(c);
    m_conns.clear();
    m_editing = false;
    m_inserting = false;
    m_changed = false;
}

void EditSession::markChanged()
{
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
            if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                continue;   // reported by their owner
            whileEditing(connect(e, &QLineEdit::textEdited, this, typed));
        }
        for (QPlainTextEdit *e : panel->findChildren<QPlainTextEdit *>())
            whileEditing(connect(e, &QPlainTextEdit::textChanged, this, typed));
        for (QTextEdit *e : panel->findChildren<QTextEdit *>())
            whileEditing(connect(e, &QTextEdit::textChanged, this, typed));
        for (QComboBox *c : panel->findChildren<QComboBox *>()) {
            whileEditing(connect(c, &QComboBox::activated, this, typed));
            if (c->isEditable())
                whileEditing(connect(c, &QComboBox::editTextChanged, this, typed));
        }
        for (QAbstractButton *b : panel->findChildren<QAbstractButton *>())
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
                whileEditing(connect(b, &QAbstractButton::clicked, this, typed));
        for (QAbstractSpinBox *s : panel->findChildren<QAbstractSpinBox *>())
            whileEditing(connect(s, &QAbstractSpinBox::editingFinished, this, typed));
    }
}

bool EditSession::runChecks(const QList<Check> &checks)
{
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
    if (!m_editing)
        return std::nullopt;
    // Texts longer than their columns first: the database would cut them or
    // answer with the whole statement.
    for (QWidget *panel : std::as_const(m_panels)) {
        const Fields::Overflow over = Fields::tooLong(panel);
        if (over.field) {
            Dlg::warning(over.message);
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
    a.keyExpected = a.keyExpected || inserting;
    if (!a.ran)
        return std::nullopt;   // the error box was shown; the entries stay
    if (!a.accepted()) {
        Dlg::warning(w.refused ? w.refused(a) : refusedText(inserting, a));
        return std::nullopt;
    }
    end();
    return a;
}

QString EditSession::refusedText(bool inserting, const ProcAnswer &a)
{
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
    const bool ask = m_editing && (m_changed || m_closeQuestion == CloseQuestion::WhileEditing);
    return !ask || Dlg::question(QStringLiteral("Annuler les modifications en cours et fermer l'écran ?"));
}
