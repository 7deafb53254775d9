#pragma once
// What every fuzz target shares: the input as text, and a failed property
// reported with the values that broke it, then an abort the fuzzer records.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut in `n` fields at each byte 0x01 (the last field holds the rest).
inline QStringList fuzzFields(const uint8_t *data, size_t size, int n)
{
    QStringList parts = fuzzText(data, size).split(QChar(1));
    while (parts.size() > n)
        parts[n - 1] += QChar(1) + parts.takeAt(n);
    while (parts.size() < n)
        parts << QString();
    return parts;
}

#define FUZZ_CHECK(cond, ...)                                                   \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "propriété fausse : %s\n", #cond);            \
            for (const QString &v : {__VA_ARGS__})                              \
                std::fprintf(stderr, "  [%s]\n", qPrintable(v));                \
            std::abort();                                                       \
        }                                                                       \
    } while (0)
