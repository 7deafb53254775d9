/*
 * The installation dialog. The user picks a parent folder in a directory tree, whose fixed
 * sub-folder the label shows as the target, chooses whether to copy a settings file, then presses
 * Installer. ButtonInstallerClick copies the settings file, the client files and the uninstaller,
 * writes menu entries, records folders in the settings store and can run the console installer,
 * stepping the bar and appending to the log. failed logs, shows and carries on; fatal saves the
 * log, shows and ends. m_clean records whether either happened, and end emits programEnded once.
 */
#include "forminstall.h"
#include "form1.h"
#include "setupstore.h"

#include "dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QGroupBox *boldGroup(const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return g;
}

// Strips trailing separators but keeps a lone "/"; for example "/opt/app//" becomes "/opt/app".
QString withoutSep(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// A value of a desktop entry: backslash and line breaks escaped.
QString desktopValue(QString s)
{
    // Backslashes are doubled first, so the escapes added next are not doubled again.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

// One argument of a desktop entry's Exec line, quoted when it must be.
QString execArg(const QString &arg)
{
    QString s = arg;
    // In a desktop entry % starts a field code, so a literal one is doubled.
    s.replace(QLatin1Char('%'), QLatin1String("%%"));
    // Any one of these characters makes the whole argument quoted; for example "/home/u/My
    // App/run" is returned inside double quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=");
    bool quote = false;
    for (QChar c : s)
        quote = quote || reserved.contains(c);
    if (!quote)
        return s;
    QString q;
    for (QChar c : s) {
        // Inside the quotes only these four are escaped; for example "a$b" becomes "a\$b" in
        // quotes.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\');
        q += c;
    }
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

TFormInstall::TFormInstall(const InstallState &state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Informations"));
    auto *v = new QVBoxLayout(this);

    auto *gPath = boldGroup(QStringLiteral("Chemin d'installation"), this);
    auto *pv = new QVBoxLayout(gPath);
    LabelChemin = new QLabel(gPath);
    LabelChemin->setStyleSheet(QStringLiteral("font-weight: normal;"));
    LabelChemin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TreeDossiers = new QTreeView(gPath);
    TreeDossiers->setStyleSheet(QStringLiteral("font-weight: normal;"));
    TreeDossiers->setAccessibleName(QStringLiteral("Chemin d'installation"));
    m_model = new QFileSystemModel(this);
    // Shows only folders, hidden ones included, without . and .. entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_model->setRootPath(QStringLiteral("/"));
    TreeDossiers->setModel(m_model);
    // Only the name column stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        TreeDossiers->hideColumn(c);
    TreeDossiers->header()->hide();
    TreeDossiers->setMinimumHeight(180);
    pv->addWidget(LabelChemin);
    pv->addWidget(TreeDossiers);
    v->addWidget(gPath, 1);

    auto *gParam = boldGroup(QStringLiteral("Paramètre d'accès à la base de données"), this);
    auto *rv = new QVBoxLayout(gParam);
    RadioPlusTard = new QRadioButton(QStringLiteral("Paramétrer plus tard"), gParam);
    RadioFichier = new QRadioButton(QStringLiteral("Utiliser le fichier de paramètre obtenu à l'installation du serveur"), gParam);
    for (auto *r : {RadioPlusTard, RadioFichier}) {
        r->setStyleSheet(QStringLiteral("font-weight: normal;"));
        rv->addWidget(r);
    }
    RadioFichier->setChecked(true);
    v->addWidget(gParam);

    auto *bar = new QHBoxLayout;
    ButtonFermer = new QPushButton(QStringLiteral("Fermer"), this);
    CheckConsole = new QCheckBox(QStringLiteral("Installer aussi la console d'administration de la base de données (facultatif)"), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    ButtonInstaller = new QPushButton(QStringLiteral("Installer"), this);
    bar->addWidget(ButtonFermer);
    bar->addWidget(CheckConsole);
    bar->addWidget(ProgressBar, 1);
    bar->addWidget(ButtonInstaller);
    v->addLayout(bar);
    // Only a medium that carries the console's installer offers it.
    int first, last;
    FindItemsTabFile(m_state.Tab_List_Files, QStringLiteral("install_iboconsole"), first, last);
    CheckConsole->setVisible(first != 0);

    Log = new QPlainTextEdit(this);
    Log->setReadOnly(true);
    Log->setAccessibleName(QStringLiteral("Journal"));
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(Log, 1);
    resize(640, 560);

    // Picking a folder in the tree makes it the selection.
    connect(TreeDossiers->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid())
                    setSelectedFolder(m_model->filePath(cur));
            });
    // Folders load in the background, so the view recentres on the current one each time a
    // directory arrives.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        TreeDossiers->scrollTo(TreeDossiers->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonInstaller, &QPushButton::clicked, this, &TFormInstall::ButtonInstallerClick);

    // Starts on the user's data folder, which the first screen created so that the tree can show
    // it.
    setSelectedFolder(m_state.Win_AppData);
}

// Returns at once for the same folder, which also ends the round trip through setCurrentIndex and
// currentChanged. The label always appends the sub-folder with one separator, so "/home/u/" and
// "/home/u" give the same text.
void TFormInstall::setSelectedFolder(const QString &folder)
{
    if (folder == m_selected)
        return;
    m_selected = folder;
    LabelChemin->setText(folder + (folder.endsWith(QLatin1Char('/')) ? QStringLiteral("Tavelmir/")
                                                                     : QStringLiteral("/Tavelmir/")));
    // index() is invalid for a path the model hasn't loaded; the label is set anyway.
    const QModelIndex idx = m_model->index(folder);
    if (idx.isValid() && TreeDossiers->currentIndex() != idx) {
        TreeDossiers->setCurrentIndex(idx);
        for (QModelIndex p = idx.parent(); p.isValid(); p = p.parent())
            TreeDossiers->expand(p);
        // Once laid out, and again as the folders come in the background.
        QTimer::singleShot(0, this, [this] {
            TreeDossiers->scrollTo(TreeDossiers->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    }
}

QString TFormInstall::logPath() const
{
    return m_state.MesDocDir + QStringLiteral("/log_Tavelmir_install.txt");
}

void TFormInstall::ButtonInstallerClick()
{
    // The install folder is the label's text, the selection plus the fixed sub-folder.
    const QString chemin = LabelChemin->text();
    m_clean = true;
    ProgressBar->setRange(0, 15);
    ProgressBar->setValue(0);
    Log->clear();
    step();

    // The settings file is optional: cancelling the file dialog goes on without it. A failed copy
    // stops here, and CopyFile has then already ended the program through fatal.
    if (RadioFichier->isChecked()) {
        log(QStringLiteral("Fichier de Paramétrage"));
        // The target folder is created before the pick, so the copy has somewhere to go.
        const QString dir = QFileInfo(m_state.ApplicationDataParamFile).absolutePath();
        if (!QDir().mkpath(dir)) {
            failed(QStringLiteral("Impossible de créer ") + dir);
        } else {
            QFileDialog dlg(this, QString(), m_state.MesDocDir + QLatin1Char('/'));
            dlg.setOption(QFileDialog::DontUseNativeDialog);
            dlg.setFileMode(QFileDialog::ExistingFile);
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.selectFile(m_state.MesDocDir + QStringLiteral("/param.ini"));
            if (Dlg::exec(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
                && !CopyFile(dlg.selectedFiles().constFirst(), m_state.ApplicationDataParamFile, false))
                return;
        }
    }

    log(QStringLiteral("Copie des fichiers"));
    // CopyClient returns false once the program has ended.
    if (!CopyClient(chemin))
        return;

    step();
    // Tested together with isVisible, so a hidden box never starts the console installer.
    if (CheckConsole->isVisible() && CheckConsole->isChecked()) {
        log(QStringLiteral("Installation de IBOConsole"));
        Lancer_Install_IBOConsole();
    }
    step();
    ProgressBar->setValue(ProgressBar->maximum());

    // The client fixes its own formats: the user's regional settings stay.
    saveLog();
    // One failed or fatal call on the way turns the final message into a warning that points to
    // the log.
    if (m_clean)
        Dlg::info(QStringLiteral("Installation terminée"));
    else
        Dlg::warning(QStringLiteral("L'installation s'est terminée avec des erreurs.\rConsultez le journal : ")
                     + logPath());
    end();
}

// Every close path saves a non-empty log. An empty document still has one block, so a count of 1
// means nothing was logged.
void TFormInstall::done(int r)
{
    if (Log->document()->blockCount() > 1)
        saveLog();
    QDialog::done(r);
}

void TFormInstall::log(const QString &line)
{
    Log->appendPlainText(line);
}

void TFormInstall::step()
{
    // Clamped, so extra steps leave the bar full instead of out of range.
    ProgressBar->setValue(qMin(ProgressBar->value() + 1, ProgressBar->maximum()));
}

// The installation goes on after this; only the final message changes.
void TFormInstall::failed(const QString &text)
{
    m_clean = false;
    log(text);
    Dlg::error(text);
}

void TFormInstall::fatal(const QString &text)
{
    // The log first: the box is the last thing the program shows.
    m_clean = false;
    log(text);
    saveLog();
    Dlg::error(text);
    end();
}

// QSaveFile writes to a temporary file and replaces the log only on commit, so a failed write
// leaves the previous log in place.
void TFormInstall::saveLog()
{
    QDir().mkpath(m_state.MesDocDir);
    QSaveFile f(logPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    f.write(Log->toPlainText().toUtf8());
    f.write("\n");
    f.commit();
}

// An existing folder returns true with no log line and no step. The result is whether the folder
// exists afterwards.
bool TFormInstall::CreateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    log(QStringLiteral("Création de : ") + folder);
    if (!QDir().mkpath(folder))
        failed(QStringLiteral("Impossible de créer ") + folder);
    step();
    return QFileInfo(folder).isDir();
}

// A missing source is fatal and ends the program. Each successful copy advances the bar.
bool TFormInstall::CopyFile(const QString &src, const QString &dest, bool program)
{
    log(QStringLiteral("Copie de : ") + src + QStringLiteral(" vers ") + dest);
    if (!QFile::exists(src)) {
        fatal(QStringLiteral("Fichier ") + src + QStringLiteral(" Absent"));
        return false;
    }
    if (!SH_Copy_File(src, dest, program))
        return false;
    step();
    return true;
}

bool TFormInstall::SH_Copy_File(const QString &src, const QString &dest, bool program)
{
    // An earlier installation's file is replaced without asking.
    if (QFileInfo(dest).exists() || QFileInfo(dest).isSymLink())
        QFile::remove(dest);
    // QFile::copy fails when the destination exists, which is why an earlier file or a dangling
    // link is removed first.
    QFile in(src);
    if (!in.copy(dest)) {
        fatal(QStringLiteral("Erreur n°%1 dans SH_Copy_File").arg(int(in.error())) + QLatin1Char('\r')
              + in.errorString());
        return false;
    }
    // The medium's bits are not the installation's (a FAT key marks every
    // file executable): programs 0755, data files 0644.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
            | QFile::ReadGroup | QFile::ReadOther;
    if (program)
        p |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(dest, p);
    return true;
}

// Copies the gestion block, each entry below its DirDest, and writes each entry's menu entry. It
// records the last program entry's folder in the store, then installs the uninstaller. A missing
// block or folder is reported but returns true, so the installation goes on; a failed copy returns
// false.
bool TFormInstall::CopyClient(const QString &folder)
{
    const TTabContent_Files &tab = m_state.Tab_List_Files;
    int first, last;
    FindItemsTabFile(tab, QStringLiteral("gestion"), first, last);
    if (!first) {
        failed(QStringLiteral("Impossible de retrouver les fichiers sources de l'installation"));
        return true;
    }
    if (!CreateFolder(folder))
        return true;
    QString programFolder;
    for (int i = first; i <= last; ++i) {
        const TContent_Files &e = tab[i - 1];
        const QString dest = GetChemin(folder, e.DirDest, true);
        CreateFolder(dest);
        if (!CopyFile(e.Dir + e.Name, dest + e.Name, e.program))
            return false;
        if (!e.ShortCut.isEmpty())
            Prepare_Short_Cut(e.Name, dest, e.ShortCut, e.ShortCutDir, e.ShortCutIco);
        if (e.program)
            programFolder = dest;
    }
    auto store = Setup::store(Setup::Key::Program);
    store->setValue(Setup::InstallDirValue, withoutSep(programFolder));
    store->sync();
    if (store->status() != QSettings::NoError)
        failed(QStringLiteral("Impossible d'enregistrer le dossier du programme dans ") + store->fileName());
    Install_Fic_Uninst(folder);
    // Returns false when a fatal error during the uninstaller copy has ended the program.
    return !m_ended;
}

// Copies the uninst block through SH_Copy_File directly, so it adds no log lines and no steps. The
// Uninstall store entries are written only when the uninstaller file actually arrived.
bool TFormInstall::Install_Fic_Uninst(const QString &folder)
{
    const TTabContent_Files &tab = m_state.Tab_List_Files;
    int first, last;
    FindItemsTabFile(tab, QStringLiteral("uninst"), first, last);
    if (!first) {
        failed(QStringLiteral("Impossible de retrouver les fichiers sources de l'installation du désinstallateur "));
        return false;
    }
    if (!QDir().mkpath(folder))
        return false;
    const QString uninst = Setup::uninstProgram().toLower();
    QString found;
    for (int i = first; i <= last; ++i) {
        const TContent_Files &e = tab[i - 1];
        const QString dest = GetChemin(folder, e.DirDest, true);
        // Names are compared without regard to case.
        if (e.Name.toLower() == uninst)
            found = dest;
        QDir().mkpath(dest);
        if (!SH_Copy_File(e.Dir + e.Name, dest + e.Name, e.program))
            return false;
        if (!e.ShortCut.isEmpty())
            Prepare_Short_Cut(e.Name, dest, e.ShortCut, e.ShortCutDir, e.ShortCutIco);
    }
    if (found.isEmpty() || !QFile::exists(found + uninst))
        return true;
    auto store = Setup::store(Setup::Key::Uninstall);
    store->setValue(QStringLiteral("displayicon"), found + uninst + QStringLiteral(",0"));
    store->setValue(QStringLiteral("displayname"), QStringLiteral("Tavelmir Client"));
    store->setValue(QStringLiteral("displayversion"), QStringLiteral("2008"));
    store->setValue(QStringLiteral("installlocation"), found);
    store->setValue(QStringLiteral("uninstallstring"), found + uninst);
    store->sync();
    return true;
}

// Writes a desktop entry into a sub-folder of the user's menu. A program such as "/opt/app/client"
// runs directly, while a document gets "xdg-open" before its quoted path. Path is the entry's
// folder, and Icon is used only when the table names one.
bool TFormInstall::Prepare_Short_Cut(const QString &name, const QString &folder, const QString &shortcut,
                                     const QString &menuDir, const QString &icon)
{
    // A freedesktop menu entry in the user's applications menu.
    const QString dir = m_state.Win_Menu_Dir + QLatin1Char('/') + menuDir;
    const QString file = Setup::shortcutFile(dir, shortcut);
    const QString g = withoutSep(folder);
    const QString target = g + QLatin1Char('/') + name;
    // What the table says, not the file's bits: a document opens with the
    // desktop's opener whatever its bits.
    bool program = false;
    // The last table entry with this name decides.
    for (const TContent_Files &e : m_state.Tab_List_Files)
        if (e.Name == name)
            program = e.program;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + desktopValue(shortcut) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + desktopValue(program ? execArg(target)
                                                           : QStringLiteral("xdg-open ") + execArg(target))
            + QLatin1Char('\n');
    text += QStringLiteral("Path=") + desktopValue(g) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + desktopValue(g + QLatin1Char('/') + icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Office;\n");

    QSaveFile f(file);
    // Stops at the first failing step; the file appears only on commit.
    const bool ok = QDir().mkpath(dir) && f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0 && f.commit();
    if (!ok)
        failed(QStringLiteral("Impossible de créer le raccourci ") + file);
    return ok;
}

bool TFormInstall::Lancer_Install_IBOConsole()
{
    int first, last;
    FindItemsTabFile(m_state.Tab_List_Files, QStringLiteral("install_iboconsole"), first, last);
    if (!first) {
        failed(QStringLiteral("Impossible de retrouver les fichiers sources de l'installation de iboconsole "));
        return false;
    }
    // Exactly one console entry is accepted.
    if (first != last) {
        failed(QStringLiteral("Incohérence dans les fichiers install de iboconsole "));
        return false;
    }
    const TContent_Files &e = m_state.Tab_List_Files[first - 1];
    QProcess p;
    p.setProgram(e.Dir + e.Name);
    p.start();
    if (!p.waitForStarted()) {
        failed(p.errorString());
        return true;
    }
    // No second click while the outside installer runs.
    setEnabled(false);
    // Polls every 50 ms and keeps processing events, so the window repaints while the outside
    // installer runs.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(50);
        QApplication::processEvents();
    }
    setEnabled(true);
    return true;
}

// The guard lets programEnded fire once, even when fatal and the end of the installation both call
// it.
void TFormInstall::end()
{
    if (m_ended)
        return;
    m_ended = true;
    emit programEnded();
}
