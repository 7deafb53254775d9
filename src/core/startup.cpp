/*
 * Names the application, shows the login on one data module, and opens the main window over that
 * same module only when the login is accepted.
 */
#include "startup.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formconnexion.h"
#include "mainform.h"

#include <QApplication>
#include <memory>

int RunTavelmir(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Tavelmir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavelmir"));
    TDataModule1 dm;

    int result = QDialog::Rejected;
    {
        TFormConnexion login(dm);
        result = Dlg::exec(&login);
    }
    // A refused login returns 0 without entering the event loop.
    if (result != QDialog::Accepted)
        return 0;

    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    return app.exec();
}
