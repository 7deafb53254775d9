// The data module: connection, the shared transaction, the read and write
// disciplines, error texts, literals and values for SQL, hours and money,
// the parameter store.  Longer than most files on purpose: these are the
// one class every data operation goes through, and they read best together.
#include "datamodule.h"
#include "dialogs.h"
#include "entrytext.h"
#include "fbtransaction.h"
#include "money.h"
#include "platform.h"
#include "serverprobe.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <QtNumeric>

#include <atomic>
#include <cmath>

namespace tav { const char *programVersion(); }

using namespace SqlText;

namespace {

// Numbers each instance's connection name from one shared counter, so two data modules never share
// a Qt connection: the first gets "tavdm_1", the second "tavdm_2"; the atomic keeps concurrent
// constructions from drawing the same number.
std::atomic<int> g_connCounter{0};

// Line separator of every message built here: error texts, engine messages and the file-opening
// message.
const QChar CR(u'\r');


} // namespace

TDataModule1::TDataModule1()
{
    // Connection: dialect 3, disconnected, no login prompt, no name yet.
    m_connName = QStringLiteral("tavdm_%1").arg(++g_connCounter);
    // Only registers the named QIBASE connection; nothing is opened until connect().
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connName);

    // Kept without a trailing separator: connect() appends "/param.ini" to it.
    ApplicationDataDir = SpecialFolder(Platform::Folder::LocalAppData) + QLatin1String("/Tavelmir");
    ApplicationDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    updatelistfiles = ApplicationDir + QLatin1String("updatelistfiles.txt");
    // Creates the folder and any missing parents; a failure is not reported here.
    QDir().mkpath(ApplicationDataDir);
    const QString docs = SpecialFolder(Platform::Folder::Documents);
    QDir().mkpath(docs);
    // Ends with a separator so that a file name can be appended directly.
    MesDocDir = docs + QLatin1Char('/');

    QCoreApplication::setApplicationVersion(QString::fromLatin1(tav::programVersion()));

    // Fixed formats: never the user's regional settings.
    QLocale::setDefault(QLocale::c());

    monprotocol.clear();
    serveurname.clear();
    basepath.clear();
    SQLROLECHOISI.clear();
    // Fifteen values, exactly the size of TTab_Color.
    Tab_Color = {0x000000, 0x0000FF, 0x808080, 0x808080, 0x008000, 0x00FF00, 0xC0C0C0, 0x800000,
                 0x808000, 0x800080, 0xFF0000, 0xC0C0C0, 0x008080, 0xFFFF00, 0x00FFFF};
}

TDataModule1::~TDataModule1()
{
    {
        // Scoped so this handle is released before removeDatabase, which expects no live
        // QSqlDatabase copy of the connection.
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        if (db.isOpen()) {
            if (m_trActive)
                db.commit();   // the transaction's end action is commit
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connName);
}

// ---------------------------------------------------------------- connection

void TDataModule1::setDatabaseName(const QString &name) { m_dbName = name; }

// Matches "name=" without regard to case and overwrites the first matching line, so
// setParam("USER_NAME", "x") replaces a stored "user_name=a" instead of adding a second line; an
// unknown name is appended.
void TDataModule1::setParam(const QString &name, const QString &value)
{
    const QString prefix = name + QLatin1Char('=');
    for (QString &p : m_params) {
        if (p.startsWith(prefix, Qt::CaseInsensitive)) {
            p = prefix + value;
            return;
        }
    }
    m_params << prefix + value;
}

QString TDataModule1::param(const QString &name) const
{
    const QString prefix = name + QLatin1Char('=');
    // Returns what follows the first case-insensitive "name=" match; a name never set gives a null
    // string, which connect() turns into no role option and an empty user.
    for (const QString &p : m_params)
        if (p.startsWith(prefix, Qt::CaseInsensitive))
            return p.mid(prefix.size());
    return QString();
}

bool TDataModule1::connect(QString *error, bool *silent)
{
    // Reset first, so *silent is true only on the path where the server probe fails.
    if (silent)
        *silent = false;
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    // Reconnecting on an open connection goes through disconnect(), which commits its open
    // transaction first.
    if (db.isOpen())
        disconnect();
    db.setDatabaseName(m_dbName);
    db.setUserName(param(QStringLiteral("user_name")));
    db.setPassword(param(QStringLiteral("password")));
    const QString role = param(QStringLiteral("sql_role_name"));
    // An empty role clears any role option left from an earlier connect on this connection.
    db.setConnectOptions(role.isEmpty() ? QString()
                                        : QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + role);
    // A new connection starts with no transaction, whatever the flag said before.
    m_trActive = false;
    // a record held by another workstation is waited for this long, then refused
    FbTransaction::setLockTimeout(FbTransaction::lockTimeoutSetting(ApplicationDataDir + QStringLiteral("/param.ini")));
    QString why;
    // The probe runs before the open: when it fails, the open is never tried, its reason goes to
    // *error and *silent is set.
    if (!ServerProbe::answers(m_dbName, connectTimeoutMs, &why)) {
        if (error)
            *error = why;
        if (silent)
            *silent = true;
        return false;
    }
    // A refused open leaves *silent false and gives the driver's text.
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

void TDataModule1::disconnect()
{
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    if (db.isOpen()) {
        // Pending work of the shared transaction is committed, not dropped, before closing.
        if (m_trActive)
            db.commit();
        db.close();
    }
    m_trActive = false;
}

bool TDataModule1::connected() const
{
    return QSqlDatabase::database(m_connName, false).isOpen();
}

bool TDataModule1::reconnect(QString *error)
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        // The lost transaction cannot be committed: only its handle goes.
        if (m_trActive)
            db.rollback();
        // The flag is cleared even when the rollback fails, since the old handle is discarded
        // anyway.
        m_trActive = false;
        db.close();
    }
    if (!connect(error))
        return false;
    // Cleared only on success: after a failed attempt connectionLost() stays true.
    m_lost = false;
    return true;
}

QString TDataModule1::currentRole()
{
    QString role;
    bool trtok = true;
    SqlStmt s{QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")};
    // Reads in a transaction of its own (committed after the read) and takes only the first row.
    runRead(s, true, trtok, ErrLayout::A, [&](QSqlQuery &q) { role = q.value(0).toString().trimmed(); }, false);
    // The server's "NONE" means no role, so it is returned as empty.
    if (role.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
        role.clear();
    return role;
}

// ---------------------------------------------------------------- transaction

static QString commitError(const QString &connName)
{
    const QSqlError e = QSqlDatabase::database(connName, false).lastError();
    // Prefers the engine's own text, which is what isConnectionLost and engineMessage match
    // against; the driver's composed text is only the fallback.
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

bool TDataModule1::StartTransaction()
{
    // Idempotent: a second call while a transaction is open changes nothing and reports success.
    if (m_trActive)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    if (!db.isOpen())
        return false;
    // The flag follows the driver's answer, so a refused start leaves no transaction marked as
    // open.
    m_trActive = db.transaction();
    return m_trActive;
}

bool TDataModule1::CommitTransaction()
{
    // Committing with no open transaction is a success that does nothing.
    if (!m_trActive)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    const bool ok = db.commit();
    // On failure the flag stays set so the caller can still roll back; a failure whose text says
    // the connection is gone is handed to connectionLostSeen, which drops the transaction.
    if (ok)
        m_trActive = false;
    else if (isConnectionLost(commitError(m_connName)))
        connectionLostSeen();
    return ok;
}

bool TDataModule1::RollBackTransaction()
{
    if (!m_trActive)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    const bool ok = db.rollback();
    // Cleared whether or not the rollback succeeded.
    m_trActive = false;   // a failed rollback leaves nothing we could still use
    return ok;
}

void TDataModule1::failRollback()
{
    if (m_trActive)
        RollBackTransaction();
    // Guarantees the flag is false even when no rollback was attempted.
    m_trActive = false;
}

// ---------------------------------------------------------------- disciplines

bool TDataModule1::prepareAndExec(QSqlQuery &q, const SqlStmt &s, QString *err)
{
    // A statement that failed to bind its values is refused before anything reaches the server.
    if (!s.bindError().isEmpty()) {
        *err = s.bindError();
        return false;
    }
    q.setForwardOnly(true);
    if (!q.prepare(s.text())) {
        *err = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        return false;
    }
    const QVariantList &vals = s.values();
    // Values are bound by position, in the order SqlStmt holds them.
    for (int i = 0; i < vals.size(); ++i)
        q.bindValue(i, vals.at(i));
    if (!q.exec()) {
        *err = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        return false;
    }
    return true;
}

bool TDataModule1::runRead(const SqlStmt &s, bool newtransaction, bool &trtok, ErrLayout layout,
                           const RowFn &onRow, bool allRows, bool errorBox)
{
    // Turns the row callback into a while-callback returning allRows: with allRows false the loop
    // stops after the first row, so only that row is read.
    return runReadWhile(s, newtransaction, trtok, layout, [&](QSqlQuery &q) {
        if (onRow)
            onRow(q);
        return allRows;
    }, errorBox);
}

bool TDataModule1::runReadWhile(const SqlStmt &s, bool newtransaction, bool &trtok, ErrLayout layout,
                                const RowWhileFn &onRow, bool errorBox)
{
    // Once an earlier statement of the same action lost the connection, every read fails here at
    // once, without a box.
    trtok = !m_lossThisAction;
    if (!trtok)
        return false;
    // With newtransaction, pending work is committed first; only a failed commit that lost the
    // connection stops the read here.
    if (newtransaction && m_trActive && !CommitTransaction() && m_lossThisAction) {
        trtok = false;
        return false;
    }
    if (!m_trActive && !StartTransaction()) {
        trtok = false;
        showError(layout, s.shownText(), commitError(m_connName), errorBox);
        failRollback();
        return false;
    }
    QString err;
    {
        // The query lives only in this block, so it is finished and destroyed before the commit
        // below.
        QSqlQuery q(QSqlDatabase::database(m_connName, false));
        bool ok = prepareAndExec(q, s, &err);
        // A statement without result columns has nothing to fetch, and its success alone counts.
        if (ok && q.record().count() > 0) {
            while (q.next()) {
                if (!onRow(q))
                    break;
            }
            // A fetch error ends the loop like the last row would, so it is checked after the
            // loop.
            if (q.lastError().isValid()) {
                err = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
                ok = false;
            }
        }
        q.finish();
        if (!ok) {
            trtok = false;
            q.clear();
            showError(layout, s.shownText(), err, errorBox);
            // Rolls back the whole shared transaction, so other uncommitted work on this
            // connection is lost with the failed read.
            failRollback();
            return false;
        }
    }
    // Without newtransaction the read stays inside the open shared transaction and nothing is
    // committed.
    if (newtransaction && m_trActive && !CommitTransaction()) {
        trtok = false;
        showError(layout, s.shownText(), commitError(m_connName), errorBox);
        failRollback();
        return false;
    }
    return true;
}

bool TDataModule1::runWrite(const SqlStmt &s, ErrLayout layout, const RowFn &onRow, bool commitOnlyOnRows)
{
    if (m_lossThisAction)
        return false;
    // A write never joins earlier work: whatever is pending is committed first, and a failure
    // there stops the write.
    if (m_trActive && !CommitTransaction()) {
        showError(layout, s.shownText(), commitError(m_connName));
        failRollback();
        return false;
    }
    if (!StartTransaction()) {
        showError(layout, s.shownText(), commitError(m_connName));
        failRollback();
        return false;
    }
    QString err;
    bool hadRows = false;
    {
        QSqlQuery q(QSqlDatabase::database(m_connName, false));
        bool ok = prepareAndExec(q, s, &err);
        // Statements without result columns (EXECUTE BLOCK...) have nothing to fetch.
        if (ok && q.isSelect() && q.record().count() > 0) {
            // Only the first result row is fetched and handed to onRow.
            if (q.next()) {
                hadRows = true;
                if (onRow)
                    onRow(q);
            } else if (q.lastError().isValid()) {
                err = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
                ok = false;
            }
        }
        q.finish();
        if (!ok) {
            q.clear();
            showError(layout, s.shownText(), err);
            failRollback();
            return false;
        }
    }
    // With commitOnlyOnRows and no result row, the transaction is left open for the caller;
    // otherwise the write is committed at once.
    if ((!commitOnlyOnRows || hadRows) && m_trActive && !CommitTransaction()) {
        showError(layout, s.shownText(), commitError(m_connName));
        failRollback();
        return false;
    }
    return true;
}

bool TDataModule1::execInTransaction(const SqlStmt &s, ErrLayout layout, const RowFn &onRow)
{
    if (m_lossThisAction)
        return false;
    // Joins the open shared transaction or starts one; a start failure shows the box without any
    // rollback.
    if (!m_trActive && !StartTransaction()) {
        showError(layout, s.shownText(), commitError(m_connName));
        return false;
    }
    QString err;
    QSqlQuery q(QSqlDatabase::database(m_connName, false));
    bool ok = prepareAndExec(q, s, &err);
    if (ok && onRow && q.isSelect() && q.record().count() > 0) {
        if (q.next())
            onRow(q);
        else if (q.lastError().isValid()) {
            err = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
            ok = false;
        }
    }
    // A failure rolls back the whole transaction, discarding earlier statements run in it.
    if (!ok) {
        q.clear();
        showError(layout, s.shownText(), err);
        failRollback();
        return false;
    }
    q.finish();
    return true;
}

// The layouts differ only in wording and where CR breaks fall: B with S "SELECT 1" and M "x" gives
// "Erreur dans SELECT 1", CR, "x"; A and Exec leave out the engine's text entirely.
QString TDataModule1::errorText(ErrLayout layout, const QString &S, const QString &M)
{
    switch (layout) {
    case ErrLayout::A: return QLatin1String("Erreur dans ") + S;
    case ErrLayout::B: return QLatin1String("Erreur dans ") + S + CR + M;
    case ErrLayout::C: return QLatin1String("Erreur") + CR + M + CR + QLatin1String("dans") + CR + S;
    case ErrLayout::D: return QLatin1String("Erreur") + CR + M + QLatin1String("dans") + CR + S;
    case ErrLayout::E: return QLatin1String("Erreur ") + CR + M + CR + QLatin1String("dans") + CR + S;
    case ErrLayout::F: return QLatin1String("Erreur") + CR + M + CR + QLatin1String(" dans ") + S;
    case ErrLayout::FDoc: return QLatin1String("Erreur") + CR + M + CR + QLatin1String(" dans ") + CR + S;
    case ErrLayout::G: return QLatin1String("Erreur ") + M + CR + QLatin1String("dans ") + S;
    case ErrLayout::H: return QLatin1String("Erreur ") + M + QLatin1String(" dans ") + S;
    case ErrLayout::I: return QLatin1String("Erreur : ") + M + CR + QLatin1String("dans ") + S;
    case ErrLayout::Exec: return QLatin1String("Erreur dans l'exécution de ") + S;
    }
    // Reached only for a value outside the enumerators, which yields the statement text alone.
    return S;
}

bool TDataModule1::isConnectionLost(const QString &dbError)
{
    static const char *const lost[] = {
        "connection shutdown", "connection lost", "Error reading data from the connection",
        "Error writing data to the connection", "Unable to complete network request",
        "invalid database handle", "shutdown"};
    // Any case-insensitive substring match counts, so any text containing "shutdown" is taken as a
    // lost connection.
    for (const char *k : lost)
        if (dbError.contains(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

QString TDataModule1::engineMessage(const QString &dbError)
{
    // The engine's texts, whatever the statement: these say nothing of the
    // SQL, and the user must know what happened in French.
    static const char *const readOnly[] = {"read-only database", "read-only transaction"};
    static const char *const conflict[] = {
        "update conflicts with concurrent update", "deadlock", "lock conflict", "lock time-out",
        "concurrent transaction number"};
    auto any = [&dbError](const auto &keys) {
        for (const char *k : keys)
            if (dbError.contains(QLatin1String(k), Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Lists are tried in a fixed order and the first match wins; a lost connection is checked
    // before any other kind.
    if (isConnectionLost(dbError))
        return QStringLiteral("La connexion à la base de données est perdue (serveur arrêté ou réseau coupé) : "
                              "l'opération n'a pas abouti et rien n'en a été enregistré.")
                + CR + QStringLiteral("Ce qui est affiché à l'écran est conservé.");
    if (any(readOnly))
        return QStringLiteral("La base de données est en lecture seule : aucune modification n'est possible.");
    if (any(conflict))
        return QStringLiteral("Cet enregistrement est en cours de modification sur un autre poste : "
                              "l'opération n'a pas été enregistrée.")
                + CR + QStringLiteral("Réessayez dans un instant.");
    static const char *const referenced[] = {"Foreign key references are present"};
    static const char *const dangling[] = {"FOREIGN KEY constraint", "Foreign key reference target does not exist"};
    static const char *const tooLong[] = {"string right truncation"};
    static const char *const tooBig[] = {"Integer overflow", "numeric overflow", "out of range", "arithmetic exception",
                                         "value exceeds the range"};
    static const char *const badFormat[] = {"conversion error", "Overflow occurred during data type conversion"};
    static const char *const duplicate[] = {"PRIMARY or UNIQUE KEY constraint", "attempt to store duplicate value"};
    static const char *const outOfBounds[] = {"CHECK constraint", "validation error for column"};
    const QString notSaved = QStringLiteral(" : l'opération n'a pas été enregistrée.");
    // Tried before the dangling list, so a text containing both "FOREIGN KEY constraint" and
    // "Foreign key references are present" gets the "used elsewhere" message.
    if (any(referenced))
        return QStringLiteral("Cet enregistrement est utilisé ailleurs dans la base (une fiche, un équipement, une "
                              "opération...) : il ne peut être ni supprimé ni renuméroté.")
                + CR + QStringLiteral("L'opération n'a pas été enregistrée.");
    if (any(dangling))
        return QStringLiteral("Cet enregistrement désigne un enregistrement qui n'existe pas ou plus (supprimé "
                              "peut-être depuis un autre poste)")
                + notSaved + CR + QStringLiteral("Relisez l'écran, puis réessayez.");
    // Tried before tooBig, so a text with both "arithmetic exception" and "string right
    // truncation" gets the too-long message.
    if (any(tooLong))
        return QStringLiteral("Un texte saisi est plus long que ce que la base de données peut enregistrer") + notSaved;
    if (any(badFormat))
        return QStringLiteral("Une valeur saisie n'a pas la forme attendue (nombre, date...)") + notSaved;
    if (any(tooBig))
        return QStringLiteral("Une valeur saisie, ou un montant qui en découle, est trop grande pour la base de "
                              "données")
                + notSaved;
    if (any(duplicate))
        return QStringLiteral("Cet enregistrement existe déjà (il vient peut-être d'être créé sur un autre poste)")
                + notSaved;
    if (any(outOfBounds))
        return QStringLiteral("Une valeur saisie est hors des limites admises par la base de données") + notSaved;
    // Empty means the error is none the user can act upon, and showError falls back to the layout
    // text.
    return QString();
}

void TDataModule1::connectionLostSeen()
{
    // The transaction died with the server: nothing of it was written.
    if (m_trActive)
        QSqlDatabase::database(m_connName, false).rollback();
    m_trActive = false;
    m_lost = true;
    // Only the first loss of an action asks; later ones just keep the transaction dropped.
    if (m_lossThisAction)
        return;
    m_lossThisAction = true;
    // Taken before the question box, which runs an event loop of its own.
    const int level = QThread::currentThread()->loopLevel();
    // Inside a Quiet no question is asked, but the action is still marked lost, so its other
    // statements fail at once.
    if (m_quiet == 0
        && Dlg::question(engineMessage(QStringLiteral("connection lost")) + CR
                         + QStringLiteral("Se reconnecter maintenant ? L'opération sera ensuite à refaire."))) {
        QString why;
        if (!reconnect(&why))
            Dlg::warning(QStringLiteral("La reconnexion a échoué : ") + why + CR
                         + QStringLiteral("Elle vous sera de nouveau proposée à la prochaine opération."));
    }
    // The loss is ended by the event loop whatever the answer was, so the next action can ask
    // again.
    endLossWithAction(level);
}

void TDataModule1::endLossWithAction(int loopLevel)
{
    // Without an application object no event loop exists to wait for, so the action's loss ends at
    // once.
    if (!QCoreApplication::instance()) {
        m_lossThisAction = false;
        return;
    }
    if (!m_actionEnd)
        m_actionEnd = std::make_unique<QObject>();
    // A box shown later in the same action runs an event loop of its own:
    // the action ends only back in the loop it ran from.
    const int delay = QThread::currentThread()->loopLevel() > loopLevel ? 100 : 0;
    // Bound to m_actionEnd, so a pending call is dropped when the data module and that object are
    // destroyed.
    QTimer::singleShot(delay, m_actionEnd.get(), [this, loopLevel] {
        if (QThread::currentThread()->loopLevel() > loopLevel)
            endLossWithAction(loopLevel);
        else
            m_lossThisAction = false;
    });
}

void TDataModule1::showError(ErrLayout layout, const QString &sql, const QString &dbError, bool errorKind)
{
    // Whatever else failed in an action that lost the server follows from it.
    if (m_lossThisAction)
        return;
    // A loss found here takes over the box: the user gets the reconnection question instead of an
    // error.
    if (isConnectionLost(dbError)) {
        connectionLostSeen();
        return;
    }
    const QString engine = engineMessage(dbError);
    if (!engine.isEmpty()) {
        // Engine messages are always warnings, whatever the layout or errorKind.
        Dlg::warning(engine);
        return;
    }
    const QString text = errorText(layout, sql, dbError);
    // errorKind picks an error box over an information box for the layout text.
    if (errorKind)
        Dlg::error(text);
    else
        Dlg::info(text);
}

// ---------------------------------------------------------------- literals

QString TDataModule1::SqlString(const QString &s, const QString &typdata)
{
    return SqlText::literal(s, typdata);
}

QVariant TDataModule1::SqlValue(const QString &s, const QString &typdata, QString *err)
{
    return SqlText::value(s, typdata, err);
}

// ---------------------------------------------------------------- hours

bool TDataModule1::isWholeNumber(const QString &s)
{
    long long n = 0;
    // True only when the text parses as whole and lies between kIntegerMin and kIntegerMax.
    return parseWhole(s, n) && n >= kIntegerMin && n <= kIntegerMax;
}

QString TDataModule1::MintoHeure(long long min, const QString &typ)
{
    return EntryText::minutesText(min, typ);
}

QString TDataModule1::SqlHeureToMin(const QString &h, const QString &m)
{
    long long total = 0;
    // Either part that is no number gives the SQL literal "null" instead of a count, e.g. ("abc",
    // "5").
    if (!EntryText::hoursToMinutes(h, m, total))
        return QStringLiteral("null");
    return QString::number(total);
}

bool TDataModule1::ControleSaisieHeure(const QString &h, const QString &m, bool neg)
{
    return EntryText::hourEntryValid(h, m, neg);
}

// ---------------------------------------------------------------- money

// Exact fractions rounded once to the cent (money.h), as the database does.
QString TDataModule1::CompleteCurrency(const QString &valeur)
{
    return Money::complete(valeur);
}

QString TDataModule1::TTCTvaToHt(const QString &sTTC, const QString &sttva)
{
    return Money::ttcToHt(sTTC, sttva);
}

QString TDataModule1::HtTvaToTTc(const QString &sHt, const QString &sttva)
{
    return Money::htToTtc(sHt, sttva);
}

QString TDataModule1::TTCHtToTva(const QString &sTTC, const QString &sHt)
{
    return Money::rateOf(sTTC, sHt);
}

QString TDataModule1::FormatDate(const QDate &d)
{
    return EntryText::formatDate(d);
}

QString TDataModule1::ValueText(const QVariant &v, bool dateOnly)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return FormatDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is shown as the date alone, so a timestamp stored without a time reads like a
        // date.
        if (dateOnly || dt.time() == QTime(0, 0))
            return FormatDate(dt.date());
        return FormatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Double: {
        // A NUMERIC as the driver gives it, the double nearest to its value:
        // its 15 significant digits give the stored decimal back (every
        // NUMERIC(15, 2)), written without an exponent nor the double's
        // last digits ("5.56", not "5.5600000000000005"; not "1e+13").
        const QString g = QString::number(v.toDouble(), 'g', 15);
        Money::Decimal d;
        // When Money::parse rejects the 15-digit text, that text is returned as it stands.
        return Money::parse(g, d) ? Money::plainText(d) : g;
    }
    default:
        return v.toString();
    }
}

QDate TDataModule1::ParseDate(const QString &s)
{
    return EntryText::parseDate(s);
}

QString TDataModule1::FormatNumber(double v, int decimals)
{
    // Fixed decimals: FormatNumber(2.5, 2) gives "2.50".
    return QString::number(v, 'f', decimals);
}

// ---------------------------------------------------------------- parameters

QString TDataModule1::GetParam(const QString &cparam, bool newtransaction, bool &trtok)
{
    // A copy, because replace() changes the string it is called on; a quote is doubled, so O'X
    // becomes 'O''X'.
    QString key = cparam;
    SqlStmt s{QStringLiteral("SELECT VPARAM"), QStringLiteral("FROM TBPARAM "), QStringLiteral("WHERE CPARAM=")};
    s.raw(cparam, QLatin1Char('\'') + key.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
    QString value;
    runRead(s, newtransaction, trtok, ErrLayout::A,
            [&](QSqlQuery &q) { value = q.value(0).toString(); }, false);
    return value;
}

bool TDataModule1::UpdateParam(const QString &cparam, const QString &value)
{
    auto quoted = [](QString v) { return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    SqlStmt s{QStringLiteral("UPDATE TBPARAM SET"), QStringLiteral("VPARAM=")};
    // A null value is passed on as an empty string; quoted() turns it into ''.
    s.raw(value.isNull() ? QString(QLatin1String("")) : value, quoted(value)).append(QStringLiteral(","));
    // DMAJ gets the server's 'NOW' and COPEMAJ the connection's user name.
    s << QStringLiteral("DMAJ='NOW',") << QStringLiteral("COPEMAJ=");
    s.str(userName());
    s << QStringLiteral("WHERE CPARAM=");
    s.raw(cparam, quoted(cparam));
    // Tells a stored setting from a key the database does not have.
    s << QStringLiteral("RETURNING CPARAM");
    // Committed at once: an open row would block the other workstations and a
    // later failing statement would roll the setting back silently.  The box
    // gives the database's reason (rights, a value out of the setting's bounds).
    bool stored = false;
    // runWrite has already shown its box when it returns false; a returned CPARAM that is null
    // leaves stored false.
    if (!runWrite(s, ErrLayout::B, [&](QSqlQuery &q) { stored = !q.value(0).isNull(); }))
        return false;
    if (!stored)
        Dlg::warning(QStringLiteral("Le paramètre ") + cparam
                     + QStringLiteral(" n'existe pas dans la base de données : rien n'a été enregistré."));
    return stored;
}

// ---------------------------------------------------------------- files

QString TDataModule1::OpenMyFile(const QString &Filename)
{
    // A "mailto:" target is not a file, so its existence is not checked.
    if (!Filename.toLower().startsWith(QLatin1String("mailto:")) && !QFileInfo::exists(Filename))
        return QLatin1String("Le fichier ") + Filename + QLatin1String(" est introuvable");
    if (!Platform::openWithAssociatedProgram(Filename)) {
        QString msg = QLatin1String("Impossible de lancer ") + Filename + CR + QStringLiteral("association non trouvée");
        // A document just written is not lost: say where it is and why it did not open.
        const QFileInfo fi(Filename);
        if (fi.isFile()) {
            // The suffix is shown in upper case ("devis.pdf" gives "PDF"); a file without one is
            // called "de ce type".
            const QString kind = fi.suffix().isEmpty() ? QStringLiteral("de ce type")
                                                      : fi.suffix().toUpper();
            msg += QString(CR) + CR + QStringLiteral("Le fichier est bien enregistré dans ")
                   + QDir::toNativeSeparators(fi.absolutePath()) + QStringLiteral(" sous le nom ") + fi.fileName()
                   + QStringLiteral(".") + CR + QStringLiteral("Aucun programme de ce poste n'ouvre les fichiers ")
                   + kind + QStringLiteral(" : installez-en un pour les lire.");
        }
        return msg;
    }
    return QString();
}

QString TDataModule1::GetFileVersion(const QString &exeName)
{
    QFile f(exeName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = f.readAll();
    // The marker is followed by the digits of the version; the bare marker
    // text found in the reader itself is followed by a NUL.
    const QByteArray marker = QByteArray("@(#)TAVELMIR-") + QByteArray("FILEVERSION ");
    qsizetype pos = 0;
    // Each match is checked, and the search resumes after it, until one is followed by digits and
    // dots ending at a NUL or at the end of the data.
    while ((pos = data.indexOf(marker, pos)) >= 0) {
        pos += marker.size();
        qsizetype end = pos;
        while (end < data.size() && ((data.at(end) >= '0' && data.at(end) <= '9') || data.at(end) == '.'))
            ++end;
        if (end > pos && (end == data.size() || data.at(end) == '\0')) {
            const QList<QByteArray> parts = data.mid(pos, end - pos).split('.');
            // Keeps major and minor: "3.2.1" gives "3.2"; "3..1" has an empty minor and the search
            // goes on.
            if (parts.size() >= 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
                return QString::fromLatin1(parts.at(0) + '.' + parts.at(1));
        }
    }
    return QString();
}

bool TDataModule1::LoadJPEGPictureFile(QImage &Bitmap, const QString &FilePath, const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    QString path = FilePath;
    // A folder given with either separator at its end gets no second one.
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    QImage img;
    if (!img.load(path + FileName))
        return false;
    // The caller's image is replaced only after a successful load, so a failure leaves it
    // untouched.
    Bitmap = img;
    return true;
}

QString TDataModule1::SpecialFolder(Platform::Folder folder)
{
    return Platform::specialFolder(folder);
}
