// screenshots OUTDIR: the program photographs its own main screens on a fresh
// demo shop, each opened as a user opens it (the login, the main window,
// every item of its menus, the alert list's menu), and saves them as PNG
// files named after the menu and the item ("appareils_appareils.png").
// A record screen is taken a second time showing its last record
// ("..._fiche.png").  The screen size is the display's: scripts/screenshots.sh
// runs it on the offscreen platform at the sizes the layouts are checked at.
#include "advgrid.h"
#include "cartetravailform.h"
#include "datamodule.h"
#include "formconnexion.h"
#include "mainform.h"
#include "recordform.h"
#include "screenregistry.h"
#include "screens.h"
#include "shop.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <cstdio>

namespace {

QString g_out;

// Lets layouts, row heights and deferred fills settle.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "Charges Partagées" -> "charges-partagees"
QString slug(const QString &text)
{
    QString s = text.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    for (const QChar c : s) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (c.category() != QChar::Mark_NonSpacing && !out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    while (out.startsWith(QLatin1Char('-')))
        out.remove(0, 1);
    return out;
}

void snap(QWidget *w, const QString &name)
{
    settle();
    // A palette of 256 colours keeps the files small enough for the repository.
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QString file = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!img.save(file, "PNG", 0))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_out);
    TestSupport::isolateFolders();   // never the user's own param.ini
    const QString db = TestSupport::freshEmbeddedDb(true);
    if (db.isEmpty())
        return 1;
    TDataModule1 dm;
    if (!TestSupport::writeIni(dm.ApplicationDataDir + "/param.ini", db))
        return 1;

    // Modal screens come through here: each is shown, taken, and closed.
    TestSupport::Recorder rec;
    QString name;        // the file of the screen about to open
    bool lastRecord = true;   // a record screen is taken again on its last record
    int depth = 0;
    rec.onExec = [&](QDialog *d) {
        if (depth > 0 || name.isEmpty())
            return int(QDialog::Rejected);
        ++depth;
        d->show();
        snap(d, name);
        auto *f = qobject_cast<TRecordForm *>(d);
        if (f && lastRecord) {
            f->ButtonLastClick();
            snap(d, name + QStringLiteral("_fiche"));
        }
        // the work card of a demo aircraft whose visits have items
        if (auto *c = qobject_cast<TCarteTravailForm *>(d); c && lastRecord) {
            c->EditIdAirCraft->setText(QStringLiteral("2"));
            c->ButtonConsultClick();
            c->ComboBoxVisite->setCurrentIndex(c->ComboBoxVisite->count() - 1);
            snap(d, name + QStringLiteral("_fiche"));
        }
        d->hide();
        --depth;
        name.clear();
        return int(QDialog::Rejected);
    };

    auto *login = new TFormConnexion(dm);
    login->show();
    login->FormShow();
    login->EditMdp->setText(QStringLiteral("gerant"));
    snap(login, QStringLiteral("connexion"));
    login->ButtonConnexionClick();
    delete login;

    RegisterScreens();
    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    snap(&main, QStringLiteral("principal"));

    for (QAction *top : main.menuBar()->actions()) {
        QMenu *menu = top->menu();
        if (!menu || !top->isVisible())
            continue;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || !a->shortcut().isEmpty())
                continue;
            name = slug(top->text()) + QLatin1Char('_') + slug(a->text());
            a->trigger();
            name.clear();
        }
    }

    // The alert list's menu opens the fleet screens on the alert's aircraft.
    lastRecord = false;   // these come with their aircraft shown
    if (main.AdvStringGridAlerte->rowCount() > 1) {
        for (QAction *a : {main.MenuVoirAppareil, main.MenuVoirEquipement, main.MenuVoirABS, main.MenuVoirVisite,
                           main.MenuCarteTravail}) {
            main.AdvStringGridAlerte->selectRow(1);
            name = QStringLiteral("alertes_") + slug(a->text());
            a->trigger();
            name.clear();
        }
    }

    // A technician's activity, as the technician's contact screen opens it.
    ScreenArgs tech;
    tech.contactId = QStringLiteral("10");
    if (QDialog *d = Screens::create(QStringLiteral("activite"), dm, &main, tech)) {
        d->resize(main.size());
        d->show();
        snap(d, QStringLiteral("techniciens_cr-activite"));
        delete d;
    }
    for (const TestSupport::Shown &s : rec.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(s.text));
    return 0;
}
