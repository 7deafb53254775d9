/*
 * Supplies the default hooks that printing and export call: the system's printers and a save-file
 * dialog. hooks() builds them once, on first use. Tests overwrite the members, and resetHooks puts
 * the defaults back.
 */
#include "reporthooks.h"
#include "dialogs.h"

#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace Rpt {
namespace {

PrinterState systemPrinters()
{
    PrinterState s;
    s.installed = int(QPrinterInfo::availablePrinterNames().size());
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull()) {
        s.defaultName = def.printerName();
        const QPrinter::PrinterState st = def.state();
        // A default printer in the Error or Aborted state counts as unusable; every other state
        // counts as usable.
        s.defaultUsable = st != QPrinter::Error && st != QPrinter::Aborted;
    }
    return s;
}

QString askSaveFileName(const QString &caption, const QString &startPath, const QString &filter,
                        const QString &suffix)
{
    QFileDialog dlg(nullptr, caption, startPath, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(suffix);
    // The program asks about overwriting itself, with its own words.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A cancel, or a dialog with no selected file, gives an empty path.
    if (Dlg::exec(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

Hooks makeDefaults()
{
    Hooks h;
    h.printers = systemPrinters;
    // By default the printer is left exactly as it was set.
    h.preparePrinter = [](QPrinter &) {};
    h.saveFileName = askSaveFileName;
    return h;
}

} // namespace

Hooks &hooks()
{
    // Built on the first call. Later calls return the same object, so replaced members stay in
    // place until resetHooks runs.
    static Hooks h = makeDefaults();
    return h;
}

void resetHooks() { hooks() = makeDefaults(); }

} // namespace Rpt
