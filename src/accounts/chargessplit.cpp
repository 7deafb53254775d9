#include "chargessplit.h"

namespace Charges {

__int128 roundHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {   // floor division
        r += den;
        --q;
    }
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        ++q;
    return q;
}

QList<__int128> split(qint64 cents, Method method, const QList<qint64> &coefs)
{
    __int128 sum = 0;
    for (qint64 c : coefs)
        sum += c;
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
        case Method::Proportional:
            out << (sum > 0 ? roundHalfEven(__int128(cents) * c, sum) : __int128(0));
            break;
        case Method::None:
            out << __int128(0);
            break;
        }
    }
    return out;
}

} // namespace Charges
