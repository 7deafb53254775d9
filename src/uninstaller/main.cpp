/*
 * Starts the uninstaller: installs the message boxes and translations, shows TMainForm, and quits
 * the event loop with code 0 once the form emits programEnded.
 */
#include "mainform.h"
#include "messageboxes.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Removix"));
    InstallMessageBoxes();
    InstallFrenchTranslations();
    TMainForm form;
    QObject::connect(&form, &TMainForm::programEnded, &app, [] { QCoreApplication::exit(0); });
    form.show();
    return app.exec();
}
