// shots OUTDIR: the login screen, the main window and the fleet screens on a
// fresh demo database, as the main window opens them.
#include "advgrid.h"
#include "datamodule.h"
#include "formconnexion.h"
#include "mainform.h"
#include "recordform.h"
#include "screenregistry.h"
#include "screens.h"
#include "shop.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <cstdio>

// The arguments of a screen opened on an aircraft.
static ScreenArgs onAircraft(const QString &id)
{
    ScreenArgs a;
    a.aircraftId = id;
    return a;
}

// Each call lets pending events run, grabs the window from its screen with the window-manager
// frame, saves it as a PNG at the given path and prints that path on standard output.
static void snap(QWidget *w, const QString &file)
{
    // Twenty fixed passes of the event loop let queued show, layout and paint events run before
    // the grab; nothing waits for a particular condition.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // The window with its frame when a window manager draws one.
    QPixmap p = w->screen()->grabWindow(0, w->frameGeometry().x(), w->frameGeometry().y(),
                                        w->frameGeometry().width(), w->frameGeometry().height());
    // When the screen grab comes back empty, or the offscreen platform is in use, the widget
    // renders itself instead, without a frame.
    if (p.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        p = w->grab();
    p.save(file);
    std::printf("%s\n", qPrintable(file));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The output directory is the first argument, or else the current directory; it is not created
    // here.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // An empty path means no database could be made, and the program exits with 1 before any form
    // exists.
    const QString db = TestSupport::freshEmbeddedDb(true);
    if (db.isEmpty())
        return 1;
    TDataModule1 dm;
    // The ini that points at the fresh database is written into the data module's data folder
    // before the login form is built on that module.
    if (!TestSupport::writeIni(dm.ApplicationDataDir + "/param.ini", db))
        return 1;

    auto *login = new TFormConnexion(dm);
    login->show();
    // FormShow is called by hand after show(), and the password is typed before the snapshot, so
    // the image shows the filled-in form; the connection is made only afterwards.
    login->FormShow();
    login->EditMdp->setText("gerant");
    snap(login, out + "/login.png");
    login->ButtonConnexionClick();
    delete login;
    // The screens are registered before the main window is built and before any Screens::create
    // call.
    RegisterScreens();
    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    snap(&main, out + "/main.png");
    // Screen keys that Screens::create cannot build return null and are skipped, so this list may
    // name more screens than it captures.
    for (const char *screen : {"appareils", "equipements", "adbs", "adbsmultiple", "extraction", "civilites", "statuts",
                               "constructeurs", "ata", "visites", "itemsvisites", "bonlancement", "articles", "familles",
                               "utilisateurs", "impressions", "tva", "postes", "rubriques",
                               "amendementbl", "charges", "lotfiches", "lotreleves", "stathfact", "stathexpl",
                               "statrecap", "statrecettes", "statrubriques", "statbilan", "stathmo"}) {
        // Every screen in the list gets the same arguments, aircraft "1", with the main window as
        // its parent.
        QDialog *d = Screens::create(QString::fromLatin1(screen), dm, &main, onAircraft(QStringLiteral("1")));
        if (!d)
            continue;
        d->resize(main.size());
        d->show();
        snap(d, out + "/" + screen + ".png");
        // Each dialog is deleted before the next one is made, so only one is open at a time.
        delete d;
    }
    // A technician's activity, as the contact screen opens it.
    ScreenArgs tech;
    tech.contactId = QStringLiteral("10");
    if (QDialog *d = Screens::create(QStringLiteral("activite"), dm, &main, tech)) {
        d->resize(main.size());
        d->show();
        snap(d, out + "/activite.png");
        delete d;
    }
    // The last maintenance sheet with its lines.
    if (QDialog *d = Screens::create(QStringLiteral("fichesentretien"), dm, &main)) {
        d->resize(main.size());
        d->show();
        // ButtonLastClick is called only when the dialog is a TRecordForm; any other dialog is
        // captured as it opened.
        if (auto *f = qobject_cast<TRecordForm *>(d))
            f->ButtonLastClick();
        snap(d, out + "/fichesentretien.png");
        delete d;
    }
    return 0;
}
