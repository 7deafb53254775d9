/*
 * Starts the installer on the medium folder that holds the installer's own folder. It exits with
 * code 1 when VerifyMedium fails, and quits the event loop once the form emits programEnded.
 */
#include "form1.h"
#include "messageboxes.h"
#include "setupstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Installation du client Tavelmir 2011"));
    InstallMessageBoxes();
    InstallFrenchTranslations();
    // The installer lies in a folder of its own on the medium.
    TForm1 form(Setup::GetParentDir(QCoreApplication::applicationDirPath()));
    if (!form.VerifyMedium())
        return 1;
    QObject::connect(&form, &TForm1::programEnded, &app, [] { QCoreApplication::exit(0); });
    form.show();
    return app.exec();
}
