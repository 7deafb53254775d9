#pragma once
// The files Install takes from the medium and where they go.
#include <QList>
#include <QString>

struct TContent_Files {
    QString Typ;          // "uninst", "gestion" or "install_iboconsole"
    QString Name;
    QString Dir;          // source folder on the medium, with trailing separator
    QString ShortCutDir;  // menu sub-folder of the entry's shortcut
    QString ShortCut;     // shortcut name; empty: none
    QString DirDest;      // below the installation folder; "../" means its parent
    QString ShortCutIco;  // icon file in the destination folder; empty: none
    bool program = false; // an executable: it gets its execute bits
};
using TTabContent_Files = QList<TContent_Files>;

// The table for the medium whose root is `medium` (no trailing separator).
TTabContent_Files installFileTable(const QString &medium);

// Positions (from 1) of the first and last entries of a kind; 0, 0 when none.
void FindItemsTabFile(const TTabContent_Files &tab, const QString &typ, int &first, int &last);

// `base` joined with `sub` (one leading "../" goes up from base), ending
// with a separator when `withSep`.
QString GetChemin(const QString &base, const QString &sub, bool withSep);
