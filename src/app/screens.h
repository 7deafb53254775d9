#pragma once
// The screens the main window opens, by name; a name without a screen in this
// build is not available and its menu items stay disabled.
#include <QString>

class QDialog;
class QWidget;
class TDataModule1;

struct ScreenRequest {
    QString screen;        // e.g. "contacts", "appareils", "extraction"
    QString preselect;     // a table for the extraction, a parameter key for the numbering
    QString aircraftKey;   // set when opened on an alert's aircraft
};

bool ScreenAvailable(const QString &screen);
// Creates the screen ready to be shown modally (filled, "Consulter" run when an
// aircraft key is given), or nullptr when it does not exist.
QDialog *CreateScreen(TDataModule1 &dm, const ScreenRequest &request, QWidget *parent);
