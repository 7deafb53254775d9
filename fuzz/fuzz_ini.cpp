// param.ini: whatever file is read, writing it and reading it again loses
// nothing, and a key set on it is found again after the file is written.
#include "fuzzcheck.h"
#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray saved(IniFile &ini, const QString &path)
{
    if (!ini.save())
        std::abort();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// What a screen can store: one line, no blank at either end.
bool storable(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    return s == s.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // in memory when it can: each save is synced to disk
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/tav_fuzz_XXXXXX") : QString());
    const QString path = dir.path() + QStringLiteral("/param.ini");
    const QStringList f = fuzzFields(data, size, 4);
    const QString &section = f[0], &key = f[1], &value = f[2];
    {
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(f[3].toUtf8());
    }

    IniFile a(path);
    FUZZ_CHECK(a.load(), f[3]);
    const QByteArray first = saved(a, path);
    IniFile b(path);
    FUZZ_CHECK(b.load(), f[3]);
    const QByteArray second = saved(b, path);
    FUZZ_CHECK(first == second, f[3], QString::fromUtf8(first), QString::fromUtf8(second));

    if (storable(section) && storable(key) && storable(value) && !key.isEmpty()
        && !key.contains(QLatin1Char('=')) && !section.contains(QLatin1Char(']'))
        // the program's keys are names of its own: none starts as a section or a comment
        && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';')) && !key.startsWith(QLatin1Char('#'))) {
        b.setValue(section, key, value);
        saved(b, path);
        IniFile c(path);
        FUZZ_CHECK(c.load(), f[3]);
        FUZZ_CHECK(c.value(section, key) == value, section, key, value, c.value(section, key));
    }
    return 0;
}
