#pragma once
// What the machine gives to printing and export: its printers and the save
// dialog. Tests replace the hooks (a simulated printer, a scripted answer).
#include <QString>
#include <functional>

class QPrinter;

namespace Rpt {

struct PrinterState {
    int installed = 0;            // number of installed printers
    QString defaultName;          // empty when there is no default printer
    bool defaultUsable = false;   // the default printer can take a job now
};

struct Hooks {
    std::function<PrinterState()> printers;
    // Last touch on the printer of a paper print, after it was set to the
    // default printer (tests send the job to a PDF file here).
    std::function<void(QPrinter &)> preparePrinter;
    // Save dialog: the chosen path, empty when cancelled. `suffix` is the
    // default extension without dot, `filter` like "Fichiers Excel (*.xlsx)".
    std::function<QString(const QString &caption, const QString &startPath, const QString &filter,
                          const QString &suffix)> saveFileName;
};

Hooks &hooks();
void resetHooks();

} // namespace Rpt
