// Whole numbers and decimals: an accepted whole number prints back as the
// text typed (without its "+" and leading zeros); a decimal accepted is one
// the amount parser accepts too, up to its precision.
#include "fuzzcheck.h"
#include "money.h"
#include "sqlvalue.h"

#include <cmath>

namespace {

// The text of a whole number as a number prints it.
QString canonical(QString s)
{
    bool neg = false;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        neg = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return neg && s != QLatin1String("0") ? QLatin1Char('-') + s : s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString s = fuzzText(data, size);

    long long n = 0;
    if (SqlText::parseWhole(s, n)) {
        FUZZ_CHECK(SqlText::allDigits(s), s);
        FUZZ_CHECK(QString::number(n) == canonical(s), s, QString::number(n));
        const QVariant v = SqlText::value(s, QStringLiteral("integer"));
        const bool fits = n >= SqlText::kIntegerMin && n <= SqlText::kIntegerMax;
        FUZZ_CHECK(fits == v.isValid(), s);
        FUZZ_CHECK(!fits || v.toLongLong() == n, s);
    } else if (SqlText::allDigits(s)) {
        // refused only for its length: more than 18 digits typed
        const bool sign = s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'));
        FUZZ_CHECK(s.size() - (sign ? 1 : 0) > 18, s);
    }

    long double d = 0;
    if (SqlText::parseDecimal(s, d)) {
        FUZZ_CHECK(std::isfinite(d), s);
        Money::Decimal m;
        if (Money::parse(s, m)) {
            const long double back = static_cast<long double>(m.mant) / std::pow(10.0L, m.scale);
            FUZZ_CHECK(std::fabs(back - d) <= 1e-9L * std::fmax(1.0L, std::fabs(d)), s);
        }
    } else {
        Money::Decimal m;
        FUZZ_CHECK(!Money::parse(s, m), s);
    }
    return 0;
}
