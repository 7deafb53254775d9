// Dates typed dd/mm/yyyy, free or in a masked field: an accepted date is a
// real date that prints back to the very text typed (a timestamp's time
// may follow it).
#include "entrytext.h"
#include "fuzzcheck.h"
#include "sqlvalue.h"

#include <QDate>
#include <QRegularExpression>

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
        // the date prints back to the text typed; what follows is at most a time
        FUZZ_CHECK(m.isValid() && EntryText::formatDate(m) == s.left(10), s, EntryText::formatDate(m));
        const QString tail = s.mid(10).trimmed();
        FUZZ_CHECK(tail.size() <= 8 && !tail.contains(QRegularExpression(QStringLiteral("[^0-9:]"))), s);
    } else if (!s.isEmpty() && s != QLatin1String("  /  /    ")) {
        FUZZ_CHECK(!err.isEmpty(), s);
    }
    return 0;
}
