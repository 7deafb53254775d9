// Accounts managed from the program on a real server: created with the
// plain role, able to log in over TCP, password changed, deleted and then
// unable to log in.  Passwords never appear in a message.
#include "badinput.h"
#include "datamodule.h"
#include "parampwdform.h"
#include "testsupport.h"
#include "users.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

using namespace TestSupport;

class TstUsers : public QObject {
    Q_OBJECT
    QString m_path, m_db, m_admin, m_user;
    Recorder m_rec;

    bool logIn(TDataModule1 &dm, const QString &user, const QString &password,
               const QString &role = QStringLiteral("USERTAVMR"))
    {
        dm.setDatabaseName(m_db);
        dm.clearParams();
        dm.setParam(QStringLiteral("user_name"), user);
        dm.setParam(QStringLiteral("password"), password);
        dm.setParam(QStringLiteral("sql_role_name"), role);
        dm.connectTimeoutMs = 3000;
        return dm.connect();
    }
    bool canLogIn(const QString &user, const QString &password)
    {
        TDataModule1 dm;
        return logIn(dm, user, password);
    }
    int admin(const QString &action, const QString &user, const QString &password, const QString &sysdba)
    {
        TDataModule1 dm;
        if (!logIn(dm, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")))
            return -1;
        return GestionAdmin_User(dm, action, user, password, sysdba);
    }
    bool listed(const QString &user)
    {
        TDataModule1 dm;
        bool trtok = false;
        return logIn(dm, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR"))
            && GetListeUsers(dm, true, trtok).contains(user);
    }

private slots:
    void initTestCase()
    {
        QString why;
        m_path = freshServerDb(QStringLiteral("tav_test_users"), &why);
        if (m_path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        // over TCP: the server checks the passwords
        m_db = QStringLiteral("127.0.0.1:") + m_path;
        m_admin = sysdbaPassword();
        // accounts are the server's, shared by every database: a name of this run
        m_user = QStringLiteral("TAVT_%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    }
    void cleanupTestCase()
    {
        if (m_path.isEmpty())
            return;
        for (const QString &u : {m_user, m_user + QStringLiteral("S")})
            admin(QStringLiteral("delete"), u, QString(), m_admin);
        dropServerDb(m_path);
    }

    void namesAndPasswordsChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("problem");
        QTest::newRow("administrator") << "sysdba" << "x" << "SYSDBA";
        QTest::newRow("injection") << "X; DROP USER GERANT" << "x" << "incorrect";
        QTest::newRow("accent") << "ÉLODIE" << "x" << "incorrect";
        QTest::newRow("digit first") << "1ABC" << "x" << "incorrect";
        QTest::newRow("space in password") << "PAUL" << "mot passe" << "espace";
        QTest::newRow("no password") << "PAUL" << "" << "manquant";
    }
    void namesAndPasswordsChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, problem);
        const QString said = userNameProblem(name.toUpper()) + passwordProblem(password);
        QVERIFY2(said.contains(problem), qPrintable(said));
        // refused before anything reaches the server
        QCOMPARE(admin(QStringLiteral("add"), name, password, m_admin), 2);
        QVERIFY(!canLogIn(name.toUpper(), password));
    }

    void lifeOfAnAccount()
    {
        const QString pw = QStringLiteral("Qu'1l-fait_b3au");
        m_rec.clear();
        QCOMPARE(admin(QStringLiteral("add"), m_user, pw, QStringLiteral("wrong")), 1);
        QVERIFY(!canLogIn(m_user, pw));

        QCOMPARE(admin(QStringLiteral("add"), m_user.toLower(), pw, m_admin), 0);
        QVERIFY(listed(m_user));
        {
            TDataModule1 dm;
            QVERIFY(logIn(dm, m_user, pw));
            QCOMPARE(dm.currentRole(), QStringLiteral("USERTAVMR"));
        }
        // adding a name that exists keeps its password
        QCOMPARE(admin(QStringLiteral("add"), m_user, QStringLiteral("autre"), m_admin), 0);
        QVERIFY(canLogIn(m_user, pw));

        // his own change: wrong old password, a space, then a good one
        {
            TDataModule1 dm;
            QVERIFY(logIn(dm, m_user, pw));
            QCOMPARE(ModifPassword(dm, m_user, QStringLiteral("faux"), QStringLiteral("neuf")), 1);
            QCOMPARE(ModifPassword(dm, m_user, pw, QStringLiteral("ne uf")), 2);
            QVERIFY(canLogIn(m_user, pw));
            QCOMPARE(ModifPassword(dm, m_user, pw, QStringLiteral("N3uf'!")), 0);
            QVERIFY(dm.connected());
        }
        QVERIFY(!canLogIn(m_user, pw));
        QVERIFY(canLogIn(m_user, QStringLiteral("N3uf'!")));

        QCOMPARE(admin(QStringLiteral("delete"), m_user, QString(), m_admin), 0);
        QVERIFY(!canLogIn(m_user, QStringLiteral("N3uf'!")));
        QVERIFY(!listed(m_user));
        for (const QString &t : m_rec.texts()) {
            QVERIFY2(!t.contains(pw) && !t.contains(QStringLiteral("N3uf")) && !t.contains(m_admin), qPrintable(t));
        }
    }

    // The screen's checks come first, in order, and send nothing.
    void screenChecks_data()
    {
        QTest::addColumn<QStringList>("fields");   // admin, name, password, confirmation
        QTest::addColumn<QString>("message");
        QTest::newRow("no administrator password")
            << QStringList{"", "PAUL", "pw", "pw"} << "Mot de passe de l'administrateur de la base de données manquant";
        QTest::newRow("no name") << QStringList{"a", "", "pw", "pw"} << "Username du nouvel utilisateur manquant";
        QTest::newRow("not a name") << QStringList{"a", "PAUL-DUPONT", "pw", "pw"} << "Nom d'utilisateur incorrect";
        QTest::newRow("only spaces") << QStringList{"a", "   ", "pw", "pw"} << "Username du nouvel utilisateur manquant";
        QTest::newRow("administrator's name") << QStringList{"a", "SYSDBA", "pw", "pw"} << "SYSDBA";
        QTest::newRow("no password") << QStringList{"a", "PAUL", "", ""} << "Mot de passe du nouvel utilisateur manquant";
        QTest::newRow("spaces only password") << QStringList{"a", "PAUL", "  ", "  "} << "Mot de passe du nouvel utilisateur manquant";
        QTest::newRow("confirmation")
            << QStringList{"a", "PAUL", "pw", "pW"} << "La confirmation du mot de passe du nouvel utilisateur ne correspond pas";
        // what may be pasted into the name and the password
        TextField name;
        name.length = 31;
        name.required = true;
        // (the field itself takes no more than 31 characters)
        for (const BadCase &c : textCases(name))
            if (!c.value.trimmed().isEmpty() && c.name != "one over"
                    && !userNameProblem(QString(c.value).remove(' ').toUpper()).isEmpty())
                QTest::addRow("name: %s", qPrintable(c.name)) << QStringList{"a", c.value, "pw", "pw"} << "Nom d'utilisateur incorrect";
        const QList<QPair<QString, QString>> passwords = {
            {"p\tw", "espace"}, {QString("p") + QChar(0) + "w", "caractère de contrôle"}, {QString("p") + QChar(7), "caractère de contrôle"},
            {QString(65, 'p'), "Mot de passe trop long : 64 caractères au plus."}};
        for (const auto &p : passwords)
            QTest::addRow("password: %s", qPrintable(p.second)) << QStringList{"a", "PAUL", p.first, p.first} << p.second;
    }
    void screenChecks()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        TDataModule1 dm;
        QVERIFY(logIn(dm, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        TParamPwdForm f(dm);
        f.EditAdmin->setText(fields[0]);
        f.EditNewUser->setText(fields[1]);
        f.EditNewPwd->setText(fields[2]);
        f.EditNewConfirm->setText(fields[3]);
        m_rec.clear();
        const TableSnapshot before(m_db, {"SEC$USERS"});
        f.ButtonAddClick();
        QCOMPARE(m_rec.shown.size(), 1);
        QVERIFY2(m_rec.last().contains(message), qPrintable(m_rec.last()));
        QCOMPARE(m_rec.shown[0].kind, Dlg::Kind::Warning);
        TAV_VERIFY_UNCHANGED(before);
        // nothing done: nothing emptied (spaces alone are gone)
        QCOMPARE(f.EditAdmin->text(), QString(fields[0]).remove(' '));
        QCOMPARE(f.EditNewPwd->text(), QString(fields[2]).remove(' '));
    }

    // Through the screen: created, listed, deleted; the connected user
    // cannot be deleted; the administrator's password is not kept.
    void screenAddAndDelete()
    {
        TDataModule1 dm;
        QVERIFY(logIn(dm, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        TParamPwdForm f(dm);
        const QString name = m_user + QStringLiteral("S");
        // typed with spaces, which every action removes first
        QTest::keyClicks(f.EditAdmin, m_admin + QStringLiteral(" "));
        QTest::keyClicks(f.EditNewUser, QStringLiteral(" ") + name.left(2).toLower() + QStringLiteral(" ")
                                            + name.mid(2).toLower() + QStringLiteral(" "));
        QTest::keyClicks(f.EditNewPwd, QStringLiteral("s3 cret"));
        QTest::keyClicks(f.EditNewConfirm, QStringLiteral(" s3cret"));
        m_rec.clear();
        f.ButtonAddClick();
        QCOMPARE(m_rec.last(), QStringLiteral("Ajout de l'utilisateur ") + name + QStringLiteral(" effectué"));
        QVERIFY(f.EditAdmin->text().isEmpty());
        QVERIFY(f.ComboBoxUsers->findText(name) >= 0);
        QVERIFY(canLogIn(name, QStringLiteral("s3cret")));

        // nothing selected: nothing happens
        f.ComboBoxUsers->setCurrentIndex(-1);
        m_rec.clear();
        f.ButtonDeleteClick();
        QVERIFY(m_rec.shown.isEmpty());

        f.ComboBoxUsers->addItem(QStringLiteral("GERANT"));
        f.ComboBoxUsers->setCurrentText(QStringLiteral("GERANT"));
        f.EditAdmin->setText(m_admin);
        f.ButtonDeleteClick();
        QCOMPARE(m_rec.last(), QStringLiteral("Vous ne pouvez pas supprimer l'utilisateur que vous utilisez actuellement"));

        f.ComboBoxUsers->setCurrentIndex(f.ComboBoxUsers->findText(name));
        m_rec.answers = {true};
        f.ButtonDeleteClick();
        QCOMPARE(m_rec.last(), QStringLiteral("Suppression de l'utilisateur ") + name + QStringLiteral(" effectué"));
        QVERIFY(f.ComboBoxUsers->findText(name) < 0);
        QVERIFY(!canLogIn(name, QStringLiteral("s3cret")));
    }

    // "Utilisateur connecté" is shown, not typed: drawn as the window, out
    // of the Tab order, the connected user in it.
    void connectedUserShownOnly()
    {
        TDataModule1 dm;
        QVERIFY(logIn(dm, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        TParamPwdForm f(dm);
        auto *user = f.findChild<QLineEdit *>(QStringLiteral("EditUser"));
        QVERIFY(user);
        QCOMPARE(user->text(), QStringLiteral("GERANT"));
        QVERIFY(user->isReadOnly());
        QCOMPARE(user->palette().color(QPalette::Base), user->palette().color(QPalette::Window));
        QVERIFY(!(user->focusPolicy() & Qt::TabFocus));
    }
};

QTEST_MAIN(TstUsers)
#include "tst_users.moc"
