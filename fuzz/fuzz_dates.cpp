// Dates typed dd/mm/yyyy, free or in a masked field: an accepted date is a
// real date that prints back to the very text typed.
#include "entrytext.h"
#include "fuzzcheck.h"
#include "sqlvalue.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString s = fuzzText(data, size);

    const QDate d = EntryText::parseDate(s);
    if (d.isValid())
        FUZZ_CHECK(EntryText::formatDate(d) == s, s, EntryText::formatDate(d));

    QString err;
    const QVariant v = SqlText::value(s, QStringLiteral("date"), &err);
    if (v.isValid()) {
        const QDate m = v.toDate();
        FUZZ_CHECK(m.isValid() && EntryText::formatDate(m) == s, s, EntryText::formatDate(m));
    } else if (!s.isEmpty() && s != QLatin1String("  /  /    ")) {
        FUZZ_CHECK(!err.isEmpty(), s);
    }
    return 0;
}
