// Amounts: an accepted amount written out exactly reads back the same; the
// cent rounding is stable; a rate of 0 to 100 % on an amount and back gives
// the amount again.
#include "fuzzcheck.h"
#include "money.h"
#include "sqlvalue.h"

namespace {

// Writes the exact value of d as text. It takes the digits of the mantissa's magnitude, pads them
// with zeros until there is at least one digit before the point, then puts the point scale digits
// from the right. For example, mant -5 with scale 2 gives "5", then "005", then "0.05", then
// "-0.05".
QString decimalText(const Money::Decimal &d)
{
    const bool neg = d.mant < 0;
    // The magnitude is negated as an unsigned 128-bit value, where negation is defined for every
    // mantissa, the most negative one included.
    unsigned __int128 a = neg ? -static_cast<unsigned __int128>(d.mant) : d.mant;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(a % 10)));
        a /= 10;
    } while (a);
    while (digits.size() <= d.scale)
        digits.prepend(QLatin1Char('0'));
    if (d.scale > 0)
        digits.insert(digits.size() - d.scale, QLatin1Char('.'));
    return neg ? QLatin1Char('-') + digits : digits;
}

bool same(Money::Decimal a, Money::Decimal b)
{
    while (a.scale < b.scale) { a.mant *= 10; ++a.scale; }
    while (b.scale < a.scale) { b.mant *= 10; ++b.scale; }
    return a.mant == b.mant;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList f = fuzzFields(data, size, 2);
    const QString &amount = f[0], &rate = f[1];

    // any two texts: each helper gives an amount in cents or nothing
    for (const QString &out : {Money::ttcToHt(amount, rate), Money::htToTtc(amount, rate),
                               Money::rateOf(amount, rate)}) {
        // Each helper's output is either empty or an amount with exactly two decimals.
        Money::Decimal o;
        FUZZ_CHECK(out.isEmpty() || (Money::parse(out, o) && o.scale == 2), amount, rate, out);
    }

    Money::Decimal d;
    // An amount the parser refuses must get no cents form either.
    if (!Money::parse(amount, d)) {
        FUZZ_CHECK(Money::complete(amount).isEmpty(), amount);
        return 0;
    }
    long double ld = 0;
    // Any amount the money parser accepts, the SQL decimal parser accepts too.
    FUZZ_CHECK(SqlText::parseDecimal(amount, ld), amount);

    // The exact text must parse back to the same value, whatever scale it comes out at.
    const QString exact = decimalText(d);
    Money::Decimal again;
    FUZZ_CHECK(Money::parse(exact, again) && same(d, again), amount, exact);

    const QString cents = Money::complete(amount);
    if (cents.isEmpty())
        return 0;
    // Completing a completed amount changes nothing.
    FUZZ_CHECK(Money::complete(cents) == cents, amount, cents);
    Money::Decimal c;
    FUZZ_CHECK(Money::parse(cents, c) && c.scale == 2, amount, cents);
    // never more than half a cent away from the amount
    Money::Decimal diff{c.mant, c.scale};
    // Both values are brought to the larger scale so their mantissas can be subtracted.
    Money::Decimal ref = d;
    while (diff.scale < ref.scale) { diff.mant *= 10; ++diff.scale; }
    while (ref.scale < diff.scale) { ref.mant *= 10; ++ref.scale; }
    __int128 gap = diff.mant - ref.mant;
    if (gap < 0)
        gap = -gap;
    // Half a cent at scale s is 5 × 10^(s-3). For example, 1.235 rounds to 1.24, which at scale 3
    // is 1240 − 1235 = 5, so the gap is 5 and the half-cent bound is 5.
    __int128 half = 5;
    for (int i = 3; i < diff.scale; ++i)
        half *= 10;
    // The bound is only checked when the amount has three or more decimals.
    FUZZ_CHECK(diff.scale < 3 || gap <= half, amount, cents);

    Money::Decimal r;
    if (Money::parse(rate, r) && r.mant >= 0 && same(r, r)) {
        Money::Decimal hundred{100, 0};
        Money::Decimal rr = r;
        while (hundred.scale < rr.scale) { hundred.mant *= 10; ++hundred.scale; }
        while (rr.scale < hundred.scale) { rr.mant *= 10; ++rr.scale; }
        // Only a rate from 0 to 100 % with at most six decimals, applied to a cents text of at
        // most 14 characters, must survive the round trip.
        if (rr.mant <= hundred.mant && r.scale <= 6 && cents.size() <= 14) {
            const QString ttc = Money::htToTtc(cents, rate);
            if (!ttc.isEmpty())
                FUZZ_CHECK(Money::ttcToHt(ttc, rate) == cents, cents, rate, ttc);
        }
    }
    return 0;
}
