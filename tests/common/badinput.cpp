/*
 * Builds the rows of bad and good input for the entry screens' data-driven tests, and reads tables
 * through a connection of its own to check what an entry stored or changed. textCases, numberCases
 * and dateCases return BadCase lists, and addRows turns them into the "value" and "expect" columns
 * of the current _data function. readTables and readText each open a uniquely named connection,
 * read inside one transaction, and remove the connection again. TableSnapshot keeps the rows that
 * readTables returns and compares them with a fresh read in changes().
 */
#include "badinput.h"
#include "shop.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <atomic>

namespace TestSupport {

QString accentedText()
{
    return QStringLiteral("Été d'Ôrléans — Œuvre «test»");
}

// The strings that would change a statement made by pasting text into it.
static const QStringList &injections()
{
    static const QStringList l = {
        QStringLiteral("'; DROP TABLE TBCONTACT; --"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("%"),
        QStringLiteral("_"),
    };
    return l;
}

// Must run inside a _data function: it adds both columns, then one row per case, named after the
// case.
static void addRows(const QList<BadCase> &cases)
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    for (const BadCase &c : cases)
        QTest::newRow(qPrintable(c.name)) << c.value << c.expect;
}

// With the defaults (length 32, not required) the rows expect the following: empty and blanks
// stored, 33 letters A refused for length, 32 wide characters stored and 33 refused.
QList<BadCase> textCases(const TextField &f)
{
    const QString good = QStringLiteral("stored"), req = QStringLiteral("required");
    QList<BadCase> l = {
        {QStringLiteral("empty"), QString(), f.required ? req : good},
        {QStringLiteral("blanks only"), QStringLiteral("   "), f.required ? req : good},
        {QStringLiteral("one over"), QString(f.length + 1, QLatin1Char('A')), QStringLiteral("length")},
        {QStringLiteral("wide at the limit"), f.wide.repeated(f.length), good},
        {QStringLiteral("wide one over"), f.wide.repeated(f.length + 1), QStringLiteral("length")},
    };
    for (const QString &s : injections())
        l.append({QStringLiteral("injection ") + s, s, s.size() > f.length ? QStringLiteral("length") : good});
    // Tab and CR-LF are refused only in single-line fields; elsewhere they must come back as
    // typed.
    const QString ctl = f.singleLine ? QStringLiteral("control") : good;
    l.append({QStringLiteral("tab"), QStringLiteral("A\tB"), ctl});
    l.append({QStringLiteral("line break"), QStringLiteral("A\r\nB"), ctl});
    // No column holds a NUL: refused even where lines are taken.
    l.append({QStringLiteral("NUL"), QStringLiteral("A") + QChar(0) + QStringLiteral("B"), QStringLiteral("control")});
    // The text is cut to the column's length, then trimmed so that a cut ending on a space leaves
    // no trailing blank in the expected value.
    l.append({QStringLiteral("accents and apostrophes"), accentedText().left(f.length).trimmed(), good});
    return l;
}

void addTextCases(const TextField &f) { addRows(textCases(f)); }

QList<BadCase> numberCases(const NumberField &f)
{
    const QString bad = QStringLiteral("number");
    // Every row is refused as "number" except two: "-5" follows f.negative, and "-0" always
    // expects "zero".
    QList<BadCase> l = {
        {QStringLiteral("letters"), QStringLiteral("abc"), bad},
        {QStringLiteral("two commas"), QStringLiteral("12,5,3"), bad},
        {QStringLiteral("1e400"), QStringLiteral("1e400"), bad},
        {QStringLiteral("20 digits"), QStringLiteral("99999999999999999999"), bad},
        {QStringLiteral("spaces inside"), QStringLiteral("1 2 3"), bad},
        {QStringLiteral("negative"), QStringLiteral("-5"), f.negative ? QStringLiteral("stored") : QStringLiteral("negative")},
        {QStringLiteral("-0"), QStringLiteral("-0"), QStringLiteral("zero")},
        {QStringLiteral("injection"), QStringLiteral("1; DROP TABLE TBCONTACT"), bad},
    };
    // "12,5" is a bad row only for a field that takes no decimals.
    if (!f.decimals)
        l.append({QStringLiteral("decimals"), QStringLiteral("12,5"), bad});
    return l;
}

void addNumberCases(const NumberField &f) { addRows(numberCases(f)); }

QList<BadCase> dateCases(bool bounded)
{
    const QString bad = QStringLiteral("date");
    QList<BadCase> l = {
        {QStringLiteral("day only"), QStringLiteral("12/"), bad},
        {QStringLiteral("31 February"), QStringLiteral("31/02/2026"), bad},
        {QStringLiteral("all zeros"), QStringLiteral("00/00/0000"), bad},
        {QStringLiteral("trailing letters"), QStringLiteral("14/12/2026xyz"), bad},
    };
    // Only screens with bounds get the years 0001 and 9999, both real dates that must be refused
    // as out of bounds.
    if (bounded) {
        l.append({QStringLiteral("year 0001"), QStringLiteral("01/01/0001"), QStringLiteral("bounds")});
        l.append({QStringLiteral("year 9999"), QStringLiteral("31/12/9999"), QStringLiteral("bounds")});
    }
    return l;
}

void addDateCases(bool bounded) { addRows(dateCases(bounded)); }

// ---- TableSnapshot

namespace {

// Opens a plain connection named `name` on the workstation's database.
QSqlDatabase plainConnection(const QString &name, const QString &database)
{
    // A name counts as remote when it has at least two characters before its first colon and none
    // of them is / or :. So "host:/x.fdb" opens through QIBASE as SYSDBA, while "C:/x.fdb", with
    // one letter before the colon, goes to bareConnection. A failed open only warns; the caller
    // checks isOpen.
    static const QRegularExpression remote(QStringLiteral("^[^/:]{2,}:"));
    if (!remote.match(database).hasMatch())
        return bareConnection(name, database);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setDatabaseName(database);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(sysdbaPassword());
    if (!db.open())
        qWarning("snapshot connection failed: %s", qPrintable(db.lastError().text()));
    return db;
}

QStringList names(QSqlDatabase &db, const QString &sql, const QString &table, bool *ok)
{
    QStringList l;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(table);
    *ok = q.exec();
    // The system tables return names as padded values, hence the trim. A failed exec leaves *ok
    // false and the list empty.
    while (*ok && q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

QString rowText(const QStringList &r) { return r.join(QStringLiteral(" | ")); }

} // namespace

static QList<QList<QStringList>> readTables(const QString &database, const QStringList &tables, QString *error)
{
    // A counter gives every call its own connection name, so reads never share a connection.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("snapshot_%1").arg(++serial);
    QList<QList<QStringList>> all;
    {
        QSqlDatabase db = plainConnection(name, database);
        if (!db.isOpen()) {
            *error = QStringLiteral("no connection: ") + db.lastError().text();
        } else {
            // One transaction is held around the reads of all tables.
            db.transaction();
            static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
            for (const QString &t : tables) {
                // Only an upper-case plain name reaches the SQL text, where it is quoted as an
                // identifier.
                if (!plainName.match(t).hasMatch()) {
                    *error = QStringLiteral("not a table name: ") + t;
                    break;
                }
                bool ok = false;
                QStringList key = names(db, QStringLiteral(
                    "SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c "
                    "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                    "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                    "ORDER BY s.RDB$FIELD_POSITION"), t, &ok);
                // A table with no primary key is ordered by its columns in their declared
                // positions.
                if (ok && key.isEmpty())   // no key: every column that sorts
                    key = names(db, QStringLiteral(
                        "SELECT r.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS r "
                        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                        "WHERE r.RDB$RELATION_NAME = ? AND f.RDB$FIELD_TYPE <> 261 "
                        "ORDER BY r.RDB$FIELD_POSITION"), t, &ok);
                // On any error the loop stops, so `all` holds fewer lists than `tables`, and
                // rows() then answers -1 for the rest.
                if (!ok || key.isEmpty()) {
                    *error = QStringLiteral("no such table: ") + t;
                    break;
                }
                QStringList order;
                for (const QString &k : key)
                    order << QLatin1Char('"') + k + QLatin1Char('"');
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(t, order.join(QLatin1Char(','))))) {
                    *error = t + QStringLiteral(": ") + q.lastError().text();
                    break;
                }
                QList<QStringList> rows;
                const int cols = q.record().count();
                while (q.next()) {
                    QStringList r;
                    for (int c = 0; c < cols; ++c) {
                        const QVariant v = q.value(c);
                        // NULL becomes the text <null>, so it still differs from an empty string
                        // when rows are compared.
                        r << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                    }
                    rows << r;
                }
                all << rows;
            }
            db.commit();
        }
        db.close();
    }
    // The connection is removed outside the block, once the last QSqlDatabase handle is gone.
    QSqlDatabase::removeDatabase(name);
    return all;
}

QString readText(const QString &database, const QString &sql, const QVariantList &values)
{
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("readtext_%1").arg(++serial);
    QString text;
    {
        QSqlDatabase db = plainConnection(name, database);
        db.transaction();
        {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            // An empty result and a failed statement both give an empty string, with a warning.
            if (q.exec() && q.next())
                text = q.value(0).toString();
            else
                qWarning("read failed: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return text;
}

TableSnapshot::TableSnapshot(const QString &database, const QStringList &tables)
    : m_database(database), m_tables(tables)
{
    m_rows = readTables(database, tables, &m_error);
    // m_ok holds only when readTables left no error.
    m_ok = m_error.isEmpty();
}

int TableSnapshot::rows(const QString &table) const
{
    const int i = m_tables.indexOf(table);
    // Returns -1 for a table not in the list, or for one not read because an earlier table failed.
    return i < 0 || i >= m_rows.size() ? -1 : int(m_rows.at(i).size());
}

QString TableSnapshot::difference(const TableSnapshot &before, const TableSnapshot &after)
{
    if (!before.m_ok || !after.m_ok)
        return QStringLiteral("snapshot failed: ") + before.m_error + after.m_error;
    // Tables are paired by their position in before's list and rows by their position in key
    // order, and the first difference ends the search. A row inserted ahead of others in key order
    // is therefore reported as a changed row at its position, such as "TBX row 2: old / now new",
    // not as an added row.
    for (int t = 0; t < before.m_tables.size(); ++t) {
        const QList<QStringList> &a = before.m_rows.at(t), &b = after.m_rows.at(t);
        const QString &name = before.m_tables.at(t);
        for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
            if (i >= a.size())
                return QStringLiteral("%1: row added: %2").arg(name, rowText(b.at(i)));
            if (i >= b.size())
                return QStringLiteral("%1: row removed: %2").arg(name, rowText(a.at(i)));
            if (a.at(i) != b.at(i))
                return QStringLiteral("%1 row %2: %3 / now %4").arg(name).arg(i + 1).arg(rowText(a.at(i)), rowText(b.at(i)));
        }
    }
    return QString();
}

QString TableSnapshot::changes() const
{
    // Takes a second snapshot of the same tables now, so both lists line up table by table.
    return difference(*this, TableSnapshot(m_database, m_tables));
}

} // namespace TestSupport
