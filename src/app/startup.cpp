#include "startup.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formconnexion.h"
#include "mainform.h"
#include "messageboxes.h"
#include "screens.h"

#include <QApplication>

int RunTavelmir(QApplication &app)
{
    // Real boxes before anything is shown; the menus ask the registry.
    InstallMessageBoxes();
    RegisterScreens();
    QApplication::setApplicationName(QStringLiteral("Tavelmir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavelmir"));
    InstallFrenchTranslations();
    // The main window hides while a screen is open; a message box closed then
    // would be the last window and end the program. The run ends when the
    // main window is closed, and only then.
    app.setQuitOnLastWindowClosed(false);
    TDataModule1 dm;

    int result = QDialog::Rejected;
    {
        TFormConnexion login(dm);
        result = Dlg::exec(&login);
    }
    if (result != QDialog::Accepted)
        return 0;

    TMainForm main(dm);
    QObject::connect(&main, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    main.show();
    main.RefreshAlertes();
    return app.exec();
}
