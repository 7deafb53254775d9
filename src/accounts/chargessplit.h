#pragma once
// A shared charge split over operators, in whole cents.  The proportional
// share is rounded to the nearest cent, a half cent to the even one; no
// remainder is carried, so the shares need not add up to the amount.
#include <QList>

namespace Charges {

enum class Method {
    None = -1,
    Each = 0,           // the amount to every operator
    Multiple = 1,       // the amount times the operator's coefficient
    Proportional = 2,   // the amount times the coefficient over their sum
};

// num / den to the nearest integer, a half to the even one; den > 0.
__int128 roundHalfEven(__int128 num, __int128 den);

// The cents debited to each operator, in the order of `coefs`.  Multiple
// and Proportional want every coefficient above 0 (the screen checks it);
// Each ignores them.
QList<__int128> split(qint64 cents, Method method, const QList<qint64> &coefs);

} // namespace Charges
