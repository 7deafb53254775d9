#pragma once
// The work order as a word-processor document: the stored template "BL"
// filled at its bookmarks, numbered NNN/YY, saved as BL-NNN_YY.doc in the
// documents folder.
#include <QString>
#include <QStringList>
#include <functional>

class TDataModule1;
class TBlWordEngine;

// The number normalised: the text trimmed when it is NNN/YY of the current
// year, else `a` on three digits + "/" + the current year.  `a` receives the
// sequence, `b` the two-digit year.
QString ControleNumBl(const QString &num, int &a, int &b);

// The versions of a stored document, oldest first.
QStringList GetListeBLVers(TDataModule1 &dm, const QString &id, bool newtransaction, bool &trtok);

// Takes this work order's number and stores the next one in one committed
// step that only one workstation wins.  Empty after telling the user why
// (past 999/YY, a failed read or write).
QString TakeNumBl(TDataModule1 &dm);
// The number TakeNumBl would give now, nothing stored; empty when the read failed.
QString NextNumBl(TDataModule1 &dm);

// "BL-041_12.doc" for 041/12.
QString BlFileName(const QString &num);

// Makes the document of an aircraft; its path, or empty after telling the
// user why.  With engine the document is filled by it (started first when
// it is not), else an instance is started and quit for this one document.
// step hears each slow stage by its French caption.
QString CreateWordBL(TDataModule1 &dm, const QString &idaircraft, TBlWordEngine *engine = nullptr,
                     const std::function<void(const QString &)> &step = {});

// The aircraft screen's "Bon Lancement": makes the document under a
// progress dialog whose "Annuler" stops the word processor, and opens it.
void OpenWordBL(TDataModule1 &dm, const QString &idaircraft);
