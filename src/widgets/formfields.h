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
// dd/mm/yyyy through a mask, "__/__/____" while empty; wide enough for
// its date.  Every typed date of the program is one of these.
QLineEdit *dateEdit(QWidget *parent);
// Hours: up to 10 digits (a leading "-" where hours may be taken off).
QLineEdit *hoursEdit(QWidget *parent, bool negative = false);
// Minutes: 2 digits.
QLineEdit *minutesEdit(QWidget *parent);
// The same kinds given to a field that a layout file created.  A date keeps
// a hint of its own.
void setupReadOnly(QLineEdit *e, int width = 0);
void setupDate(QLineEdit *e);
void setupHours(QLineEdit *e, bool negative = false);
void setupMinutes(QLineEdit *e);
// Fixed widths that hold a date, the hours of any counter (up to 8
// digits: 35791394 h is the most a counter holds), two-digit minutes.
void fitDate(QLineEdit *e);
void fitHours(QLineEdit *e);
void fitMinutes(QLineEdit *e);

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
// (line texts as they are stored, trimmed) or holds a control character (a
// line: any; a free text: other than tabs and line breaks), with the
// refusal to show; no field when every one fits.
struct Overflow {
    QWidget *field = nullptr;
    QString message;
};
Overflow tooLong(const QWidget *scope);

// The mask gives "//" when nothing was typed (text() leaves the blanks out).
bool blankDate(const QString &text);
// The date for the database: empty for the blank mask.
QString dateText(const QString &text);
bool validDate(const QString &text);

} // namespace Fields
