// The update list: every script kept stays inside the program folder, and
// an ordinary name on a line of its own is always kept.
#include "fuzzcheck.h"
#include "updatelist.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList f = fuzzFields(data, size, 2);
    const QString &text = f[0];
    const QString base = QStringLiteral("/opt/tavelmir/");

    const QStringList scripts = updateListScripts(text);
    for (const QString &s : scripts) {
        FUZZ_CHECK(!s.isEmpty() && !s.contains(QLatin1Char('\\')) && !s.contains(QLatin1Char('\n')), text, s);
        const QString full = QDir::cleanPath(base + s);
        FUZZ_CHECK(full.startsWith(base) || full + QLatin1Char('/') == base, text, s, full);
    }

    // a plain file name added as its own line comes out last
    QString name = f[1];
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]")));
    if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")) {
        const QStringList more = updateListScripts(text + QStringLiteral("\r\n") + name + QStringLiteral("\r\n"));
        FUZZ_CHECK(!more.isEmpty() && more.last() == name, text, name);
    }
    return 0;
}
