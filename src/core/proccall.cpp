/*
 * Builds the text of a stored procedure call line by line and runs it through the data module's
 * write path, turning the returned row into a ProcAnswer. The constructor writes the head line.
 * Each argument method adds one line through next(), and statement() closes the parenthesis. run
 * and runInTransaction collect the row with keepRow, then answer() fills CR, MSG and the new key.
 * RunRowChange does the same job for plain statements that end in RETURNING.
 */
#include "proccall.h"
#include "datamodule.h"

#include <QSqlQuery>
#include <QSqlRecord>

ProcCall::ProcCall(const QString &proc, const QStringList &outputs)
{
    m_stmt << QStringLiteral("SELECT ") + outputs.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + proc;
}

SqlStmt &ProcCall::next()
{
    // The first argument opens the parenthesis at the end of the head line; each later one ends
    // the previous line with a comma. Each argument then starts its own line. Two arguments give
    // "SELECT CR,MSG FROM P(", "?,", "?", and statement() adds ")".
    if (m_count++ > 0)
        m_stmt.append(QStringLiteral(","));
    else
        m_stmt.append(QStringLiteral("("));
    m_stmt << QString();
    return m_stmt;
}

ProcCall &ProcCall::v(const QString &value, const QString &typdata)
{
    next().v(value, typdata);
    return *this;
}

ProcCall &ProcCall::integer(const QString &v) { return this->v(v, QStringLiteral("integer")); }
ProcCall &ProcCall::str(const QString &v) { return this->v(v, QStringLiteral("string")); }
ProcCall &ProcCall::date(const QString &v) { return this->v(v, QStringLiteral("date")); }
ProcCall &ProcCall::currency(const QString &v) { return this->v(v, QStringLiteral("currency")); }

ProcCall &ProcCall::minutes(const QString &h, const QString &m)
{
    const QString n = TDataModule1::SqlHeureToMin(h, m);
    // SqlHeureToMin gives the text "null" when it cannot count the minutes. Turning that into an
    // empty text makes integer() bind a null instead of reporting a non-number.
    return integer(n == QLatin1String("null") ? QString() : n);
}

ProcCall &ProcCall::freeText(const QString &t)
{
    next().freeText(t);
    return *this;
}

ProcCall &ProcCall::raw(const QVariant &value, const QString &literal)
{
    next().raw(value, literal);
    return *this;
}

ProcCall &ProcCall::constant(const QString &sql)
{
    next().append(sql);
    return *this;
}

ProcCall &ProcCall::key(const QString &column)
{
    m_key = column.toUpper();
    return *this;
}

ProcCall &ProcCall::whenNoRow(const QString &msg)
{
    m_noRow = msg;
    return *this;
}

QString ProcCall::noRowText()
{
    return QStringLiteral("La base de données n'a pas répondu : modifications non enregistrées.");
}

SqlStmt ProcCall::statement() const
{
    SqlStmt s = m_stmt;
    // With no argument no parenthesis is added, so the procedure is selected without an argument
    // list.
    if (m_count > 0)
        s.append(QStringLiteral(")"));
    return s;
}

ProcAnswer ProcCall::run(TDataModule1 &dm, ErrLayout layout) const
{
    ProcAnswer a;
    // keepRow fills the answer from the returned row inside runWrite; answer() then reads what it
    // stored.
    a.ran = dm.runWrite(statement(), layout, [&](QSqlQuery &q) { keepRow(q, a); });
    return answer(a);
}

ProcAnswer ProcCall::runInTransaction(TDataModule1 &dm, ErrLayout layout) const
{
    ProcAnswer a;
    a.ran = dm.execInTransaction(statement(), layout, [&](QSqlQuery &q) { keepRow(q, a); });
    return answer(a);
}

void ProcCall::keepRow(QSqlQuery &q, ProcAnswer &a)
{
    a.gotRow = true;
    const QSqlRecord rec = q.record();
    // Names are trimmed and upper-cased so that text("cr") and the upper-cased m_key match
    // whatever case the driver reports.
    for (int i = 0; i < rec.count(); ++i)
        a.out.insert(rec.fieldName(i).trimmed().toUpper(), q.value(i));
}

ProcAnswer ProcCall::answer(ProcAnswer a) const
{
    // Set before the early return, so every answer records whether a key was wanted.
    a.keyExpected = !m_key.isEmpty();
    if (!a.ran)
        return a;
    // A procedure that returned no row counts as refused, with CR "1" and the reason from
    // whenNoRow or the default one.
    if (!a.gotRow) {
        a.cr = QStringLiteral("1");
        a.msg = m_noRow.isEmpty() ? noRowText() : m_noRow;
        return a;
    }
    a.cr = a.text(QStringLiteral("CR")).trimmed();
    a.msg = a.text(QStringLiteral("MSG"));
    if (a.keyExpected)
        a.newId = TDataModule1::ValueText(a.out.value(m_key));
    return a;
}

ProcAnswer RunRowChange(TDataModule1 &dm, const SqlStmt &s, ErrLayout layout, const QString &goneText)
{
    ProcAnswer a;
    bool changed = false;
    // changed stays false both when no row comes back and when the RETURNING key is null; only a
    // non-null key counts as a touched row.
    a.ran = dm.runWrite(s, layout, [&](QSqlQuery &q) { changed = !q.value(0).isNull(); });
    if (a.ran && !changed) {
        a.rowChanged = false;
        a.cr = QStringLiteral("1");
        a.msg = goneText;
    } else if (a.ran) {
        a.cr = QStringLiteral("0");
    }
    return a;
}
