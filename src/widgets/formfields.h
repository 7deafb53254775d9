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

// The mask gives "  /  /    " (or "//") when nothing was typed.
bool blankDate(const QString &text);
// The date for the database: empty for the blank mask.
QString dateText(const QString &text);
bool validDate(const QString &text);

} // namespace Fields
