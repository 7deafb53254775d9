/*
 * Does exact money arithmetic on decimal text: parse turns a number into a 128-bit mantissa and a
 * scale, and the conversions between amounts with and without tax, and the rate between them, work
 * on those integers with each step checked for overflow. roundedQuotient rounds halves away from
 * zero, and centsText writes the result with two decimals. The conversions return an empty text
 * when any input fails to parse or any step overflows.
 */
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

// Products and sums that report an overflow: an amount with many digits
// times a rate with many decimals can pass 128 bits, and a wrapped product
// would be a wrong amount instead of none.
bool mul(__int128 a, __int128 b, __int128 &r) { return !__builtin_mul_overflow(a, b, &r); }
bool mul(__int128 a, __int128 b, __int128 c, __int128 &r) { return mul(a, b, r) && mul(r, c, r); }
bool add(__int128 a, __int128 b, __int128 &r) { return !__builtin_add_overflow(a, b, &r); }

// Both numbers on the larger scale; false when one no longer fits.
bool align(Decimal &a, Decimal &b)
{
    if (a.scale < b.scale) {
        if (!mul(a.mant, pow10(b.scale - a.scale), a.mant))
            return false;
        a.scale = b.scale;
    } else if (b.scale < a.scale) {
        if (!mul(b.mant, pow10(a.scale - b.scale), b.mant))
            return false;
        b.scale = a.scale;
    }
    return true;
}

} // namespace

bool parse(const QString &text, Decimal &out)
{
    long double check = 0;
    // The loop below relies on parseDecimal having accepted the text and reads every remaining
    // character as a digit, a point or the start of an exponent.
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
        // Leading zeros are not counted: "0.005" has one significant digit, mant 5 and scale 3;
        // more than 30 digits are refused, keeping mant far inside 128 bits.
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
        // The exponent moves the point: "1.5e2" is mant 15, scale 1, then scale -1, so mant
        // becomes 150 and scale 0.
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
    // a / den + 1/2, without the doubling that could overflow
    const __int128 r = a % den;
    // For 250 / 100, q is 2 and r is 50, and 50 >= 50 gives 3; -250 gives -3, halves going away
    // from zero.
    const __int128 q = a / den + (r >= den - r ? 1 : 0);
    return negative ? -q : q;
}

QString centsText(__int128 cents)
{
    const bool negative = cents < 0;
    const __int128 a = negative ? -cents : cents;
    // From 10^17 cents up the value would not fit the long long below, so no text is given.
    if (a >= pow10(17))
        return QString();
    const long long v = static_cast<long long>(a);
    QString s = QString::number(v / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    return negative && v != 0 ? QLatin1Char('-') + s : s;
}

QString plainText(const Decimal &d)
{
    const bool negative = d.mant < 0;
    __int128 a = negative ? -d.mant : d.mant;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(a % 10)));
        a /= 10;
    } while (a != 0);
    if (d.scale > 0) {
        // Zeros are padded so a digit stands before the point: mant 5, scale 3 becomes "0005",
        // then "0.005".
        if (digits.size() <= d.scale)
            digits = QString(d.scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - d.scale, QLatin1Char('.'));
    }
    return negative && d.mant != 0 ? QLatin1Char('-') + digits : digits;
}

QString complete(const QString &v)
{
    Decimal d;
    if (!parse(v, d))
        return QString();
    // "12.345" is mant 12345, scale 3: 1234500 / 1000 rounds 1234.5 up to 1235, giving "12.35".
    return centsText(roundedQuotient(d.mant * 100, pow10(d.scale)));
}

QString ttcToHt(const QString &ttc, const QString &rate)
{
    Decimal t, r;
    if (!parse(ttc, t) || !parse(rate, r))
        return QString();
    // cents = t * 100 * 100 / (100 + r), every term on r's scale
    __int128 den = 0, num = 0;
    // For ttc "120" and rate "20", den is 120 and num 1200000, so the quotient is 10000 cents,
    // "100.00".
    if (!add(100 * pow10(r.scale), r.mant, den) || !mul(den, pow10(t.scale), den)
        || !mul(t.mant, pow10(r.scale), 10000, num) || den == 0)
        return QString();
    // A rate below -100 makes den negative; both signs are flipped so roundedQuotient always gets
    // a positive divisor.
    return centsText(den > 0 ? roundedQuotient(num, den) : roundedQuotient(-num, -den));
}

QString htToTtc(const QString &ht, const QString &rate)
{
    Decimal h, r;
    if (!parse(ht, h) || !parse(rate, r))
        return QString();
    // cents = h * (100 + r) / 100 * 100
    __int128 factor = 0, num = 0;
    // 10^38 is the largest power of ten a signed 128-bit value holds; ht "100" at rate "5.5" gives
    // factor 1055, num 105500, divided by 10 to 10550 cents.
    if (h.scale + r.scale > 38 || !add(100 * pow10(r.scale), r.mant, factor) || !mul(h.mant, factor, num))
        return QString();
    return centsText(roundedQuotient(num, pow10(h.scale + r.scale)));
}

QString rateOf(const QString &ttc, const QString &ht)
{
    Decimal t, h;
    if (!parse(ttc, t) || !parse(ht, h))
        return QString();
    __int128 num = 0;
    // hundredths of a percent = (t - h) * 100 * 100 / h
    if (!align(t, h) || h.mant == 0 || __builtin_sub_overflow(t.mant, h.mant, &num) || !mul(num, 10000, num))
        return QString();
    // For ttc "120" and ht "100", num is 20 * 10000 = 200000 and the quotient 2000, written
    // "20.00" for 20 percent; a negative h has both signs flipped as in ttcToHt.
    return centsText(h.mant > 0 ? roundedQuotient(num, h.mant) : roundedQuotient(-num, -h.mant));
}

} // namespace Money
