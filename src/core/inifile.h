#pragma once
// Minimal INI reader/writer: case-insensitive sections and keys, raw values
// (Windows paths keep their backslashes).
#include <QString>
#include <QList>

class IniFile {
public:
    explicit IniFile(const QString &path);
    bool exists() const;
    bool load();                       // false when the file cannot be read
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    bool save() const;                 // writes atomically; false on failure

private:
    struct Entry { QString key; QString value; };
    struct Section { QString name; QList<Entry> entries; };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    QString m_path;
    QList<Section> m_sections;
};
