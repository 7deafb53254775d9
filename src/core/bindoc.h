#pragma once
// Documents stored in the database (the logo "LG", the work-order template
// "BL"): read into a local file, stored from a local file.
#include <QString>

class TDataModule1;

struct TBinDoc {
    QString ID, VERSION, EXTFILE, FILENAME, CR, MSG;
};

TBinDoc InitBinDoc(const QString &idbindoc);

// Reads one version of a document (`action`: 0 this version, -1 previous,
// 1 next, -2 first, 2 last) and writes its content into a local file of
// MesDocDir, whose path goes to FILENAME (empty when the content is null).
TBinDoc GetBinDocById(TDataModule1 &dm, const QString &id, const QString &version, int action,
                      bool newtransaction, bool &trtok);

// "insert" adds a version (VERSION receives its number), "update" replaces
// the content of ID/VERSION, "delete" removes it.  The content comes from
// the file FILENAME.  False when nothing was changed.
bool UpdateBinDocById(TDataModule1 &dm, TBinDoc &BinDoc, const QString &typeupdate);
