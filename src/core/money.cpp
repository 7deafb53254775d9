#include "money.h"
#include "sqlvalue.h"

namespace Money {

namespace {

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Both numbers on the larger scale.
void align(Decimal &a, Decimal &b)
{
    if (a.scale < b.scale) {
        a.mant *= pow10(b.scale - a.scale);
        a.scale = b.scale;
    } else if (b.scale < a.scale) {
        b.mant *= pow10(a.scale - b.scale);
        b.scale = a.scale;
    }
}

} // namespace

bool parse(const QString &text, Decimal &out)
{
    long double check = 0;
    if (!SqlText::parseDecimal(text, check))
        return false;
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        negative = t.at(i++) == QLatin1Char('-');
    __int128 mant = 0;
    int scale = 0, digits = 0;
    bool fraction = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            fraction = true;
            continue;
        }
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (mant != 0 || c != QLatin1Char('0'))
            ++digits;
        if (digits > 30)
            return false;
        mant = mant * 10 + (c.unicode() - '0');
        if (fraction)
            ++scale;
    }
    if (i < t.size()) {   // exponent
        const int e = t.mid(i + 1).toInt();
        if (e > 20 || e < -20)
            return false;
        scale -= e;
        if (scale < 0) {
            if (digits - scale > 30)
                return false;
            mant *= pow10(-scale);
            scale = 0;
        }
    }
    if (scale > 36)
        return false;
    out.mant = negative ? -mant : mant;
    out.scale = scale;
    return true;
}

__int128 roundedQuotient(__int128 num, __int128 den)
{
    const bool negative = num < 0;
    const __int128 a = negative ? -num : num;
    const __int128 q = (2 * a + den) / (2 * den);
    return negative ? -q : q;
}

QString centsText(__int128 cents)
{
    const bool negative = cents < 0;
    const __int128 a = negative ? -cents : cents;
    if (a >= pow10(17))
        return QString();
    const long long v = static_cast<long long>(a);
    QString s = QString::number(v / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    return negative && v != 0 ? QLatin1Char('-') + s : s;
}

QString complete(const QString &v)
{
    Decimal d;
    if (!parse(v, d))
        return QString();
    return centsText(roundedQuotient(d.mant * 100, pow10(d.scale)));
}

QString ttcToHt(const QString &ttc, const QString &rate)
{
    Decimal t, r;
    if (!parse(ttc, t) || !parse(rate, r))
        return QString();
    // cents = t * 100 * 100 / (100 + r), every term on r's scale
    const __int128 den = (100 * pow10(r.scale) + r.mant) * pow10(t.scale);
    if (den == 0)
        return QString();
    const __int128 num = t.mant * pow10(r.scale) * 10000;
    return centsText(den > 0 ? roundedQuotient(num, den) : roundedQuotient(-num, -den));
}

QString htToTtc(const QString &ht, const QString &rate)
{
    Decimal h, r;
    if (!parse(ht, h) || !parse(rate, r))
        return QString();
    // cents = h * (100 + r) / 100 * 100
    const __int128 num = h.mant * (100 * pow10(r.scale) + r.mant);
    return centsText(roundedQuotient(num, pow10(h.scale + r.scale)));
}

QString rateOf(const QString &ttc, const QString &ht)
{
    Decimal t, h;
    if (!parse(ttc, t) || !parse(ht, h))
        return QString();
    align(t, h);
    if (h.mant == 0)
        return QString();
    // hundredths of a percent = (t - h) * 100 * 100 / h
    const __int128 num = (t.mant - h.mant) * 10000;
    return centsText(h.mant > 0 ? roundedQuotient(num, h.mant) : roundedQuotient(-num, -h.mant));
}

} // namespace Money
