#pragma once
// A value typed by its text, as the statements bind it and as the error boxes
// write it; shared by the statements and the data module.
#include <QString>
#include <QVariant>

namespace SqlText {

// The parameter of a money value, rate or quantity: the driver sends a text
// and the engine converts it exactly, rounding half away from zero to the
// column's decimals.  Given as a number the driver would pass it through a
// double (4527.485 stored 4527.48).
inline constexpr char kCurrencyParam[] = "CAST(? AS VARCHAR(40))";

// An INTEGER column: 32 bits.
constexpr long long kIntegerMin = -2147483648LL;
constexpr long long kIntegerMax = 2147483647LL;

// The SQL literal of s typed as typdata ("string", "integer", "date",
// "currency"); empty -> null.
QString literal(const QString &s, const QString &typdata);
// The value to bind for the same text and type; *err set when it cannot be typed.
// A "currency" (money, rate, quantity) is its exact decimal text, bound
// where kCurrencyParam stands in the statement.
QVariant value(const QString &s, const QString &typdata, QString *err = nullptr);

QString trimControls(const QString &s);
// Strict decimal: leading blanks allowed, nothing after the number.
bool parseDecimal(const QString &text, long double &out);
// Digits with an optional sign, nothing else.
bool allDigits(const QString &s);
// The same, up to 18 digits: always a 64-bit number.
bool parseWhole(const QString &s, long long &out);

} // namespace SqlText
