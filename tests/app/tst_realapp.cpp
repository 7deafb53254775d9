// The program as main() sets it up: the real start sequence, real message
// boxes and the application's own quit rules. A walker answers each box as a
// user would (find the active modal box, press its button) and walks the main
// path of each screen. A run that ends before its last step has been closed
// by something the user did not ask for.
#include "aircraftform.h"
#include "clientform.h"
#include "equipementform.h"
#include "advgrid.h"
#include "visiteform.h"
#include "visiteitemform.h"
#include "datamodule.h"
#include "mainform.h"
#include "platform.h"
#include "startup.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QTableView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// One step: waits until `ready` holds, then acts (outside the walker's own
// timer, so that a box opened by the action does not stop the walk).
struct Step {
    // The label used in the failure message and by stuckAt.
    QString what;
    std::function<bool()> ready;
    // May be empty: such a step only waits for its condition.
    std::function<void()> act;
};

// Polls its steps every 25 ms from construction and runs them strictly in order. Its timer keeps
// firing inside the nested event loops of modal boxes and forms, so the walk goes on while the
// program is blocked in an exec().
class Walker : public QObject {
public:
    explicit Walker(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &Walker::tick);
        m_timer.start(25);
        m_since.start();
    }
    // Counts the steps whose condition has held, including one whose action is still queued.
    int done() const { return m_next; }
    int total() const { return m_steps.size(); }
    // Set only by a stall; once set, tick does nothing more.
    QString failure;
    // Empty once every step has passed.
    QString stuckAt() const { return m_next < m_steps.size() ? m_steps.at(m_next).what : QString(); }

private:
    void tick()
    {
        if (m_next >= m_steps.size() || !failure.isEmpty())
            return;
        const Step &s = m_steps.at(m_next);
        // The step is advanced and the stall clock restarted before the action is queued. A tick
        // that runs while the action's box is open therefore looks at the next step, not at this
        // one again.
        if (s.ready()) {
            ++m_next;
            m_since.restart();
            if (s.act)
                QTimer::singleShot(0, this, s.act);
            return;
        }
        // After 30000 ms without progress, the failure names the step, the class of the active
        // modal widget and, for a message box, its text.
        if (m_since.elapsed() > 30000) {
            QWidget *w = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(w);
            failure = QStringLiteral("blocked at \"") + s.what + QStringLiteral("\"; active modal: ")
                    + (w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none"))
                    + (box ? QStringLiteral(" \"") + box->text() + QLatin1Char('"') : QString());
            // Unwind every modal loop so that the run ends.
            QCoreApplication::exit(1);
        }
    }
    QList<Step> m_steps;
    QTimer m_timer;
    // Measures the time since the last step passed, or since construction.
    QElapsedTimer m_since;
    int m_next = 0;
};

// Removes every '&', so a caption with a mnemonic such as "&Valider" compares equal to "Valider".
QString plain(const QString &caption) { return QString(caption).remove(QLatin1Char('&')); }

// Null when no modal widget is active or when it is not a T.
template <class T> T *modal() { return qobject_cast<T *>(QApplication::activeModalWidget()); }

// Only the active modal box is checked, and its text is matched by substring. A fragment such as "
// modifié." therefore matches the longer message.
QMessageBox *boxSaying(const QString &text)
{
    auto *b = modal<QMessageBox>();
    return b && b->isVisible() && b->text().contains(text) ? b : nullptr;
}

// Searches all descendants of root and returns the first button whose caption, with '&' removed,
// matches exactly and that is visible and enabled.
QAbstractButton *buttonIn(QWidget *root, const QString &caption)
{
    if (!root)
        return nullptr;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (plain(b->text()) == caption && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

// Returns null once the main window no longer exists; run relies on this after the program ends.
TMainForm *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TMainForm *>(w))
            return m;
    return nullptr;
}

// The main window counts as shown only when no modal widget is above it. So menu and closeMain
// wait until every box and screen has closed.
bool mainShown()
{
    TMainForm *m = mainWindow();
    return m && m->isVisible() && !QApplication::activeModalWidget();
}

// A box is answered by its button, pressed with the mouse.
Step answer(const QString &text, QMessageBox::StandardButton which)
{
    // Both the condition and the action look the box up again. If the box has closed by the time
    // the queued action runs, nothing is clicked.
    return {QStringLiteral("box: ") + text, [text] { return boxSaying(text) != nullptr; },
            [text, which] {
                if (QMessageBox *b = boxSaying(text))
                    click(b->button(which));
            }};
}

// A box is closed with the Enter key, as most users do.
Step enter(const QString &text)
{
    // Return triggers the box's default button, the way a keyboard user would close it.
    return {QStringLiteral("box (Enter): ") + text, [text] { return boxSaying(text) != nullptr; },
            [text] {
                if (QMessageBox *b = boxSaying(text))
                    QTest::keyClick(b, Qt::Key_Return);
            }};
}

// The condition needs the active modal to be a T holding a usable button with that caption. The
// action looks the button up again when it runs.
template <class T> Step press(const QString &caption)
{
    return {QStringLiteral("press ") + caption,
            [caption] { return modal<T>() && buttonIn(modal<T>(), caption); },
            [caption] { click(buttonIn(modal<T>(), caption)); }};
}

// The condition also needs the active T to be visible before the predicate is asked. The action is
// optional and is skipped if no T is active any more.
template <class T> Step on(const QString &what, std::function<bool(T *)> ready, std::function<void(T *)> act = {})
{
    return {what, [ready] { return modal<T>() && modal<T>()->isVisible() && ready(modal<T>()); },
            [act] { if (act && modal<T>()) act(modal<T>()); }};
}

// Waits for the bare main window, then triggers the menu action found by its path of captions.
Step menu(const QStringList &path)
{
    return {QStringLiteral("menu ") + path.join(QLatin1String(" > ")),
            [] { return mainShown(); },
            [path] { mainWindow()->menuAction(path)->trigger(); }};
}

} // namespace

class TstRealApp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginThenQuit();
    void aircraftMainPath();
    void contactMainPath();
    void equipmentMainPath();
    void visitsMainPath();

private:
    // Runs the program as main() does, with the walker answering; the run
    // must end after the last step, by the user closing the main window.
    void run(QList<Step> steps);
    QList<Step> login(const QString &password = QStringLiteral("gerant"));
    Step closeMain();

    // Path of the fresh embedded database that init writes into param.ini.
    QString m_db;
    // Files the program asked to open with their associated program, in the order asked; the tests
    // check the first one.
    QStringList m_opened;
};

void TstRealApp::init()
{
    TestSupport::isolateFolders();
    m_opened.clear();
    // Printing records the path it would open instead of launching a viewer, and reports success.
    Platform::hooks().openWithAssociatedProgram = [this](const QString &t) {
        m_opened << t;
        return true;
    };
    m_db = TestSupport::freshEmbeddedDb();
    QVERIFY(!m_db.isEmpty());
    TDataModule1 dm;   // makes the data folder
    QFile ini(dm.ApplicationDataDir + QStringLiteral("/param.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The USER line is what the login step expects to see selected in ComboBoxUser; the PATH line
    // points the program at this test's database.
    ini.write(QStringLiteral("[SERVER]\nPROTOCOL=LOCAL\nNAME_OR_IP=127.0.0.1\n\n[DATABASE]\nPATH=%1\nUSER=GERANT\n")
                      .arg(m_db).toUtf8());
}

void TstRealApp::cleanup()
{
    // Drops the hook, which captures this test object, before the next test.
    Platform::resetHooks();
}

// The first step waits for the login screen to be fully usable: the combo and its window are
// enabled and GERANT is selected. It then types the password into EditMdp and clicks Connexion.
// The second step waits for the main window with nothing modal over it.
QList<Step> TstRealApp::login(const QString &password)
{
    return {
        {QStringLiteral("login screen ready"),
         [] {
             QWidget *w = QApplication::activeModalWidget();
             auto *user = w ? w->findChild<QComboBox *>(QStringLiteral("ComboBoxUser")) : nullptr;
             return user && user->isEnabled() && user->window()->isEnabled() && user->currentText() == QLatin1String("GERANT");
         },
         [password] {
             QWidget *w = QApplication::activeModalWidget();
             QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("EditMdp")), password);
             click(buttonIn(w, QStringLiteral("Connexion")));
         }},
        {QStringLiteral("main window"), [] { return mainShown(); }, {}},
    };
}

Step TstRealApp::closeMain()
{
    // Closing the main window is the user's way out; the program's quit rules must then end the
    // run with code 0.
    return {QStringLiteral("close the main window"), [] { return mainShown(); }, [] { mainWindow()->close(); }};
}

void TstRealApp::run(QList<Step> steps)
{
    // The walker is built before the program starts, so its timer runs inside the program's own
    // event loop.
    Walker walker(steps);
    const int rc = RunTavelmir(*qApp);
    // A stall fails with the walker's message. An early end fails with the exit code and the step
    // that was never reached.
    QVERIFY2(walker.failure.isEmpty(), qPrintable(walker.failure));
    QVERIFY2(walker.done() == walker.total(),
             qPrintable(QStringLiteral("the program ended (code %1) before \"%2\"").arg(rc).arg(walker.stuckAt())));
    QCoreApplication::processEvents();
    // After the run no main window may be left as a top-level widget, and the exit code must be 0.
    QVERIFY(!mainWindow());
    QCOMPARE(rc, 0);
}

void TstRealApp::loginThenQuit()
{
    QList<Step> steps = login();
    steps << closeMain();
    run(steps);
}

void TstRealApp::aircraftMainPath()
{
    // id and yesText are filled by step conditions while the program runs and read after run
    // returns. The lambdas hold references to these locals, which live until then.
    QString id;
    QString yesText;
    QList<Step> steps = login();
    steps << menu({QStringLiteral("Appareils"), QStringLiteral("Appareils")})
          << press<TAircraftForm>(QStringLiteral("Nouveau"))
          << on<TAircraftForm>(QStringLiteral("fill the new aircraft"), [](TAircraftForm *f) { return f->Inserting(); },
                               [](TAircraftForm *f) {
                                   f->ComboBoxConstructeur->setEditText(QStringLiteral("Robin"));
                                   f->ComboBoxModele->setEditText(QStringLiteral("DR400-180"));
                                   QTest::keyClicks(f->EditImmat, QStringLiteral("F-GWLK"));
                                   f->EditDatePrmCdn->setText(QStringLiteral("01/03/2020"));
                                   f->EditMtow->setText(QStringLiteral("1100"));
                                   f->EditIdClient->setText(QStringLiteral("2"));
                                   f->EditIdClientExit();
                                   f->EditRgPerHdv->setText(QStringLiteral("2000"));
                               })
          << press<TAircraftForm>(QStringLiteral("Valider"))
          << Step{QStringLiteral("question in French"),
                  [&yesText] {
                      // This step only looks at the box and notes the caption of its Yes button;
                      // the next step answers the same box.
                      QMessageBox *b = boxSaying(QStringLiteral("Créér ce nouvel appareil ?"));
                      if (b)
                          yesText = plain(b->button(QMessageBox::Yes)->text());
                      return b != nullptr;
                  },
                  {}}
          << answer(QStringLiteral("Créér ce nouvel appareil ?"), QMessageBox::Yes)
          << on<TAircraftForm>(QStringLiteral("created"), [&id](TAircraftForm *f) {
                 // id is read on every poll until the form has left edit mode with a whole number
                 // in it; the last value read is the new aircraft's number.
                 id = f->EditIdAirCraft->text();
                 return !f->Modifying() && TDataModule1::isWholeNumber(id);
             })
          << press<TAircraftForm>(QStringLiteral("Modifier"))
          << on<TAircraftForm>(QStringLiteral("change the part number"), [](TAircraftForm *f) { return f->Modifying(); },
                               [](TAircraftForm *f) { QTest::keyClicks(f->EditPN, QStringLiteral("PN-7")); })
          << press<TAircraftForm>(QStringLiteral("Valider"))
          << answer(QStringLiteral("Valider les modifications ?"), QMessageBox::Yes)
          << enter(QStringLiteral(" modifié."))
          << on<TAircraftForm>(QStringLiteral("still on the aircraft after the save"),
                               [](TAircraftForm *f) { return !f->Modifying() && f->EditPN->text().endsWith(QLatin1String("PN-7")); })
          << press<TAircraftForm>(QStringLiteral("Imprimer"))
          << on<TAircraftForm>(QStringLiteral("sheet written"), [this](TAircraftForm *) { return !m_opened.isEmpty(); })
          << press<TAircraftForm>(QStringLiteral("Supprimer"))
          << answer(QStringLiteral("Supprimer l'appareil n° "), QMessageBox::Yes)
          << enter(QStringLiteral("Suppression effectuée"))
          << on<TAircraftForm>(QStringLiteral("still on the screen after the deletion"),
                               [](TAircraftForm *f) { return !f->Modifying(); },
                               [](TAircraftForm *f) { QTest::keyClick(f, Qt::Key_Escape); })
          << closeMain();
    run(steps);
    // The standard Yes button must carry the French caption.
    QCOMPARE(yesText, QStringLiteral("Oui"));
    // The printed sheet's file name ends with the number of the aircraft just created, and the
    // file must exist.
    QVERIFY(m_opened.value(0).endsWith(QStringLiteral("appareil_") + id + QStringLiteral(".pdf")));
    QVERIFY(QFile::exists(m_opened.value(0)));
}

void TstRealApp::contactMainPath()
{
    QList<Step> steps = login();
    steps << menu({QStringLiteral("Contacts"), QStringLiteral("Contacts exploitant")})
          << press<TClientForm>(QStringLiteral("Nouveau"))
          << on<TClientForm>(QStringLiteral("fill the new contact"), [](TClientForm *f) { return f->Inserting(); },
                             [](TClientForm *f) {
                                 QTest::keyClicks(f->EditNom, QStringLiteral("Aeroclub du Lac"));
                                 f->ComboBoxStatut->setCurrentIndex(0);
                             })
          << press<TClientForm>(QStringLiteral("Valider"))
          << answer(QStringLiteral("Créér ce nouveau contact ?"), QMessageBox::Yes)
          << enter(QStringLiteral("Modifications effectuées"))
          << on<TClientForm>(QStringLiteral("still on the contact after the save"),
                             [](TClientForm *f) { return !f->Modifying() && TDataModule1::isWholeNumber(f->EditId->text()); })
          << press<TClientForm>(QStringLiteral("Imprimer"))
          << on<TClientForm>(QStringLiteral("sheet written"), [this](TClientForm *) { return !m_opened.isEmpty(); })
          << press<TClientForm>(QStringLiteral("Supprimer"))
          << answer(QStringLiteral("Supprimer le contact n° "), QMessageBox::Yes)
          << Step{QStringLiteral("deletion told"), [] { return modal<QMessageBox>() != nullptr; },
              [] { QTest::keyClick(modal<QMessageBox>(), Qt::Key_Return); }}
          << on<TClientForm>(QStringLiteral("still on the screen after the deletion"),
                             [](TClientForm *f) { return !f->Modifying(); },
                             [](TClientForm *f) { QTest::keyClick(f, Qt::Key_Escape); })
          << closeMain();
    run(steps);
    QVERIFY(QFile::exists(m_opened.value(0)));
}

void TstRealApp::equipmentMainPath()
{
    using F = TEquipementForm;
    QList<Step> steps = login();
    steps << menu({QStringLiteral("Equipements"), QStringLiteral("Equipements")})
          << on<F>(QStringLiteral("type the aircraft"), [](F *) { return true; },
                   [](F *f) { QTest::keyClicks(f->EditIdAirCraft, QStringLiteral("1")); })
          << press<F>(QStringLiteral("Consulter"))
          << on<F>(QStringLiteral("hours to add"), [](F *f) { return !f->EditNeufH->text().isEmpty(); },
                   [](F *f) {
                       f->EditAddH->setText(QStringLiteral("12"));
                       f->EditAddM->setText(QStringLiteral("30"));
                   })
          << press<F>(QStringLiteral("Ajout"))
          << enter(QStringLiteral("Ajout de 12h30 effectué."))
          << on<F>(QStringLiteral("still on the equipment after the addition"),
                   [](F *f) { return f->EditNeufH->text() == QLatin1String("8465"); })
          << press<F>(QStringLiteral("Imprimer"))
          << on<F>(QStringLiteral("list written, an item chosen"), [this](F *) { return !m_opened.isEmpty(); },
                   [](F *f) { f->GridClick(f->FindRow(QStringLiteral("72"), QStringLiteral("1"))); })
          << press<F>(QStringLiteral("Modifier"))
          << on<F>(QStringLiteral("change the designation"), [](F *f) { return f->Modifying(); },
                   [](F *f) { QTest::keyClicks(f->EditDesignation, QStringLiteral(" revu")); })
          << press<F>(QStringLiteral("Valider"))
          << Step{QStringLiteral("save told"), [] { return modal<QMessageBox>() != nullptr; },
                  [] { QTest::keyClick(modal<QMessageBox>(), Qt::Key_Return); }}
          << on<F>(QStringLiteral("still on the equipment after the save, an item chosen"),
                   [](F *f) { return !f->Modifying(); },
                   [](F *f) { f->GridClick(f->FindRow(QStringLiteral("72"), QStringLiteral("1"))); })
          << press<F>(QStringLiteral("Supprimer"))
          << answer(QStringLiteral("Supprimer cet équippement ?"), QMessageBox::Yes)
          << enter(QStringLiteral("supprimé"))
          << on<F>(QStringLiteral("still on the equipment after the deletion"), [](F *f) { return !f->Modifying(); },
                   [](F *f) { QTest::keyClick(f, Qt::Key_Escape); })
          << closeMain();
    run(steps);
    QVERIFY(m_opened.value(0).endsWith(QStringLiteral("equippements_1.pdf")));
}

void TstRealApp::visitsMainPath()
{
    using F = TVisiteForm;
    using I = TVisiteItemForm;
    // Aircraft 2 starts with three visits. Saving a 200-hour visit makes four, and deleting the
    // last row, the one just added, brings back three.
    QList<Step> steps = login();
    steps << menu({QStringLiteral("Visites"), QStringLiteral("Visites")})
          << on<F>(QStringLiteral("type the aircraft"), [](F *) { return true; },
                   [](F *f) { QTest::keyClicks(f->EditIdAirCraft, QStringLiteral("2")); })
          << press<F>(QStringLiteral("Consulter"))
          << on<F>(QStringLiteral("its visits"), [](F *f) { return f->GridVisites->rowCount() == 3; })
          << press<F>(QStringLiteral("Nouveau"))
          << on<F>(QStringLiteral("a 200-hour visit"), [](F *f) { return f->Inserting(); },
                   [](F *f) { QTest::keyClicks(f->EditHdvVis, QStringLiteral("200")); })
          << press<F>(QStringLiteral("Valider les modifications"))
          << on<F>(QStringLiteral("saved, then chosen"), [](F *f) { return !f->Modifying() && f->GridVisites->rowCount() == 4; },
                   [](F *f) { f->GridVisites->selectRow(f->GridVisites->rowCount() - 1); })
          << press<F>(QStringLiteral("Supprimer"))
          << answer(QStringLiteral("Supprimer la visite sélectionnée"), QMessageBox::Yes)
          << on<F>(QStringLiteral("deleted"), [](F *f) { return f->GridVisites->rowCount() == 3; })
          << press<F>(QStringLiteral("Imprimer"))
          << on<F>(QStringLiteral("cycle written"), [this](F *) { return !m_opened.isEmpty(); },
                   [](F *f) { QTest::keyClick(f, Qt::Key_Escape); })
          << menu({QStringLiteral("Visites"), QStringLiteral("Items des visites")})
          << on<I>(QStringLiteral("type the aircraft"), [](I *) { return true; },
                   [](I *f) { QTest::keyClicks(f->EditIdAirCraft, QStringLiteral("2")); })
          << press<I>(QStringLiteral("Consulter"))
          << on<I>(QStringLiteral("its items, one row added"), [](I *f) { return f->GridItems->rowCount() > 1; },
                   [](I *f) { f->GridItems->selectRow(1); })
          << press<I>(QStringLiteral("Nouveau"))
          << on<I>(QStringLiteral("label and box"), [](I *f) { return f->Modifying(); },
                   [](I *f) {
                       // The edits go through the model, with EditRole for the label and
                       // CheckStateRole for the box, so no cell editor has to be opened.
                       QAbstractItemModel *m = f->GridItems->view()->model();
                       m->setData(m->index(1, 2), QStringLiteral("Contrôle de l'ELT"), Qt::EditRole);
                       m->setData(m->index(1, 3), Qt::Checked, Qt::CheckStateRole);
                   })
          << press<I>(QStringLiteral("Valider les modifications"))
          << enter(QStringLiteral("Mise à jour effectuée"))
          << on<I>(QStringLiteral("saved"), [](I *f) { return !f->Modifying() && f->GridItems->Cells(2, 2) == QStringLiteral("Contrôle de l'ELT"); },
                   [](I *f) { QTest::keyClick(f, Qt::Key_Escape); })
          << closeMain();
    run(steps);
    // The printed visit cycle's file name must end with the name below and carry aircraft 2's
    // number.
    QVERIFY(m_opened.value(0).endsWith(QStringLiteral("cycvle_visites2.pdf")));
}

QTEST_MAIN(TstRealApp)
#include "tst_realapp.moc"
