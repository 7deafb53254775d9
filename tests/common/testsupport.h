#pragma once
// Shared test helpers: a fresh database built from db/ and a dialogs seam that
// records every message and answers questions from a script.
#include "dialogs.h"

#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QList>
#include <QThread>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>

class SqlStmt;
class TDataModule1;

namespace TestSupport {

struct Shown { Dlg::Kind kind; QString text; };

class Recorder : public Dlg::Seam {
public:
    Recorder() { Dlg::install(this); }
    ~Recorder() override { Dlg::install(nullptr); }
    bool show(Dlg::Kind kind, const QString &text) override;
    int exec(QDialog *dialog) override;

    QList<Shown> shown;
    QList<bool> answers;          // answers to questions, in order (default: Yes)
    QStringList openedScreens;    // class names of the modal screens asked for
    bool echo = false;            // each message printed too (unattended runs)
    // Drives a modal screen; returns its result. Default: rejects it.
    std::function<int(QDialog *)> onExec;

    QStringList texts() const;
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); openedScreens.clear(); }
};

// Path of the db/ folder of the sources.
QString dbDir();
// Runs db/create_db.sh with `args`, on the scripts of `schemaDir` when
// given; true when it succeeded, *out its output.
bool runCreateDb(const QStringList &args, QString *out = nullptr, const QString &schemaDir = QString());
// Builds a fresh embedded database (with the demo data) in a new temporary
// folder and returns its path; the folder is removed at exit.
QString freshEmbeddedDb(bool demo = true);
// Builds a fresh database on the test server at 127.0.0.1 (or returns empty
// with the reason in *why when no server answers).
QString freshServerDb(const QString &name, QString *why = nullptr);
// Drops a database made by freshServerDb.
void dropServerDb(const QString &path);
// Server SYSDBA password as the test command set it up.
QString sysdbaPassword();

// Connects a data module to an embedded database as the given user and role.
bool connectEmbedded(TDataModule1 &dm, const QString &path, const QString &user = QStringLiteral("SYSDBA"),
                     const QString &role = QString());
// Connects a data module to a database (a path, or HOST/PORT:path) as the
// given user, password and role.
bool connectAs(TDataModule1 &dm, const QString &database, const QString &user, const QString &password,
               const QString &role = QString());

// A statement whose "?" are bound, in order, to `values` (null for a null
// value).
SqlStmt bound(const QString &sql, const QVariantList &values = {});

// Stores a setting as a database made before its checks may hold it (the
// bounds and numbering triggers set aside meanwhile); `admin` is an
// administrator's connection.
bool storeSettingUnchecked(TDataModule1 &admin, const QString &key, const QString &value);

// The cases of a text field's length check, for a _data function: columns
// "unit" (what is repeated) and "over" (characters past the field's
// length; -1: 10,000 in all); `wide` is a character of 4 UTF-8 bytes.
void addTextLimitCases(const QString &wide);

// Points the data module's folders (data, documents) into a temporary folder.
void isolateFolders();

// Another workstation's transaction on an embedded database: it runs `sql`
// (bound to `values`) as the administrator and keeps the change
// uncommitted until a statement containing `waiter` is seen running on
// another connection (waiting for the rows it holds), then commits.  The
// test starts it, waits for held(), then runs the statement that has to
// wait; afterwards wait() and check sawWaiter.
class HeldChange : public QThread {
public:
    HeldChange(QString path, QString sql, QVariantList values, QString waiter);
    ~HeldChange() override;
    bool held();   // false when the change failed (see error)
    std::atomic<bool> sawWaiter{false};
    QString error;
protected:
    void run() override;
private:
    QString m_path, m_sql, m_waiter;
    QVariantList m_values;
    QSemaphore m_held;
    std::atomic<bool> m_ok{false};
};

} // namespace TestSupport

#include "shop.h"
