#pragma once
// The shop that tests and benchmarks build on: a database made from db/
// (blank, with the demo data, or filled by a generated script of bench/),
// the administrator's connection that sets it up, and a workstation on it.
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class QSqlDatabase;
class TDataModule1;

namespace TestSupport {

class Recorder;

// A generated script of bench/ (e.g. "fleet/fleet_large.sql").
QString benchScript(const QString &name);

// A plain connection on an embedded database (or, as SYSDBA, on the test
// server: "127.0.0.1:/path"), opened, without the data module (bare reads,
// another workstation); close it and remove `name` when done.
QSqlDatabase bareConnection(const QString &name, const QString &path, const QString &user = QStringLiteral("SYSDBA"),
                            const QString &role = QString());
// Every row of `sql`, each column as text, forward only; in a transaction
// of its own unless one is open on `db`.  Empty with *ok false on failure.
QList<QStringList> fetchAll(QSqlDatabase &db, const QString &sql, bool *ok = nullptr);

// The connection settings a workstation starts with (param.ini).
bool writeIni(const QString &file, const QString &database, const QString &user = QStringLiteral("GERANT"),
              const QString &protocol = QStringLiteral("LOCAL"), const QString &server = QStringLiteral("127.0.0.1"));

// GENE_ALARME as the main window sends it, for dm's user, in a transaction
// of its own: the number of alerts it made, -1 when it failed.
int generateAlerts(TDataModule1 &dm);

// A shop's database and the administrator's connection (sys) that fills
// it and looks at it.
struct Shop {
    QString path;
    std::unique_ptr<TDataModule1> sys;
    int lastAircraft = 0;

    Shop();
    virtual ~Shop();
    // A fresh database in a temporary folder, or at `at` when given (an
    // existing file there is replaced); the demo data when asked.
    bool create(bool demo, const QString &at = QString());
    // A fresh shop without demo data, its users given their roles.
    bool createBlank() { return create(false) && grantUsers(); }
    // The administrator on an existing database.
    bool attachSys(const QString &database);
    // The demo users get their roles (a blank shop has the users only).
    bool grantUsers();
    // Runs a generated script of bench/ (one EXECUTE BLOCK).
    bool fill(const QString &script);

    // A write as the administrator, "?" bound in order to `values`.
    bool sysExec(const QString &sql, const QVariantList &values = {});
    // The rows (the first row) of a read as the administrator.
    QList<QVariantList> sysRows(const QString &sql);
    QVariantList sysRow(const QString &sql);
    // Every sheet and order line of the demo gone (invoiced sheets first
    // un-invoiced, as only that frees their lines); their stock moves undone.
    bool clearDemoLines();

    // An aircraft with `cell` airframe minutes since new; its id.
    int aircraft(int cell, const QVariant &cn = QVariant(), const QVariant &dfinact = QVariant());
    struct Item {
        QString typ = QStringLiteral("EQP");
        int idtype = 72;
        int ideqp = 1;
        int suivi = 2;   // 0 date, 1 hours, 2 both, 3 none
        QVariant dateprpose, hdvavpose, datepose, hdvpose, potcal, potcalunit, pothdv;
    };
    bool item(int idaircraft, const Item &it);
    // An aircraft at 1000 h whose engine, fitted at 0 h with 1000 h of
    // potential, has just used it up: one item due.  0 when it failed.
    int dueAircraft();
    bool visit(int idaircraft, int idvis, const QVariant &hdvvis, const QVariant &calvis, const QVariant &calunit,
               const QVariant &ddervis, const QVariant &hdvcellder);
};

// A workstation on a fresh demo shop, for the screen tests: folders
// isolated, every message recorded, files "opened" listed instead of
// opened; dm the workstation under test.
struct Workstation : Shop {
    std::unique_ptr<Recorder> rec;
    std::unique_ptr<TDataModule1> dm;
    QStringList opened;

    Workstation();
    ~Workstation() override;
    // Builds the database and connects both; false when anything failed.
    bool open(const QString &user = QStringLiteral("GERANT"), const QString &role = QStringLiteral("GESTTAVMR"));
    // The same on a database that a test case shares between its tests.
    bool attach(const QString &database, const QString &user = QStringLiteral("GERANT"),
                const QString &role = QStringLiteral("GESTTAVMR"));
};

} // namespace TestSupport
