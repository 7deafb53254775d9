#pragma once
// Printing a grid as it is shown (visible columns in their order, headers,
// multi-line cells, colours, bold), with the grid print settings dialog.
#include "bandreport.h"

#include <QString>

class ProgressTask;
class QPrinter;
class TAdvStringGrid;

namespace Rpt {

enum class FitMode { Never, Grow, Shrink, Always, Custom };

struct GridPrintSettings {
    QString title;
    FitMode fit = FitMode::Shrink;
    int zoom = 100;                          // percent, for FitMode::Custom
    Orientation orientation = Orientation::Landscape;
};

// Lays the grid out on the report. A grid wider than the page is always
// shrunk to it, whatever the fit mode, so that no column is lost.
void BuildGridReport(Report &report, const TAdvStringGrid &grid, const GridPrintSettings &settings);
// Prints the grid on a printer that is ready (orientation from the settings).
// With a task, the pages printed show on it and it can stop the job.
bool PrintGrid(QPrinter &printer, const TAdvStringGrid &grid, const GridPrintSettings &settings,
               ProgressTask *task = nullptr);

} // namespace Rpt

// The grid print of the list and statistics screens: the settings dialog
// (captioned with the title), then the system print dialog, then the grid,
// its pages shown in a small window with "Annuler" when it lasts.
// Cancelling either dialog prints nothing; "Annuler" aborts the job. Returns
// true when printed.
bool Print_AdvStringGrid(const QString &title, Rpt::FitMode fitmode, Rpt::Orientation POrientation,
                         TAdvStringGrid *advstringgrid);
