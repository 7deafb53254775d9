/*
 * Converts the hour and minute fields to and from a signed count of minutes, checks typed text for
 * control characters, and reads and writes dd/MM/yyyy dates. hourEntryValid builds on
 * hoursToMinutes, adding the range checks on the minutes, the sign and the column's integer
 * bounds.
 */
#include "entrytext.h"
#include "sqlvalue.h"

#include <QDate>
#include <QtNumeric>

namespace EntryText {

using namespace SqlText;

bool hoursToMinutes(const QString &h, const QString &m, long long &total)
{
    long long hv = 0, mv = 0;
    if (!parseWhole(h, hv) || !parseWhole(m, mv))
        return false;
    const long long a = hv < 0 ? -hv : hv;
    long long t = 0;
    if (qMulOverflow(a, 60LL, &t) || qAddOverflow(t, mv, &t))
        return false;
    // The sign comes from the hours text, not from hv, so "-0" with "30" still gives -30.
    total = h.startsWith(QLatin1Char('-')) ? -t : t;
    return true;
}

QString minutesText(long long min, const QString &typ)
{
    const long long a = min < 0 ? -min : min;
    if (typ == QLatin1String("h")) {
        if (min == 0)
            return QStringLiteral("0");
        // Only the magnitude is split, and the sign goes on the hours part alone: -90 gives "-1"
        // here and "30" for "m".
        return (min < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 60);
    }
    if (typ == QLatin1String("m")) {
        if (min == 0)
            return QStringLiteral("00");
        return QStringLiteral("%1").arg(a % 60, 2, 10, QLatin1Char('0'));
    }
    return QString();
}

bool hourEntryValid(const QString &h, const QString &m, bool neg)
{
    long long mv = 0, total = 0;
    // The minutes are checked before the sign, so they must lie from 0 to 59 even when neg allows
    // negative hours.
    if (!parseWhole(m, mv) || mv < 0 || mv > 59)
        return false;
    if (!neg && h.startsWith(QLatin1Char('-')))
        return false;
    return hoursToMinutes(h, m, total) && total >= kIntegerMin && total <= kIntegerMax;
}

bool hasControl(const QString &text, bool lines)
{
    // Without lines, tab, LF and CR are refused like any other control character; with it they
    // pass, but NUL and the rest never do.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control
            && !(lines && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return true;
    return false;
}

QString controlRefusal(const QString &name)
{
    return name + QStringLiteral(" : les tabulations, retours à la ligne et autres caractères de contrôle "
                                 "n'y sont pas acceptés.");
}

QDate parseDate(const QString &s)
{
    return QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
}

QString formatDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace EntryText
