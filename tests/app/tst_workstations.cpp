// Several workstations on one Firebird server over TCP: a record held by
// another workstation is refused within the lock time-out with the French
// message and the screen keeps what was typed; two saves of one sheet at
// the same instant cannot both pass; a record changed elsewhere since it
// was read is refused, naming who and when, on every record screen, which
// then shows the record as stored with what was typed; the stock other
// workstations move survives an article's save; hours added at once by two
// technicians and records created at once from three workstations are all
// kept, each under a number of its own; the writes of one sheet (its lines,
// activities, invoicing, deletion) and of one purchase order (its lines,
// its reception) collide, so that an invoice is always its sheet's total.
// (Alerts generated from two places: tst_alert_cycle; one sheet invoiced
// from two: tst_invoicing.)
#include "aircraft.h"
#include "aircraftform.h"
#include "article.h"
#include "articleform.h"
#include "bonlancement.h"
#include "bonlancementform.h"
#include "client.h"
#include "clientform.h"
#include "commande.h"
#include "commandeform.h"
#include "cra.h"
#include "datamodule.h"
#include "entretien.h"
#include "entretienform.h"
#include "equipement.h"
#include "fbtransaction.h"
#include "gridrows.h"
#include "inifile.h"
#include "opecompte.h"
#include "platform.h"
#include "procanswer.h"
#include "proccall.h"
#include "shop.h"
#include "sqlstmt.h"
#include "testsupport.h"
#include "visite.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

// Seconds: the lock time-out of this suite's param.ini.  The engine looks
// at its waits once a second: a wait ends within the last second.
constexpr int kWait = 3;

// Compared exactly, carriage return included, with what the recorder saw: the last message of a
// refused save in heldRecordRefusedInTime, and the only message in sameInstantSheetSaves. The
// purchase-order case of heldRecordRefusedInTime expects its procedure's own text instead.
const QString kHeld = QStringLiteral("Cet enregistrement est en cours de modification sur un autre poste : "
                                     "l'opération n'a pas été enregistrée.\rRéessayez dans un instant.");

// Workstations in threads write the record of messages at once.
struct LockedRecorder : Recorder {
    // Guards the base recorder's list of shown messages, which the threads of Poste and the main
    // thread can reach at the same time.
    QMutex mutex;
    // Holds the mutex for the whole base call, so two workstations reporting at once append their
    // messages one after the other. It returns the base answer unchanged.
    bool show(Dlg::Kind kind, const QString &text) override
    {
        QMutexLocker lock(&mutex);
        return Recorder::show(kind, text);
    }
};

// Poste::run builds and destroys its TDataModule1 only while holding this mutex, so no two threads
// construct or tear down a module together. Modules made on the main thread do not take it.
QMutex g_modules;   // a data module is made and dropped one at a time

// One workstation in a thread of its own (a connection belongs to the
// thread that opened it): it logs in, waits for the others, runs its job.
struct Poste : QThread {
    // The manager's login and role by default. hoursAddedAtOnce changes these three on one
    // workstation to log in as a technician with another role.
    QString db, user = QStringLiteral("GERANT"), password = QStringLiteral("gerant"),
            role = QStringLiteral("GESTTAVMR");
    // Runs on the thread's own module, only when the login succeeded and only after every
    // workstation has logged in.
    std::function<void(TDataModule1 &)> job;
    // Set by runTogether before start and owned by it. ready counts logins and go lets the jobs
    // begin.
    QSemaphore *ready = nullptr, *go = nullptr;
    // Stays empty unless the login was refused. runTogether appends it to the errors it returns.
    QString error;
    // The order matters: make the module, log in, report ready, wait for go, run the job, then
    // drop the module. Reporting ready even after a refused login keeps runTogether from waiting
    // forever on a workstation that will never run.
    void run() override
    {
        // Made here, in the thread, so that the connection it opens belongs to this thread.
        std::unique_ptr<TDataModule1> dm;
        {
            QMutexLocker lock(&g_modules);
            dm = std::make_unique<TDataModule1>();
        }
        QString why;
        // A refused login leaves error set and skips the job, but the thread still reports ready
        // and waits for go like the others.
        const bool in = connectAs(*dm, db, user, password, role);
        if (!in)
            error = QStringLiteral("connexion refusée pour ") + user;
        // Released once per workstation, whatever the login gave, because runTogether acquires
        // exactly one permit per workstation.
        ready->release();
        // Blocks until runTogether releases go, so the jobs of all workstations start as close
        // together as the scheduler allows.
        go->acquire();
        if (in)
            job(*dm);
        // The module is dropped on the thread that made it, under the same lock as its creation.
        QMutexLocker lock(&g_modules);
        dm.reset();
    }
};

// Starts the workstations together; the errors of those that failed.
QString runTogether(const QList<Poste *> &postes, const QString &db)
{
    // With three workstations, ready.acquire(3) returns only after the third has logged in (or
    // failed). release(3) then hands each one the go permit it waits for.
    QSemaphore ready, go;
    for (Poste *p : postes) {
        p->db = db;
        p->ready = &ready;
        p->go = &go;
        // Each thread starts logging in at once. The jobs wait until the acquire below has seen
        // all of them.
        p->start();
    }
    // Every workstation has its connection open before any job begins, so no job runs alone while
    // another is still logging in.
    ready.acquire(int(postes.size()));
    // One go permit per workstation. Each acquires exactly one, so none is left over.
    go.release(int(postes.size()));
    QString errors;
    for (Poste *p : postes) {
        // Waits up to two minutes for each in turn. A workstation still running adds "poste
        // bloqué; " and the loop goes on to the next, so one stuck thread cannot hide the others'
        // errors.
        if (!p->wait(120000))
            errors += QStringLiteral("poste bloqué; ");
        // Empty for a workstation that logged in. A refused login adds its message here.
        errors += p->error;
    }
    // An empty string means every workstation logged in and finished in time. Callers compare it
    // with an empty QString.
    return errors;
}

// Creates one record as its screen would; its number, or empty with *msg
// the database's answer.
using Create = std::function<QString(TDataModule1 &, int n, QString *msg)>;

// One write of a record and its parts, as a screen sends it.
using Write = std::function<ProcAnswer(TDataModule1 &)>;

// Turns a procedure's answer into the Create contract. msg gets the procedure's message when the
// call ran and "erreur SQL" otherwise, and msg must not be null. The number is returned trimmed,
// and only when accepted, so an empty result always means refused.
QString answered(const ProcAnswer &a, const QString &id, QString *msg)
{
    *msg = a.ran ? a.msg : QStringLiteral("erreur SQL");
    return a.accepted() ? id.trimmed() : QString();
}

// Picks, by name, how to create one record as its screen would. Any name other than the three
// tested below, "contacts" among them, gets the contact creator. Each creator puts n into a text
// field so the records of one run differ.
Create creator(const QString &kind)
{
    if (kind == QLatin1String("sheets"))
        return [](TDataModule1 &dm, int n, QString *msg) {
            // A sheet on client and aircraft 1 dated 01/03/2012, with the fields the insert needs
            // filled as text, as a screen holds them.
            Tentretien e = InitEntretien();
            e.IDCLIENT = e.IDAIRCRAFT = QStringLiteral("1");
            e.DATE_ENT = QStringLiteral("01/03/2012");
            e.LIBTITRE = QStringLiteral("Visite %1").arg(n);
            e.PUMOTTC = QStringLiteral("60.00");
            e.MOTTVA = QStringLiteral("20.00");
            e.MOVISTOTH = QStringLiteral("1");
            e.MOVISTOTM = QStringLiteral("00");
            e.MOSUPTOTH = QStringLiteral("0");
            e.MOSUPTOTM = QStringLiteral("00");
            // After the insert, the new number is read from e.IDENTRETIEN, so the write has to
            // leave it there.
            const ProcAnswer a = WriteEntretien(dm, e, QStringLiteral("insert"));
            return answered(a, e.IDENTRETIEN, msg);
        };
    if (kind == QLatin1String("work orders"))
        return [](TDataModule1 &dm, int n, QString *msg) {
            TBonLancement b = InitBonLancement(QString());
            b.IDAIRCRAFT = QStringLiteral("1");
            // Dated today, in the module's own date format, as the screen would fill it.
            b.DBON = TDataModule1::FormatDate(QDate::currentDate());
            b.LLIBCN = QStringLiteral("Bon %1").arg(n);
            const ProcAnswer a = WriteBonLancement(dm, b, QStringLiteral("insert"));
            return answered(a, b.IDBON, msg);
        };
    if (kind == QLatin1String("purchase orders"))
        return [](TDataModule1 &dm, int n, QString *msg) {
            // An order to supplier 7 dated 01/12/2026 with a two-line address and 20 as its tax
            // rate.
            TCommande k = InitCommande();
            k.DCDE = QStringLiteral("01/12/2026");
            k.IDFOURNIS = QStringLiteral("7");
            k.ADRFOURNIS = QStringLiteral("Aéro Pièces Services\nToulouse");
            k.TEXTELIBRE = QStringLiteral("Commande %1").arg(n);
            k.TTVA = QStringLiteral("20");
            // The new order's number is read from k.IDCDE once the insert has answered.
            const ProcAnswer a = WriteCommande(dm, k, QStringLiteral("insert"));
            return answered(a, k.IDCDE, msg);
        };
    // The fallback: a contact, whose name carries n and an apostrophe.
    return [](TDataModule1 &dm, int n, QString *msg) {
        Tclient c = InitClient(QStringLiteral("2"));
        c.RAISOC = QStringLiteral("Aéroclub l'Envol %1").arg(n);
        c.CODESTATUT = QStringLiteral("0");
        // The new contact's number is taken from c.IDCLIENT after the write.
        const ProcAnswer a = WriteClient(dm, c, QStringLiteral("insert"));
        return answered(a, c.IDCLIENT, msg);
    };
}

} // namespace

// All the tests share one server database created in initTestCase and dropped at the end. The
// administrator's connection sys sets up records and checks what is stored. rec records every
// message any workstation shows; tests clear it before each step they check.
class TstWorkstations : public QObject {
    Q_OBJECT
    std::unique_ptr<LockedRecorder> rec;
    QString m_path, m_db;
    // Logged in as SYSDBA, so changes it makes are named after SYSDBA in the refusal messages (see
    // sheetStampCheckedByTheDatabase).
    std::unique_ptr<TDataModule1> sys;   // the administrator, looking

    // Runs a read with bound values through sys and returns every row as a list of its column
    // values in order. No row gives an empty list.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {})
    {
        QList<QVariantList> out;
        bool trtok = true;
        // The callback runs once per fetched row and copies all of its columns, however many the
        // statement returns.
        sys->runRead(bound(sql, values), true, trtok, ErrLayout::A, [&](QSqlQuery &q) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        });
        return out;
    }
    // The first column of the first row, trimmed. QList::value gives a default QVariant when there
    // is no row, and a NULL turns into an empty string, so both cases give "".
    QString value(const QString &sql, const QVariantList &values = {})
    {
        return rows(sql, values).value(0).value(0).toString().trimmed();
    }
    // A record made by the administrator through its procedure: its key.
    QString made(const QString &sql, const QVariantList &values = {})
    {
        QString key;
        sys->runWrite(bound(sql, values), ErrLayout::A, [&](QSqlQuery &q) { key = q.value(0).toString().trimmed(); });
        return key;
    }

private slots:
    void initTestCase()
    {
        // Called before SpecialFolder is read below, so the folder it returns is the one every
        // connection of this suite reads.
        isolateFolders();
        rec = std::make_unique<LockedRecorder>();
        // every workstation of this suite reads this param.ini when it connects
        const QString dir = TDataModule1::SpecialFolder(Platform::Folder::LocalAppData) + QStringLiteral("/Tavelmir");
        QVERIFY(QDir().mkpath(dir));
        IniFile ini(dir + QStringLiteral("/param.ini"));
        // Three seconds, which keeps each refused save in heldRecordRefusedInTime short enough to
        // time.
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("LOCK_TIMEOUT"), QString::number(kWait));
        QVERIFY(ini.save());
        QString why;
        // On failure the path comes back empty and why gives the reason, shown in the skip
        // message.
        m_path = freshServerDb(QStringLiteral("tav_test_workstations"), &why);
        if (m_path.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Firebird server on 127.0.0.1: ") + why));
        m_db = QStringLiteral("127.0.0.1:") + m_path;
        sys = std::make_unique<TDataModule1>();
        // The SYSDBA password comes from the test support helpers and no role is asked for.
        QVERIFY(connectAs(*sys, m_db, QStringLiteral("SYSDBA"), sysdbaPassword(), QString()));
        // Confirms that the connection picked up the time-out written above. The timing bounds
        // later rely on it.
        QCOMPARE(FbTransaction::lockTimeout(), kWait);
    }

    // The administrator's connection is closed before the database is dropped, so it no longer
    // holds the database open.
    void cleanupTestCase()
    {
        sys.reset();
        // After a skip the path is empty, and there is nothing to drop.
        if (!m_path.isEmpty())
            dropServerDb(m_path);
    }

    // [DATABASE] LOCK_TIMEOUT of param.ini, in seconds; 10 unless it is a
    // whole number from 1 to 3600.
    void lockTimeoutSetting_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("seconds");
        // A null ini string below means no file is written at all.
        QTest::newRow("no file") << QString() << 10;
        // The section is there without the key: the default applies.
        QTest::newRow("no key") << "[DATABASE]\nPATH=/x.fdb\n" << 10;
        QTest::newRow("set") << "[DATABASE]\nLOCK_TIMEOUT=3\n" << 3;
        // Section and key match whatever their case, and blanks around the value are ignored.
        QTest::newRow("blanks, case") << "[database]\nlock_timeout =  25 \n" << 25;
        // The upper bound is included.
        QTest::newRow("longest") << "[DATABASE]\nLOCK_TIMEOUT=3600\n" << 3600;
        // One over the bound falls back to 10. It is not clamped to 3600.
        QTest::newRow("too long") << "[DATABASE]\nLOCK_TIMEOUT=3601\n" << 10;
        QTest::newRow("zero") << "[DATABASE]\nLOCK_TIMEOUT=0\n" << 10;
        QTest::newRow("negative") << "[DATABASE]\nLOCK_TIMEOUT=-5\n" << 10;
        // Only whole numbers count: 2.5 is not rounded to 2 or 3.
        QTest::newRow("fraction") << "[DATABASE]\nLOCK_TIMEOUT=2.5\n" << 10;
        QTest::newRow("text") << "[DATABASE]\nLOCK_TIMEOUT=dix\n" << 10;
        // The key counts only under [DATABASE].
        QTest::newRow("other section") << "[SERVER]\nLOCK_TIMEOUT=3\n" << 10;
    }
    void lockTimeoutSetting()
    {
        QFETCH(QString, ini);
        QFETCH(int, seconds);
        // The folder and the file written in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("param.ini"));
        // Only the "no file" row passes a null string. Every other row writes its text as UTF-8.
        if (!ini.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini.toUtf8());
        }
        QCOMPARE(FbTransaction::lockTimeoutSetting(file), seconds);
    }

    // A record that another workstation is writing: the save waits the
    // lock time-out, no more, then says so in French; nothing is written,
    // the screen stays in editing with what was typed, and once the other
    // is done the same save goes through.
    void heldRecordRefusedInTime()
    {
        // One record screen: where its record lives, how to make the form, how to read and type
        // the field, which column stores that field, the filter choosing a record still open to
        // change, and the message expected.
        struct Case {
            const char *screen;
            QString table, key;
            std::function<TRecordForm *(TDataModule1 &)> make;
            std::function<QString(TRecordForm *)> text;                  // the field typed
            std::function<void(TRecordForm *, const QString &)> type;
            QString column;                                              // where it is stored
            QString open;                                                // a record still open to changes
            QString said = kHeld;                                        // the message
        };
        // Turns a function that returns a screen's line edit into the pair "read the text" and
        // "set the text". It takes a plain function pointer, so only lambdas without captures fit.
        auto line = [](QLineEdit *(*field)(TRecordForm *)) {
            return std::make_pair(std::function<QString(TRecordForm *)>([field](TRecordForm *f) { return field(f)->text(); }),
                                  std::function<void(TRecordForm *, const QString &)>(
                                      [field](TRecordForm *f, const QString &t) { field(f)->setText(t); }));
        };
        const auto ville = line([](TRecordForm *f) { return static_cast<TClientForm *>(f)->EditVille; });
        const auto libcn = line([](TRecordForm *f) { return static_cast<TBonLancementForm *>(f)->EditLibCN; });
        const auto titre = line([](TRecordForm *f) { return static_cast<TEntretienForm *>(f)->EditLibTitre; });
        // The order's free text is a QPlainTextEdit, so its pair is built by hand in the case
        // below.
        auto memo = [](TRecordForm *f) { return static_cast<TCommandeForm *>(f)->MemoTexteLibre; };
        const QList<Case> cases{
            {"contact", "TBCLIENT", "IDCLIENT",
             [](TDataModule1 &dm) -> TRecordForm * {
                 dm.idtypcontactsearch = QStringLiteral("1");   // the operators' screen
                 return new TClientForm(dm);
             },
             ville.first, ville.second, "VILLE", " WHERE IDTYPCONTACT = 1"},
            {"work order", "TBBONLANC", "IDBON",
             [](TDataModule1 &dm) -> TRecordForm * { return new TBonLancementForm(dm); }, libcn.first, libcn.second,
             "LLIBCN", ""},
            {"purchase order", "TBCOMMANDE", "IDCDE",
             [](TDataModule1 &dm) -> TRecordForm * { return new TCommandeForm(dm); },
             [memo](TRecordForm *f) { return memo(f)->toPlainText(); },
             [memo](TRecordForm *f, const QString &t) { memo(f)->setPlainText(t); }, "TEXTELIBRE",
             " WHERE DRECEPT IS NULL",   // its procedure answers the conflict in its own words
             QStringLiteral("Un autre poste modifie cette commande ou ses articles : veuillez recommencer.")},
            {"sheet", "TBENTRETIEN", "IDENTRETIEN",
             [](TDataModule1 &dm) -> TRecordForm * { return new TEntretienForm(dm); }, titre.first, titre.second,
             "LIBTITRE", " WHERE BFAC = 'N'"},
        };
        // One workstation opens all four screens in turn on the same connection.
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        for (const Case &c : cases) {
            const QString where = QStringLiteral(" WHERE ") + c.key + QStringLiteral(" = ?");
            // The highest key that passes the case's filter. An empty result means the database
            // holds no such record, and the case fails with the screen's name.
            const QString id = value(QStringLiteral("SELECT MAX(") + c.key + QStringLiteral(") FROM ") + c.table
                                     + c.open);
            QVERIFY2(!id.isEmpty(), c.screen);
            // The stored value before anything is typed. It is checked again after the refusal to
            // prove nothing was written.
            const QString stored = value(QStringLiteral("SELECT ") + c.column + QStringLiteral(" FROM ") + c.table + where, {id});
            std::unique_ptr<TRecordForm> f(c.make(dm));
            // The screen is opened as a user would: number typed, consulted, then switched to
            // editing. Typing is only checked once Modifying() is true.
            f->EditId->setText(id);
            f->ButtonConsultClick();
            f->ButtonModifClick();
            QVERIFY2(f->Modifying(), c.screen);
            // The typed text holds accented letters, an apostrophe and two dashes. The final
            // compare with the stored column proves they are written unchanged.
            const QString typed = QStringLiteral("Poste A : l'été -- ok");
            c.type(f.get(), typed);

            // One connection name per table, so each case opens its own named connection and
            // removes it before the next.
            const QString holder = QStringLiteral("holder_") + c.table;
            {
                // A second session outside the program's module stands for the other workstation.
                // Its transaction stays open until the rollback below.
                QSqlDatabase h = bareConnection(holder, m_db);
                QVERIFY(h.isOpen() && h.transaction());
                QSqlQuery q(h);
                // Setting the key to itself changes no data, but it locks the row until this
                // transaction ends. That is what the screen's save then meets.
                QVERIFY(q.prepare(QStringLiteral("UPDATE ") + c.table + QStringLiteral(" SET ") + c.key
                                  + QStringLiteral(" = ") + c.key + where));
                q.addBindValue(id.toInt());
                // Exactly one row must be locked. Otherwise the save below would not meet any
                // lock.
                QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
                rec->clear();
                QElapsedTimer t;
                t.start();
                f->ButtonValidClick();
                const qint64 ms = t.elapsed();
                // With kWait = 3 the save must take between 2000 and 5000 ms. The lower bound
                // allows for the engine checking its waits once a second, and the upper one allows
                // for the screen's own work.
                QVERIFY2(ms >= (kWait - 1) * 1000 && ms <= (kWait + 2) * 1000,
                         qPrintable(QStringLiteral("%1 : %2 ms").arg(QLatin1String(c.screen)).arg(ms)));
                QVERIFY2(rec->last() == c.said,   // after the screen's question, if any
                         qPrintable(QLatin1String(c.screen) + QLatin1String(": ") + rec->texts().join(QLatin1String(" | "))));
                // Still editing after the refusal, with the typed value on screen. The user can
                // validate again without typing anew.
                QVERIFY2(f->Modifying(), c.screen);
                QCOMPARE(c.text(f.get()), typed);
                // The query is finished before the rollback so the transaction can end, and the
                // rollback drops the lock without writing anything.
                q.finish();
                QVERIFY(h.rollback());
                h.close();
            }
            // Called after the braces have destroyed h. Qt warns and keeps the connection when a
            // QSqlDatabase using the name still exists.
            QSqlDatabase::removeDatabase(holder);
            // The refused save wrote nothing.
            QCOMPARE(value(QStringLiteral("SELECT ") + c.column + QStringLiteral(" FROM ") + c.table + where, {id}),
                     stored);
            // the other is done: what was kept on the screen is saved as it is
            rec->clear();
            // The same form is validated again, with no other input, once the lock is gone.
            f->ButtonValidClick();
            // Leaving editing mode is the sign the save went through. Any message shown is printed
            // if it did not.
            QVERIFY2(!f->Modifying(), qPrintable(rec->texts().join(QLatin1String(" | "))));
            QCOMPARE(value(QStringLiteral("SELECT ") + c.column + QStringLiteral(" FROM ") + c.table + where, {id}),
                     typed);
        }
    }

    // The sheet's save sends DMAJ as the screen read it and the database
    // compares: a sheet changed since is refused with the screen's own
    // words and nothing is written; a sheet as read, or a caller that
    // sends no stamp, goes through.
    void sheetStampCheckedByTheDatabase()
    {
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        QString created;
        // A new sheet, so its stamp and title start from known values. created holds the
        // database's answer if the insert fails.
        const QString id = creator(QStringLiteral("sheets"))(dm, 0, &created);
        QVERIFY2(!id.isEmpty(), qPrintable(created));
        bool trtok = true;
        // Read as the screen would. STAMP has to come back filled, or there would be nothing to
        // compare.
        Tentretien read = GetEntretienById(dm, id, 0, true, trtok);
        QVERIFY(trtok && !read.STAMP.isEmpty());
        struct Case {
            const char *what;
            QString stamp;
            bool accepted;
        };
        // another workstation's change after the read
        QVERIFY(sys->runWrite(bound(QStringLiteral("UPDATE TBENTRETIEN SET TEXTE1 = 'autre poste' WHERE IDENTRETIEN = ?"),
                                    {id.toInt()}),
                              ErrLayout::A));
        // Read again after SYSDBA's change. Its stamp must differ from the first read, or the
        // first case below would prove nothing.
        const Tentretien now = GetEntretienById(dm, id, 0, true, trtok);
        QVERIFY(now.STAMP != read.STAMP);
        // The order matters. "changed since" runs first and expects the original title still
        // stored; "as read" then writes, so after it the current stamp is stale again. "no stamp"
        // passes anyway.
        const QList<Case> cases{{"changed since", read.STAMP, false},
                                {"as read", now.STAMP, true},
                                {"no stamp", QString(), true}};
        for (const Case &c : cases) {
            // Each case starts from a fresh read, then puts back the stamp under test, so only the
            // stamp decides the answer.
            Tentretien typed = GetEntretienById(dm, id, 0, true, trtok);
            typed.STAMP = c.stamp;
            typed.LIBTITRE = QStringLiteral("Saisie ") + QLatin1String(c.what);
            const ProcAnswer a = WriteEntretien(dm, typed, QStringLiteral("update"));
            QVERIFY2(a.ran, c.what);
            QCOMPARE(a.accepted(), c.accepted);
            const QString title = value(QStringLiteral("SELECT LIBTITRE FROM TBENTRETIEN WHERE IDENTRETIEN = ?"), {id.toInt()});
            if (c.accepted) {
                QCOMPARE(title, typed.LIBTITRE);
                continue;
            }
            // Refused: the title is still the one read first, since SYSDBA's update touched only
            // TEXTE1.
            QCOMPARE(title, read.LIBTITRE);
            // The message names SYSDBA and the sheet's DMAJ as the read returned it, so the
            // database and the read must format that date alike.
            QCOMPARE(a.msg, QStringLiteral("La fiche d'entretien n°") + id + QStringLiteral(" a été modifiée depuis un autre poste (SYSDBA, ")
                                + now.DMAJ + QStringLiteral(") : votre saisie n'est pas enregistrée."));
            // CR 2 is the code these procedures give a record changed elsewhere.
            // recordChangedElsewhere expects it on every screen.
            QCOMPARE(a.cr, QStringLiteral("2"));
        }
    }

    // Two saves of one sheet at the same instant, both from the same read:
    // the other workstation's save is under way (not committed) when ours
    // checks the stamp, so both checks pass; ours then meets its row, is
    // refused with the French message when it commits, and only the
    // other's change is stored.
    void sameInstantSheetSaves()
    {
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        QString created;
        // A new sheet each time, numbered 1 in its title, to keep this test apart from the
        // previous one.
        const QString id = creator(QStringLiteral("sheets"))(dm, 1, &created);
        QVERIFY2(!id.isEmpty(), qPrintable(created));
        bool trtok = true;
        Tentretien ours = GetEntretienById(dm, id, 0, true, trtok);
        QVERIFY(trtok);
        // The other workstation runs UPDATE_TBENTRETIEN with our stamp as LU, so both saves start
        // from the same read. HeldChange keeps its change uncommitted and is given the procedure's
        // name.
        HeldChange other(m_db,
                         QStringLiteral("EXECUTE BLOCK (ID INTEGER = ?, LU VARCHAR(30) = ?) AS DECLARE CR INTEGER; BEGIN "
                                        "SELECT CR FROM UPDATE_TBENTRETIEN(:ID, 1, 1, 'Visite du poste B', '2012-03-01', "
                                        "NULL, NULL, 'N', NULL, NULL, 50, 20, 60, 60, 0, 'SYSDBA', :LU) INTO :CR; END"),
                         {id.toInt(), ours.STAMP}, QStringLiteral("UPDATE_TBENTRETIEN"));
        other.start();
        // Our save starts only once the other's change is in place and still uncommitted.
        QVERIFY2(other.held(), qPrintable(other.error));
        ours.LIBTITRE = QStringLiteral("Visite du poste A");
        rec->clear();
        // Blocks on the other's row until it commits, then is refused. Any message the screen's
        // save shows is recorded.
        const ProcAnswer a = SaveEntretien(dm, ours, false, QString(), ours.STAMP);
        // The other has committed by now, so the stored title below is final.
        other.wait();
        // Shows our save did wait on the other's row, rather than passing or failing before it.
        QVERIFY(other.sawWaiter);
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QVERIFY(!a.accepted());
        // Exactly one message, the held-record one, and no stamp message, since both stamp checks
        // passed.
        QCOMPARE(rec->texts(), QStringList{kHeld});
        // The record in memory keeps what was typed.
        QCOMPARE(ours.LIBTITRE, QStringLiteral("Visite du poste A"));
        QCOMPARE(value(QStringLiteral("SELECT LIBTITRE FROM TBENTRETIEN WHERE IDENTRETIEN = ?"), {id.toInt()}),
                 QStringLiteral("Visite du poste B"));
        // tried again from the same screen: the change made meanwhile is named
        rec->clear();
        // Same record, same stamp: the other's commit made that stamp stale, so this time the
        // stamp check refuses it by naming the change.
        const ProcAnswer again = SaveEntretien(dm, ours, false, QString(), ours.STAMP);
        QVERIFY(again.ran && !again.accepted());
        QVERIFY2(again.msg.contains(QStringLiteral("a été modifiée depuis un autre poste")), qPrintable(again.msg));
    }

    // Two writes of one sheet (or one purchase order) from two
    // workstations, in a forced order: the first is under way and not
    // committed when the second starts; the second waits for it, is refused
    // in French once it has committed, and whatever the order the sheet's
    // one debit is its total, an invoiced sheet keeps its lines and
    // activities, and the stock moved once per line received.
    void writesOfOneRecordCollide_data()
    {
        QTest::addColumn<QString>("first");    // held uncommitted by the other workstation
        QTest::addColumn<QString>("second");   // ours, meanwhile
        // Each pair is listed mostly in both orders. The first item is the other workstation's
        // held write and the second is ours. 16 rows in all.
        const char *const rows[][2] = {
            {"line added", "invoicing"},          {"invoicing", "line added"},
            {"line changed", "invoicing"},        {"invoicing", "line changed"},
            {"line deleted", "invoicing"},        {"invoicing", "line deleted"},
            {"line added", "sheet deleted"},      {"sheet deleted", "line added"},
            {"activity linked", "invoicing"},     {"invoicing", "activity linked"},
            {"un-invoicing", "invoicing"},        {"invoicing", "sheet deleted"},
            {"order line added", "reception"},    {"reception", "order line added"},
            {"order line changed", "reception"},  {"reception", "order line deleted"},
        };
        // Rows are named "first, then second", e.g. "invoicing, then line added".
        for (const auto &r : rows)
            QTest::addRow("%s, then %s", r[0], r[1]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void writesOfOneRecordCollide()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // a sheet with an exit date and one line of 2 x 57.34, an activity
        // of its operator and aircraft free to link; an order of 3 of a
        // managed article
        const QString sheet = made(QStringLiteral("SELECT ID FROM INSERT_TBENTRETIEN(1, 1, 'Visite', '2012-03-01', "
                                                  "'2012-03-02', NULL, 'N', NULL, NULL, 0, 20, 60, 0, 0, 'SYSDBA')"));
        // One line of 2 at 57.34, i.e. 114.68 before the visit amounts. This is the line the "line
        // changed" and "line deleted" writes target.
        const QString line = made(QStringLiteral("SELECT IDLIGENT FROM INSERT_TBENTRETIENLIG(?, NULL, 'Filtre', 0, 20, "
                                                 "57.34, 2, 'N', 'SYSDBA')"), {sheet.toInt()});
        const QString activity = made(QStringLiteral("SELECT ID FROM INSERT_TBCRA(10, 1, 1, '2012-03-01', 1.5, 0, 1, "
                                                     "NULL, 'SYSDBA')"));
        // Un-invoicing needs an invoiced sheet, so it is invoiced here first. The call must return
        // an operation number.
        if (first == QLatin1String("un-invoicing"))
            QVERIFY(!made(QStringLiteral("SELECT IDOPECPT FROM FAC_TBENTRETIEN(?, 'SYSDBA')"), {sheet.toInt()}).isEmpty());
        // The lowest article numbered above 1 whose stock is managed, so an order's reception
        // moves its stock.
        const QString article = value(QStringLiteral("SELECT MIN(IDART) FROM TBARTICLE WHERE STK_GEST = 'Y' AND IDART > 1"));
        const QString order = made(QStringLiteral("SELECT ID FROM INSERT_TBCOMMANDE('2026-12-01', NULL, 7, 'Aéro Pièces', "
                                                  "NULL, 20, 'SYSDBA')"));
        // One line of 3 of that article at 10.
        const QString orderLine = made(QStringLiteral("SELECT IDLIGCDE FROM INSERT_TBLIGCOMMANDE(?, ?, 'Joint', NULL, 3, "
                                                      "10, 'SYSDBA')"), {order.toInt(), article.toInt()});
        // When a row deletes an order line, a second line of 4 is added first, so the order still
        // has a line after the deletion.
        if (first == QLatin1String("order line deleted") || second == QLatin1String("order line deleted"))
            made(QStringLiteral("SELECT IDLIGCDE FROM INSERT_TBLIGCOMMANDE(?, ?, 'Joint', NULL, 4, 10, 'SYSDBA')"),
                 {order.toInt(), article.toInt()});
        QVERIFY(!sheet.isEmpty() && !line.isEmpty() && !activity.isEmpty() && !article.isEmpty() && !order.isEmpty()
                && !orderLine.isEmpty());
        // May be empty when the stock column is NULL. The compare at the end then counts it as 0.
        const QString stockBefore = value(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = ?"), {article.toInt()});

        // each write as the other workstation runs it (a block: the
        // procedure's row fetched) and as this one's screens send it
        struct Both {
            // sql is the first write as the other workstation's block runs it. proc is handed to
            // HeldChange when the write is second.
            QString sql, proc;
            // Left empty for writes only ever used first (un-invoicing, order line changed). The
            // check below requires it for the second.
            Write ours;
        };
        // In the block, :A to :F are bound at HeldChange's construction to sheet, line, activity,
        // order, article and order line. The quoted 'B' at the end of a call is a literal string,
        // not :B.
        const QMap<QString, Both> writes{
            {"line added", {"SELECT CR FROM INSERT_TBENTRETIENLIG(:A, NULL, 'Pneu', 0, 20, 50, 2, 'N', 'B')",
                            "INSERT_TBENTRETIENLIG", [sheet](TDataModule1 &dm) {
                                TENTRETIENLIG l = InitEntretienLig(sheet);
                                l.LDESART = QStringLiteral("Pneu");
                                l.TXTVA = QStringLiteral("20.00");
                                l.PUTTC = QStringLiteral("50.00");
                                l.QQTE = QStringLiteral("2");
                                l.BFOURNIS = QStringLiteral("N");
                                return WriteLigEntretien(dm, l, QStringLiteral("insert"));
                            }}},
            {"line changed", {"SELECT CR FROM UPDATE_TBENTRETIENLIG(:A, :B, NULL, 'Filtre', 0, 20, 57.34, 3, 'N', 'B')",
                              "UPDATE_TBENTRETIENLIG", [sheet, line](TDataModule1 &dm) {
                                  TENTRETIENLIG l = InitEntretienLig(sheet);
                                  l.IDLIGENT = line;
                                  l.LDESART = QStringLiteral("Filtre");
                                  l.TXTVA = QStringLiteral("20.00");
                                  l.PUTTC = QStringLiteral("57.34");
                                  l.QQTE = QStringLiteral("3");
                                  l.BFOURNIS = QStringLiteral("N");
                                  return WriteLigEntretien(dm, l, QStringLiteral("update"));
                              }}},
            {"line deleted", {"SELECT CR FROM DELETE_TBENTRETIENLIG(:A, :B, 'B')", "DELETE_TBENTRETIENLIG",
                              [sheet, line](TDataModule1 &dm) {
                                  TENTRETIENLIG l = InitEntretienLig(sheet);
                                  l.IDLIGENT = line;
                                  return WriteLigEntretien(dm, l, QStringLiteral("delete"));
                              }}},
            {"invoicing", {"SELECT CR FROM FAC_TBENTRETIEN(:A, 'B')", "FAC_TBENTRETIEN", [sheet](TDataModule1 &dm) {
                               Tentretien e = InitEntretien();
                               e.IDENTRETIEN = sheet;
                               return WriteEntretien(dm, e, QStringLiteral("fac"));
                           }}},
            {"un-invoicing", {"SELECT CR FROM DEFAC_TBENTRETIEN(:A, 'B')", "DEFAC_TBENTRETIEN", {}}},
            {"sheet deleted", {"SELECT CR FROM DELETE_TBENTRETIEN(:A, 'B')", "DELETE_TBENTRETIEN",
                               [sheet](TDataModule1 &dm) {
                                   Tentretien e = InitEntretien();
                                   e.IDENTRETIEN = sheet;
                                   return WriteEntretien(dm, e, QStringLiteral("delete"));
                               }}},
            {"activity linked", {"SELECT CR FROM LINK_TBCRA(:A, :A, '2012-03-01', 10, :C)", "LINK_TBCRA",
                                 [sheet, activity](TDataModule1 &dm) {
                                     // No write function covers this call, so it is built by hand:
                                     // the procedure, its CR and MSG outputs, and its arguments in
                                     // order.
                                     return ProcCall(QStringLiteral("LINK_TBCRA"), {QStringLiteral("CR"), QStringLiteral("MSG")})
                                         .integer(sheet).integer(sheet).date(QStringLiteral("01/03/2012"))
                                         .integer(QStringLiteral("10")).integer(activity)
                                         .run(dm, ErrLayout::G);
                                 }}},
            {"order line added", {"SELECT CR FROM INSERT_TBLIGCOMMANDE(:D, :E, 'Joint', NULL, 2, 10, 'B')",
                                  "INSERT_TBLIGCOMMANDE", [order, article](TDataModule1 &dm) {
                                      // Default-constructed, with only the fields the insert needs
                                      // set.
                                      TLigCommande l;
                                      l.IDCDE = order;
                                      l.IDART = article;
                                      l.LIBELLE = QStringLiteral("Joint");
                                      l.QTE = QStringLiteral("2");
                                      l.PAHT = QStringLiteral("10");
                                      return WriteLigCommande(dm, l, QStringLiteral("insert"));
                                  }}},
            {"order line changed", {"SELECT CR FROM UPDATE_TBLIGCOMMANDE(:D, :F, :E, 'Joint', NULL, 5, 10, 'B')",
                                    "UPDATE_TBLIGCOMMANDE", {}}},
            {"order line deleted", {"SELECT CR FROM DELETE_TBLIGCOMMANDE(:D, :F)", "DELETE_TBLIGCOMMANDE",
                                    [order, orderLine](TDataModule1 &dm) {
                                        TLigCommande l;
                                        l.IDCDE = order;
                                        l.IDLIGCDE = orderLine;
                                        return WriteLigCommande(dm, l, QStringLiteral("delete"));
                                    }}},
            {"reception", {"SELECT CR FROM UPDATE_TBCOMMANDE(:D, '2026-12-01', '2026-12-02', 7, 'Aéro Pièces', NULL, 20, 'B')",
                           "UPDATE_TBCOMMANDE", [order](TDataModule1 &dm) {
                               // Read first so the update sends the order as stored, with only the
                               // reception date and rate changed.
                               bool trtok = true;
                               TCommande k = GetCommandeById(dm, order, 0, true, trtok);
                               k.DRECEPT = QStringLiteral("02/12/2026");
                               k.TTVA = QStringLiteral("20");
                               return WriteCommande(dm, k, QStringLiteral("update"));
                           }}},
        };
        // Guards the map lookups: both names must exist, and the second must have a write of ours.
        QVERIFY(writes.contains(first) && writes.contains(second) && writes[second].ours);
        // A refused first write raises E_DROITS, so the other workstation reports an error instead
        // of holding nothing while ours runs unopposed.
        HeldChange other(m_db,
                         QStringLiteral("EXECUTE BLOCK (A INTEGER = ?, B INTEGER = ?, C INTEGER = ?, D INTEGER = ?, "
                                        "E INTEGER = ?, F INTEGER = ?) AS DECLARE CR INTEGER; BEGIN ")
                             + writes[first].sql + QStringLiteral(" INTO :CR; IF (CR <> 0) THEN EXCEPTION E_DROITS; END"),
                         {sheet.toInt(), line.toInt(), activity.toInt(), order.toInt(), article.toInt(), orderLine.toInt()},
                         writes[second].proc);
        other.start();
        QVERIFY2(other.held(), qPrintable(other.error));
        // Ours logs in after the other holds its change, then runs its write at once.
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        rec->clear();
        // Waits on the other's uncommitted rows until it commits, then is refused by the database.
        const ProcAnswer a = writes[second].ours(dm);
        other.wait();
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QVERIFY(other.sawWaiter);   // ours waited for the other's
        // It ran and was refused, rather than failing with an SQL error.
        QVERIFY2(a.ran && !a.accepted(), qPrintable(a.msg));
        // These write functions answer without showing a message. The refusal is read from a.msg
        // only.
        QVERIFY2(rec->shown.isEmpty(), qPrintable(rec->texts().join(QLatin1String(" | "))));
        QVERIFY2(a.msg.contains(QStringLiteral("autre poste")), qPrintable(a.msg));

        // the books: one debit, the total of the sheet, or none
        const QList<QVariantList> books = rows(QStringLiteral(
            "SELECT E.BFAC, V.PMOVISTTC + V.PMOSUPTTC + V.PTOTARTTTC, "
            "(SELECT COUNT(*) FROM TBOPECPT O WHERE O.IDENTRETIEN = E.IDENTRETIEN), "
            "(SELECT SUM(O.DEBIT) FROM TBOPECPT O WHERE O.IDENTRETIEN = E.IDENTRETIEN), "
            "(SELECT COUNT(*) FROM TBCRA A WHERE A.IDENTRETIEN = E.IDENTRETIEN) "
            "FROM TBENTRETIEN E JOIN VENTRETIEN V ON V.IDENTRETIEN = E.IDENTRETIEN WHERE E.IDENTRETIEN = ?"),
            {sheet.toInt()});
        const bool gone = first == QLatin1String("sheet deleted");
        // A deleted sheet leaves no row. Any other first write leaves exactly one.
        QCOMPARE(books.size(), gone ? 0 : 1);
        if (!gone) {
            const QVariantList &b = books.first();
            const bool invoiced = b.at(0).toString().trimmed() == QLatin1String("Y");
            // Invoiced only when the other's write invoiced it. "un-invoicing" contains
            // "invoicing", so it is excluded by name: then the sheet started invoiced, was
            // un-invoiced, and ours could not invoice it again.
            QCOMPARE(invoiced, first != QLatin1String("un-invoicing") && first.contains(QLatin1String("invoicing")));
            // One operation for an invoiced sheet and none otherwise, so un-invoicing must take
            // away the operation it started with.
            QCOMPARE(b.at(2).toInt(), invoiced ? 1 : 0);
            // The debit must equal the sheet's total as stored. Compared as text, the two have to
            // match digit for digit.
            if (invoiced)
                QCOMPARE(b.at(3).toString(), b.at(1).toString());
            // Only the other's link leaves an activity on the sheet, because ours is refused
            // whenever it comes second.
            QCOMPARE(b.at(4).toInt(), first == QLatin1String("activity linked") ? 1 : 0);
        }
        // the stock: the order's lines entered it once, when received
        const QString received = value(QStringLiteral("SELECT COALESCE(SUM(L.QTE), 0) FROM TBLIGCOMMANDE L "
                                                      "JOIN TBCOMMANDE C ON C.IDCDE = L.IDCDE "
                                                      "WHERE C.IDCDE = ? AND C.DRECEPT IS NOT NULL AND L.IDART = ?"),
                                       {order.toInt(), article.toInt()});
        // Both sides go through the database's NUMERIC(15,2), so they format alike. E.g.
        // "reception, then order line added": 3 is received and the refused line adds nothing, so
        // the stock rises by 3.
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(STK_RESTANT, 0) FROM TBARTICLE WHERE IDART = ?"), {article.toInt()}),
                 value(QStringLiteral("SELECT CAST(? AS NUMERIC(15, 2)) + CAST(? AS NUMERIC(15, 2)) FROM RDB$DATABASE"),
                       {stockBefore.isEmpty() ? QStringLiteral("0") : stockBefore, received}));
    }

    // Every record screen's update, as the program calls it from two
    // workstations: A and B read the record, A saves, B saves.  B is
    // refused (CR 2) naming who changed the record and when, nothing of B's
    // is written and A's change stays; B reading after A's save passes.
    void recordChangedElsewhere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("subject");   // the refusal's start, the record's number appended
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");    // the field both change
        QTest::addColumn<QString>("where");     // the record, its key first
        // The latest account operation not tied to a sheet and not transferred, that neither
        // points to another through IDANNULE nor is pointed to by one.
        const QString ope = QStringLiteral(
            "IDOPECPT = (SELECT MAX(O.IDOPECPT) FROM TBOPECPT O WHERE O.IDENTRETIEN IS NULL AND O.TRANSFERT = 'N' "
            "AND O.IDANNULE IS NULL AND NOT EXISTS (SELECT 1 FROM TBOPECPT X WHERE X.IDANNULE = O.IDOPECPT))");
        QTest::newRow("contact") << "contact" << "Le contact n°" << "TBCLIENT" << "VILLE"
                                 << "IDCLIENT = (SELECT MAX(IDCLIENT) FROM TBCLIENT WHERE IDTYPCONTACT = 1)";
        QTest::newRow("aircraft") << "aircraft" << "L'appareil n°" << "TBAVION" << "SN"
                                  << "ID = (SELECT MIN(ID) FROM TBAVION)";
        // Equipment has no single numbered key, so the first row in key order is taken. The AD/SB
        // row differs only in its type filter.
        QTest::newRow("equipment item") << "item" << "L'élément « " << "TBEQUIPEMENT" << "SN"
                                        << "TYPTYPEEQP = 'EQP' ORDER BY IDAIRCRAFT, IDTYPEEQP, IDEQP ROWS 1";
        QTest::newRow("AD/SB") << "item" << "L'élément « " << "TBEQUIPEMENT" << "SN"
                               << "TYPTYPEEQP = 'ABS' ORDER BY IDAIRCRAFT, IDTYPEEQP, IDEQP ROWS 1";
        QTest::newRow("visit") << "visit" << "La visite n°" << "TBVISITE" << "DESIGNATION"
                               << "IDVIS = (SELECT MIN(IDVIS) FROM TBVISITE)";
        QTest::newRow("work order") << "work order" << "Le bon de lancement n°" << "TBBONLANC" << "LLIBCN"
                                    << "IDBON = (SELECT MAX(IDBON) FROM TBBONLANC)";
        QTest::newRow("purchase order") << "purchase order" << "La commande n°" << "TBCOMMANDE" << "TEXTELIBRE"
                                        << "IDCDE = (SELECT MAX(IDCDE) FROM TBCOMMANDE WHERE DRECEPT IS NULL)";
        QTest::newRow("article") << "article" << "L'article n°" << "TBARTICLE" << "PN"
                                 << "IDART = (SELECT MAX(IDART) FROM TBARTICLE)";
        QTest::newRow("account operation") << "operation" << "L'opération n°" << "TBOPECPT" << "LIBOPECPT" << ope;
        QTest::newRow("sheet") << "sheet" << "La fiche d'entretien n°" << "TBENTRETIEN" << "LIBTITRE"
                               << "IDENTRETIEN = (SELECT MAX(IDENTRETIEN) FROM TBENTRETIEN WHERE BFAC = 'N')";
    }
    void recordChangedElsewhere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, subject);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, where);
        // SELECT * here: the first column is taken as the record's number, and there must be
        // exactly one record.
        const QList<QVariantList> found = rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where);
        QCOMPARE(found.size(), 1);
        // The key read needs more than the number: for items, their composite key and DESIGNATION
        // (named in the message); for visits, the visit and its aircraft. Otherwise a constant
        // column that is not used.
        const QList<QVariantList> keyRow = rows(QStringLiteral("SELECT ") + (kind == QLatin1String("item")
                                                    ? QStringLiteral("IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION")
                                                    : kind == QLatin1String("visit") ? QStringLiteral("IDVIS, IDAIRCRAFT")
                                                                                    : QStringLiteral("1"))
                                                + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where);
        // Empty for a kind whose key read found no row. The items and visits below index it.
        const QVariantList key = keyRow.value(0);
        const QString id = found.at(0).at(0).toString().trimmed();
        // Reads the record on one workstation; the call that saves it with
        // `column` as typed, sending what was read.
        using Save = std::function<ProcAnswer(const QString &)>;
        // Reads the record on the given workstation and returns a save that keeps the copy read,
        // stamp included. Each save sets only column. The closure refers to dm, so the module must
        // outlive it.
        auto open = [&](TDataModule1 &dm) -> Save {
            bool trtok = true;
            if (kind == QLatin1String("contact")) {
                Tclient r = GetClientById(dm, id, QStringLiteral("1"), 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.VILLE = t; return WriteClient(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("aircraft")) {
                TAvion r = GetAvionById(dm, id, 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.SN = t; return WriteAvion(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("item")) {
                TEquipement r = GetEquipById(dm, key.at(0).toString(), key.at(1).toString().trimmed(), key.at(2).toString(),
                                             key.at(3).toString(), 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.SN = t; return WriteEquipement(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("visit")) {
                TVisite r;
                // Visits are listed by aircraft and the one with this number is kept. If none
                // matches, r stays a default visit.
                for (const TVisite &v : ChargeTabVisite(dm, key.at(1).toString(), true, trtok))
                    if (v.IDVIS == id)
                        r = v;
                return [&dm, r](const QString &t) mutable { r.DESIGNATION = t; return WriteVisite(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("work order")) {
                TBonLancement r = GetBLancementById(dm, id, 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.LLIBCN = t; return WriteBonLancement(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("purchase order")) {
                TCommande r = GetCommandeById(dm, id, 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.TEXTELIBRE = t; return WriteCommande(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("article")) {
                TArticle r = GetArticleById(dm, id, 0, true, trtok);
                return [&dm, r](const QString &t) mutable { r.PN = t; return WriteArticle(dm, r, QStringLiteral("update")); };
            }
            if (kind == QLatin1String("operation")) {
                TOpeCompte r = GetOpeCompteById(dm, id, true, trtok);
                return [&dm, r](const QString &t) mutable { r.LIBOPECPT = t; return WriteOpeCompte(dm, r, QStringLiteral("update")); };
            }
            Tentretien r = GetEntretienById(dm, id, 0, true, trtok);
            return [&dm, r](const QString &t) mutable { r.LIBTITRE = t; return WriteEntretien(dm, r, QStringLiteral("update")); };
        };
        // Read once per check, so each compare sees the value stored at that moment.
        const QString stored = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where;
        TDataModule1 a, b;
        QVERIFY(connectAs(a, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        QVERIFY(connectAs(b, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        // Both workstations read before either saves, so B's copy carries the stamp that A's save
        // will make stale.
        Save saveA = open(a), saveB = open(b);
        rec->clear();
        const ProcAnswer first = saveA(QStringLiteral("Poste A"));
        QVERIFY2(first.accepted(), qPrintable(first.msg + rec->texts().join(QLatin1String(" | "))));
        // B sends the stamp it read, which A's commit has since made stale.
        const ProcAnswer later = saveB(QStringLiteral("Poste B"));
        QVERIFY(later.ran && !later.accepted());
        QCOMPARE(later.cr, QStringLiteral("2"));
        // Rebuilds how the message shows DMAJ: day and month padded to two digits, the year as it
        // is, then the first eight characters of the time. E.g. 10 June 2031 at 09:05:07.3 gives
        // "10/06/2031 09:05:07".
        const QString when = value(QStringLiteral("SELECT LPAD(EXTRACT(DAY FROM DMAJ), 2, '0') || '/' || "
                                                  "LPAD(EXTRACT(MONTH FROM DMAJ), 2, '0') || '/' || EXTRACT(YEAR FROM DMAJ) "
                                                  "|| ' ' || SUBSTRING(CAST(CAST(DMAJ AS TIME) AS VARCHAR(13)) FROM 1 FOR 8) FROM ")
                                   + table + QStringLiteral(" WHERE ") + where);
        // Items are named by their designation between « and », every other record by its number.
        const QString what = kind == QLatin1String("item") ? subject + key.at(4).toString().trimmed() + QStringLiteral(" »")
                                                           : subject + id;
        // Feminine subjects (those starting "La ", and the operation) take "modifiée", the others
        // "modifié". Both saves log in as GERANT, so the message names GERANT.
        QCOMPARE(later.msg, what + QStringLiteral(" a été modifi") + (subject.startsWith(QLatin1String("La ")) || subject.startsWith(QLatin1String("L'op")) ? QStringLiteral("ée") : QStringLiteral("é"))
                                + QStringLiteral(" depuis un autre poste (GERANT, ") + when
                                + QStringLiteral(") : votre saisie n'est pas enregistrée."));
        // Only A's value is stored: nothing of B's was written.
        QCOMPARE(value(stored), QStringLiteral("Poste A"));
        // read after A's save: passes
        const ProcAnswer again = open(b)(QStringLiteral("Poste B"));
        QVERIFY2(again.accepted(), qPrintable(again.msg));
        QCOMPARE(value(stored), QStringLiteral("Poste B"));
        // None of these writes showed a message: the answers alone carry the refusals.
        QVERIFY2(rec->shown.isEmpty(), qPrintable(rec->texts().join(QLatin1String(" | "))));
    }

    // The record screens on two workstations: A changes one field, B
    // another; A saves, then B.  B is told who changed the record and when,
    // and its screen, still editing, shows the record as now stored with
    // what B typed; validated again, both changes are kept.
    void screensKeepTypedShowStored()
    {
        // A screen field: how to read it, how to type into it, and the column that stores it.
        struct Field {
            std::function<QString(TRecordForm *)> get;
            std::function<void(TRecordForm *, const QString &)> set;
            QString column;
        };
        // Builds a Field from a function returning a line edit. The memo helper below does the
        // same for a QPlainTextEdit.
        auto line = [](QLineEdit *(*field)(TRecordForm *), const char *column) {
            return Field{[field](TRecordForm *f) { return field(f)->text(); },
                         [field](TRecordForm *f, const QString &t) { field(f)->setText(t); }, QLatin1String(column)};
        };
        auto memo = [](QPlainTextEdit *(*field)(TRecordForm *), const char *column) {
            return Field{[field](TRecordForm *f) { return field(f)->toPlainText(); },
                         [field](TRecordForm *f, const QString &t) { field(f)->setPlainText(t); }, QLatin1String(column)};
        };
        // ofA and ofB are two different fields of one record screen. A types only into the first
        // and B only into the second.
        struct Case {
            const char *screen;
            QString table, key, open;
            std::function<TRecordForm *(TDataModule1 &)> make;
            Field ofA, ofB;
        };
        const QList<Case> cases{
            {"contact", "TBCLIENT", "IDCLIENT", " WHERE IDTYPCONTACT = 1",
             [](TDataModule1 &dm) -> TRecordForm * {
                 dm.idtypcontactsearch = QStringLiteral("1");
                 return new TClientForm(dm);
             },
             line([](TRecordForm *f) { return static_cast<TClientForm *>(f)->EditVille; }, "VILLE"),
             line([](TRecordForm *f) { return static_cast<TClientForm *>(f)->EditAdresse1; }, "ADRESSE1")},
            {"aircraft", "TBAVION", "ID", "",
             [](TDataModule1 &dm) -> TRecordForm * { return new TAircraftForm(dm); },
             line([](TRecordForm *f) { return static_cast<TAircraftForm *>(f)->EditSN; }, "SN"),
             line([](TRecordForm *f) { return static_cast<TAircraftForm *>(f)->EditPN; }, "PN")},
            {"work order", "TBBONLANC", "IDBON", "",
             [](TDataModule1 &dm) -> TRecordForm * { return new TBonLancementForm(dm); },
             line([](TRecordForm *f) { return static_cast<TBonLancementForm *>(f)->EditLibCN; }, "LLIBCN"),
             line([](TRecordForm *f) { return static_cast<TBonLancementForm *>(f)->EditLibSB; }, "LLIBSB")},
            {"purchase order", "TBCOMMANDE", "IDCDE", " WHERE DRECEPT IS NULL",
             [](TDataModule1 &dm) -> TRecordForm * { return new TCommandeForm(dm); },
             memo([](TRecordForm *f) { return static_cast<TCommandeForm *>(f)->MemoTexteLibre; }, "TEXTELIBRE"),
             memo([](TRecordForm *f) { return static_cast<TCommandeForm *>(f)->MemoAdrFournis; }, "ADRFOURNIS")},
            {"sheet", "TBENTRETIEN", "IDENTRETIEN", " WHERE BFAC = 'N'",
             [](TDataModule1 &dm) -> TRecordForm * { return new TEntretienForm(dm); },
             line([](TRecordForm *f) { return static_cast<TEntretienForm *>(f)->EditLibTitre; }, "LIBTITRE"),
             memo([](TRecordForm *f) { return static_cast<TEntretienForm *>(f)->MemoTexte1; }, "TEXTE1")},
        };
        // Two workstations logged in as the same manager, each with its own forms.
        TDataModule1 a, b;
        QVERIFY(connectAs(a, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        QVERIFY(connectAs(b, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        for (const Case &c : cases) {
            // The lowest key passing the screen's filter. Both screens open that same record.
            const QString id = value(QStringLiteral("SELECT MIN(") + c.key + QStringLiteral(") FROM ") + c.table + c.open);
            QVERIFY2(!id.isEmpty(), c.screen);
            // Reads one field's column for this record through the administrator's connection.
            auto stored = [&](const Field &f) {
                return value(QStringLiteral("SELECT ") + f.column + QStringLiteral(" FROM ") + c.table + QStringLiteral(" WHERE ")
                                 + c.key + QStringLiteral(" = ?"), {id.toInt()});
            };
            // Both forms open the record and enter editing before either saves, so both hold the
            // same read.
            std::unique_ptr<TRecordForm> fa(c.make(a)), fb(c.make(b));
            for (TRecordForm *f : {fa.get(), fb.get()}) {
                f->EditId->setText(id);
                f->ButtonConsultClick();
                f->ButtonModifClick();
                QVERIFY2(f->Modifying(), c.screen);
            }
            const QString byA = QStringLiteral("Changé sur A"), byB = QStringLiteral("Saisi sur B");
            c.ofA.set(fa.get(), byA);
            c.ofB.set(fb.get(), byB);
            rec->clear();
            // A saves first and must leave editing, so A's value is stored.
            fa->ButtonValidClick();
            QVERIFY2(!fa->Modifying(), qPrintable(QLatin1String(c.screen) + QLatin1String(": ") + rec->texts().join(QLatin1String(" | "))));
            // B's column as stored after A's save, which did not touch it. B's refused save must
            // leave it exactly so.
            const QString keptOfB = stored(c.ofB);
            rec->clear();
            // B's read is stale, so the save is refused and the screen stays in editing.
            fb->ButtonValidClick();
            QVERIFY2(fb->Modifying(), c.screen);
            // The message names who changed the record, then after a line break asks the user to
            // check the record read again.
            QVERIFY2(rec->last().contains(QStringLiteral(" depuis un autre poste (GERANT, "))
                         && rec->last().endsWith(QLatin1Char('\n') + EditSession::rereadText()),
                     qPrintable(QLatin1String(c.screen) + QLatin1String(": ") + rec->texts().join(QLatin1String(" | "))));
            // A's change survived B's attempt.
            QCOMPARE(stored(c.ofA), byA);
            QCOMPARE(stored(c.ofB), keptOfB);
            // B's screen: A's change read again, B's typing kept
            QCOMPARE(c.ofA.get(fb.get()), byA);
            // B's typing was kept over the refresh, so B need not type it again.
            QCOMPARE(c.ofB.get(fb.get()), byB);
            rec->clear();
            // Validated again after the refresh, the screen's stamp is current, so it passes and
            // writes both fields.
            fb->ButtonValidClick();
            QVERIFY2(!fb->Modifying(), qPrintable(QLatin1String(c.screen) + QLatin1String(": ") + rec->texts().join(QLatin1String(" | "))));
            QCOMPARE(stored(c.ofA), byA);
            QCOMPARE(stored(c.ofB), byB);
        }
    }

    // The stock is moved from other workstations (a sheet line, an order
    // received) while the article screen shows it: saving a price leaves
    // the stock as they made it; a stock typed over a stale one is refused
    // with both figures, the screen reads the article again keeping the
    // typed stock, and validated again it is stored.
    void stockMovedElsewhere_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("sheet line") << "sheet line";
        QTest::newRow("order received") << "order received";
    }
    void stockMovedElsewhere()
    {
        QFETCH(QString, by);
        TDataModule1 a, b;
        QVERIFY(connectAs(a, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        QVERIFY(connectAs(b, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        // An article whose stock is managed and holds at least 10, so two movements of 2 (4 in
        // all) cannot empty it.
        const QString art = value(QStringLiteral("SELECT MIN(IDART) FROM TBARTICLE WHERE STK_GEST = 'Y' AND QTEUNITE = 1 "
                                                 "AND STK_RESTANT >= 10"));
        QVERIFY(!art.isEmpty());
        // The latest uninvoiced sheet takes the line in the "sheet line" case.
        const QString sheet = value(QStringLiteral("SELECT MAX(IDENTRETIEN) FROM TBENTRETIEN WHERE BFAC = 'N'"));
        // two taken (or received) on workstation B, committed
        auto move = [&] {
            if (by == QLatin1String("sheet line")) {
                TENTRETIENLIG l = InitEntretienLig(sheet);
                l.IDART = art;
                l.LDESART = QStringLiteral("Pièce");
                l.PUTTC = QStringLiteral("10.00");
                l.TXTVA = QStringLiteral("20.00");
                l.QQTE = QStringLiteral("2.00");
                l.BFOURNIS = QStringLiteral("N");
                return WriteLigEntretien(b, l, QStringLiteral("insert")).accepted();
            }
            TCommande k = InitCommande();
            k.DCDE = QStringLiteral("01/12/2026");
            k.IDFOURNIS = QStringLiteral("7");
            k.ADRFOURNIS = QStringLiteral("Aéro Pièces Services\nToulouse");
            k.TTVA = QStringLiteral("20");
            TLigCommande l;
            l.IDART = art;
            l.LIBELLE = QStringLiteral("Pièce");
            l.QTE = QStringLiteral("2");
            l.PAHT = QStringLiteral("10.00");
            QList<TLigCommande> lines{l};
            // Creates the order and its line in one call. The order's number is read from k.IDCDE
            // afterwards.
            if (!WriteCommandeLignes(b, k, lines, {}, true).accepted())
                return false;
            bool trtok = true;
            TCommande r = GetCommandeById(b, k.IDCDE, 0, true, trtok);
            r.DRECEPT = QStringLiteral("02/12/2026");
            // Reception is a separate update with a reception date, made after reading the order
            // back.
            return WriteCommande(b, r, QStringLiteral("update")).accepted();
        };
        // -1 when the line takes stock out, +1 when the received order adds to it.
        const int sign = by == QLatin1String("sheet line") ? -1 : 1;
        // Read through the administrator's connection, as a number so it can be compared with
        // sums.
        auto stock = [&] {
            return value(QStringLiteral("SELECT STK_RESTANT FROM TBARTICLE WHERE IDART = ?"), {art.toInt()}).toDouble();
        };
        const double start = stock();
        // Two decimals, as the screen and the refusal message show stock figures.
        auto fmt = [](double v) { return QString::number(v, 'f', 2); };
        TArticleForm f(a);
        // Selects the article in the form's grid on A and enters editing. The grid row must be
        // found first.
        auto openArticle = [&] {
            const int row = f.FindRow(art);
            QVERIFY(row > 0);
            f.GridClick(row);
            f.ButtonModifClick();
            QVERIFY(f.Modifying());
        };
        // a price changed: the stock stays as moved
        openArticle();
        // The screen shows the stock before B's movement, which is about to make it stale.
        QCOMPARE(f.EditStock->text(), fmt(start));
        QVERIFY(move());
        f.EditPVTTC->setText(QStringLiteral("123.45"));
        rec->clear();
        f.ButtonValidClick();
        QVERIFY2(!f.Modifying(), qPrintable(rec->texts().join(QLatin1String(" | "))));
        // Only the price was typed, so the stale stock shown was not written back. E.g. start 10
        // with a sheet line: 8.
        QCOMPARE(stock(), start + sign * 2);
        QCOMPARE(value(QStringLiteral("SELECT PVTTC FROM TBARTICLE WHERE IDART = ?"), {art.toInt()}), QStringLiteral("123.45"));
        // the stock typed over a stale one
        openArticle();
        // Reopening reads the stock again, so the screen shows the value after the first movement.
        QCOMPARE(f.EditStock->text(), fmt(start + sign * 2));
        QVERIFY(move());
        f.EditStock->setText(QStringLiteral("50.00"));
        rec->clear();
        f.ButtonValidClick();
        QVERIFY(f.Modifying());
        // Names the stored and the read figure. E.g. start 10 with sheet lines: "6.00 enregistré,
        // 8.00 lu", then the re-read prompt after a line break.
        QCOMPARE(rec->last(), QStringLiteral("Le stock de l'article n°") + art + QStringLiteral(" a été modifié depuis un autre poste (")
                                  + fmt(start + sign * 4) + QStringLiteral(" enregistré, ") + fmt(start + sign * 2)
                                  + QStringLiteral(" lu) : votre saisie n'est pas enregistrée.\n") + EditSession::rereadText());
        // The typed 50 was not written. The stock is as both movements left it.
        QCOMPARE(stock(), start + sign * 4);
        // The screen was refreshed but keeps the stock the user typed.
        QCOMPARE(f.EditStock->text(), QStringLiteral("50.00"));
        rec->clear();
        f.ButtonValidClick();
        QVERIFY2(!f.Modifying(), qPrintable(rec->texts().join(QLatin1String(" | "))));
        // Validated again from a fresh read, the typed stock is stored as it is.
        QCOMPARE(stock(), 50.0);
    }

    // Two technicians add their hours at the same time from two
    // workstations: every activity is stored under its own number and the
    // day's list and the month's totals count them all.
    void hoursAddedAtOnce()
    {
        const QString day = QStringLiteral("10/06/2031");
        // Six entries adding up to 11.25 hours, each with 0.25 extra.
        const QStringList hours{QStringLiteral("1.25"), QStringLiteral("2.5"), QStringLiteral("0.75"),
                                QStringLiteral("3"), QStringLiteral("1.5"), QStringLiteral("2.25")};
        // A technician's number and what that technician's workstation collected. Only its own
        // thread writes to it while it runs.
        struct Tech {
            QString id;
            QStringList ids, errors;
        } berger{QStringLiteral("10"), {}, {}}, morel{QStringLiteral("11"), {}, {}};
        // One workstation keeps the manager's login; the other logs in as the technician's user
        // with a role of its own.
        Poste a, b;
        b.user = QStringLiteral("MECANO");
        b.password = QStringLiteral("mecano");
        b.role = QStringLiteral("USERTAVMR");
        // Ties each workstation to its technician. Each job writes only into its own Tech.
        for (auto [p, t] : {std::pair{&a, &berger}, std::pair{&b, &morel}}) {
            // t points into this test's locals. runTogether waits for the threads, so they never
            // outlive them.
            p->job = [t, day, hours](TDataModule1 &dm) {
                for (const QString &h : hours) {
                    TCra c = InitTCra(t->id);
                    c.DATEACT = day;
                    c.IDCLIENT = QStringLiteral("1");
                    c.IDAIRCRAFT = QStringLiteral("1");
                    c.NBHEURE = h;
                    c.NBHEURESUP = QStringLiteral("0.25");
                    c.IDPOSTE = QStringLiteral("1");
                    // An accepted insert leaves the new number in c.ID. A refusal records the
                    // message, or "erreur SQL" when the call did not run.
                    const ProcAnswer r = WriteCra(dm, c, QStringLiteral("insert"));
                    if (r.accepted())
                        t->ids << c.ID.trimmed();
                    else
                        t->errors << (r.ran ? r.msg : QStringLiteral("erreur SQL"));
                }
            };
        }
        rec->clear();
        // Both logged in and finished: runTogether returns no error.
        QCOMPARE(runTogether({&a, &b}, m_db), QString());
        QVERIFY2(rec->shown.isEmpty(), qPrintable(rec->texts().join(QLatin1String(" | "))));
        TDataModule1 dm;
        QVERIFY(connectAs(dm, m_db, QStringLiteral("GERANT"), QStringLiteral("gerant"), QStringLiteral("GESTTAVMR")));
        // 6 activities of 11h15 in all, 15 min extra each: 12h45 each, 25h30 both
        for (const Tech *t : {&berger, &morel}) {
            QCOMPARE(t->errors, QStringList());
            bool trtok = true;
            // The day's list for one technician. Its fifth column holds the activity number.
            const GridRows list = ListeCra(dm, t->id, day, day, true, trtok);
            QVERIFY(trtok);
            QStringList listed;
            for (const QStringList &r : list.rows)
                listed << r.at(4).trimmed();
            // The list shows exactly the numbers each insert returned, none lost and none extra.
            QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(t->ids.begin(), t->ids.end()));
            // Six inserts accepted, one per entry.
            QCOMPARE(t->ids.size(), hours.size());
        }
        // Month 6 of 2031 for technicians 10 and 11, plus the row whose NUM is 555. The checks
        // expect that row third in this order.
        const QList<QVariantList> recap = rows(QStringLiteral("SELECT NUM, IDTECH, PRESENCE, HRSSUP FROM STAT_RECAP_TECH(2031) "
                                                              "WHERE MOIS = 6 AND (IDTECH IN (10, 11) OR NUM = 555) "
                                                              "ORDER BY NUM, IDTECH"));
        QCOMPARE(recap.size(), 3);
        // Minutes: 11.25 hours is 675, plus six quarters is 90, so 765 for each technician.
        QCOMPARE(recap.at(0).at(2).toLongLong(), 765LL);
        QCOMPARE(recap.at(1).at(2).toLongLong(), 765LL);
        // The third row holds both together: 2 × 765 = 1530.
        QCOMPARE(recap.at(2).at(2).toLongLong(), 1530LL);
        // Extra time of both: 12 entries × 15 minutes = 180.
        QCOMPARE(recap.at(2).at(3).toLongLong(), 180LL);
    }

    // Three workstations create records at the same time, as users would,
    // validating again when told another took the number: no number twice,
    // every creation said done is stored, nothing else is.
    void numbersFromThreeWorkstations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("sheets") << "sheets" << "TBENTRETIEN" << "IDENTRETIEN";
        QTest::newRow("work orders") << "work orders" << "TBBONLANC" << "IDBON";
        QTest::newRow("purchase orders") << "purchase orders" << "TBCOMMANDE" << "IDCDE";
        QTest::newRow("contacts") << "contacts" << "TBCLIENT" << "IDCLIENT";
    }
    void numbersFromThreeWorkstations()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, key);
        // Five records per workstation, fifteen in all.
        constexpr int kEach = 5;
        const QString all = QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table;
        // The keys already stored. Only the difference counts at the end.
        QSet<QString> before;
        for (const QVariantList &r : rows(all))
            before << r.value(0).toString().trimmed();
        const Create create = creator(kind);
        struct Made {
            QStringList ids, errors;
            int retries = 0;
        };
        // One entry per workstation. Each is written only by its own thread and read after
        // runTogether has waited for all.
        Made made[3];
        Poste postes[3];
        for (int i = 0; i < 3; ++i) {
            Made *m = &made[i];
            // Each job captures its own Made and its index by value, so no two threads share
            // results.
            postes[i].job = [m, create, i](TDataModule1 &dm) {
                for (int n = 0; n < kEach; ++n) {
                    // validating again, as the message asks, a few times at most
                    for (int attempt = 0; attempt < 20; ++attempt) {
                        QString msg;
                        // Numbers in the text differ across workstations: workstation 2's fourth
                        // record carries 203.
                        const QString id = create(dm, i * 100 + n, &msg);
                        if (!id.isEmpty()) {
                            m->ids << id;
                            break;
                        }
                        // Only a refusal naming another workstation is worth validating again. Any
                        // other answer is recorded and the loop moves on.
                        if (!msg.contains(QStringLiteral("autre poste"))) {
                            m->errors << msg;
                            break;
                        }
                        // Counted but never checked: refusals are allowed, as long as every record
                        // is made in the end.
                        ++m->retries;
                    }
                }
            };
        }
        rec->clear();
        // All three logged in and finished.
        QCOMPARE(runTogether({&postes[0], &postes[1], &postes[2]}, m_db), QString());
        QStringList said;
        for (const Made &m : made) {
            // Every record of every workstation was accepted, within its tries.
            QCOMPARE(m.errors, QStringList());
            QCOMPARE(m.ids.size(), kEach);
            said << m.ids;
        }
        const QSet<QString> saidSet(said.begin(), said.end());
        QCOMPARE(saidSet.size(), said.size());   // no number given twice
        QSet<QString> after;
        for (const QVariantList &r : rows(all))
            after << r.value(0).toString().trimmed();
        // New keys are exactly those reported created: none lost, none extra.
        QCOMPARE(after - before, saidSet);
        // No message box was raised by any workstation during the creations.
        QVERIFY2(rec->shown.isEmpty(), qPrintable(rec->texts().join(QLatin1String(" | "))));
    }
};

// Builds the test program's main function, running every private slot in declaration order.
QTEST_MAIN(TstWorkstations)
#include "tst_workstations.moc"
