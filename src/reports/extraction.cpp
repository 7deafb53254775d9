/*
 * Reads three things for the extraction screen: the tables and views the chosen role may select
 * from, their columns, and the full content of one of them as GridRows. ListeData first checks the
 * name against GetListeTB and gets the columns from GetListeCol. It then builds a select of every
 * column with quoted identifiers, counts the rows for the progress task when there is one, and
 * reads row by row, formatting each value with the decimals of its field. ChargeListeData blanks
 * the grid, runs ListeData with a ProgressTask and shows the rows unless the read was cancelled or
 * produced no headers. Every read goes through TDataModule1 and reports failure through trtok.
 */
#include "extraction.h"
#include "datamodule.h"
#include "dialogs.h"
#include "gridrows.h"
#include "showrows.h"
#include "printing.h"
#include "progresstask.h"
#include "sqlstmt.h"

#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList GetListeTB(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    QStringList list;
    SqlStmt s;
    s << QStringLiteral("select rdb$relation_name  from RDB$USER_PRIVILEGES")
      << QStringLiteral("Where RDB$PRIVILEGE     = 'S'")
      << QStringLiteral("and rdb$user_type=13")
      << QStringLiteral("and rdb$object_type=0")
      << QStringLiteral("and rdb$user=");
    s.str(dm.SQLROLECHOISI);
    s << QStringLiteral("group by rdb$relation_name");
    // Names are trimmed and upper-cased, so ListeData's check compares the requested name against
    // this list exactly.
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { list << q.value(0).toString().trimmed().toUpper(); });
    // A failing read returns an empty list rather than the names read before the error.
    if (!trtok)
        list.clear();
    return list;
}

QStringList GetListeCol(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok)
{
    QStringList list;
    SqlStmt s;
    s << QStringLiteral("select rdb$field_name  from RDB$RELATION_FIELDS")
      << QStringLiteral("Where RDB$RELATION_NAME  = ");
    s.str(tbname);
    s << QStringLiteral("group by rdb$field_name");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { list << q.value(0).toString().trimmed(); });
    if (!trtok)
        list.clear();
    return list;
}

// A name with inner quotes such as A"B becomes "A""B", so the name cannot close the delimiters
// early.
QString SqlIdentifier(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

GridRows ListeData(TDataModule1 &dm, const QString &tbname, bool newtransaction, bool &trtok, ProgressTask *task)
{
    GridRows r;
    r.headerBold = true;
    // Set before the calls so that any later step can only clear it.
    trtok = true;
    // Names cannot be bound: only a name that the role may read goes into the text.
    const QStringList allowed = GetListeTB(dm, newtransaction, trtok);
    if (!trtok)
        return r;
    // This is an exact, case-sensitive match against the upper-case list, so a lower-case spelling
    // of a readable table is refused too.
    if (!allowed.contains(tbname)) {
        trtok = false;
        Dlg::warning(QStringLiteral("La table ou vue \"") + tbname
                     + QStringLiteral("\" ne fait pas partie des données que vous pouvez extraire."));
        return r;
    }
    const QStringList cols = GetListeCol(dm, tbname, newtransaction, trtok);
    // With no columns the headers stay empty, which ChargeListeData takes as nothing to show.
    if (!trtok || cols.isEmpty())
        return r;
    r.headers = cols;

    SqlStmt s;
    s << QStringLiteral("select");
    for (int i = 0; i < cols.size(); ++i) {
        if (i > 0)
            s << QStringLiteral(",");
        s << SqlIdentifier(cols.at(i));
    }
    s << QStringLiteral("FROM ") + SqlIdentifier(tbname);

    // The count query runs only when a task shows progress; a plain read skips it.
    if (task) {
        // The count gives the bar its end; rows added meanwhile only push it further.
        SqlStmt c;
        c << QStringLiteral("select count(*) FROM ") + SqlIdentifier(tbname);
        qint64 total = 0;
        if (!dm.runRead(c, newtransaction, trtok, ErrLayout::C,
                        [&](QSqlQuery &q) { total = q.value(0).toLongLong(); }, false)) {
            r.ok = false;
            return r;
        }
        task->setTotal(total);
    }

    QList<int> decimals;
    const int n = int(cols.size());
    r.ok = dm.runReadWhile(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // The decimals come from the first row's record and serve every later row; an index beyond
        // that list gets -1.
        if (decimals.isEmpty())
            decimals = Rpt::FieldDecimals(q.record());
        QStringList cells;
        cells.reserve(n);
        for (int i = 0; i < n; ++i)
            cells << Rpt::FieldText(q.value(i), decimals.value(i, -1));
        r.add(cells);
        // Without a task the read always goes on; with one, step() answering false stops it and
        // keeps the rows already added.
        return !task || task->step(r.size());
    });
    return r;
}

int ChargeListeData(TDataModule1 &dm, const QString &tbname, TAdvStringGrid *grid, QProgressBar *progressbar,
                    bool newtransaction, bool &trtok)
{
    // A local task wraps the bar so both overloads share one code path.
    ProgressTask task(progressbar);
    return ChargeListeData(dm, tbname, grid, task, newtransaction, trtok);
}

int ChargeListeData(TDataModule1 &dm, const QString &tbname, TAdvStringGrid *grid, ProgressTask &task,
                    bool newtransaction, bool &trtok)
{
    // Blanking first means a refused, column-less or cancelled read leaves no rows of a previous
    // table on screen.
    ShowRows(grid, GridRows::blank());
    task.start(QStringLiteral("%1 / %2 lignes lues"));
    const GridRows r = ListeData(dm, tbname, newtransaction, trtok, &task);
    if (task.cancelled()) {
        task.finish(QStringLiteral("Lecture annulée : aucune ligne n'est affichée."));
        return 0;
    }
    if (r.headers.isEmpty()) {
        // A refused or column-less table ends the task with an empty message instead of the
        // default one.
        task.finish(QString());
        return 0;
    }
    task.finish();
    ShowRows(grid, r);
    return r.size();
}
