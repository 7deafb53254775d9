/*
 * Builds the table of files the installer takes from the medium, plus two helpers over it.
 * FindItemsTabFile locates the block of one kind, and GetChemin joins an install folder with an
 * entry's relative destination. Callers copy entries from first to last of a kind, so each kind's
 * entries must stay contiguous in the table.
 */
#include "filetable.h"
#include "setupstore.h"

TTabContent_Files installFileTable(const QString &medium)
{
    // Source folders end with a separator because callers join Dir and Name directly.
    const QString uninst = medium + QStringLiteral("/uninstall_client/");
    const QString client = medium + QStringLiteral("/clientFile/");
    const QString media = client + Setup::MediaDir + QLatin1Char('/');
    // mediaDest is relative to the chosen install folder and is resolved later through GetChemin.
    const QString mediaDest = Setup::ClientDir + QLatin1Char('/') + Setup::MediaDir;
    TTabContent_Files t;
    t.append({QStringLiteral("uninst"), Setup::uninstProgram(), uninst, {}, {}, Setup::UninstDir, {}, true});
    t.append({QStringLiteral("gestion"), Setup::clientProgram(), client, Setup::MenuDir, Setup::ShortcutClient,
              Setup::ClientDir, {}, true});
#ifdef Q_OS_WIN
    t.append({QStringLiteral("gestion"), QStringLiteral("gds32.dll"), client, {}, {}, Setup::ClientDir, {}, false});
#endif
    t.append({QStringLiteral("gestion"), QStringLiteral("aide.pdf"), media, Setup::MenuDir, Setup::ShortcutManual,
              mediaDest, QStringLiteral("pdf.ico"), false});
    t.append({QStringLiteral("gestion"), QStringLiteral("pdf.ico"), media, {}, {}, mediaDest, {}, false});
#ifdef Q_OS_WIN
    // Outside Windows nothing from the medium is run.
    t.append({QStringLiteral("install_iboconsole"), QStringLiteral("install.exe"),
              medium + QStringLiteral("/install_iboconsole/"), {}, {}, {}, {}, true});
#endif
    return t;
}

// Positions are 1-based so that 0 can mean none. Off Windows the kinds run uninst, gestion,
// gestion, gestion, which gives gestion first 2, last 4.
void FindItemsTabFile(const TTabContent_Files &tab, const QString &typ, int &first, int &last)
{
    first = last = 0;
    for (int i = 0; i < tab.size(); ++i) {
        if (tab[i].Typ != typ)
            continue;
        if (!first)
            first = i + 1;
        last = i + 1;
    }
}

// Trailing separators are trimmed and then one is added when withSep is set, while root stays "/".
// For example, base "/home/u/app/" with sub "media" gives "/home/u/app/media/", and an empty sub
// gives "/home/u/app/".
QString GetChemin(const QString &base, const QString &sub, bool withSep)
{
    QString b = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    QString p = sub;
    if (p.startsWith(QLatin1String("../"))) {
        b = Setup::GetParentDir(b);
        if (!b.endsWith(QLatin1Char('/')))
            b += QLatin1Char('/');
        p = p.mid(3);
    }
    QString r = b + p;
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return withSep && r != QLatin1String("/") ? r + QLatin1Char('/') : r;
}
