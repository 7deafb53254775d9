#include "chargessplit.h"

#include <algorithm>
#include <numeric>

namespace Charges {

namespace {

// cents * c / sum for each coefficient, rounded down, then one cent more to
// each of the largest remainders until the amount is reached; cents >= 0.
QList<__int128> largestRemainders(qint64 cents, const QList<qint64> &coefs)
{
    __int128 sum = 0;
    for (qint64 c : coefs)
        sum += c;
    QList<__int128> out(coefs.size(), 0);
    if (sum <= 0 || cents <= 0)
        return out;
    QList<__int128> rest(coefs.size(), 0);
    __int128 given = 0;
    for (qsizetype i = 0; i < coefs.size(); ++i) {
        const __int128 share = __int128(cents) * coefs.at(i);
        out[i] = share / sum;
        rest[i] = share % sum;
        given += out.at(i);
    }
    QList<qsizetype> order(coefs.size());
    std::iota(order.begin(), order.end(), 0);
    // the largest remainder first; equal remainders in the list's order
    std::stable_sort(order.begin(), order.end(), [&rest](qsizetype a, qsizetype b) { return rest.at(a) > rest.at(b); });
    // fewer cents left than operators: each remainder is below sum
    for (qsizetype k = 0; given < cents && k < order.size(); ++k, ++given)
        ++out[order.at(k)];
    return out;
}

} // namespace

QList<__int128> split(qint64 cents, Method method, const QList<qint64> &coefs)
{
    if (method == Method::Proportional)
        return largestRemainders(cents, coefs);
    QList<__int128> out;
    out.reserve(coefs.size());
    for (qint64 c : coefs) {
        switch (method) {
        case Method::Each:
            out << __int128(cents);
            break;
        case Method::Multiple:
            out << __int128(cents) * c;
            break;
        default:
            out << __int128(0);
            break;
        }
    }
    return out;
}

} // namespace Charges
