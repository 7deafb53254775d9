#pragma once
// How long a transaction waits for a record that another workstation holds.
// The Qt driver starts every transaction with the engine's defaults (wait
// forever); fbtransaction.cpp gives those the same isolation and a limit.
#include <QString>

namespace FbTransaction {

constexpr int kDefaultLockTimeout = 10;   // seconds
constexpr int kMaxLockTimeout = 3600;

// Seconds a transaction started from now on waits for a held record.
void setLockTimeout(int seconds);
int lockTimeout();

// [DATABASE] LOCK_TIMEOUT of the param.ini at iniPath, in seconds; the
// default when absent or not a whole number from 1 to kMaxLockTimeout.
int lockTimeoutSetting(const QString &iniPath);

} // namespace FbTransaction
