/*
 * Lays out a fake installation medium and home folders inside a temporary directory, then drives
 * the installer (TForm1 and TFormInstall) and Removix (TMainForm and TFormCaseCoche) by clicking
 * their buttons. Before each test function, init points the platform's special folders and the
 * user-scope QSettings into that tree, and cleanup undoes this afterwards. The
 * TestSupport::Recorder answers each modal screen through the onExec callback a test sets. It also
 * keeps the message boxes that were shown, with their text and kind, and the tests compare those.
 * The checks then read the installed files, the menu entries, the logs and the installation.ini
 * store directly from disk.
 */
#include "form1.h"
#include "formcasecoche.h"
#include "forminstall.h"
#include "mainform.h"
#include "messageboxes.h"
#include "platform.h"
#include "setupstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using TestSupport::Recorder;

// Install from a medium the test lays out, into temporary folders, then
// Removix on what it installed.
class TstInstaller : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paths_data();
    void paths();
    void installsFromTheMedium();
    void missingMediumFile_data();
    void missingMediumFile();
    void runWithErrors_data();
    void runWithErrors();
    void removixRemovesTheInstallation();
    void removixFindsNothing();
    void guardsKeepForeignFolders_data();
    void guardsKeepForeignFolders();
    void newAccountGetsItsDataFolder();
    void dataFilesFromAFatKey();
    void frenchStandardButtons();
    void readOnlyFileLoggedAndSkipped();

private:
    // Install and its screens driven to the end, the destination in `dest`.
    void install(const QString &dest, const std::function<void(TFormInstall *)> &before = {});
    // Removix to the removal, answering Yes; gives its log.
    QString uninstall();
    // The installer adds "Tavelmir" under the chosen destination, so installing into tmp/dest
    // lands in tmp/dest/Tavelmir.
    QString installed() const { return m_tmp->path() + QStringLiteral("/dest/Tavelmir"); }
    QString medium() const { return m_tmp->path() + QStringLiteral("/medium"); }
    // Gives an empty string for a missing key, which the removal checks use as "key deleted".
    QString storeValue(const QString &key) const;
    // An empty `perms` keeps the permissions the file was created with.
    static void writeFile(const QString &path, const QByteArray &data, QFile::Permissions perms = {});

    // Owns the whole tree of every test; resetting it deletes medium, home, config and destination
    // together.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<Recorder> m_rec;
    // Returned by the specialFolder hook at each call; guardsKeepForeignFolders reassigns m_docs
    // and the hook sees the new value.
    QString m_home, m_data, m_docs, m_menu;
};

namespace {
// rwxr-xr-x (0755), the mode the medium's programs carry.
const QFile::Permissions kExec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// r--r--r-- (0444), so the install test can check that copies become writable.
const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// A missing or unreadable file gives an empty array, so comparisons fail instead of aborting.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TstInstaller::writeFile(const QString &path, const QByteArray &data, QFile::Permissions perms)
{
    // Parents are created first, so one call can place a file deep in the medium.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    f.close();
    // Permissions are applied only after writing, since a read-only mode set first would block the
    // write.
    if (perms)
        QVERIFY(f.setPermissions(perms));
}

void TstInstaller::init()
{
    // init runs before every test function, so each one starts from an empty tree.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    const QString t = m_tmp->path();
    m_home = t + QStringLiteral("/home");
    m_data = m_home + QStringLiteral("/.local/share");
    m_docs = m_home + QStringLiteral("/Documents");
    m_menu = m_data + QStringLiteral("/applications");
    // Redirects user-scope INI settings into the tree; storeValue reads the same files back from
    // t/config.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, t + QStringLiteral("/config"));
    // Captures `this`, so the paths are read at call time; any folder not listed maps to the home
    // folder.
    Platform::hooks().specialFolder = [this](Platform::Folder f) {
        switch (f) {
        case Platform::Folder::LocalAppData: return m_data;
        case Platform::Folder::Documents: return m_docs;
        case Platform::Folder::StartMenu: return m_menu;
        default: return m_home;
        }
    };
    // The medium: the installer's own folder and the files beside it.
    QDir().mkpath(medium() + QStringLiteral("/install"));
    // Both programs get the executable bit, which the install test expects to survive the copy.
    writeFile(medium() + QStringLiteral("/uninstall_client/removix"), "#!/bin/sh\n", kExec);
    writeFile(medium() + QStringLiteral("/clientFile/tavelmir"), "#!/bin/sh\necho client\n", kExec);
    // read-only, or with every bit as a FAT key shows its files
    writeFile(medium() + QStringLiteral("/clientFile/Media/aide.pdf"), "%PDF-1.4 manuel", kReadOnly);
    writeFile(medium() + QStringLiteral("/clientFile/Media/pdf.ico"), "ICO", kReadOnly);
    // The settings file that the file dialog in install() selects; the installer copies it into
    // the data folder.
    writeFile(m_docs + QStringLiteral("/param.ini"), "[SERVER]\nPROTOCOL=TCP/IP\n");
    // A new recorder per test, so its list of boxes starts empty.
    m_rec = std::make_unique<Recorder>();
}

void TstInstaller::cleanup()
{
    m_rec.reset();
    // Done before the tree is removed, so no hook keeps pointing into a deleted folder.
    Platform::resetHooks();
    if (m_tmp) {
        // Folders a test made unwritable, so that they can go.
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_tmp->path()});
        m_tmp.reset();
    }
}

QString TstInstaller::storeValue(const QString &key) const
{
    // The INI file the Setup store writes below the config path set in init.
    QSettings s(m_tmp->path() + QStringLiteral("/config/Tavelmir/installation.ini"), QSettings::IniFormat);
    return s.value(key).toString();
}

void TstInstaller::install(const QString &dest, const std::function<void(TFormInstall *)> &before)
{
    TForm1 form(medium());
    QVERIFY(form.VerifyMedium());
    // Captures by reference and is only called during the clicks below. A file dialog gets
    // param.ini. Any other dialog is taken as the install screen without a null check. `before`
    // runs after the folder is set and before Installer is clicked, which is after VerifyMedium
    // has passed. Returning Rejected ends that exec call.
    m_rec->onExec = [&](QDialog *d) -> int {
        if (auto *fd = qobject_cast<QFileDialog *>(d)) {
            fd->selectFile(m_docs + QStringLiteral("/param.ini"));
            return QDialog::Accepted;
        }
        auto *inst = qobject_cast<TFormInstall *>(d);
        inst->setSelectedFolder(dest);
        if (before)
            before(inst);
        inst->ButtonInstaller->click();
        return QDialog::Rejected;
    };
    // Opens the file dialog and then the install screen, both through onExec.
    form.ButtonSuivant->click();
    QVERIFY(form.ended());
}

QString TstInstaller::uninstall()
{
    // The first click runs before onExec is set, so it must open no modal screen. The second click
    // opens the check-box screen, which the callback drives and whose log it copies.
    TMainForm main;
    main.ButtonSuivant->click();
    QString log;
    m_rec->onExec = [&log](QDialog *d) {
        auto *c = qobject_cast<TFormCaseCoche *>(d);
        c->ButtonSuivant->click();
        log = c->Log->toPlainText();
        return QDialog::Accepted;
    };
    main.ButtonSuivant->click();
    // Gives an empty string unless the run ended after a search that found "installé", so a failed
    // search shows up as a mismatched log.
    return main.ended() && main.LabelStatus->text() == QStringLiteral("installé") ? log : QString();
}

void TstInstaller::paths_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("chemin");
    // GetChemin joins base and sub and resolves "..", e.g. "/opt/Tavelmir/" with "../partage"
    // gives "/opt/partage/". With an empty sub it gives the base itself.
    QTest::newRow("sub-folder") << "/opt/Tavelmir/" << "gestion/Media" << "/opt/Tavelmir/gestion/Media/";
    QTest::newRow("no trailing separator") << "/opt/Tavelmir" << "uninst" << "/opt/Tavelmir/uninst/";
    QTest::newRow("parent") << "/opt/Tavelmir/" << "../partage" << "/opt/partage/";
    QTest::newRow("parent of a top folder") << "/opt/" << "../x" << "/x/";
    QTest::newRow("empty") << "/opt/Tavelmir/" << "" << "/opt/Tavelmir/";
}

void TstInstaller::paths()
{
    QFETCH(QString, base);
    QFETCH(QString, sub);
    QFETCH(QString, chemin);
    QCOMPARE(GetChemin(base, sub, true), chemin);
    // Without the trailing separator the same result loses its final '/', e.g. "/opt/partage".
    QCOMPARE(GetChemin(base, sub, false), chemin.chopped(1));
}

void TstInstaller::installsFromTheMedium()
{
    // A second run over the first replaces, without asking.
    for (int run = 0; run < 2; ++run) {
        // Cleared so that last() and shown refer to this pass only.
        m_rec->clear();
        install(m_tmp->path() + QStringLiteral("/dest"));
        QCOMPARE(m_rec->last(), QStringLiteral("Installation terminée"));
        QCOMPARE(m_rec->shown.last().kind, Dlg::Kind::Information);
    }
    const QString f = installed();
    QCOMPARE(readAll(f + QStringLiteral("/gestion/tavelmir")), QByteArray("#!/bin/sh\necho client\n"));
    QCOMPARE(readAll(f + QStringLiteral("/gestion/Media/aide.pdf")), QByteArray("%PDF-1.4 manuel"));
    QVERIFY(QFile::exists(f + QStringLiteral("/gestion/Media/pdf.ico")));
    for (const char *exe : {"/gestion/tavelmir", "/uninst/removix"})
        QVERIFY2(QFileInfo(f + QLatin1String(exe)).isExecutable(), exe);
    // Read-only on the medium, writable once installed.
    QVERIFY(QFile::permissions(f + QStringLiteral("/gestion/Media/aide.pdf")) & QFile::WriteOwner);
    // param.ini chosen in the file dialog ends up in the data folder under Tavelmir.
    QCOMPARE(readAll(m_data + QStringLiteral("/Tavelmir/param.ini")), readAll(m_docs + QStringLiteral("/param.ini")));

    QCOMPARE(storeValue(QStringLiteral("Tavelmir/installdir")), f + QStringLiteral("/gestion"));
    // The uninstall location keeps its trailing separator, unlike installdir.
    QCOMPARE(storeValue(QStringLiteral("Uninstall/TavelmirClient/installlocation")), f + QStringLiteral("/uninst/"));
    QCOMPARE(storeValue(QStringLiteral("Uninstall/TavelmirClient/uninstallstring")), f + QStringLiteral("/uninst/removix"));
    QCOMPARE(storeValue(QStringLiteral("Uninstall/TavelmirClient/displayname")), QStringLiteral("Tavelmir Client"));

    // The menu entries go in a Tavelmir sub-folder of the applications folder.
    const QString client = readAll(m_menu + QStringLiteral("/Tavelmir/Tavelmir.desktop"));
    QVERIFY2(client.contains(QStringLiteral("Exec=") + f + QStringLiteral("/gestion/tavelmir\n")), qPrintable(client));
    QVERIFY(client.contains(QStringLiteral("Path=") + f + QStringLiteral("/gestion\n")));
    const QString manual = QString::fromUtf8(readAll(m_menu + QStringLiteral("/Tavelmir/Manuel-de-l-utilisateur.desktop")));
    QVERIFY2(manual.contains(QStringLiteral("Name=Manuel de l'utilisateur\n")), qPrintable(manual));
    QVERIFY(manual.contains(QStringLiteral("Exec=xdg-open ") + f + QStringLiteral("/gestion/Media/aide.pdf\n")));
    QVERIFY(manual.contains(QStringLiteral("Icon=") + f + QStringLiteral("/gestion/Media/pdf.ico\n")));

    // The install log opens with the settings-file section, followed by one "Copie de" line per
    // copied file.
    const QString log = QString::fromUtf8(readAll(m_docs + QStringLiteral("/log_Tavelmir_install.txt")));
    QVERIFY2(log.startsWith(QStringLiteral("Fichier de Paramétrage\nCopie de : ") + m_docs + QStringLiteral("/param.ini vers ")),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("Copie de : ") + medium() + QStringLiteral("/clientFile/tavelmir vers ")
                         + f + QStringLiteral("/gestion/tavelmir\n")));
}

void TstInstaller::missingMediumFile_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QString>("named");
    QTest::newRow("the manual") << QStringList{"clientFile/Media/aide.pdf"} << "clientFile/Media/aide.pdf";
    // Only one file is named even when several are missing: the first one in the medium check's
    // order, removix here, ahead of pdf.ico.
    QTest::newRow("first in table order") << QStringList{"clientFile/Media/pdf.ico", "uninstall_client/removix"}
                                          << "uninstall_client/removix";
}

void TstInstaller::missingMediumFile()
{
    QFETCH(QStringList, removed);
    QFETCH(QString, named);
    for (const QString &r : removed)
        QVERIFY(QFile::remove(medium() + QLatin1Char('/') + r));
    TForm1 form(medium());
    QVERIFY(!form.VerifyMedium());
    QVERIFY(form.ended());
    // '\r' separates the lines of the box text.
    QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Il manque sur le disque d'installation, le fichier : \r")
                                         + medium() + QLatin1Char('/') + named
                                         + QStringLiteral(".\rLe programme d'installation va se terminer")});
}

void TstInstaller::runWithErrors_data()
{
    QTest::addColumn<bool>("fatal");
    // Something in the way of the menu folder: no shortcut, the rest goes on.
    QTest::newRow("shortcut refused") << false;
    // A source gone after the medium was checked: the program ends.
    QTest::newRow("source gone") << true;
}

void TstInstaller::runWithErrors()
{
    QFETCH(bool, fatal);
    const QString f = installed();
    QString expected;
    if (fatal) {
        expected = QStringLiteral("Fichier ") + medium() + QStringLiteral("/clientFile/Media/pdf.ico Absent");
    } else {
        // A plain file at the menu folder's path blocks the creation of the Tavelmir folder there.
        writeFile(m_menu + QStringLiteral("/Tavelmir"), "in the way");
        expected = QStringLiteral("Impossible de créer le raccourci ") + m_menu + QStringLiteral("/Tavelmir/Tavelmir.desktop");
    }
    // Reads the log file each time a box appears, to prove the failure was written to disk before
    // the user is told.
    struct LogAtBox : Recorder {
        QString logFile;
        QStringList seen;
        bool show(Dlg::Kind kind, const QString &text) override
        {
            seen << QString::fromUtf8(readAll(logFile));
            return Recorder::show(kind, text);
        }
    };
    // The old recorder is destroyed before the new one is created, so the two never exist at once.
    m_rec.reset();
    auto *rec = new LogAtBox;
    m_rec.reset(rec);
    rec->logFile = m_docs + QStringLiteral("/log_Tavelmir_install.txt");
    // For the fatal row, pdf.ico is removed after VerifyMedium accepted the medium, so only the
    // copy step finds it missing.
    install(m_tmp->path() + QStringLiteral("/dest"), [&](TFormInstall *) {
        if (fatal)
            QFile::remove(medium() + QStringLiteral("/clientFile/Media/pdf.ico"));
    });
    QVERIFY(!rec->texts().contains(QStringLiteral("Installation terminée")));
    QVERIFY2(rec->texts().contains(expected), qPrintable(rec->texts().join(QLatin1Char('|'))));
    // The last box comes after the log that holds the failure.
    QVERIFY2(rec->seen.last().contains(expected), qPrintable(rec->seen.last()));
    if (fatal) {
        QCOMPARE(rec->last(), expected);
        // A fatal error stops the run before the uninstaller is copied.
        QVERIFY(!QFile::exists(f + QStringLiteral("/uninst/removix")));
    } else {
        QCOMPARE(rec->last(), QStringLiteral("L'installation s'est terminée avec des erreurs.\rConsultez le journal : ")
                                      + rec->logFile);
        QCOMPARE(rec->shown.last().kind, Dlg::Kind::Warning);
        // After a refused shortcut the run goes on: the uninstaller and the store keys are still
        // written.
        QVERIFY(QFileInfo(f + QStringLiteral("/uninst/removix")).isExecutable());
        QCOMPARE(storeValue(QStringLiteral("Tavelmir/installdir")), f + QStringLiteral("/gestion"));
    }
}

void TstInstaller::removixRemovesTheInstallation()
{
    install(m_tmp->path() + QStringLiteral("/dest"));
    m_rec->clear();
    const QString log = uninstall();
    const QString f = installed();
    const QString g = f + QStringLiteral("/gestion");
    // One line per folder entered, parent before child; no other lines mean nothing failed.
    QCOMPARE(log, QStringLiteral("DeleteFilesInDir entre dans ") + g
                          + QStringLiteral("\nDeleteFilesInDir entre dans ") + g + QStringLiteral("/Media"));
    QCOMPARE(m_rec->texts(), (QStringList{QStringLiteral("Êtes-vous sur de vouloir désinstaller \"Tavelmir Client\" ?"),
                                          QStringLiteral("Procédure terminée")}));
    QVERIFY(!QFileInfo::exists(f + QStringLiteral("/gestion")));
    // Its own folder, the installation folder and param.ini stay.
    QVERIFY(QFile::exists(f + QStringLiteral("/uninst/removix")));
    QVERIFY(QFile::exists(m_data + QStringLiteral("/Tavelmir/param.ini")));
    // The Tavelmir menu folder is removed, while the applications folder that holds it stays.
    QVERIFY(!QFileInfo::exists(m_menu + QStringLiteral("/Tavelmir")));
    QVERIFY(QFileInfo(m_menu).isDir());
    QCOMPARE(storeValue(QStringLiteral("Tavelmir/installdir")), QString());
    QCOMPARE(storeValue(QStringLiteral("Uninstall/TavelmirClient/uninstallstring")), QString());
}

void TstInstaller::removixFindsNothing()
{
    install(m_tmp->path() + QStringLiteral("/dest"));
    // With the client program gone, the search reports nothing to remove.
    QVERIFY(QFile::remove(installed() + QStringLiteral("/gestion/tavelmir")));
    m_rec->clear();
    TMainForm main;
    main.ButtonSuivant->click();
    QCOMPARE(main.LabelStatus->text(), QStringLiteral("absent"));
    QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Il n'y a aucun composant à supprimer")});
    QVERIFY(main.ended());
    // No check-box screen is opened, so nothing is deleted.
    QVERIFY(m_rec->openedScreens.isEmpty());
    QVERIFY(QFile::exists(installed() + QStringLiteral("/gestion/Media/aide.pdf")));
    QVERIFY(!storeValue(QStringLiteral("Tavelmir/installdir")).isEmpty());
}

void TstInstaller::guardsKeepForeignFolders_data()
{
    // The client's program in a folder the store names, beside "uninst"
    // unless said; "link" makes the named folder a link to a real one.
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("uninst");
    QTest::addColumn<QString>("reason");
    // "rel/gestion" is stored as written. The working directory is set to t, so the files made for
    // it sit under t.
    QTest::newRow("relative") << "rel/gestion" << false << true << "ce n'est pas un chemin absolu";
    QTest::newRow("home") << "HOME" << false << true << "c'est le dossier personnel ou celui des documents";
    QTest::newRow("documents") << "DOCS" << false << true << "c'est le dossier personnel ou celui des documents";
    QTest::newRow("other name") << "/a/Tavelmir" << false << true << "son nom n'est pas \"gestion\"";
    QTest::newRow("no uninst beside") << "/b/gestion" << false << false << "le dossier \"uninst\" n'est pas à côté";
    QTest::newRow("symbolic link") << "/c/gestion" << true << true << "c'est un lien symbolique";
    // "lnk" leads elsewhere: the text's "/t/gestion" has "uninst" beside,
    // the folder the system reaches has not
    QTest::newRow("link inside the path") << "/t/lnk/../gestion" << false << true
                                          << "le dossier \"uninst\" n'est pas à côté";
}

void TstInstaller::guardsKeepForeignFolders()
{
    QFETCH(QString, recorded);
    QFETCH(bool, link);
    QFETCH(bool, uninst);
    QFETCH(QString, reason);
    const QString t = m_tmp->path();
    const QString cwd = QDir::currentPath();
    const QByteArray home = qgetenv("HOME");
    // The working directory and HOME are changed for this case and restored right after the
    // search.
    QDir::setCurrent(t);
    QString folder;
    if (recorded == QLatin1String("HOME")) {
        folder = t + QStringLiteral("/h/gestion");
        // HOME is set to the recorded folder itself.
        qputenv("HOME", folder.toLocal8Bit());
    } else if (recorded == QLatin1String("DOCS")) {
        // The Documents hook reads m_docs, so the recorded folder becomes the documents folder.
        folder = m_docs = t + QStringLiteral("/d/gestion");
    } else {
        // Absolute rows are rooted inside the tree, e.g. "/a/Tavelmir" becomes t/a/Tavelmir.
        folder = recorded.startsWith(QLatin1Char('/')) ? t + recorded : recorded;
    }
    // For a link row the files live in t/real/gestion, and the recorded path is made a symbolic
    // link to it.
    const QString real = link ? t + QStringLiteral("/real/gestion") : folder;
    QString absolute = QDir(real).absolutePath();
    // t/t/lnk points to t/elsewhere/sub, so the system resolves t/t/lnk/../gestion to
    // t/elsewhere/gestion. The files are put there.
    if (recorded.contains(QLatin1String("/lnk/"))) {
        QVERIFY(QDir().mkpath(t + QStringLiteral("/elsewhere/sub")) && QDir().mkpath(t + QStringLiteral("/t")));
        QVERIFY(QFile::link(t + QStringLiteral("/elsewhere/sub"), t + QStringLiteral("/t/lnk")));
        absolute = t + QStringLiteral("/elsewhere/gestion");
    }
    writeFile(absolute + QStringLiteral("/tavelmir"), "client", kExec);
    writeFile(absolute + QStringLiteral("/Media/aide.pdf"), "manuel");
    if (link) {
        QDir().mkpath(Setup::GetParentDir(folder));
        QVERIFY(QFile::link(real, folder));
    }
    // absolutePath cleans ".." as text: t/t/lnk/../gestion becomes t/t/gestion, so "uninst" is
    // made at t/t/uninst and not beside t/elsewhere/gestion.
    if (uninst)
        QDir().mkpath(Setup::GetParentDir(QDir(folder).absolutePath()) + QStringLiteral("/uninst"));
    {
        // Kept in its own block so the store object is gone before TMainForm reads the value.
        auto s = Setup::store(Setup::Key::Program);
        s->setValue(Setup::InstallDirValue, folder);
    }
    // A menu entry that must survive shows that the refusal also spares the menu.
    writeFile(m_menu + QStringLiteral("/Tavelmir/Tavelmir.desktop"), "[Desktop Entry]\n");

    // Not an installation of ours: told at the search, before any question.
    TMainForm main;
    main.ButtonSuivant->click();
    const QString label = main.LabelStatus->text();
    // Restored before any check, since a failing QVERIFY returns early.
    qputenv("HOME", home);
    QDir::setCurrent(cwd);
    QVERIFY(main.ended());
    QCOMPARE(label, QStringLiteral("absent"));
    QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Il n'y a aucun composant à supprimer\rLe dossier ") + folder
                                         + QStringLiteral(" n'est pas supprimé : ") + reason});
    QVERIFY(m_rec->openedScreens.isEmpty());
    QVERIFY(QFile::exists(absolute + QStringLiteral("/Media/aide.pdf")));
    QVERIFY(QFile::exists(absolute + QStringLiteral("/tavelmir")));
    QVERIFY(QFile::exists(m_menu + QStringLiteral("/Tavelmir/Tavelmir.desktop")));
    QCOMPARE(storeValue(QStringLiteral("Tavelmir/installdir")), folder);
}

void TstInstaller::newAccountGetsItsDataFolder()
{
    // no ~/.local/share yet: its place is proposed, made for the purpose
    QVERIFY(!QFileInfo::exists(m_data));
    TForm1 form(medium());
    QVERIFY(form.VerifyMedium());
    QString proposed;
    m_rec->onExec = [&](QDialog *d) -> int {
        if (auto *inst = qobject_cast<TFormInstall *>(d))
            proposed = inst->LabelChemin->text();
        // Rejected, so nothing is installed; only the proposed path is kept.
        return QDialog::Rejected;
    };
    form.ButtonSuivant->click();
    QCOMPARE(proposed, m_data + QStringLiteral("/Tavelmir/"));
    QVERIFY(QFileInfo(m_data).isDir());
}

void TstInstaller::dataFilesFromAFatKey()
{
    // every file of a FAT key shows all the bits
    const QFile::Permissions all = kExec | QFile::WriteGroup | QFile::WriteOther;
    for (const char *f : {"/clientFile/Media/aide.pdf", "/clientFile/Media/pdf.ico", "/clientFile/tavelmir"})
        QVERIFY(QFile::setPermissions(medium() + QLatin1String(f), all));
    install(m_tmp->path() + QStringLiteral("/dest"));
    const QString f = installed();
    // 0644. The Owner and User flags both appear because the test user owns the files.
    const QFile::Permissions data = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
            | QFile::ReadGroup | QFile::ReadOther;
    for (const char *d : {"/gestion/Media/aide.pdf", "/gestion/Media/pdf.ico"})
        QCOMPARE(QFile::permissions(f + QLatin1String(d)), data);
    // The client program keeps its executable bits, giving 0755.
    QCOMPARE(QFile::permissions(f + QStringLiteral("/gestion/tavelmir")), data | QFile::ExeOwner | QFile::ExeUser
                                                                                 | QFile::ExeGroup | QFile::ExeOther);
    // the manual's entry goes through the desktop's opener all the same
    const QString manual = QString::fromUtf8(readAll(m_menu + QStringLiteral("/Tavelmir/Manuel-de-l-utilisateur.desktop")));
    QVERIFY2(manual.contains(QStringLiteral("Exec=xdg-open ") + f + QStringLiteral("/gestion/Media/aide.pdf\n")),
             qPrintable(manual));
}

void TstInstaller::frenchStandardButtons()
{
    // Install and Removix load them at start, as the program does
    InstallFrenchTranslations();
    // Qt's standard strings resolve to French once the translations are installed.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
}

void TstInstaller::readOnlyFileLoggedAndSkipped()
{
    // The case is run again as uid and gid 65534 in a child of this test binary, limited to this
    // one function.
    if (geteuid() == 0) {
        // Permissions do not stop root: the case runs as "nobody".
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv missing: run this case as a user other than root");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME and the working directory point at the temp folder, which the unprivileged child
        // can use.
        env.insert(QStringLiteral("HOME"), QDir::tempPath());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QDir::tempPath());
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                             QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                                             QStringLiteral("readOnlyFileLoggedAndSkipped")});
        // Waits up to two minutes for the child.
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(out));
        // Looks for the PASS line, so the exit code alone cannot hide a run that never reached
        // this case.
        QVERIFY2(out.contains(QStringLiteral("PASS   : TstInstaller::readOnlyFileLoggedAndSkipped")), qPrintable(out));
        return;
    }
    install(m_tmp->path() + QStringLiteral("/dest"));
    const QString g = installed() + QStringLiteral("/gestion");
    // A folder that refuses the removal of what it holds.
    QVERIFY(QFile::setPermissions(g + QStringLiteral("/Media"), QFile::ReadOwner | QFile::ExeOwner));
    m_rec->clear();
    QString log;
    m_rec->onExec = [&](QDialog *d) {
        auto *c = qobject_cast<TFormCaseCoche *>(d);
        c->ButtonSuivant->click();
        log = c->Log->toPlainText();
        return QDialog::Accepted;
    };
    TMainForm main;
    main.ButtonSuivant->click();
    main.ButtonSuivant->click();
    for (const QString &line : {QStringLiteral("Impossible de supprimer ") + g + QStringLiteral("/Media/aide.pdf"),
                                QStringLiteral("Impossible de supprimer ") + g + QStringLiteral("/Media/pdf.ico"),
                                QStringLiteral("DeleteFilesInDir : ne peut pas supprimer le dossier ") + g + QStringLiteral("/Media"),
                                QStringLiteral("DeleteFilesInDir : ne peut pas supprimer le dossier ") + g})
        QVERIFY2(log.split(QLatin1Char('\n')).contains(line), qPrintable(log));
    // Files outside Media are still removed.
    QVERIFY(!QFile::exists(g + QStringLiteral("/tavelmir")));
    QVERIFY(QFile::exists(g + QStringLiteral("/Media/aide.pdf")));
    // The keys go all the same; the saved log says what stayed.
    QCOMPARE(storeValue(QStringLiteral("Tavelmir/installdir")), QString());
    const QString saved = m_docs + QStringLiteral("/log_Tavelmir_uninstall.txt");
    // '\r' separates the lines of the box; the saved log's path is given to the user.
    QCOMPARE(m_rec->last(), QStringLiteral("Procédure terminée\rCertains éléments n'ont pas été supprimés : consultez le journal ") + saved);
    // Compared after trimming, since the two may differ only in trailing whitespace.
    QCOMPARE(QString::fromUtf8(readAll(saved)).trimmed(), log.trimmed());
}

QTEST_MAIN(TstInstaller)
#include "tst_installer.moc"
