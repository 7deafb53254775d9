/*
 * The uninstaller's second step: a dialog with a check box for the client, a colour indicator, a
 * read-only log and Précédent/Suivant buttons. Précédent rejects the dialog. Suivant asks for
 * confirmation; RemoveClient then re-checks the recorded folder, deletes the menu shortcuts and
 * the client folder, and updates the shared RemovixState. Any log line other than a folder-entry
 * notice marks the run as not clean. That flag chooses between a plain end message and a warning
 * naming a log file saved in the documents folder, after which programEnded is emitted.
 */
#include "formcasecoche.h"
#include "mainform.h"
#include "removal.h"
#include "setupstore.h"

#include "dialogs.h"
#include "platform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

TFormCaseCoche::TFormCaseCoche(RemovixState &state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Choix des composants à désinstaller"));
    // The frame keeps only the title and the close button: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);

    auto *group = new QGroupBox(QStringLiteral("Choisissez les composants à désinstaller"), this);
    auto *gh = new QHBoxLayout(group);
    CheckClient = new QCheckBox(QStringLiteral("Tavelmir Client"), group);
    Indicator = new QFrame(group);
    Indicator->setFixedSize(14, 14);
    Indicator->setFrameShape(QFrame::Box);
    Indicator->setAutoFillBackground(true);
    Indicator->setAccessibleName(QStringLiteral("Tavelmir Client supprimé"));
    gh->addWidget(CheckClient);
    gh->addWidget(Indicator);
    gh->addStretch();
    v->addWidget(group);

    Log = new QPlainTextEdit(this);
    Log->setReadOnly(true);
    Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Log->setAccessibleName(QStringLiteral("Journal"));
    v->addWidget(Log, 1);

    auto *bar = new QHBoxLayout;
    ButtonPrecedent = new QPushButton(QStringLiteral("&Précédent"), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    ButtonSuivant = new QPushButton(QStringLiteral("&Suivant"), this);
    ButtonSuivant->setDefault(true);
    bar->addWidget(ButtonPrecedent);
    bar->addWidget(ProgressBar, 1);
    bar->addWidget(ButtonSuivant);
    v->addLayout(bar);
    resize(560, 380);

    // The box can be ticked only when the search found the client; otherwise it starts unticked
    // and disabled.
    const bool found = m_state.Gest_Install == QLatin1String("OK");
    CheckClient->setChecked(found);
    CheckClient->setEnabled(found);

    connect(ButtonPrecedent, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonSuivant, &QPushButton::clicked, this, &TFormCaseCoche::ButtonSuivantClick);
}

QString TFormCaseCoche::logPath() const
{
    return Platform::specialFolder(Platform::Folder::Documents) + QStringLiteral("/log_Tavelmir_uninstall.txt");
}

void TFormCaseCoche::ButtonSuivantClick()
{
    // With one component the range is 0..1; qMax keeps the range non-empty even when nothing is
    // ticked.
    const int ticked = CheckClient->isChecked() ? 1 : 0;
    ProgressBar->setRange(0, qMax(ticked, 1));
    if (!ticked) {
        Dlg::info(QStringLiteral("Aucune case n'est cochée"));
        return;
    }
    // Reset before the attempt; log() clears it on any failure line. Answering no leaves it true,
    // so the plain end message appears and the program still ends.
    m_clean = true;
    if (Dlg::question(QStringLiteral("Êtes-vous sur de vouloir désinstaller \"Tavelmir Client\" ?"))) {
        if (RemoveClient()) {
            // A green indicator and one progress step show that the client was removed.
            QPalette pal = Indicator->palette();
            pal.setColor(QPalette::Window, QColor(0, 255, 0));
            Indicator->setPalette(pal);
            Indicator->repaint();
            ProgressBar->setValue(ProgressBar->value() + 1);
            // A key the store refuses to drop is passed over.
            Setup::forgetInstallation();
        }
    }
    if (m_clean) {
        Dlg::info(QStringLiteral("Procédure terminée"));
    } else {
        // What stayed in place is told in the saved log.
        QDir().mkpath(QFileInfo(logPath()).absolutePath());
        // QSaveFile writes to a temporary file and replaces the log only on commit, so an
        // interrupted write leaves no half-written log.
        QSaveFile f(logPath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            // The whole log is written as UTF-8 followed by a final newline.
            f.write(Log->toPlainText().toUtf8() + '\n');
            f.commit();
        }
        Dlg::warning(QStringLiteral("Procédure terminée\rCertains éléments n'ont pas été supprimés : consultez le journal ")
                     + logPath());
    }
    // Reached on every path past the ticked check, so the program ends after a single attempt
    // whatever its outcome.
    emit programEnded();
}

bool TFormCaseCoche::RemoveClient()
{
    // Checked again: the folder may have changed since the search.
    const QString why = refusalReason(m_state.Gest_Path);
    // A refusal is logged, which also marks the run as not clean, and nothing at all is deleted.
    if (!why.isEmpty()) {
        log(QStringLiteral("Le dossier ") + m_state.Gest_Path + QStringLiteral(" n'est pas supprimé : ") + why);
        return false;
    }
    // p is the folder with links and ".." resolved, so the deletion works on exactly what
    // refusalReason has just checked.
    const QString p = realFolder(m_state.Gest_Path);
    // The two entries Install made in the menu, then their folder when empty.
    const QString menu = m_state.winmenudir + QLatin1Char('/') + Setup::MenuDir;
    for (const QString &name : {Setup::ShortcutClient, Setup::ShortcutManual}) {
        const QString file = Setup::shortcutFile(menu, name);
        const QFileInfo info(file);
        // isSymLink catches a link whose target is gone, which exists() reports as missing.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(file))
            log(QStringLiteral("Impossible de supprimer ") + file);
    }
    // Delete_Dir removes the menu folder only if the two removals left it empty.
    Delete_Dir(menu);

    // Every line DeleteFilesInDir reports goes through log(), so any failure it logs clears
    // m_clean.
    DeleteFilesInDir(p, [this](const QString &line) { log(line); });
    // The client folder's parent is removed next, again only when it is empty.
    Delete_Dir(Setup::GetParentDir(p));
    // The state now reads as absent. True is returned even when the deletion logged failures;
    // those are reported through m_clean instead.
    m_state.Gest_Install = QStringLiteral("KO");
    m_state.Gest_Path.clear();
    return true;
}

void TFormCaseCoche::log(const QString &line)
{
    Log->appendPlainText(line);
    // The lines of a file or folder that resisted.
    if (!line.startsWith(QLatin1String("DeleteFilesInDir entre dans ")))
        m_clean = false;
}
