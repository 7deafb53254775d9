// shots OUTDIR: the login screen, the main window and the fleet screens on a
// fresh demo database, as the main window opens them.
#include "advgrid.h"
#include "datamodule.h"
#include "formconnexion.h"
#include "inifile.h"
#include "mainform.h"
#include "screenregistry.h"
#include "screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

// The arguments of a screen opened on an aircraft.
static ScreenArgs onAircraft(const QString &id)
{
    ScreenArgs a;
    a.aircraftId = id;
    return a;
}

static void snap(QWidget *w, const QString &file)
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // The window with its frame when a window manager draws one.
    QPixmap p = w->screen()->grabWindow(0, w->frameGeometry().x(), w->frameGeometry().y(),
                                        w->frameGeometry().width(), w->frameGeometry().height());
    if (p.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        p = w->grab();
    p.save(file);
    std::printf("%s\n", qPrintable(file));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir tmp;
    const QString db = tmp.path() + "/database.fdb";
    QProcess p;
    p.start("bash", {QStringLiteral(TAV_DB_DIR) + "/create_db.sh", db, "--demo"});
    p.waitForFinished(120000);
    if (p.exitCode() != 0)
        return 1;
    TDataModule1 dm;
    IniFile ini(dm.ApplicationDataDir + "/param.ini");
    if (!ini.exists()) {
        ini.setValue("SERVER", "PROTOCOL", "LOCAL");
        ini.setValue("SERVER", "NAME_OR_IP", "127.0.0.1");
        ini.setValue("DATABASE", "USER", "GERANT");
    }
    ini.load();
    ini.setValue("DATABASE", "PATH", db);
    ini.save();

    auto *login = new TFormConnexion(dm);
    login->show();
    login->FormShow();
    login->EditMdp->setText("gerant");
    snap(login, out + "/login.png");
    login->ButtonConnexionClick();
    delete login;
    RegisterScreens();
    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    snap(&main, out + "/main.png");
    for (const char *screen : {"appareils", "equipements"}) {
        QDialog *d = Screens::create(QString::fromLatin1(screen), dm, &main, onAircraft(QStringLiteral("1")));
        if (!d)
            continue;
        d->resize(main.size());
        d->show();
        snap(d, out + "/" + screen + ".png");
        delete d;
    }
    return 0;
}
