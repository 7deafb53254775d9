/*
 * Lets the user change their own password, and lets a holder of the database administrator's
 * password add or delete accounts. Each action strips spaces from its fields, runs its checks
 * through EditSession::runChecks with the field each check concerns, calls ModifPassword or
 * GestionAdmin_User, and shows a message chosen by the returned code. The password fields are
 * cleared after each call whatever the result, and the user list is reloaded after each add or
 * delete.
 */
#include "parampwdform.h"
#include "ui_parampwdform.h"

#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "users.h"

#include <QCoreApplication>


TParamPwdForm::TParamPwdForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::ParamPwdForm>())
{
    ui->setupUi(this);
    EditOld = ui->EditOld;
    EditNew = ui->EditNew;
    EditConfirm = ui->EditConfirm;
    EditAdmin = ui->EditAdmin;
    EditNewUser = ui->EditNewUser;
    EditNewPwd = ui->EditNewPwd;
    EditNewConfirm = ui->EditNewConfirm;
    ComboBoxUsers = ui->ComboBoxUsers;
    Fields::setupReadOnly(ui->EditUser);
    ui->EditUser->setText(m_dm.userName());
    // Names are set in capitals as they are typed; the cursor position is saved and put back
    // because setText moves it to the end.
    connect(EditNewUser, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EditNewUser->cursorPosition();
        EditNewUser->setText(t.toUpper());
        EditNewUser->setCursorPosition(pos);
    });
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TParamPwdForm::ButtonValidClick);
    connect(ui->ButtonAdd, &QPushButton::clicked, this, &TParamPwdForm::ButtonAddClick);
    connect(ui->ButtonDelete, &QPushButton::clicked, this, &TParamPwdForm::ButtonDeleteClick);
    loadUsers();
}

TParamPwdForm::~TParamPwdForm() = default;

// Spaces are never part of a name or a password here: every action first
// removes them from the fields it uses, where the user sees it.
static void removeSpaces(std::initializer_list<QLineEdit *> fields)
{
    // Only fields that contain a space are rewritten.
    for (QLineEdit *e : fields)
        if (e->text().contains(QLatin1Char(' ')))
            e->setText(e->text().remove(QLatin1Char(' ')));
}

void TParamPwdForm::loadUsers()
{
    bool trtok = false;
    ComboBoxUsers->clear();
    ComboBoxUsers->addItems(GetListeUsers(m_dm, true, trtok));
    // No user is preselected, so delete does nothing until one is chosen.
    ComboBoxUsers->setCurrentIndex(-1);
}

void TParamPwdForm::ButtonValidClick()
{
    removeSpaces({EditOld, EditNew, EditConfirm});
    const QString old = EditOld->text(), now = EditNew->text();
    // The problem is found before the checks so that its message can go with the check that uses
    // it.
    const QString problem = passwordProblem(now);
    // The old password entered must equal the data module's "password" value.
    if (!EditSession::runChecks(
            {{[&] { return !old.isEmpty(); }, QStringLiteral("Ancien mot de passe manquant"), EditOld},
             {[&] { return !now.isEmpty(); }, QStringLiteral("Nouveau mot de passe manquant"), EditNew},
             {[&] { return now == EditConfirm->text(); },
              QStringLiteral("La confirmation du nouveau mot de passe ne correspond pas"), EditConfirm},
             {[&] { return problem.isEmpty(); }, problem, EditNew},
             {[&] { return old == m_dm.param(QStringLiteral("password")); },
              QStringLiteral("Mot de passe actuel incorrect"), EditOld}}))
        return;
    // The account changed is the one the data module reports as logged in, not a name typed on
    // screen.
    const int code = ModifPassword(m_dm, m_dm.userName(), old, now);
    for (QLineEdit *e : {EditOld, EditNew, EditConfirm})
        e->clear();
    if (code == 0) {
        Dlg::info(QStringLiteral("Modification du mot de passe effectué"));
    } else if (code == 3) {
        // Code 3 means reconnecting with the new password failed; the application then exits with
        // status 1.
        Dlg::error(QStringLiteral("Echec lors de la tentative de connexion avec le nouveau mot de passe"));
        QCoreApplication::exit(1);
    } else {
        Dlg::error(QStringLiteral("L'erreur n°") + QString::number(code) + QStringLiteral(" s'est produite"));
    }
}

void TParamPwdForm::ButtonAddClick()
{
    removeSpaces({EditAdmin, EditNewUser, EditNewPwd, EditNewConfirm});
    // The name is set in capitals again because textEdited fires only on typing, not when the text
    // is set from code.
    const QString admin = EditAdmin->text(), name = EditNewUser->text().toUpper(),
                  pwd = EditNewPwd->text();
    const QString nameProblem = userNameProblem(name), pwdProblem = passwordProblem(pwd);
    if (!EditSession::runChecks(
            {{[&] { return !admin.isEmpty(); },
              QStringLiteral("Mot de passe de l'administrateur de la base de données manquant"), EditAdmin},
             {[&] { return !name.isEmpty(); }, QStringLiteral("Username du nouvel utilisateur manquant"), EditNewUser},
             {[&] { return nameProblem.isEmpty(); }, nameProblem, EditNewUser},
             {[&] { return !pwd.isEmpty(); }, QStringLiteral("Mot de passe du nouvel utilisateur manquant"), EditNewPwd},
             {[&] { return pwdProblem.isEmpty(); }, pwdProblem, EditNewPwd},
             {[&] { return pwd == EditNewConfirm->text(); },
              QStringLiteral("La confirmation du mot de passe du nouvel utilisateur ne correspond pas"),
              EditNewConfirm}}))
        return;
    const int code = GestionAdmin_User(m_dm, QStringLiteral("add"), name, pwd, admin);
    for (QLineEdit *e : {EditAdmin, EditNewPwd, EditNewConfirm})
        e->clear();
    loadUsers();
    if (code == 0) {
        // The name is cleared only on success, so a failed add can be retried without retyping it.
        EditNewUser->clear();
        Dlg::info(QStringLiteral("Ajout de l'utilisateur ") + name + QStringLiteral(" effectué"));
    } else if (code == 1) {
        Dlg::warning(QStringLiteral("Le mot de passe de l'administrateur est incorrect"));
    } else {
        Dlg::error(QStringLiteral("Erreur lors de la création de l'utilisateur ") + name + QStringLiteral(" code ")
                   + QString::number(code));
    }
}

void TParamPwdForm::ButtonDeleteClick()
{
    // Spaces are removed from the chosen name itself; with no selection nothing happens.
    const QString name = ComboBoxUsers->currentText().remove(QLatin1Char(' '));
    if (ComboBoxUsers->currentIndex() < 0 || name.isEmpty())
        return;
    removeSpaces({EditAdmin});
    const QString admin = EditAdmin->text();
    // The account in use cannot be deleted, and the names are compared without regard to case, so
    // "Admin" and "ADMIN" match.
    if (!EditSession::runChecks(
            {{[&] { return !admin.isEmpty(); },
              QStringLiteral("Mot de passe de l'administrateur de la base de données manquant"), EditAdmin},
             {[&] { return name.compare(m_dm.userName(), Qt::CaseInsensitive) != 0; },
              QStringLiteral("Vous ne pouvez pas supprimer l'utilisateur que vous utilisez actuellement"),
              ComboBoxUsers}}))
        return;
    // an account cannot be brought back with its password: asked first
    if (!Dlg::question(QStringLiteral("Supprimer l'utilisateur ") + name + QStringLiteral(" ?")))
        return;
    const int code = GestionAdmin_User(m_dm, QStringLiteral("delete"), name, QString(), admin);
    EditAdmin->clear();
    loadUsers();
    if (code == 0)
        Dlg::info(QStringLiteral("Suppression de l'utilisateur ") + name + QStringLiteral(" effectué"));
    else
        Dlg::error(QStringLiteral("Erreur lors de la suppression de l'utilisateur ") + name + QStringLiteral(" code ")
                   + QString::number(code));
}
