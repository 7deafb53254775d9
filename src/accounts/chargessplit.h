#pragma once
// A shared charge split over operators, in whole cents.  The proportional
// split gives each operator the whole cents of his share, then the cents
// left over one each to the largest remainders (ties in the list's order):
// the debits add up to the amount exactly.
#include <QList>

namespace Charges {

enum class Method {
    None = -1,
    Each = 0,           // the amount to every operator
    Multiple = 1,       // the amount times the operator's coefficient
    Proportional = 2,   // the amount times the coefficient over their sum
};

// The cents debited to each operator, in the order of `coefs`.  Multiple
// and Proportional want every coefficient above 0 (the screen checks it);
// Each ignores them.
QList<__int128> split(qint64 cents, Method method, const QList<qint64> &coefs);

} // namespace Charges
