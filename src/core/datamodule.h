#pragma once
// The one data module: connection, shared transaction, read and write
// disciplines, error boxes, run-wide state and the shared utilities.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class QSqlQuery;
class QImage;
class QObject;
class SqlStmt;
struct TEquipement;

namespace Platform { enum class Folder; }

// Error box layouts of the data operations.
enum class ErrLayout { A, B, C, D, E, F, FDoc, G, H, I, Exec };

using TTab_Color = std::array<quint32, 15>;

class TDataModule1 {
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1 &) = delete;
    TDataModule1 &operator=(const TDataModule1 &) = delete;

    // ---- State ----
    QString ApplicationDataDir;   // no trailing separator
    QString ApplicationDir;       // trailing separator
    QString MesDocDir;            // trailing separator
    QString updatelistfiles;
    QString SQLROLECHOISI;
    QString monprotocol, serveurname, basepath;
    QString LogoFilename;
    int ParamAlterteJour = 30;
    int ParamAlterteHeure = 10;
    int ParamImpent = 1;
    int ParamImpRel = 1;
    QString idsearch, immatsearch, idaircraftsearch, datesearch, idclientsearch,
            idtypcontactsearch, typeeqpsearch, idartsearch, idfamartsearch;
    std::shared_ptr<TEquipement> eqpsearch;
    TTab_Color Tab_Color{};

    // ---- Connection ----
    QString connectionName() const { return m_connName; }
    void setDatabaseName(const QString &name);
    QString databaseName() const { return m_dbName; }
    // Connection parameters as "name=value" lines.
    void clearParams() { m_params.clear(); }
    void setParam(const QString &name, const QString &value);
    QString param(const QString &name) const;
    QString userName() const { return param(QStringLiteral("user_name")); }
    // Fails within connectTimeoutMs when a server stays silent: *error says
    // so in French and *silent is set.
    bool connect(QString *error = nullptr, bool *silent = nullptr);
    int connectTimeoutMs = 10000;
    void disconnect();
    bool connected() const;
    // The role that the server actually granted to this connection.
    QString currentRole();

    // ---- A lost server ----
    // A lost connection is said once per user action, as a question that
    // offers to reconnect; the action's other statements then fail at once
    // without a box, so none of them runs on the new connection.
    // True from a lost connection until a reconnection succeeds.
    bool connectionLost() const { return m_lost; }
    // Opens the connection again with the same parameters (user, role,
    // database); the lost one and its transaction are dropped.
    bool reconnect(QString *error = nullptr);
    // While one lives, a lost connection is noted without a box: the reads
    // that follow an action by themselves (the alert list's reload).
    class Quiet {
    public:
        explicit Quiet(TDataModule1 &dm) : m_dm(dm) { ++m_dm.m_quiet; }
        ~Quiet() { --m_dm.m_quiet; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;
    private:
        TDataModule1 &m_dm;
    };

    // ---- The one transaction every screen of the workstation shares ----
    bool StartTransaction();
    bool CommitTransaction();
    bool RollBackTransaction();
    bool inTransaction() const { return m_trActive; }

    // ---- Disciplines ----
    using RowFn = std::function<void(QSqlQuery &)>;
    // Read discipline: onRow is called for each row (for the first only when !allRows).
    // errorBox: the failure is shown as an error box instead of an information box.
    bool runRead(const SqlStmt &s, bool newtransaction, bool &trtok, ErrLayout layout,
                 const RowFn &onRow, bool allRows = true, bool errorBox = false);
    // The same, reading rows while onRow answers true: a long read that the
    // user stops ends there as a read that succeeded.
    using RowWhileFn = std::function<bool(QSqlQuery &)>;
    bool runReadWhile(const SqlStmt &s, bool newtransaction, bool &trtok, ErrLayout layout,
                      const RowWhileFn &onRow, bool errorBox = false);
    // Write discipline: runs in a fresh transaction; onRow gets the result row if any.
    // With commitOnlyOnRows the transaction is left open after a plain statement.
    bool runWrite(const SqlStmt &s, ErrLayout layout, const RowFn &onRow = {},
                  bool commitOnlyOnRows = false);
    // Runs a statement on the open shared transaction (started when none
    // is) without any commit: the update scripts, and writes of several
    // calls that stand or fall together.  onRow gets the first result row
    // if any.  Shows the error box and rolls back on failure.
    bool execInTransaction(const SqlStmt &s, ErrLayout layout, const RowFn &onRow = {});

    static QString errorText(ErrLayout layout, const QString &sql, const QString &dbError);
    // The French message for an engine failure that the user can act upon
    // (connection lost, read-only database, a record held by another
    // workstation); empty for any other error.
    static QString engineMessage(const QString &dbError);
    // Whether the engine's text says the connection to the server is gone.
    static bool isConnectionLost(const QString &dbError);
    void showError(ErrLayout layout, const QString &sql, const QString &dbError, bool errorKind = false);

    // ---- Utilities ----
    static QString SqlString(const QString &s, const QString &typdata);
    // The value to bind for the same text and type; *err set when it cannot be typed.
    static QVariant SqlValue(const QString &s, const QString &typdata, QString *err = nullptr);
    static QString MintoHeure(long long min, const QString &typ);
    // Hours and minutes as a count of minutes, "null" when either is no number.
    static QString SqlHeureToMin(const QString &h, const QString &m);
    // Hours (negative only with neg) and minutes 0-59 whose count of minutes
    // an INTEGER column holds.
    static bool ControleSaisieHeure(const QString &h, const QString &m, bool neg);
    static QString CompleteCurrency(const QString &valeur);
    static QString TTCTvaToHt(const QString &sTTC, const QString &sttva);
    static QString HtTvaToTTc(const QString &sHt, const QString &sttva);
    static QString TTCHtToTva(const QString &sTTC, const QString &sHt);
    // Digits with an optional sign, within what an INTEGER column holds.
    static bool isWholeNumber(const QString &s);
    static QString FormatDate(const QDate &d);             // dd/mm/yyyy
    // A column's value as the screens show it: null empty, a date
    // dd/mm/yyyy, a timestamp with its time unless it is midnight (never
    // with dateOnly, as the alert and equipment lists show them).
    static QString ValueText(const QVariant &v, bool dateOnly = false);
    static QDate ParseDate(const QString &s);               // dd/mm/yyyy, invalid otherwise
    static QString FormatNumber(double v, int decimals);   // "." decimal separator, no grouping

    QString GetParam(const QString &cparam, bool newtransaction, bool &trtok);
    bool UpdateParam(const QString &cparam, const QString &value);

    QString OpenMyFile(const QString &Filename);
    static QString GetFileVersion(const QString &exeName);
    static bool LoadJPEGPictureFile(QImage &Bitmap, const QString &FilePath, const QString &FileName);
    static QString SpecialFolder(Platform::Folder folder);

private:
    bool ensureTransactionForRead(bool newtransaction);
    bool prepareAndExec(QSqlQuery &q, const SqlStmt &s, QString *err);
    void failRollback();
    // The connection was found lost: the transaction is dropped and, once
    // per action and outside a Quiet, the user is offered to reconnect.
    void connectionLostSeen();
    // Ends the current action's loss once control is back in the event
    // loop the action ran from.
    void endLossWithAction(int loopLevel);

    QString m_connName;
    QString m_dbName;
    QStringList m_params;
    bool m_trActive = false;
    bool m_lost = false;
    bool m_lossThisAction = false;
    int m_quiet = 0;
    std::unique_ptr<QObject> m_actionEnd;   // context of the end-of-action call
};
