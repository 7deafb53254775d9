#pragma once
// Money and VAT computed exactly: a decimal text is read as the exact
// fraction it writes, the result is that fraction rounded once to the
// cent, a half cent away from zero, as Firebird's NUMERIC rounds.  The
// database's view of the articles (ARRONDI_QUOTIENT) computes the same
// fractions with the same rounding, so the screen and the database agree
// to the cent.
#include <QString>

namespace Money {

// An exact decimal: mant / 10^scale.
struct Decimal {
    __int128 mant = 0;
    int scale = 0;
};

// The strict decimal syntax of SqlText::parseDecimal (leading blanks, sign,
// digits, ".", exponent), read exactly; false when it is no number or holds
// more than 30 significant digits.
bool parse(const QString &text, Decimal &out);
// num / den rounded to the nearest integer, a half away from zero; den > 0.
__int128 roundedQuotient(__int128 num, __int128 den);
// Cents as text with two decimals ("-1.05"); empty beyond 15 integer digits.
QString centsText(__int128 cents);
// The exact decimal as plain text, every decimal kept, no exponent
// ("-0.001", "150"): what the database is sent to round by itself.
QString plainText(const Decimal &d);

// The helpers of the data module, each an exact fraction rounded once.
QString complete(const QString &v);                          // v
QString ttcToHt(const QString &ttc, const QString &rate);    // ttc * 100 / (100 + rate)
QString htToTtc(const QString &ht, const QString &rate);     // ht * (100 + rate) / 100
QString rateOf(const QString &ttc, const QString &ht);       // (ttc - ht) * 100 / ht

} // namespace Money
