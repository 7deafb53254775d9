#pragma once
// The texts typed in entry fields, read and written back: hours and minutes,
// dates.  Kept apart from the data module so that small tools (the fuzz
// targets) link them without a database.
#include <QString>

class QDate;

namespace EntryText {

// Hours and minutes as signed minutes ("-1", "30" is -90), in 64 bits: a
// count too large for the columns stays too large instead of wrapping.
bool hoursToMinutes(const QString &h, const QString &m, long long &total);
// The hours ("h") or the minutes ("m") part of a count of minutes.
QString minutesText(long long min, const QString &typ);
// Hours (negative only with neg) and minutes 0-59 whose count of minutes
// an INTEGER column holds.
bool hourEntryValid(const QString &h, const QString &m, bool neg);

// A control character in a typed text: a line holds none (a tab or a line
// break pasted would break the lists, the printed forms and the settings
// file), a free text keeps its tabs and line breaks; nothing keeps a NUL
// (the text would be cut there).
bool hasControl(const QString &text, bool lines = false);
// The refusal of such a text in the field called `name`.
QString controlRefusal(const QString &name);

QDate parseDate(const QString &s);      // dd/mm/yyyy, invalid otherwise
QString formatDate(const QDate &d);     // dd/mm/yyyy

} // namespace EntryText
