/*
 * Turns the text of a screen field into the SQL value to bind and the literal to show for it. The
 * type name is "integer", "currency" or "date", and any other name means a string. An empty text
 * is null for every type. value reports through err why a text cannot become its type and then
 * returns null. literal never fails; it only reshapes the text. The helpers check decimals, digit
 * strings and 64-bit whole numbers strictly.
 */
#include "sqlvalue.h"
#include "money.h"

#include <QDate>
#include <QTime>
#include <QtNumeric>

#include <cmath>

namespace SqlText {

// Every character up to the blank (controls included) is removed at both ends.
QString trimControls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Strict decimal: leading blanks allowed, nothing after the number.
bool parseDecimal(const QString &text, long double &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces are skipped here, not tabs. Trailing blanks make the parse fail, because nothing
    // may follow the number.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // isDigit alone would accept digits of other scripts; the test below 128 keeps to ASCII 0 to
    // 9.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) { ++i; ++digits; }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) { ++i; ++digits; }
    }
    // digits counts both sides of the point, so ".5" and "5." pass but "." alone fails.
    if (digits == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        qsizetype ed = 0;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) { ++i; ++ed; }
        if (ed == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double v = text.mid(start).toDouble(&ok);   // C locale conversion
    // A value beyond the range of a double is refused by one of these two tests.
    if (!ok || !std::isfinite(v))
        return false;
    out = static_cast<long double>(v);
    return true;
}

// Digits with an optional sign, nothing else.
bool allDigits(const QString &s)
{
    qsizetype i = 0;
    if (!s.isEmpty() && (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+')))
        i = 1;
    // An empty text or a lone sign is not a number.
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// The same, up to 18 digits: always a 64-bit number.
bool parseWhole(const QString &s, long long &out)
{
    // The sign does not count toward the 18 digits, so "-999999999999999999" passes. Eighteen
    // digits always fit in a long long.
    const qsizetype digits = s.size() - ((s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) ? 1 : 0);
    if (!allDigits(s) || digits > 18)
        return false;
    bool ok = false;
    out = s.toLongLong(&ok);
    return ok;
}

QString literal(const QString &s, const QString &typdata)
{
    if (s.isEmpty())
        return QStringLiteral("null");
    const QString t = typdata.toLower();
    if (t == QLatin1String("integer"))
        return trimControls(s);
    // A comma becomes the decimal point, so "12,50" shows as 12.50.
    if (t == QLatin1String("currency"))
        return trimControls(s).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t == QLatin1String("date")) {
        // The blank mask of an empty date field shows as null.
        if (s == QLatin1String("  /  /    "))
            return QStringLiteral("null");
        // The dd/MM/yyyy text is rearranged by position into a quoted year-month-day literal,
        // taking characters 7 to 10, then 4 to 5, then 1 to 2.
        return QLatin1Char('\'') + s.mid(6, 4) + QLatin1Char('-') + s.mid(3, 2) + QLatin1Char('-')
                + s.mid(0, 2) + QLatin1Char('\'');
    }
    QString v = trimControls(s);
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QVariant value(const QString &s, const QString &typdata, QString *err)
{
    if (s.isEmpty())
        return QVariant();
    const QString t = typdata.toLower();
    if (t == QLatin1String("integer")) {
        const QString v = trimControls(s);
        long long n = 0;
        // The digit test comes first so that a non-number gets the "not a whole number" message.
        // The range test then catches whole numbers outside kIntegerMin to kIntegerMax.
        if (!allDigits(v)) {
            if (err)
                *err = QStringLiteral("La valeur « %1 » n'est pas un nombre entier").arg(v);
            return QVariant();
        }
        // The driver would write the low 32 bits of a larger value without a word.
        if (!parseWhole(v, n) || n < kIntegerMin || n > kIntegerMax) {
            if (err)
                *err = QStringLiteral("La valeur « %1 » dépasse la capacité d'un nombre entier (de %2 à %3)")
                           .arg(v).arg(kIntegerMin).arg(kIntegerMax);
            return QVariant();
        }
        return QVariant(qlonglong(n));
    }
    if (t == QLatin1String("currency")) {
        // The comma is accepted as the decimal separator before the exact parse, so "12,5" is sent
        // as the text "12.5".
        const QString v = trimControls(s).replace(QLatin1Char(','), QLatin1Char('.'));
        Money::Decimal d;
        if (!Money::parse(v, d)) {
            if (err)
                *err = QStringLiteral("La valeur « %1 » n'est pas un montant").arg(v);
            return QVariant();
        }
        // Sent as text: the driver would turn a number into a double.
        return QVariant(Money::plainText(d));
    }
    if (t == QLatin1String("date")) {
        if (s == QLatin1String("  /  /    "))
            return QVariant();
        // A date, then nothing but blanks or the time of a timestamp as the
        // screens show it; anything else after it makes it no date.
        const QString tail = s.mid(10).trimmed();
        // The tail may be empty, or a blank followed by a time: " 14:30" and " 14:30:15" are
        // accepted and the time is dropped. s.at(10) is read only when the tail is non-empty,
        // which means the text is longer than ten characters.
        const bool timeOnly = tail.isEmpty()
                || (s.at(10) == QLatin1Char(' ') && (QTime::fromString(tail, QStringLiteral("HH:mm:ss")).isValid()
                                                     || QTime::fromString(tail, QStringLiteral("HH:mm")).isValid()));
        const QDate d = timeOnly ? QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")) : QDate();
        if (!d.isValid()) {
            if (err)
                *err = QStringLiteral("La date « %1 » n'est pas valide").arg(s);
            return QVariant();
        }
        return QVariant(d);
    }
    // Any other type name is bound as a string, with control characters and blanks removed at both
    // ends.
    return QVariant(trimControls(s));
}

} // namespace SqlText
