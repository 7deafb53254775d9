#pragma once
// The printed maintenance sheet, the invoice document of the intervention
// ("Relevé de l'intervention n°"): as a PDF named by EntretienPdfName in the
// documents folder, or on paper with the copies setting of the sheets.
#include <QString>
#include <QStringList>

class QImage;
class TDataModule1;
struct Tentretien;
struct Tclient;
namespace Rpt {
class Report;
class RowSet;
struct Organisation;
}

// The file written, empty when none was (a message was shown).
QString PrintEntretienPdf(TDataModule1 &dm, const QString &identretien);
// On the default printer, IMPEXPENT copies; true when sent.
bool PrintEntretienPaper(TDataModule1 &dm, const QString &identretien);
// The operator as the sheet prints it: its company name, else its first
// name and name.
QString EntretienOperateur(const Tentretien &e);
// The lines of a work detail as the sheet prints them in two columns: a
// double line break made single, lines of 45 characters at most broken at a
// blank, a tab or after a hyphen (a longer word cut).
QStringList WorkLines(const QString &detail);
// The lines printed (LDESART, QQTE, PUTTC), in a transaction of their own;
// false after the error box.
bool ReadEntretienLignes(TDataModule1 &dm, const QString &identretien, Rpt::RowSet &lines);
// The document from the sheet read, the shop's contact (address in the
// footer), its lines (LDESART, QQTE, PUTTC) and the AFFTVA setting.
void BuildEntretien(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const Tclient &shop,
                    const Tentretien &e, const Rpt::RowSet &rows, bool afftva);
