#pragma once
// The call of a stored procedure that writes: its name, the columns of its
// answer and its arguments, each bound with its type.  It runs through the
// data module's write discipline (a transaction of its own, the error box of
// the layout given) and gives the answer as a ProcAnswer.  The error boxes
// show it as
//   SELECT CR,MSG FROM PROC(
//   <one argument a line>,
//   <last argument>)
#include "procanswer.h"
#include "sqlstmt.h"

#include <QString>
#include <QStringList>

class QSqlQuery;
class TDataModule1;
enum class ErrLayout;

class ProcCall {
public:
    ProcCall(const QString &proc, const QStringList &outputs);

    // ---- Arguments, in the procedure's order ----
    // Typed by the SqlString rules; an empty text is null.
    ProcCall &integer(const QString &v);
    ProcCall &str(const QString &v);
    ProcCall &date(const QString &v);
    ProcCall &currency(const QString &v);
    ProcCall &v(const QString &value, const QString &typdata);
    // Hours and minutes as a count of minutes; null when either is no number.
    ProcCall &minutes(const QString &h, const QString &m);
    // A free text exactly as typed (blanks and line breaks kept); empty is null.
    ProcCall &freeText(const QString &t);
    // A value bound as it is; `literal` is what the error box shows.
    ProcCall &raw(const QVariant &value, const QString &literal);
    // An SQL constant written into the text ('NOW'): never a value typed by the user.
    ProcCall &constant(const QString &sql);

    // ---- The answer ----
    // The column holding the key of a new record: it fills newId, and an
    // answer without it creates nothing.
    ProcCall &key(const QString &column);
    // The reason given when the procedure returns no row at all.
    ProcCall &whenNoRow(const QString &msg);

    SqlStmt statement() const;
    // Runs the call.  ran false: the error box was shown (a value that could
    // not be typed is never sent).  No row: CR "1" with the reason.
    ProcAnswer run(TDataModule1 &dm, ErrLayout layout) const;
    // The same on the open transaction (started when none is), left open:
    // one of several calls that stand or fall together.  ran false: the
    // error box was shown and the transaction rolled back.
    ProcAnswer runInTransaction(TDataModule1 &dm, ErrLayout layout) const;

    // The reason given by default when the procedure returns no row.
    static QString noRowText();

private:
    SqlStmt &next();
    static void keepRow(QSqlQuery &q, ProcAnswer &a);
    ProcAnswer answer(ProcAnswer a) const;

    QString m_key, m_noRow;
    SqlStmt m_stmt;   // the head, then one line per argument
    int m_count = 0;
};

// A plain UPDATE or DELETE that ends with "RETURNING <key>": accepted when
// it touched its row; otherwise CR "1" with `goneText` (the row was deleted
// meanwhile, from another workstation perhaps).
ProcAnswer RunRowChange(TDataModule1 &dm, const SqlStmt &s, ErrLayout layout, const QString &goneText);
