#include "extraction.h"
#include "datamodule.h"
#include "advgrid.h"
#include "dialogs.h"
#include "printing.h"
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
    dm.runRead(s, newtransaction, trtok, ErrLayout::A,
               [&](QSqlQuery &q) { list << q.value(0).toString().trimmed().toUpper(); });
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

QString SqlIdentifier(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

int ChargeListeData(TDataModule1 &dm, const QString &tbname, TAdvStringGrid *grid, QProgressBar *progressbar,
                    bool newtransaction, bool &trtok)
{
    if (progressbar) {
        progressbar->setMinimum(0);
        progressbar->setValue(0);
    }
    trtok = true;
    grid->beginUpdate();
    grid->clearRows();
    grid->setColCount(1);
    grid->setHeaders({QString()});
    grid->endUpdate();

    // Names cannot be bound: only a name that the role may read goes into the text.
    const QStringList allowed = GetListeTB(dm, newtransaction, trtok);
    if (!trtok)
        return 0;
    if (!allowed.contains(tbname)) {
        trtok = false;
        Dlg::warning(QStringLiteral("La table ou vue \"") + tbname
                     + QStringLiteral("\" ne fait pas partie des données que vous pouvez extraire."));
        return 0;
    }
    const QStringList cols = GetListeCol(dm, tbname, newtransaction, trtok);
    if (!trtok || cols.isEmpty())
        return 0;

    grid->beginUpdate();
    grid->setColCount(int(cols.size()));
    grid->setHeaders(cols);
    grid->setHeaderAlignment(Qt::AlignCenter);
    grid->setHeaderBold(true);
    grid->endUpdate();

    SqlStmt s;
    s << QStringLiteral("select");
    for (int i = 0; i < cols.size(); ++i) {
        if (i > 0)
            s << QStringLiteral(",");
        s << SqlIdentifier(cols.at(i));
    }
    s << QStringLiteral("FROM ") + SqlIdentifier(tbname);

    QList<QStringList> rows;
    QList<int> decimals;
    const int n = int(cols.size());
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        if (decimals.isEmpty())
            decimals = Rpt::FieldDecimals(q.record());
        QStringList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << Rpt::FieldText(q.value(i), decimals.value(i, -1));
        rows.append(r);
    });

    if (progressbar)
        progressbar->setMaximum(qMax(1, int(rows.size())));
    grid->beginUpdate();
    for (int i = 0; i < rows.size(); ++i) {
        grid->addRow(rows.at(i));
        if (progressbar)
            progressbar->setValue(i + 1);
    }
    grid->endUpdate();
    grid->autoSizeColumns();
    return int(rows.size());
}
