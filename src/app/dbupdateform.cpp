/*
 * Asks for the SYSDBA password, reconnects the shared data module as that account, and runs the
 * update scripts named in the list file, one statement per script. ButtonOKClick drives majdbase,
 * which reads the list through updateListScripts and passes each script found on disk to
 * RunUpdateScript. A script that succeeds is deleted, so a later run only retries the ones that
 * failed. Once the scripts have run, the module is disconnected whatever the result, so the caller
 * must connect again with the user's own account.
 */
#include "dbupdateform.h"
#include "ui_dbupdateform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "sqlstmt.h"
#include "updatelist.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

TDBUpdateForm::TDBUpdateForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint), m_dm(dm)
{
    Ui::DBUpdateForm ui;   // dbupdateform.ui
    ui.setupUi(this);
    EditMdp = ui.EditMdp;
    connect(ui.ButtonOK, &QPushButton::clicked, this, &TDBUpdateForm::ButtonOKClick);
    connect(ui.ButtonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// The previous connection is dropped and its parameters cleared first, so only the SYSDBA name and
// the typed password reach connect(). On a refused login the dialog stays open for another try.
void TDBUpdateForm::ButtonOKClick()
{
    if (EditMdp->text().isEmpty()) {
        Dlg::warning(QStringLiteral("Vous devez indiquer le mot de passe du SYSDBA"));
        return;
    }
    if (m_dm.connected())
        m_dm.disconnect();
    m_dm.clearParams();
    m_dm.setParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    m_dm.setParam(QStringLiteral("password"), EditMdp->text());
    if (!m_dm.connect()) {
        Dlg::warning(QStringLiteral("Mot de passe ou nom d'utilisateur incorrect"));
        return;
    }
    const bool ok = majdbase(m_dm);
    m_dm.disconnect();
    // The dialog accepts only when every script that existed went through, which lets the caller
    // delete the list file. Otherwise it stays open with no message of its own here.
    if (ok) {
        Dlg::warning(QStringLiteral("Mise à jour effectuée"));
        accept();
    }
}

// A missing or unreadable file returns false. An empty or whitespace-only file counts as success
// and is deleted. Any transaction already open is committed first, so the script runs alone in a
// fresh one. A failed final commit is rolled back and counts as failure.
bool RunUpdateScript(TDataModule1 &dm, const QString &path)
{
    QFile f(path);
    if (!f.exists()) {
        Dlg::info(QStringLiteral("Fichier ") + path + QStringLiteral(" manquant"));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        Dlg::info(QStringLiteral("Fichier ") + path + QStringLiteral(" illisible"));
        return false;
    }
    QString sql = QString::fromUtf8(f.readAll());
    f.close();
    bool ok = true;
    if (!sql.trimmed().isEmpty()) {
        // One statement per file; the terminator a script editor leaves is not part of it.
        sql = sql.trimmed();
        // For example, 'ALTER TABLE T ADD C INT;' is sent as 'ALTER TABLE T ADD C INT'.
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        if (dm.inTransaction())
            dm.CommitTransaction();
        dm.StartTransaction();
        SqlStmt s{sql};
        ok = dm.execInTransaction(s, ErrLayout::C);
    }
    // Also reached for an empty script, where any transaction still open is committed here.
    if (dm.inTransaction() && !dm.CommitTransaction()) {
        dm.RollBackTransaction();
        ok = false;
    }
    // Deleting a script that ran keeps the next run from applying it twice.
    if (ok)
        QFile::remove(path);
    return ok;
}

// A missing list file means nothing to update, which is success; a list that cannot be opened is
// failure. Listed names are appended to ApplicationDir with no separator added. A listed script
// that is not on disk is skipped without changing the result. A failing script does not stop the
// ones after it.
bool majdbase(TDataModule1 &dm)
{
    QFile list(dm.updatelistfiles);
    if (!list.exists())
        return true;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList scripts = updateListScripts(QTextStream(&list).readAll());
    list.close();

    bool result = true;
    for (const QString &norm : scripts) {
        const QString path = dm.ApplicationDir + norm;
        if (!QFile::exists(path))
            continue;
        if (!RunUpdateScript(dm, path))
            result = false;
    }
    return result;
}
