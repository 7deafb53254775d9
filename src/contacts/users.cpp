/*
 * Manages the server's user accounts and the program's roles with SQL run as SYSDBA on a throwaway
 * connection. OwnConnection opens that connection under a unique name and removes it when it goes
 * out of scope. GestionAdmin_User validates the input and looks the account up in SEC$USERS. It
 * then creates, alters or drops the account, and afterwards calls ModifDroit, which grants or
 * revokes the roles and writes one history row per role in the same transaction. ModifPassword
 * changes a password on the user's own connection, then reconnects the data module with the new
 * one.
 */
#include "users.h"

#include "datamodule.h"
#include "sqlstmt.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// The order matters: a grant takes entries 0 and 2 only, and a revoke takes all three.
const QStringList kRoles = {QStringLiteral("USERTAVMR"), QStringLiteral("GESTTAVMR"), QStringLiteral("USERALARME")};

// A connection of its own to the data module's database, closed and
// forgotten (password included) when it goes out of scope.
class OwnConnection {
public:
    // A fresh UUID in the name gives each instance its own Qt connection. open() reports whether
    // db.open() succeeded, and callers test it before run().
    OwnConnection(const TDataModule1 &dm, const QString &user, const QString &password)
        : m_name(QStringLiteral("tav-users-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
        db.setDatabaseName(dm.databaseName());
        db.setUserName(user);
        db.setPassword(password);
        m_open = db.open();
    }
    // The inner scope releases the local QSqlDatabase handle before removeDatabase, because Qt
    // expects no handle to a connection to be alive when it is removed.
    ~OwnConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool open() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Runs statements in one transaction, statement i with the values
    // binds[i] when given; on failure rolls back and gives the engine's
    // message.
    bool run(const QStringList &statements, QString *error, const QList<QVariantList> &binds = {})
    {
        QSqlDatabase d = db();
        if (!d.transaction()) {
            *error = d.lastError().text();
            return false;
        }
        for (qsizetype i = 0; i < statements.size(); ++i) {
            QSqlQuery q(d);
            bool ran = false;
            // A statement with a non-empty binds entry is prepared and bound positionally; the
            // others run as plain text, which is how parameterless DDL goes through. For a grant,
            // ModifDroit passes two GRANTs with empty entries, then two procedure calls with three
            // values each.
            if (i < binds.size() && !binds[i].isEmpty()) {
                ran = q.prepare(statements[i]);
                for (const QVariant &v : binds[i])
                    q.addBindValue(v);
                ran = ran && q.exec();
            } else {
                ran = q.exec(statements[i]);
            }
            // The rollback undoes every earlier statement of the batch.
            if (!ran) {
                *error = q.lastError().text();
                d.rollback();
                return false;
            }
        }
        if (!d.commit()) {
            *error = d.lastError().text();
            d.rollback();
            return false;
        }
        return true;
    }

private:
    QString m_name;
    bool m_open = false;
};

// A password as an SQL literal: DDL takes no parameters.
QString quoted(const QString &password)
{
    // Doubling each single quote keeps the literal closed: ab'c becomes 'ab''c'.
    QString p = password;
    p.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + p + QLatin1Char('\'');
}

// *ok tells whether the lookup ran, and found is false when it did not, so callers test *ok first.
// The commit ends this read before run() starts its own transaction.
bool userExists(OwnConnection &c, const QString &user, bool *ok)
{
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = ?"));
    q.addBindValue(user);
    *ok = q.exec();
    const bool found = *ok && q.next();
    c.db().commit();
    return found;
}

} // namespace

QString userNameProblem(const QString &name)
{
    // The pattern allows one letter plus up to 30 more, with no quotes, spaces or punctuation,
    // which is what lets callers paste a checked name unquoted into DDL.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    if (name.isEmpty())
        return QStringLiteral("Nom d'utilisateur manquant");
    if (!ident.match(name).hasMatch())
        return QStringLiteral("Nom d'utilisateur incorrect : une lettre suivie de lettres sans accent, de chiffres "
                              "ou de « _ », 31 caractères au plus.");
    // The check ignores case, so sysdba is refused as well.
    if (name.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Le compte SYSDBA est celui de l'administrateur du serveur : il ne se gère pas ici.");
    return QString();
}

QString passwordProblem(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Mot de passe manquant");
    // Spaces and control characters are reported before the length, so a 70-character password
    // containing a space gets the space message.
    for (const QChar c : password) {
        if (c.isSpace())
            return QStringLiteral("Un mot de passe ne contient pas d'espace.");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Un mot de passe ne contient pas de caractère de contrôle.");
    }
    if (password.size() > 64)
        return QStringLiteral("Mot de passe trop long : 64 caractères au plus.");
    return QString();
}

QStringList GetListeUsers(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    QStringList users;
    // Names come back space-padded, hence the trimmed() in the row callback.
    SqlStmt s{QStringLiteral("SELECT DISTINCT RDB$USER from RDB$USER_PRIVILEGES"),
              QStringLiteral("Where RDB$PRIVILEGE     = 'M'"), QStringLiteral("AND   RDB$RELATION_NAME = 'USERALARME'"),
              QStringLiteral("ORDER BY  RDB$USER ASC")};
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { users << q.value(0).toString().trimmed(); });
    return users;
}

bool ModifDroit(TDataModule1 &dm, const QString &typ, const QString &user, const QString &sysdbpass)
{
    // The name is upper-cased before the check, and a name that fails returns false before any
    // connection is opened.
    const QString name = user.toUpper();
    if (!userNameProblem(name).isEmpty())
        return false;
    const bool grant = typ == QLatin1String("grant");
    if (!grant && typ != QLatin1String("revoke"))
        return false;
    const QStringList roles = grant ? QStringList{kRoles[0], kRoles[2]} : kRoles;
    QStringList statements;
    for (const QString &role : roles)
        statements << (grant ? QStringLiteral("GRANT ") + role + QStringLiteral(" TO ") + name
                             : QStringLiteral("REVOKE ") + role + QStringLiteral(" FROM ") + name);
    // the history of rights, in the same transaction as the change
    QList<QVariantList> binds(statements.size());
    // binds starts with one empty list per GRANT or REVOKE, so that binds[i] lines up with
    // statements[i]. Each history call appended after them takes the name, the role, and Y or N.
    for (const QString &role : roles) {
        statements << QStringLiteral("EXECUTE PROCEDURE HISTO_DROIT(?, ?, ?)");
        binds << QVariantList{name, role, grant ? QStringLiteral("Y") : QStringLiteral("N")};
    }
    // A failed open returns false without showing a box.
    OwnConnection admin(dm, QStringLiteral("SYSDBA"), sysdbpass);
    if (!admin.open())
        return false;
    QString error;
    if (!admin.run(statements, &error, binds)) {
        // The box lists every statement; none of them carries a password.
        dm.showError(ErrLayout::A, statements.join(QLatin1Char('\n')), error);
        return false;
    }
    return true;
}

int GestionAdmin_User(TDataModule1 &dm, const QString &typeaction, const QString &UserN, const QString &PassW,
                      const QString &SYSDBPass)
{
    const QString name = UserN.toUpper();
    const bool add = typeaction == QLatin1String("add");
    const bool modify = typeaction == QLatin1String("modify");
    const bool del = typeaction == QLatin1String("delete");
    // Returns 2 before contacting the server when the action is unknown or the name is invalid,
    // or, except for delete, when the password is invalid.
    if (!(add || modify || del) || !userNameProblem(name).isEmpty()
        || (!del && !passwordProblem(PassW).isEmpty()))
        return 2;
    {
        // This scope closes the administrator connection before ModifDroit opens its own.
        OwnConnection admin(dm, QStringLiteral("SYSDBA"), SYSDBPass);
        if (!admin.open())
            return 1;
        bool ok = false;
        const bool exists = userExists(admin, name, &ok);
        if (!ok)
            return 2;
        QString sql, shown;
        // Add or modify on a missing account creates it; modify on an existing one changes its
        // password; delete on an existing one drops it. Add on an existing account, or delete on a
        // missing one, leaves sql empty: nothing is sent, but the roles are still granted or
        // revoked below.
        if (!exists && (add || modify)) {
            sql = QStringLiteral("CREATE USER ") + name + QStringLiteral(" PASSWORD ") + quoted(PassW);
            // shown masks the password, both for the box and for the engine's error text.
            shown = QStringLiteral("CREATE USER ") + name + QStringLiteral(" PASSWORD '***'");
        } else if (exists && modify) {
            sql = QStringLiteral("ALTER USER ") + name + QStringLiteral(" PASSWORD ") + quoted(PassW);
            shown = QStringLiteral("ALTER USER ") + name + QStringLiteral(" PASSWORD '***'");
        } else if (exists && del) {
            sql = shown = QStringLiteral("DROP USER ") + name;
        }
        QString error;
        if (!sql.isEmpty() && !admin.run({sql}, &error)) {
            // the engine may quote the statement: the password stays out of sight
            error.replace(sql, shown);
            dm.showError(ErrLayout::A, shown, error);
            return 2;
        }
    }
    // Modify changes no roles, even when it has just created the account.
    if (del)
        return ModifDroit(dm, QStringLiteral("revoke"), name, SYSDBPass) ? 0 : 3;
    if (add)
        return ModifDroit(dm, QStringLiteral("grant"), name, SYSDBPass) ? 0 : 3;
    return 0;
}

int ModifPassword(TDataModule1 &dm, const QString &UserN, const QString &OldPassw, const QString &NewPassW)
{
    if (!passwordProblem(NewPassW).isEmpty())
        return 2;
    {
        // Opening with the old password is what checks it; a failure returns 1.
        OwnConnection own(dm, UserN, OldPassw);
        if (!own.open())
            return 1;
        QString error;
        if (!own.run({QStringLiteral("ALTER CURRENT USER SET PASSWORD ") + quoted(NewPassW)}, &error))
            return 2;
    }
    // The data module's own connection still uses the old password, so it commits, disconnects,
    // stores the new password and reconnects.
    dm.CommitTransaction();
    dm.disconnect();
    dm.setParam(QStringLiteral("password"), NewPassW);
    return dm.connect() ? 0 : 3;
}
