// Builds the user manual aide.pdf from its Markdown source, with pictures of
// the program's own screens taken on the demo shop (offscreen).
//   tavmanual SOURCE.md DEMO.fdb OUT.pdf
// The demo database is copied first: the screens may write to it.
#include "datamodule.h"
#include "formconnexion.h"
#include "mainform.h"
#include "screenregistry.h"
#include "screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <cstdio>

namespace {

// Runs the event loop five times with 20 ms pauses, about 100 ms in all, so pending layout and
// paint events are handled before a widget is grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

// One picture of a screen of the registry, opened as its menu opens it.
struct Shot {
    const char *file;
    const char *screen;
    const char *aircraft;   // opened on this aircraft
    int contactKind;        // the contacts screen's kind, -1 for none
};

// Each file name must match a picture name used in the Markdown source, since writePdf loads
// pictures by that name from the same folder. A null aircraft leaves args.aircraftId empty.
const Shot kShots[] = {
    {"appareils.png", "appareils", "1", -1},
    {"equipements.png", "equipements", "1", -1},
    {"adbs.png", "adbs", "1", -1},
    {"visites.png", "visites", "1", -1},
    {"contacts.png", "contacts", nullptr, 1},
    {"fiches.png", "fichesentretien", nullptr, -1},
    {"comptes.png", "comptes", nullptr, 1},
    {"articles.png", "articles", nullptr, -1},
    {"commandes.png", "commandes", nullptr, -1},
    {"statistiques.png", "stathfact", nullptr, -1},
    {"utilisateurs.png", "utilisateurs", nullptr, -1},
};

// A picture that cannot be written is reported on stderr and gives false, but the caller still
// goes on with the other pictures.
bool save(QWidget &w, const QString &path)
{
    settle();
    const bool ok = w.grab().save(path);
    if (!ok)
        fprintf(stderr, "tavmanual: %s not written\n", qPrintable(path));
    return ok;
}

// Logs into the copied demo database as GERANT with role GESTTAVMR. It then grabs the login form,
// the main window and every kShots entry into dir. It returns false if any picture failed, after
// trying them all. A failed connection returns at once with no picture.
bool takeShots(const QString &demo, const QString &dir)
{
    TDataModule1 dm;
    dm.setDatabaseName(demo);
    dm.clearParams();
    dm.setParam(QStringLiteral("user_name"), QStringLiteral("GERANT"));
    dm.setParam(QStringLiteral("password"), QStringLiteral("gerant"));
    dm.setParam(QStringLiteral("sql_role_name"), QStringLiteral("GESTTAVMR"));
    QString why;
    if (!dm.connect(&why)) {
        fprintf(stderr, "tavmanual: cannot open %s: %s\n", qPrintable(demo), qPrintable(why));
        return false;
    }
    // Set after connecting: the login picture copies serveurname and basepath into its fields, so
    // it shows a server setup rather than the temporary demo path.
    dm.SQLROLECHOISI = QStringLiteral("GESTTAVMR");
    dm.monprotocol = QStringLiteral("TCP/IP");
    dm.serveurname = QStringLiteral("SERVEUR-ATELIER");
    dm.basepath = QStringLiteral("/var/lib/firebird/3.0/data/tavelmir.fdb");

    bool ok = true;
    {
        // the login screen as a workstation fills it, never shown: no probe
        TFormConnexion login(dm);
        login.EditNomServ->setText(dm.serveurname);
        login.EditPath->setText(dm.basepath);
        login.ComboBoxProtocol->setCurrentText(QStringLiteral("TCP/IP"));
        login.ComboBoxUser->clear();
        login.ComboBoxUser->addItems({QStringLiteral("GERANT"), QStringLiteral("MECANO"), QStringLiteral("SYSDBA")});
        login.EditMdp->setText(QStringLiteral("secret"));
        login.adjustSize();
        ok &= save(login, dir + QStringLiteral("/connexion.png"));
    }
    TMainForm main(dm);
    main.resize(1000, 640);
    // The main window is shown and its alerts are refreshed before the grab. It is also the parent
    // of each screen opened below.
    main.show();
    main.RefreshAlertes();
    ok &= save(main, dir + QStringLiteral("/principal.png"));
    for (const Shot &s : kShots) {
        ScreenArgs args;
        if (s.aircraft)
            args.aircraftId = QString::fromLatin1(s.aircraft);
        // Set for every shot, so that the contacts kind does not carry over to the next screen; -1
        // gives an empty value.
        dm.idtypcontactsearch = s.contactKind >= 0 ? QString::number(s.contactKind) : QString();
        QDialog *screen = Screens::create(QString::fromLatin1(s.screen), dm, &main, args);
        // An unknown registry name counts as a failure, and the loop goes on.
        if (!screen) {
            fprintf(stderr, "tavmanual: no screen %s\n", s.screen);
            ok = false;
            continue;
        }
        screen->resize(1000, 640);
        screen->show();
        ok &= save(*screen, dir + QLatin1Char('/') + QString::fromLatin1(s.file));
        // Each screen is hidden and deleted before the next one opens, so only one is over the
        // main window at a time.
        screen->hide();
        delete screen;
    }
    dm.disconnect();
    return ok;
}

// The manual: Markdown with its pictures, A4 with numbered pages.
bool writePdf(const QString &source, const QString &shots, const QString &out)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "tavmanual: cannot read %s\n", qPrintable(source));
        return false;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Tavelmir : manuel de l'utilisateur"));
    doc.setMarkdown(QString::fromUtf8(f.readAll()));
    // every picture named by the source must exist: a missing one is a fault
    bool ok = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (!cf.isImageFormat())
                continue;
            const QString name = cf.toImageFormat().name();
            QImage img(shots + QLatin1Char('/') + name);
            // A picture that does not load is reported and makes the result false, but the rest
            // are still checked and the PDF is still written.
            if (img.isNull()) {
                fprintf(stderr, "tavmanual: picture %s missing\n", qPrintable(name));
                ok = false;
                continue;
            }
            // a page's width at most
            if (img.width() > 620)
                img = img.scaledToWidth(620, Qt::SmoothTransformation);
            // Registered under the name used in the Markdown, so print() takes the picture from
            // the document's resources, scaled as above.
            doc.addResource(QTextDocument::ImageResource, QUrl(name), img);
        }
    QPdfWriter pdf(out);
    pdf.setTitle(QStringLiteral("Tavelmir : manuel de l'utilisateur"));
    pdf.setCreator(QStringLiteral("Tavelmir"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    // 96 dpi gives a 620-pixel picture about 164 mm of width, within the 180 mm between the 15 mm
    // margins of A4.
    pdf.setResolution(96);
    doc.print(&pdf);
    // A missing picture still yields a PDF but a false result; an empty or absent output file also
    // counts as a failure.
    return ok && QFileInfo(out).size() > 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        fprintf(stderr, "usage: tavmanual SOURCE.md DEMO.fdb OUT.pdf\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Tavelmir"));
    RegisterScreens();
    // The temporary folder and the copy are removed when main returns, and the file passed as
    // argument is never opened by the screens.
    QTemporaryDir tmp;
    const QString demo = tmp.filePath(QStringLiteral("demo.fdb"));
    if (!QFile::copy(args[2], demo)) {
        fprintf(stderr, "tavmanual: cannot copy %s\n", qPrintable(args[2]));
        return 1;
    }
    // Owner read-write on the copy, whatever permissions the source file had.
    QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
    // the pictures beside the demo shop, out of the installed Media folder
    const QString shots = QFileInfo(args[2]).absolutePath() + QStringLiteral("/captures");
    QDir().mkpath(shots);
    // Pictures first, then the PDF that uses them; a failed picture ends the run before any PDF is
    // written.
    if (!takeShots(demo, shots))
        return 1;
    return writePdf(args[1], shots, args[3]) ? 0 : 1;
}
