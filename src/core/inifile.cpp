/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key/value
 * entries, both matched without regard to case. load rebuilds that list from the file, value and
 * setValue read and change it, and save writes it all back through QSaveFile, so the file on disk
 * is only replaced when the commit succeeds.
 */
#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

IniFile::IniFile(const QString &path) : m_path(path) {}

bool IniFile::exists() const { return QFileInfo::exists(m_path); }

bool IniFile::load()
{
    // Cleared first, so a failed open leaves the object empty rather than holding earlier
    // contents.
    m_sections.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = f.readAll();
    // A UTF-8 byte order mark is dropped so that it cannot end up in the first section name.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    Section *cur = nullptr;
    // Splitting on LF and trimming each line also removes the CR of CR LF endings.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            cur = findSection(name);
            // A repeated section header, in any case, continues the first section of that name
            // instead of adding a second.
            if (!cur) {
                m_sections.append(Section{name, {}});
                cur = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=', with '=' first (an empty key) or before any section header are
        // ignored.
        if (eq <= 0 || !cur)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString val = line.mid(eq + 1).trimmed();
        bool found = false;
        for (Entry &e : cur->entries) {
            // A key repeated within a section keeps its last value but its first position and
            // spelling.
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = val;
                found = true;
                break;
            }
        }
        if (!found)
            cur->entries.append(Entry{key, val});
    }
    return true;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        // A missing section is appended at the end, spelt as the caller gave it.
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.append(Entry{key, value});
}

bool IniFile::save() const
{
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString out;
    for (const Section &s : m_sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        // A blank line closes each section; the comments that load skipped are not written back.
        out += QLatin1Char('\n');
    }
    f.write(out.toUtf8());
    return f.commit();
}
