#include "dbupdateform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "sqlstmt.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

TDBUpdateForm::TDBUpdateForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Mise à jour de la base de données"));
    auto *text = new QLabel(QStringLiteral(
        "Pour utiliser cette nouvelle version, le programme exige une modification de la structure de la base "
        "de données. Pour effectuer cette mise à jour, vous devez saisir le mot de passe du super administrateur "
        "(SYSDBA). Sans cette mise à jour, certaines fonctionnalités du programme pourrait nne pas fonctionner."), this);
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    EditMdp = new QLineEdit(this);
    EditMdp->setEchoMode(QLineEdit::Password);
    auto *label = new QLabel(QStringLiteral("Mot de passe"), this);
    label->setBuddy(EditMdp);
    auto *form = new QFormLayout;
    form->addRow(label, EditMdp);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &TDBUpdateForm::ButtonOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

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
    if (ok) {
        Dlg::warning(QStringLiteral("Mise à jour effectuée"));
        accept();
    }
}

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
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        if (dm.inTransaction())
            dm.CommitTransaction();
        dm.StartTransaction();
        SqlStmt s{sql};
        ok = dm.execInTransaction(s, ErrLayout::C);
    }
    if (dm.inTransaction() && !dm.CommitTransaction()) {
        dm.RollBackTransaction();
        ok = false;
    }
    if (ok)
        QFile::remove(path);
    return ok;
}

bool majdbase(TDataModule1 &dm)
{
    QFile list(dm.updatelistfiles);
    if (!list.exists())
        return true;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream ts(&list);
    QStringList lines;
    while (!ts.atEnd())
        lines << ts.readLine().trimmed();
    list.close();

    bool result = true;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // Only files inside the program folder are run.
        const QString norm = QString(line).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(norm).isAbsolute() || norm.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            continue;
        const QString path = dm.ApplicationDir + norm;
        if (!QFile::exists(path))
            continue;
        if (!RunUpdateScript(dm, path))
            result = false;
    }
    return result;
}
