/*
 * The uninstaller's first step and the state it hands on. Lit_Element_Install decides from the
 * setup store's recorded folder whether the client is installed. TMainForm works over two clicks
 * of Suivant. The first (Etape 1) records the start menu folder and runs the test, and ends the
 * program when nothing is found. The second (Etape 2) hides the window and runs TFormCaseCoche
 * modally over the same RemovixState. end() emits programEnded at most once.
 */
#include "mainform.h"
#include "formcasecoche.h"
#include "removal.h"
#include "setupstore.h"

#include "dialogs.h"
#include "platform.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

void Lit_Element_Install(const QString &kind, QString &install, QString &path, QString *refused)
{
    // KO is set first, so every early return reports the client as not installed; when kind is not
    // the client folder, path is left untouched.
    install = QStringLiteral("KO");
    // Only the client folder kind is handled, compared after lower-casing kind.
    if (kind.toLower() != Setup::ClientDir)
        return;
    path = Setup::recordedProgramFolder();
    // A recorded folder that does not hold the client program is not an installation.
    if (path.isEmpty() || !QFile::exists(path + QLatin1Char('/') + Setup::clientProgram()))
        return;
    // A folder that the removal would refuse is no installation of ours.
    const QString why = refusalReason(path);
    // refused is optional; its wording matches the message RemoveClient logs for the same refusal.
    if (!why.isEmpty()) {
        if (refused)
            *refused = QStringLiteral("Le dossier ") + path + QStringLiteral(" n'est pas supprimé : ") + why;
        return;
    }
    install = QStringLiteral("OK");
}

TMainForm::TMainForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Désinstallation des composants clients de Tavelmir"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);

    auto *upper = new QFrame(this);
    upper->setFrameShape(QFrame::StyledPanel);
    auto *uv = new QVBoxLayout(upper);
    uv->addWidget(new QLabel(QStringLiteral("Recherche des éléments déjà installés :"), upper));
    auto *row = new QHBoxLayout;
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("- \"Tavelmir\""), upper));
    LabelStatus = new QLabel(upper);
    LabelStatus->setMinimumWidth(80);
    row->addSpacing(24);
    row->addWidget(LabelStatus);
    row->addStretch();
    uv->addLayout(row);
    uv->addStretch();
    v->addWidget(upper, 1);

    auto *lower = new QHBoxLayout;
    ButtonQuitter = new QPushButton(QStringLiteral("&Quitter"), this);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    ButtonSuivant = new QPushButton(QStringLiteral("&Suivant"), this);
    ButtonSuivant->setDefault(true);
    lower->addWidget(ButtonQuitter);
    lower->addWidget(StatusBar, 1);
    lower->addWidget(ButtonSuivant);
    v->addLayout(lower);
    resize(640, 170);

    // Quitter closes the form and ends the program; end() keeps a later call from emitting a
    // second time.
    connect(ButtonQuitter, &QPushButton::clicked, this, [this] { close(); end(); });
    connect(ButtonSuivant, &QPushButton::clicked, this, &TMainForm::ButtonSuivantClick);
}

void TMainForm::ButtonSuivantClick()
{
    // Second click: straight to the choice screen, without testing again.
    if (m_state.Etape == 2) {
        Choix_Install();
        return;
    }
    // Nothing machine-wide to check here: the store is the user's.
    m_state.winmenudir = Platform::specialFolder(Platform::Folder::StartMenu);
    Test();
    // Nothing installed: the warning adds the refusal reason on its own line when there is one,
    // and the program ends.
    if (m_state.Gest_Install != QLatin1String("OK")) {
        Dlg::warning(QStringLiteral("Il n'y a aucun composant à supprimer")
                     + (m_refused.isEmpty() ? QString() : QLatin1Char('\r') + m_refused));
        end();
        return;
    }
    m_state.Etape = 2;
    StatusBar->showMessage(QStringLiteral("Re-cliquez sur \"suivant\" pour poursuivre la suppression"));
}

void TMainForm::Test()
{
    StatusBar->showMessage(QStringLiteral("Vérification de \"Tavelmir Client\"...."));
    // Cleared before each test so an earlier reason is not shown again.
    m_refused.clear();
    Lit_Element_Install(Setup::ClientDir, m_state.Gest_Install, m_state.Gest_Path, &m_refused);
    LabelStatus->setText(m_state.Gest_Install == QLatin1String("OK") ? QStringLiteral("installé")
                                                                      : QStringLiteral("absent"));
}

void TMainForm::Choix_Install()
{
    // Parented to this form and deleted right after exec returns; its programEnded is relayed
    // through end().
    auto *choice = new TFormCaseCoche(m_state, this);
    connect(choice, &TFormCaseCoche::programEnded, this, &TMainForm::end);
    hide();
    Dlg::exec(choice);
    delete choice;
    // When the choice screen closed without programEnded, for example through Précédent, the main
    // form is shown again.
    if (!m_ended)
        show();
}

void TMainForm::end()
{
    // Idempotent: programEnded is emitted only on the first call.
    if (m_ended)
        return;
    m_ended = true;
    emit programEnded();
}
