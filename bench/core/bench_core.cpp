// Start-up, login and parameter reads on the embedded demo database.
#include "datamodule.h"
#include "formconnexion.h"
#include "inifile.h"
#include "mainform.h"
#include "platform.h"
#include "screens.h"
#include "sqlstmt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

static double ms(QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

int main(int argc, char **argv)
{
    QElapsedTimer total;
    total.start();
    QTemporaryDir tmp;
    const QString db = tmp.path() + "/database.fdb";
    QProcess p;
    p.start("bash", {QStringLiteral(TAV_DB_DIR) + "/create_db.sh", db, "--demo"});
    p.waitForFinished(120000);
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "database creation failed\n");
        return 1;
    }
    qputenv("XDG_DATA_HOME", tmp.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", tmp.path().toUtf8());
    {
        QDir().mkpath(tmp.path() + "/Tavelmir");
        IniFile ini(tmp.path() + "/Tavelmir/param.ini");
        ini.setValue("SERVER", "PROTOCOL", "LOCAL");
        ini.setValue("SERVER", "NAME_OR_IP", "127.0.0.1");
        ini.setValue("DATABASE", "PATH", db);
        ini.setValue("DATABASE", "USER", "GERANT");
        ini.save();
    }

    QElapsedTimer t;
    t.start();
    QApplication app(argc, argv);
    TDataModule1 dm;
    auto *login = new TFormConnexion(dm);
    login->show();
    login->FormShow();
    QTest::qWaitForWindowExposed(login);
    QApplication::processEvents();
    const double toLogin = ms(t);

    t.restart();
    login->EditMdp->setText("gerant");
    login->ButtonConnexionClick();
    if (login->result() != QDialog::Accepted) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    delete login;
    RegisterScreens();
    TMainForm main(dm);
    main.show();
    main.RefreshAlertes();
    QTest::qWaitForWindowExposed(&main);
    QApplication::processEvents();
    const double toMain = ms(t);

    const int N = 10000;
    const QStringList keys{"ALERTEJOUR", "ALERTEHEUR", "IMPEXPENT", "IMPEXPREL", "TTVA", "AFFTVA", "TYPEBL", "VERSIONMIN"};
    bool trtok = true;
    // Floor: the same single-row SELECTs in a bare loop (one transaction per statement).
    QSqlDatabase bare = QSqlDatabase::addDatabase("QIBASE", "bare");
    bare.setDatabaseName(db);
    bare.setUserName("GERANT");
    bare.setPassword("x");
    bare.setConnectOptions("ISC_DPB_SQL_ROLE_NAME=GESTTAVMR");
    bare.open();
    int sink = 0;
    t.restart();
    for (int i = 0; i < N; ++i) {
        QSqlQuery q(bare);
        q.setForwardOnly(true);
        q.prepare("SELECT VPARAM\nFROM TBPARAM \nWHERE CPARAM=?");
        q.addBindValue(keys[i % keys.size()]);
        if (!q.exec()) {
            std::fprintf(stderr, "bare query failed\n");
            return 1;
        }
        if (q.next())
            sink += q.value(0).toString().size();
    }
    const double bareMs = ms(t);
    t.restart();
    for (int i = 0; i < N; ++i)
        sink += dm.GetParam(keys[i % keys.size()], true, trtok).size();
    const double getParamNew = ms(t);
    t.restart();
    for (int i = 0; i < N; ++i)
        sink += dm.GetParam(keys[i % keys.size()], false, trtok).size();
    dm.CommitTransaction();
    const double getParamJoin = ms(t);

    std::printf("Start to login screen shown          %8.1f ms\n", toLogin);
    std::printf("Connexion to main window shown       %8.1f ms\n", toMain);
    std::printf("10,000 bare single-row SELECTs       %8.1f ms\n", bareMs);
    std::printf("10,000 GetParam (new transaction)    %8.1f ms  ratio %.2f\n", getParamNew, getParamNew / bareMs);
    std::printf("10,000 GetParam (joined transaction) %8.1f ms  ratio %.2f\n", getParamJoin, getParamJoin / bareMs);
    std::printf("(checksum %d)\n", sink);
    main.close();
    return 0;
}
