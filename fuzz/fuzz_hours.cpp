// Hours and minutes: an accepted entry is a count of minutes that formats
// back to the hours and minutes typed, never negative unless allowed.
#include "entrytext.h"
#include "fuzzcheck.h"
#include "sqlvalue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList f = fuzzFields(data, size, 2);
    const QString &h = f[0], &m = f[1];

    for (const bool neg : {false, true}) {
        if (!EntryText::hourEntryValid(h, m, neg))
            continue;
        long long total = 0;
        FUZZ_CHECK(EntryText::hoursToMinutes(h, m, total), h, m);
        FUZZ_CHECK(neg || total >= 0, h, m, QString::number(total));
        FUZZ_CHECK(total >= SqlText::kIntegerMin && total <= SqlText::kIntegerMax, h, m);
        long long hv = 0, mv = 0;
        SqlText::parseWhole(h, hv);
        SqlText::parseWhole(m, mv);
        const QString hs = EntryText::minutesText(total, QStringLiteral("h"));
        const QString ms = EntryText::minutesText(total, QStringLiteral("m"));
        long long hb = 0, mb = 0;
        FUZZ_CHECK(SqlText::parseWhole(hs, hb) && SqlText::parseWhole(ms, mb), h, m, hs, ms);
        FUZZ_CHECK(hb == hv && mb == mv, h, m, hs, ms);
        long long back = 0;
        FUZZ_CHECK(EntryText::hoursToMinutes(hs, ms, back) && back == total, h, m, hs, ms);
    }

    // any count of minutes formats to an entry that reads back the same
    long long any = 0;
    if (SqlText::parseWhole(h, any) && any >= SqlText::kIntegerMin && any <= SqlText::kIntegerMax) {
        const QString hs = EntryText::minutesText(any, QStringLiteral("h"));
        const QString ms = EntryText::minutesText(any, QStringLiteral("m"));
        long long back = 0;
        FUZZ_CHECK(EntryText::hourEntryValid(hs, ms, any < 0), h, hs, ms);
        FUZZ_CHECK(EntryText::hoursToMinutes(hs, ms, back) && back == any, h, hs, ms);
    }
    return 0;
}
