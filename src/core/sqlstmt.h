#pragma once
// One SQL statement: the lines of its text, with "?" where a value goes, and
// the bound values. The values never enter the text; the error boxes show the
// text with each value written as its SQL literal.
#include <QString>
#include <QStringList>
#include <QVariant>

// The lines of a record navigation: `equal`, `below`, `above` come before the
// key value, `orderBy` before " ASC" / " DESC".
struct NavShape {
    QString equal, below, above, orderBy;
    bool orderEqual = false;     // action 0 orders too
    bool lastByDefault = false;  // an unknown action reads as 2
};

class SqlStmt {
public:
    SqlStmt() = default;
    SqlStmt(std::initializer_list<QString> lines) : m_lines(lines) {}

    // Starts a new line of text.
    SqlStmt &operator<<(const QString &line) { m_lines << line; return *this; }
    // Appends text to the current line.
    SqlStmt &append(const QString &text);

    // Appends "?" to the current line and binds a value typed by the SqlString
    // rules ("string", "integer", "date", "currency"; empty -> null).
    SqlStmt &v(const QString &s, const QString &typdata);
    SqlStmt &str(const QString &s) { return v(s, QStringLiteral("string")); }
    SqlStmt &integer(const QString &s) { return v(s, QStringLiteral("integer")); }
    SqlStmt &date(const QString &s) { return v(s, QStringLiteral("date")); }
    SqlStmt &currency(const QString &s) { return v(s, QStringLiteral("currency")); }
    // A free text bound exactly as typed (blanks and line breaks at its
    // ends kept); only an empty text is null.
    SqlStmt &freeText(const QString &t);
    // A value that is bound as it is; `literal` is what the error box shows.
    SqlStmt &raw(const QVariant &value, const QString &literal);
    // Appends the navigation clause of a Get…ById read: action 0 this key,
    // -1 the previous, 1 the next, -2 the first, 2 the last.
    SqlStmt &navigation(int action, const QString &id, const NavShape &shape);
    // A blob read from a file at run time (":DOC" style parameters).
    SqlStmt &blob(const QByteArray &data);

    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    QString shownText() const;
    const QVariantList &values() const { return m_values; }
    const QStringList &lines() const { return m_lines; }

    // A value that could not be turned into its type (a key that is not a
    // whole number, an impossible date): the statement is not sent.
    const QString &bindError() const { return m_bindError; }

private:
    QStringList m_lines;
    QVariantList m_values;
    QStringList m_literals;
    QString m_bindError;
};
