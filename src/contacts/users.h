#pragma once
// Database users and their roles.  Accounts are the server's: they are
// created, changed and dropped with SQL on a connection of the administrator
// (SYSDBA) opened for the one action; a user changes his own password on a
// connection of his own.  Passwords are never kept nor shown.
#include <QString>
#include <QStringList>

class TDataModule1;

// The accounts that may be deleted here (members of USERALARME).
QStringList GetListeUsers(TDataModule1 &dm, bool newtransaction, bool &trtok);

// typeaction "add", "modify" or "delete".  0 done, 1 the administrator's
// connection failed (wrong password), 2 the server refused the change (or
// the name or password was not acceptable: nothing was sent), 3 giving or
// taking back the roles failed.
int GestionAdmin_User(TDataModule1 &dm, const QString &typeaction, const QString &UserN, const QString &PassW,
                      const QString &SYSDBPass);

// "grant": the plain user's role and the right to be managed here;
// "revoke": every role of the program.
bool ModifDroit(TDataModule1 &dm, const QString &typ, const QString &user, const QString &sysdbpass);

// 0 done, 1 the user's connection with the old password failed, 2 the
// server refused the new one, 3 the program could not reconnect with it.
int ModifPassword(TDataModule1 &dm, const QString &UserN, const QString &OldPassw, const QString &NewPassW);

// Why a user name or a password cannot be used (French), empty when it can.
QString userNameProblem(const QString &name);
QString passwordProblem(const QString &password);
