#include "chargesopecpt.h"
#include "opecompte.h"
#include "procanswer.h"

ProcAnswer PostSharedDebit(TDataModule1 &dm, const QString &idclient, const QString &date, const QString &idrub,
                           const QString &libelle, const QString &debit)
{
    TOpeCompte o = InitOpeCompte(idclient);
    o.DATE_OPE = date;
    o.IDRUB = idrub;
    o.LIBOPECPT = libelle;
    o.IDTYPEPAIE = QStringLiteral("INT");
    o.IDTYPECPT = QStringLiteral("D");
    o.DEBIT = debit;
    ProcAnswer a = WriteOpeCompte(dm, o, QStringLiteral("insert"));
    a.keyExpected = true;
    return a;
}

QString RefusalText(const ProcAnswer &a)
{
    return QStringLiteral("L'écriture a été refusée par la base de données (code ") + a.cr.trimmed()
           + QStringLiteral(").");
}
