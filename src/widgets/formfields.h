#pragma once
// Entry fields as the screens make them: captions tied to their field,
// dates typed through a mask, hours and minutes, shown-only fields.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Fields {

// A button that Enter does not press unless it has the focus.
QPushButton *button(const QString &text, const QString &hint, QWidget *parent);
// The caption of a field (its buddy: Alt+letter, screen readers).
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent);
// Shown, never typed: drawn on the window colour so that it does not look
// like an entry while editing.  width 0: as the layout gives.
QLineEdit *readOnly(QWidget *parent, int width = 0);
// dd/mm/yyyy through a mask; wide enough for its date.
QLineEdit *dateEdit(QWidget *parent);
// Hours: up to 10 digits (a leading "-" where hours may be taken off).
QLineEdit *hoursEdit(QWidget *parent, bool negative = false);
// Minutes: 2 digits.
QLineEdit *minutesEdit(QWidget *parent);
// A fixed width that holds a date.
void fitDate(QLineEdit *e);

// ---- Text lengths
// The database counts a text's characters as code points (an emoji is one),
// the fields count UTF-16 units (an emoji is two): a field's own maximum
// length would refuse what the column holds and could cut an emoji in two.
// The limit is therefore declared here and checked before any write.
enum Gender { Masculine, Feminine };
// The longest text a QLineEdit, an editable QComboBox or a QPlainTextEdit
// takes: its column's (or the procedure parameter's) length.  name and
// gender word the refusal.
void limit(QWidget *field, int chars, const QString &name, Gender gender = Masculine);
// Characters as the database counts them.
qsizetype charCount(const QString &text);
// The first limited field within scope whose text is longer than its limit
// (line texts as they are stored, trimmed), with the refusal to show; no
// field when every one fits.
struct Overflow {
    QWidget *field = nullptr;
    QString message;
};
Overflow tooLong(const QWidget *scope);

// The mask gives "  /  /    " (or "//") when nothing was typed.
bool blankDate(const QString &text);
// The date for the database: empty for the blank mask.
QString dateText(const QString &text);
bool validDate(const QString &text);

} // namespace Fields
