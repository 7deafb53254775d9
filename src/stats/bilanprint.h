#pragma once
// The printed yearly billing: "Bilan annuel", the year, the date of print,
// the shop's logo, the chart as drawn on the screen, then a line per
// operator with its months and total in whole euros.  Written as
// MesDocDir + "bilan_" + year + ".pdf" and opened.
#include <QString>

class QChartView;
class QImage;
class TDataModule1;
namespace Rpt {
class Report;
class RowSet;
struct Organisation;
}

// The file written, empty when none was (a message was shown).
QString PrintBilanAnnuel(TDataModule1 &dm, const QString &annee, QChartView *chart);
// The report from the rows of STAT_BILAN_EXPLOITANT (NOM, M01..M12) and the
// picture of the chart.
void BuildBilanAnnuel(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const QString &annee,
                      const QImage &chart, const Rpt::RowSet &rows);
