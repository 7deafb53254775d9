// Drives the installed program's login as a user would, from inside its own
// process (a generic Qt plugin, loaded by QT_QPA_GENERIC_PLUGINS=tavdrive):
// the screens are found by their object names, every message box is written
// down and acknowledged. What it saw goes to $TAV_DRIVE_OUT, one line each:
//   BOX <text>           a message box
//   MAIN <menus>         the main window opened, its visible menus
//   TIMEOUT              nothing more happened in time
// Settings: TAV_DRIVE_SERVER and TAV_DRIVE_PATH (typed into the access
// fields, then "Valider les modifications"), TAV_DRIVE_USER,
// TAV_DRIVE_PASSWORD; TAV_DRIVE_HELP=1 presses "?" before quitting.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Polls the application's top-level widgets every 100 ms and takes at most one action per tick.
class Driver : public QObject {
public:
    Driver()
    {
        m_out.setFileName(qEnvironmentVariable("TAV_DRIVE_OUT"));
        m_out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        connect(&m_timer, &QTimer::timeout, this, &Driver::tick);
        // Starts polling from construction, which happens when Qt creates the generic plugin.
        m_timer.start(100);
        m_since.start();
    }

private:
    void write(const QString &line)
    {
        QString l = line;
        // Box texts use '\r' for line breaks; both CR and LF become spaces so each event stays on
        // one line.
        l.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Flushed after every line so the output survives an abrupt exit.
        m_out.write(l.toUtf8() + '\n');
        m_out.flush();
    }

    // Returns the first visible top-level widget of type T whose object name matches; an empty
    // name matches any.
    template <class T> static T *visible(const QString &name = QString())
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible() && (name.isEmpty() || t->objectName() == name))
                return t;
        return nullptr;
    }

    void tick()
    {
        // 90 s after the start, the drive gives up with exit code 3.
        if (m_since.elapsed() > 90000) {
            write(QStringLiteral("TIMEOUT"));
            m_timer.stop();
            QCoreApplication::exit(3);
            return;
        }
        // Boxes are handled before any other screen, since a modal box blocks them.
        if (auto *box = visible<QMessageBox>()) {
            write(QStringLiteral("BOX ") + box->text());
            // Presses the default button, otherwise the first one; a box without buttons is logged
            // again on each tick.
            if (QAbstractButton *b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        if (auto *login = visible<QDialog>(QStringLiteral("FormConnexion"))) {
            driveLogin(login);
            return;
        }
        // On the first tick with the main window it logs the menus and may trigger "?". On a later
        // tick with no box showing it closes the window, so any help box gets logged first.
        if (auto *main = visible<QMainWindow>()) {
            if (m_helpAsked) {
                main->close();
                return;
            }
            QStringList menus;
            for (QAction *a : main->menuBar()->actions())
                if (a->isVisible())
                    menus << a->text();
            write(QStringLiteral("MAIN ") + menus.join(QLatin1Char('|')));
            m_helpAsked = true;
            if (qEnvironmentVariable("TAV_DRIVE_HELP") == QLatin1String("1"))
                for (QAction *a : main->menuBar()->actions())
                    if (a->text() == QLatin1String("?"))
                        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
        }
    }

    // m_step makes each button press happen once. Step 0 types the access fields when
    // TAV_DRIVE_PATH is set. Step 0 or 1 types the credentials once the identification group is
    // enabled. Step 2 does nothing.
    void driveLogin(QDialog *login)
    {
        auto *server = login->findChild<QLineEdit *>(QStringLiteral("EditNomServ"));
        auto *path = login->findChild<QLineEdit *>(QStringLiteral("EditPath"));
        auto *protocol = login->findChild<QComboBox *>(QStringLiteral("ComboBoxProtocol"));
        auto *users = login->findChild<QComboBox *>(QStringLiteral("ComboBoxUser"));
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("EditMdp"));
        auto *ident = login->findChild<QGroupBox *>(QStringLiteral("GroupIdentification"));
        // A login screen without these fields ends the run with exit code 3.
        if (!server || !path || !protocol || !users || !password || !ident) {
            write(QStringLiteral("TIMEOUT login screen without its fields"));
            QCoreApplication::exit(3);
            return;
        }
        // Without TAV_DRIVE_PATH, step 0 goes straight to the credentials.
        if (m_step == 0 && qEnvironmentVariableIsSet("TAV_DRIVE_PATH")) {
            server->setText(qEnvironmentVariable("TAV_DRIVE_SERVER"));
            path->setText(qEnvironmentVariable("TAV_DRIVE_PATH"));
            protocol->setCurrentText(QStringLiteral("TCP/IP"));
            m_step = 1;
            click(login, QStringLiteral("ButtonValidModif"));
            return;
        }
        if (m_step <= 1 && ident->isEnabled()) {
            users->setCurrentText(qEnvironmentVariable("TAV_DRIVE_USER"));
            password->setText(qEnvironmentVariable("TAV_DRIVE_PASSWORD"));
            m_step = 2;
            click(login, QStringLiteral("ButtonConnexion"));
        }
    }

    static void click(QDialog *d, const QString &name)
    {
        if (auto *b = d->findChild<QPushButton *>(name))
            QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    }

    QFile m_out;
    QTimer m_timer;
    QElapsedTimer m_since;
    int m_step = 0;
    bool m_helpAsked = false;
};

} // namespace

class TavDrivePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "tavdrive.json")
public:
    QObject *create(const QString &key, const QString &) override
    {
        // The key is compared without regard to case; any other key gives no object.
        return key.compare(QLatin1String("tavdrive"), Qt::CaseInsensitive) == 0 ? new Driver : nullptr;
    }
};

#include "tavdrive.moc"
