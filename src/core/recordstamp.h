#pragma once
// The stamp of a record as a screen reads it: DMAJ (DCRE until the record
// is first changed) as text, to the fraction of a second.  The screen sends
// it back with its update (the procedures' last parameter, DMAJLU) and the
// database refuses the save, naming who changed the record and when, if it
// changed since (MODIFIE_AILLEURS, db/015_param_rules.sql).
#include <QString>

// The column to select, `alias` the table's alias (or empty), named STAMP.
inline QString stampColumn(const QString &alias = QString())
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("CAST(COALESCE(") + p + QStringLiteral("DMAJ, ") + p
        + QStringLiteral("DCRE) AS VARCHAR(30)) AS STAMP");
}
