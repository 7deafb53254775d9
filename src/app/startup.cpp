#include "startup.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formconnexion.h"
#include "mainform.h"
#include "messageboxes.h"
#include "screens.h"
#include "stopsignals.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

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
    // Stopped from outside (SIGTERM, SIGHUP) with a screen or a box open:
    // the open transaction is rolled back (the data module's own end would
    // commit it), the server's connection closed, and the process ends at
    // once, so that no code after the box runs and param.ini stays as it
    // is.  The embedded engine, which stops itself on these signals, is
    // left to end with the process: detaching from it then never returns.
    const auto stop = [&dm](int signo) {
        dm.RollBackTransaction();
        if (dm.databaseName().contains(QLatin1Char(':')))
            dm.disconnect();
        std::fflush(nullptr);
        ::_exit(128 + signo);
    };
    StopSignals::install(&app, stop);

    int result = QDialog::Rejected;
    {
        TFormConnexion login(dm);
        result = Dlg::exec(&login);
    }
    if (result != QDialog::Accepted)
        return 0;
    StopSignals::install(&app, stop);

    TMainForm main(dm);
    QObject::connect(&main, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    main.show();
    main.RefreshAlertes();
    return app.exec();
}
