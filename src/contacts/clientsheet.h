#pragma once
// The contact sheet: "contact_" + number + ".pdf" in the documents folder,
// opened with its viewer.
#include <QString>
#include <QStringList>

class TDataModule1;
namespace Rpt { struct Document; }

// Describes the sheet of contact idclient of kind idtypcontact.
void ContactSheetDocument(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact,
                          Rpt::Document &doc);
// Writes and opens it; true when the file was written.
bool PrintContactSheet(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact);

// Lines of at most width characters, broken after a blank, a hyphen or a
// tab where there is one; the text's own line breaks are kept.
QStringList WrapLines(const QString &text, int width);
