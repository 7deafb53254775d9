/*
 * Keeps an SQL statement as text lines plus parallel lists of bound values and their literal
 * forms. The same object gives both the text sent with placeholders and the text shown in error
 * boxes. Each binder appends a placeholder to the current line. v keeps the first conversion
 * error, which stops the statement from being sent.
 */
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QDate>

SqlStmt &SqlStmt::append(const QString &text)
{
    // On an empty statement the appended text becomes the first line.
    if (m_lines.isEmpty())
        m_lines << text;
    else
        m_lines.last() += text;
    return *this;
}

SqlStmt &SqlStmt::v(const QString &s, const QString &typdata)
{
    QString err;
    const QVariant value = SqlText::value(s, typdata, &err);
    // Only the first error is kept. The failed value is still bound as null, so values and
    // literals stay in step with the placeholders.
    if (!err.isEmpty() && m_bindError.isEmpty())
        m_bindError = err;
    // A currency amount uses the kCurrencyParam text in place of a bare "?", but its value and
    // literal are recorded the same way.
    if (typdata.compare(QLatin1String("currency"), Qt::CaseInsensitive) == 0) {
        append(QString::fromLatin1(SqlText::kCurrencyParam));
        m_values << value;
        m_literals << SqlText::literal(s, typdata);
        return *this;
    }
    return raw(value, SqlText::literal(s, typdata));
}

SqlStmt &SqlStmt::raw(const QVariant &value, const QString &literal)
{
    append(QStringLiteral("?"));
    m_values << value;
    m_literals << literal;
    return *this;
}

SqlStmt &SqlStmt::freeText(const QString &t)
{
    // An empty text goes through str, which binds null.
    if (t.isEmpty())
        return str(t);
    // The literal doubles single quotes, so O'Neil shows as 'O''Neil'.
    return raw(QVariant(t), QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
}

SqlStmt &SqlStmt::blob(const QByteArray &data)
{
    return raw(QVariant(data), QStringLiteral(":DOC"));
}

SqlStmt &SqlStmt::navigation(int action, const QString &id, const NavShape &n)
{
    const QString asc = n.orderBy + QStringLiteral(" ASC");
    const QString desc = n.orderBy + QStringLiteral(" DESC");
    switch (action) {
    // Each keyed action binds the key on the same line as its clause, then starts the order line.
    // Action 1 with "42" gives `above` followed by "?", then "orderBy ASC".
    case 0:
        *this << n.equal;
        integer(id);
        if (n.orderEqual)
            *this << asc;
        break;
    case -1:
        *this << n.below;
        integer(id);
        *this << desc;
        break;
    case 1:
        *this << n.above;
        integer(id);
        *this << asc;
        break;
    case -2:
        *this << asc;
        break;
    case 2:
        *this << desc;
        break;
    default:
        if (n.lastByDefault)
            *this << desc;
        break;
    }
    return *this;
}

QString SqlStmt::shownText() const
{
    const QString t = text();
    if (m_literals.isEmpty())
        return t;
    QString out;
    out.reserve(t.size() + 16 * m_literals.size());
    qsizetype n = 0;
    bool inQuote = false;
    // A '?' inside quotes is kept as is. Outside quotes, each '?' takes the next literal in order,
    // and any beyond the recorded literals stay '?'.
    for (QChar c : t) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (c == QLatin1Char('?') && !inQuote && n < m_literals.size())
            out += m_literals.at(n++);
        else
            out += c;
    }
    return out;
}
