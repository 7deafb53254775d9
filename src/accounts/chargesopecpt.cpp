#include "chargesopecpt.h"
#include "datamodule.h"
#include "procanswer.h"
#include "proccall.h"

ProcAnswer PostSharedDebit(TDataModule1 &dm, const QString &idclient, const QString &date, const QString &idrub,
                           const QString &libelle, const QString &debit)
{
    ProcAnswer a = ProcCall(QStringLiteral("INSERT_TBOPECPT"), {QStringLiteral("CR"), QStringLiteral("MSG"),
                                                                 QStringLiteral("ID")})
                       .integer(idclient).date(date).str(idrub).str(libelle).currency(QString()).currency(debit)
                       .str(QStringLiteral("D")).str(QStringLiteral("INT")).str(QString()).str(QString())
                       .integer(QString()).str(dm.userName())
                       .key(QStringLiteral("ID"))
                       .run(dm, ErrLayout::C);
    a.keyExpected = true;
    return a;
}

QString RefusalText(const ProcAnswer &a)
{
    return QStringLiteral("L'écriture a été refusée par la base de données (code ") + a.cr.trimmed()
           + QStringLiteral(").");
}
