// The program's own isc_start_transaction.  Qt's Firebird driver starts
// every transaction as isc_start_transaction(..., 1, &db, 0, NULL): no
// parameter block, so the engine's defaults (concurrency, write, wait
// without end) and a workstation could hang on a record that another
// holds.  The executables export this symbol (--export-dynamic-symbol,
// src/core/CMakeLists.txt), so the driver, loaded later, binds to it
// before the client library's; a call without a parameter block gets the
// same isolation with a lock time-out, any other goes through unchanged.
#include "fbtransaction.h"
#include "inifile.h"

#include <ibase.h>

#include <array>
#include <atomic>
#include <cstdarg>
#include <vector>

namespace {

std::atomic<int> g_lockTimeout{FbTransaction::kDefaultLockTimeout};

// One entry of isc_start_multiple's vector, laid out as the client library reads it.
struct Teb {
    isc_db_handle *db;
    int tpbLength;
    const char *tpb;
};

using Tpb = std::array<char, 10>;

Tpb waitingTpb(int seconds)
{
    return {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout, 4,
            char(seconds & 0xFF), char((seconds >> 8) & 0xFF), char((seconds >> 16) & 0xFF),
            char((seconds >> 24) & 0xFF)};
}

} // namespace

namespace FbTransaction {

void setLockTimeout(int seconds)
{
    g_lockTimeout = (seconds >= 1 && seconds <= kMaxLockTimeout) ? seconds : kDefaultLockTimeout;
}

int lockTimeout() { return g_lockTimeout; }

int lockTimeoutSetting(const QString &iniPath)
{
    IniFile ini(iniPath);
    if (!ini.exists() || !ini.load())
        return kDefaultLockTimeout;
    bool ok = false;
    const int n = ini.value(QStringLiteral("DATABASE"), QStringLiteral("LOCK_TIMEOUT")).trimmed().toInt(&ok);
    return ok && n >= 1 && n <= kMaxLockTimeout ? n : kDefaultLockTimeout;
}

} // namespace FbTransaction

extern "C" __attribute__((visibility("default"))) ISC_STATUS ISC_EXPORT_VARARG
isc_start_transaction(ISC_STATUS *status, isc_tr_handle *tr, short count, ...)
{
    const int n = count > 0 ? count : 0;
    std::vector<Teb> tebs(n);
    const Tpb own = waitingTpb(g_lockTimeout);
    va_list args;
    va_start(args, count);
    for (Teb &t : tebs) {
        t.db = va_arg(args, isc_db_handle *);
        t.tpbLength = va_arg(args, int);
        t.tpb = va_arg(args, const char *);
        if (t.tpbLength == 0 || !t.tpb) {
            t.tpbLength = int(own.size());
            t.tpb = own.data();
        }
    }
    va_end(args);
    return isc_start_multiple(status, tr, count, tebs.empty() ? nullptr : tebs.data());
}
