#pragma once
// The screens by name. Each subject registers its own; the main window and
// the screens open each other by name with the arguments they need. A name
// nobody registered is not available: its menu items and buttons stay
// disabled.
#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TDataModule1;

struct ScreenArgs {
    QString aircraftId;   // opened on this aircraft (an alert's, a list's), "Consulter" run
    QString contactId;    // a new aircraft for this operator
    QString preselect;    // a table for the extraction, a parameter key for the numbering,
                          // the alert line's hours since new for the kardex
};

namespace Screens {

// Makes the screen ready to be shown modally, as a child of parent.
using Factory = std::function<QDialog *(TDataModule1 &dm, QWidget *parent, const ScreenArgs &args)>;

// A later registration of the same name replaces the earlier one.
void add(const QString &name, Factory factory);
void remove(const QString &name);
void clear();

bool available(const QString &name);
// nullptr when the name is not registered.
QDialog *create(const QString &name, TDataModule1 &dm, QWidget *parent, const ScreenArgs &args = {});

} // namespace Screens
