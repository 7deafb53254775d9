#pragma once
// The printed work order: "bon_lancement_" + number + ".pdf" in the
// documents folder, opened with its viewer.
#include <QString>

class QImage;
class TDataModule1;
struct TBonLancement;
namespace Rpt {
class Report;
class RowSet;
struct Organisation;
}

// The file written, empty when none was (a message was shown).
QString PrintBonLancement(TDataModule1 &dm, const QString &idbon);
// The lines of a work order as the document prints them (LIGLIBTYPE,
// LLIGMARQUE, LLIGTYPE, LLIGSN, LLIGHT, LLIGHR, LLIGHGV).
Rpt::RowSet LignesBonLancement(const TBonLancement &bl);
// The document itself, from the work order read and its lines.
void BuildBonLancement(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const TBonLancement &bl,
                       const Rpt::RowSet &rows);
