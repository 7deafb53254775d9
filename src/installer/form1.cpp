/*
 * The installer's first window. It lists the prerequisites and, on Suivant, checks that the
 * settings store is writable, that the user confirms, and that a TCP socket can listen, collecting
 * folders into m_state. It then hides, runs the installation dialog modally and shows itself again
 * unless the program has ended. Every path that gives up calls end(), which emits programEnded
 * once.
 */
#include "form1.h"

#include <QDir>
#include "forminstall.h"
#include "setupstore.h"

#include "dialogs.h"
#include "platform.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTcpServer>
#include <QVBoxLayout>

namespace {

const char *const kCream = "background-color: #fbf3d9;";

QStringList prerequisites()
{
    // ind indents a line by n spaces, so nested lines line up in the plain text view.
    const auto ind = [](int n, const QString &s) { return QString(n, QLatin1Char(' ')) + s; };
    return {
        QStringLiteral("Pour installer ce logiciel, vous devez avoir ,au préalable, impérativement effectuées "),
        QStringLiteral("les opérations suivantes :"),
        QString(),
        QStringLiteral("- Sur le serveur vous avez installé "),
        ind(8, QStringLiteral("le protocol TCP/IP en utilisant une adresse IP statique")),
        ind(8, QStringLiteral("Ostrevan qui a mis en place :")),
        ind(17, QStringLiteral("- le logiciel \"FireBird client\".")),
        ind(17, QStringLiteral("- le base de données")),
        ind(8, QStringLiteral("Vous le fichier de paramètrage qui a été crée à la fin de cette étape.")),
        QString(),
        QStringLiteral("- Sur ce poste :"),
        ind(8, QStringLiteral("TCP/IP est installé")),
        ind(8, QStringLiteral("Ce poste est connecté au serveur par le réseau")),
        QString(),
        QStringLiteral("Si vous n'avez pas effectuée l'une de ces manipulations,"),
        QStringLiteral("vous devez annuler l'installation en cours et la reprendre plus tard."),
    };
}

// The object name scopes the style sheet to this widget alone; WA_StyledBackground makes a plain
// QWidget paint that background.
QWidget *strip(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("strip"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#strip { %1 }").arg(QLatin1String(kCream)));
    return w;
}

// TCP/IP is there when a TCP socket can listen on the loopback.
QString tcpProtocolName()
{
    // Port 0 lets the system pick any free port. The probe stops listening when it goes out of
    // scope.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? QStringLiteral("tcp") : QString();
}

} // namespace

TForm1::TForm1(const QString &medium, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Installation des l'IHM client Tavelmir 2011"));
    setObjectName(QStringLiteral("Form1"));
    setStyleSheet(QStringLiteral("#Form1 { background: white; }"));

    m_state.MesDocDir = Platform::specialFolder(Platform::Folder::Documents);
    m_state.ApplicationDataParamFile = Platform::specialFolder(Platform::Folder::LocalAppData)
            + QStringLiteral("/Tavelmir/param.ini");
    // Built once; VerifyMedium and the installation dialog both read it from m_state.
    m_state.Tab_List_Files = installFileTable(medium);

    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *banner = new QLabel(central);
    banner->setText(QStringLiteral("<span style='font-size:22pt; font-weight:bold'>Tavelmir</span><br>"
                                   "<span style='font-size:11pt'>Installation du poste client</span>"));
    banner->setStyleSheet(QStringLiteral("color: white; padding: 14px 18px;"
                                         "background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                         " stop:0 #1d3f72, stop:1 #4f86c6);"));
    v->addWidget(banner);

    auto *top = strip(central);
    auto *th = new QHBoxLayout(top);
    auto *pre = new QLabel(QStringLiteral("Pré-requis :"), top);
    QFont f = pre->font();
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    pre->setFont(f);
    th->addWidget(pre);
    th->addStretch();
    v->addWidget(top);

    auto *text = new QPlainTextEdit(central);
    text->setReadOnly(true);
    text->setPlainText(prerequisites().join(QLatin1Char('\n')));
    text->setFrameShape(QFrame::NoFrame);
    text->setMinimumSize(560, 300);
    text->setAccessibleName(QStringLiteral("Pré-requis"));
    v->addWidget(text, 1);

    auto *bottom = strip(central);
    auto *bh = new QHBoxLayout(bottom);
    ButtonQuitter = new QPushButton(QStringLiteral("&Quitter"), bottom);
    ButtonSuivant = new QPushButton(QStringLiteral("&Suivant"), bottom);
    bh->addWidget(ButtonQuitter);
    bh->addStretch();
    bh->addWidget(ButtonSuivant);
    v->addWidget(bottom);

    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(false);
    ButtonSuivant->setDefault(true);
    ButtonSuivant->setFocus();
    // Quitter goes through closeEvent, so it asks first.
    connect(ButtonQuitter, &QPushButton::clicked, this, &QWidget::close);
    connect(ButtonSuivant, &QPushButton::clicked, this, &TForm1::ButtonSuivantClick);
}

// Checks the entries in table order and stops at the first missing file, which ends the program.
bool TForm1::VerifyMedium()
{
    for (const TContent_Files &e : m_state.Tab_List_Files) {
        const QString file = e.Dir + e.Name;
        if (!QFile::exists(file)) {
            Dlg::error(QStringLiteral("Il manque sur le disque d'installation, le fichier : \r") + file
                       + QStringLiteral(".\rLe programme d'installation va se terminer"));
            end();
            return false;
        }
    }
    return true;
}

void TForm1::ButtonSuivantClick()
{
    // The store replaces the registry here: the installation is recorded in it.
    auto store = Setup::store(Setup::Key::Program);
    // Checked first, because without write access the installation could not be recorded.
    if (!store->isWritable()) {
        Dlg::warning(QStringLiteral("Le programme d'installation ne peut pas écrire dans ")
                     + store->fileName()
                     + QStringLiteral(".\rVous devriez relancer le programme avec un compte qui en a le droit."));
        end();
        return;
    }
    if (!Dlg::question(QStringLiteral("êtes-vous sûr d'avoir effectué tous les pré-requis ??"))) {
        end();
        return;
    }
    statusBar()->showMessage(QStringLiteral("Lecture des informations concernant le système en cours..."));
    m_state.Win_Menu_Dir = Platform::specialFolder(Platform::Folder::StartMenu);
    m_state.Win_AppData = Platform::specialFolder(Platform::Folder::LocalAppData);
    // A new account has no data folder yet: the tree could not show it and
    // would propose the root.
    QDir().mkpath(m_state.Win_AppData);

    statusBar()->showMessage(QStringLiteral("Vérification du protocol TCP/IP..."));
    // Any result other than "tcp" ends the program after the warning.
    m_state.Protocol_Local = tcpProtocolName();
    if (m_state.Protocol_Local != QLatin1String("tcp")) {
        Dlg::warning(QStringLiteral("Le protocol TCP/IP n'est pas installé !!\rVeuillez l'installez puis relancé ce "
                                    "programme s'installation.\r\rAprès acquittement de ce message, ce programme va se fermer"));
        end();
        return;
    }
    statusBar()->clearMessage();

    hide();
    auto *install = new TFormInstall(m_state, this);
    // A fatal error inside the dialog ends the whole program through this window's end().
    connect(install, &TFormInstall::programEnded, this, &TForm1::end);
    Dlg::exec(install);
    // The dialog is destroyed right after exec. Closing it without ending brings the prerequisites
    // window back.
    delete install;
    if (!m_ended)
        show();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Once the program has ended, closing goes through without asking.
    if (m_ended || Dlg::question(QStringLiteral("êtes-vous sûr de vouloir quitter ??"))) {
        event->accept();
        end();
    } else {
        event->ignore();
    }
}

// The guard makes programEnded fire once, even when both the dialog and this window end.
void TForm1::end()
{
    if (m_ended)
        return;
    m_ended = true;
    emit programEnded();
}
