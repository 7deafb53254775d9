/*
 * Reads, writes and lists maintenance sheets, their article lines and the technician activities
 * they may charge, and computes their amounts to the cent. Reads build one SqlStmt and hand it to
 * TDataModule1::runRead with a row callback. Writes go through ProcCall to the database's
 * procedures, whose CR and MSG come back in a ProcAnswer. SaveEntretien differs from
 * WriteEntretien: it holds the header procedure and the activity link file in one transaction,
 * committed only when both succeed. Amount arithmetic converts each text to whole cents in
 * __int128, so the sums and products stay exact until the final rounding.
 */
#include "entretien.h"
#include "cra.h"
#include "datamodule.h"
#include "gridrows.h"
#include "money.h"
#include "recordstamp.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include "proccall.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

// Column i as text, through ValueText, which every reader here shares.
QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i));
}

// Money with exactly two decimals; empty stays empty.
QString money(const QSqlQuery &q, int i)
{
    // A null column stays empty; any other value is padded to two decimals by Money::complete.
    return q.value(i).isNull() ? QString() : Money::complete(q.value(i).toString());
}

// Action names are matched without regard to case, so "Insert" and "INSERT" both select an insert.
bool is(const QString &typeupdate, const char *what)
{
    return typeupdate.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// Answers like a refusal (CR "1"), but leaves ran at its default, so no procedure is reported as
// run.
ProcAnswer unknownAction(const QString &typeupdate)
{
    ProcAnswer a;
    a.cr = QStringLiteral("1");
    a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
    return a;
}

// A non-negative whole number of a text, -1 when it is none.
long long whole(const QString &s)
{
    // Whitespace is trimmed first, so " 30 " gives 30. A leading '-' is rejected even where
    // isWholeNumber accepts it, so "-5" gives -1, as do "" and "1.5".
    const QString t = s.trimmed();
    if (t.isEmpty() || !TDataModule1::isWholeNumber(t) || t.startsWith(QLatin1Char('-')))
        return -1;
    return t.toLongLong();
}

// An amount as exact cents, an empty amount 0; false when unreadable.
bool cents(const QString &v, __int128 &out)
{
    // An empty amount counts as 0 cents and is reported as read. The totals depend on this,
    // because unset labour or article amounts must add nothing.
    if (v.trimmed().isEmpty()) {
        out = 0;
        return true;
    }
    Money::Decimal d;
    if (!Money::parse(v, d))
        return false;
    // p is 10 to the power of the decimal scale. For "12.5", mant is 125 and scale is 1, so 12500
    // / 10 gives 1250 cents. More than two decimals are rounded by roundedQuotient.
    __int128 p = 1;
    for (int i = 0; i < d.scale; ++i)
        p *= 10;
    out = Money::roundedQuotient(d.mant * 100, p);
    return true;
}

} // namespace

// An empty sheet with NLIG "0", so a new sheet counts no lines. It is also what a failed or empty
// read returns.
Tentretien InitEntretien()
{
    Tentretien e;
    e.NLIG = QStringLiteral("0");
    return e;
}

// An empty line already tied to its sheet, ready for an insert.
TENTRETIENLIG InitEntretienLig(const QString &identretien)
{
    TENTRETIENLIG l;
    l.IDENTRETIEN = identretien;
    return l;
}

// Returns the sheet chosen by action relative to identretien, or the empty record when none is
// found or the read fails.
Tentretien GetEntretienById(TDataModule1 &dm, const QString &identretien, int action, bool newtransaction,
                            bool &trtok)
{
    // A number that cannot be read becomes "0". action 0 then matches nothing, while first and
    // last still work.
    const QString id = TDataModule1::isWholeNumber(identretien.trimmed()) ? identretien.trimmed()
                                                                           : QStringLiteral("0");
    SqlStmt s;
    s << QStringLiteral("SELECT IDENTRETIEN,LIBTITRE,DATE_ENT,DATE_SOR,HDV_ENT,BFAC,TEXTE1,TEXTE2,")
      << QStringLiteral("PUMOHTX,MOTTVA,PUMOTTC,MOVISTOT,MOSUPTOT,PMOVISHTX,PMOSUPHTX,PMOVISTTC,PMOSUPTTC,")
      << QStringLiteral("PTOTARTHTX,PTOTARTTTC,COPECRE,COPEMAJ,DCRE,DMAJ,IDAIRCRAFT,CONSTRUCTEUR,MODELE,SN,PN,")
      << QStringLiteral("IMMAT,HDVCELLNEUF,DATEPRMCDN,IDCLIENT,LIBCIV,PRENOM,NOM,DFINACT,RAISOC,NLIG,")
      << stampColumn()
      << QStringLiteral("FROM VENTRETIEN")
      << QStringLiteral("WHERE IDENTRETIEN = (SELECT FIRST 1 B.IDENTRETIEN FROM TBENTRETIEN B");
    // navigation appends the WHERE or ORDER BY fragment for action to the subquery. FIRST 1 keeps
    // a single number, so at most one row is read.
    s.navigation(action, id, {QStringLiteral("WHERE B.IDENTRETIEN = "), QStringLiteral("WHERE    B.IDENTRETIEN < "),
                              QStringLiteral("WHERE    B.IDENTRETIEN > "), QStringLiteral("ORDER BY B.IDENTRETIEN")});
    s << QStringLiteral(")");
    Tentretien e = InitEntretien();
    dm.runRead(
        s, newtransaction, trtok, ErrLayout::C,
        [&](QSqlQuery &q) {
            // Stored durations are whole minutes. MintoHeure splits them into hour and minute
            // texts, and a null leaves both fields empty.
            auto hm = [&](int i, QString &h, QString &m) {
                if (q.value(i).isNull())
                    return;
                h = TDataModule1::MintoHeure(q.value(i).toLongLong(), QStringLiteral("h"));
                m = TDataModule1::MintoHeure(q.value(i).toLongLong(), QStringLiteral("m"));
            };
            e.IDENTRETIEN = txt(q, 0);
            e.LIBTITRE = txt(q, 1);
            e.DATE_ENT = txt(q, 2);
            e.DATE_SOR = txt(q, 3);
            hm(4, e.HDV_ENTH, e.HDV_ENTM);
            e.BFAC = txt(q, 5).trimmed();
            e.TEXTE1 = txt(q, 6);
            e.TEXTE2 = txt(q, 7);
            e.PUMOHTX = money(q, 8);
            e.MOTTVA = money(q, 9);
            e.PUMOTTC = money(q, 10);
            hm(11, e.MOVISTOTH, e.MOVISTOTM);
            hm(12, e.MOSUPTOTH, e.MOSUPTOTM);
            // The indexes follow the SELECT order. 13 to 18 are the six money columns, 19 to 28
            // the ten texts, 29 the airframe hours, 30 to 37 the client texts, and 38 the stamp
            // column appended last.
            int i = 13;
            for (QString *v : {&e.PMOVISHTX, &e.PMOSUPHTX, &e.PMOVISTTC, &e.PMOSUPTTC, &e.PTOTARTHTX, &e.PTOTARTTTC})
                *v = money(q, i++);
            i = 19;
            for (QString *v : {&e.COPECRE, &e.COPEMAJ, &e.DCRE, &e.DMAJ, &e.IDAIRCRAFT, &e.CONSTRUCTEUR, &e.MODELE,
                               &e.SN, &e.PN, &e.IMMAT})
                *v = txt(q, i++);
            hm(29, e.HDVCELLNEUFH, e.HDVCELLNEUFM);
            i = 30;
            for (QString *v : {&e.DATEPRMCDN, &e.IDCLIENT, &e.LIBCIVCLIENT, &e.PRENOMCLIENT, &e.NOMCLIENT,
                               &e.DFINACTCLIENT, &e.RAISOCCLIENT, &e.NLIG})
                *v = txt(q, i++);
            e.STAMP = txt(q, 38);
            // The VAT on articles is not read but derived from the database's totals. For example,
            // TTC 120.00 and HT 100.00 give 12000 - 10000 cents, which is 20.00.
            if (!e.PTOTARTHTX.isEmpty() && !e.PTOTARTTTC.isEmpty()) {
                __int128 ttc = 0, ht = 0;
                cents(e.PTOTARTTTC, ttc);
                cents(e.PTOTARTHTX, ht);
                e.PTOTARTTVA = Money::centsText(ttc - ht);
            }
        },
        false);
    // A failed read never returns fields half filled by the callback.
    if (!trtok)
        e = InitEntretien();
    return e;
}

namespace {

// The header call of an insert or an update; an update sends the sheet's
// DMAJ as read (readStamp, empty: unchecked) for the database to compare.
ProcCall headerCall(TDataModule1 &dm, const Tentretien &e, bool insert, const QString &readStamp = QString())
{
    // The arguments are positional, so their order must follow the procedure's parameters. An
    // update adds the sheet number first, and an insert adds no number because the procedure
    // returns one as ID.
    ProcCall c = insert ? ProcCall(QStringLiteral("INSERT_TBENTRETIEN"),
                                   {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")})
                        : ProcCall(QStringLiteral("UPDATE_TBENTRETIEN"), {QStringLiteral("CR"), QStringLiteral("MSG")});
    if (!insert)
        c.integer(e.IDENTRETIEN);
    c.integer(e.IDCLIENT)
        .integer(e.IDAIRCRAFT)
        .str(e.LIBTITRE)
        .date(e.DATE_ENT)
        .date(e.DATE_SOR)
        .minutes(e.HDV_ENTH, e.HDV_ENTM)
        .str(e.BFAC)
        .freeText(e.TEXTE1)
        .freeText(e.TEXTE2)
        .currency(e.PUMOHTX)
        .currency(e.MOTTVA)
        .currency(e.PUMOTTC)
        .minutes(e.MOVISTOTH, e.MOVISTOTM)
        .minutes(e.MOSUPTOTH, e.MOSUPTOTM)
        .str(dm.userName());
    // The last argument differs: an insert names the output key to read back, and an update sends
    // the stamp the database compares before writing.
    if (insert)
        c.key(QStringLiteral("ID"));
    else
        c.str(readStamp);
    return c;
}

// Used after the header procedure has accepted: it undoes that procedure's work in the open
// transaction and reports a refusal with msg.
ProcAnswer refused(TDataModule1 &dm, ProcAnswer a, const QString &msg)
{
    if (dm.inTransaction())
        dm.RollBackTransaction();
    // ran is set so the caller treats the result as an answer to show, not as a technical failure.
    a.ran = true;   // answered: the refusal is shown as the database's would be
    a.cr = QStringLiteral("1");
    a.msg = msg;
    return a;
}

} // namespace

// Dispatches on typeupdate. delete, fac and defac send only the number and the user, insert and
// update send the whole header, and anything else is answered as unknown.
ProcAnswer WriteEntretien(TDataModule1 &dm, Tentretien &e, const QString &typeupdate)
{
    e.CR.clear();
    e.MSG.clear();
    if (is(typeupdate, "delete"))
        return ProcCall(QStringLiteral("DELETE_TBENTRETIEN"), {QStringLiteral("CR"), QStringLiteral("MSG")})
            .integer(e.IDENTRETIEN)
            .str(dm.userName())
            .run(dm, ErrLayout::G);
    // invoicing and its undoing are the database's: the number and the user only
    if (is(typeupdate, "fac") || is(typeupdate, "defac"))
        return ProcCall(is(typeupdate, "fac") ? QStringLiteral("FAC_TBENTRETIEN") : QStringLiteral("DEFAC_TBENTRETIEN"),
                        {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDOPECPT")})
            .integer(e.IDENTRETIEN)
            .str(dm.userName())
            .run(dm, ErrLayout::G);
    // An update passes e.STAMP, so a sheet read with a stamp is checked against changes made
    // elsewhere. An empty stamp leaves it unchecked.
    const bool insert = is(typeupdate, "insert");
    if (!insert && !is(typeupdate, "update"))
        return unknownAction(typeupdate);
    ProcAnswer a = headerCall(dm, e, insert, e.STAMP).run(dm, ErrLayout::G);
    // The new number is copied back only when the database accepted the insert.
    if (insert && a.accepted())
        e.IDENTRETIEN = a.newId;
    return a;
}

// Order matters: commit any pending transaction, run the header procedure in a fresh transaction,
// link the activities, then commit. Any refusal rolls everything back, so the link file stays for
// the next attempt.
ProcAnswer SaveEntretien(TDataModule1 &dm, Tentretien &e, bool insert, const QString &linkFile, const QString &readStamp)
{
    e.CR.clear();
    e.MSG.clear();
    // A transaction still open from earlier work is committed first, so a rollback below cannot
    // undo it. If that commit fails, nothing is sent.
    if (dm.inTransaction() && !dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Transaction en cours impossible à valider"));
        dm.RollBackTransaction();
        return ProcAnswer();
    }
    // a sheet changed elsewhere since readStamp is refused by the procedure,
    // in this transaction
    ProcAnswer a = headerCall(dm, e, insert, readStamp).runInTransaction(dm, ErrLayout::C);
    // The caller reads keyExpected to know whether a missing new ID is an error.
    a.keyExpected = insert;
    // When the procedure did not run, its error has already been handled, so the code returns
    // without a rollback of its own.
    if (!a.ran)
        return a;
    if (!a.accepted()) {
        dm.RollBackTransaction();
        return a;
    }
    // The activities are linked to the new number after an insert, or to the existing one after an
    // update.
    const QString id = insert ? a.newId.trimmed() : e.IDENTRETIEN.trimmed();
    // the activities chosen stand or fall with the sheet
    if (!UpdateCraentretien(dm, id, linkFile, false))
        return refused(dm, a,
                       QStringLiteral("Les activités choisies n'ont pas pu être rattachées à la fiche : "
                                      "rien n'est enregistré."));
    // A failed final commit is reported as not run, so the caller does not show the sheet as
    // saved.
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Validation de la transaction impossible"));
        dm.RollBackTransaction();
        a.ran = false;
        return a;
    }
    if (insert)
        e.IDENTRETIEN = id;
    e.CR = a.cr;
    e.MSG = a.msg;
    return a;
}

bool UpdateEntretienById(TDataModule1 &dm, Tentretien &e, const QString &typeupdate)
{
    const ProcAnswer a = WriteEntretien(dm, e, typeupdate);
    e.CR = a.cr;
    e.MSG = a.msg;
    return a.ran;
}

// The same dispatch as for the header, without invoicing. Line procedures always take the sheet
// number, and an update also takes the line number.
ProcAnswer WriteLigEntretien(TDataModule1 &dm, TENTRETIENLIG &l, const QString &typeupdate)
{
    l.CR.clear();
    l.MSG.clear();
    if (is(typeupdate, "delete"))
        return ProcCall(QStringLiteral("DELETE_TBENTRETIENLIG"), {QStringLiteral("CR"), QStringLiteral("MSG")})
            .integer(l.IDENTRETIEN)
            .integer(l.IDLIGENT)
            .str(dm.userName())
            .run(dm, ErrLayout::G);
    const bool insert = is(typeupdate, "insert");
    if (!insert && !is(typeupdate, "update"))
        return unknownAction(typeupdate);
    ProcCall c = insert ? ProcCall(QStringLiteral("INSERT_TBENTRETIENLIG"),
                                   {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDLIGENT")})
                        : ProcCall(QStringLiteral("UPDATE_TBENTRETIENLIG"),
                                   {QStringLiteral("CR"), QStringLiteral("MSG")});
    c.integer(l.IDENTRETIEN);
    if (!insert)
        c.integer(l.IDLIGENT);
    c.integer(l.IDART)
        .str(l.LDESART)
        .currency(l.PUHTX)
        .currency(l.TXTVA)
        .currency(l.PUTTC)
        .currency(l.QQTE)
        .str(l.BFOURNIS)
        .str(dm.userName());
    if (insert)
        c.key(QStringLiteral("IDLIGENT"));
    ProcAnswer a = c.run(dm, ErrLayout::G);
    // IDLIGENT receives the new line number only when the insert is accepted.
    if (insert && a.accepted())
        l.IDLIGENT = a.newId;
    return a;
}

// As UpdateEntretienById: a true result only means the procedure ran, and l.CR tells acceptance.
bool UpdateLigEntretienById(TDataModule1 &dm, TENTRETIENLIG &l, const QString &typeupdate)
{
    const ProcAnswer a = WriteLigEntretien(dm, l, typeupdate);
    l.CR = a.cr;
    l.MSG = a.msg;
    return a.ran;
}

GridRows ListeLigEntretien(TDataModule1 &dm, const QString &identretien, bool afftva, bool newtransaction,
                           bool &trtok)
{
    GridRows g;
    // There are 16 headers for 15 selected columns plus the computed line total at index 15.
    g.headers = {QStringLiteral("IDENTRETIEN"), QStringLiteral("N°"), QStringLiteral("Créé par"),
                 QStringLiteral("Créé le"), QStringLiteral("Modifié par"), QStringLiteral("Modifié Le"),
                 QStringLiteral("Fournis"), QStringLiteral("QTEUNITE"), QStringLiteral("IdArt"),
                 QStringLiteral("Désignation"), QStringLiteral("Qte"), QStringLiteral("Fournis"),
                 QStringLiteral("P. Unit. Htx"), QStringLiteral("T. Tva"),
                 afftva ? QStringLiteral("P. Unit. TTC") : QStringLiteral("P. Unit."),
                 afftva ? QStringLiteral("P T. TTC") : QStringLiteral("P Total")};
    // Width 0 hides columns 0 to 7: the keys, creation and change audit, the raw BFOURNIS and
    // QTEUNITE.
    for (int c = 0; c < 8; ++c)
        g.widths << qMakePair(c, 0);
    // Without VAT display, columns 12 (price excluding VAT) and 13 (rate) also get width 0.
    g.widths << qMakePair(8, 90) << qMakePair(9, 160) << qMakePair(10, 60) << qMakePair(11, 90)
             << qMakePair(12, afftva ? 80 : 0) << qMakePair(13, afftva ? 80 : 0) << qMakePair(14, 90)
             << qMakePair(15, 90);
    for (int c : {10, 12, 13, 14, 15})
        g.colAlignments << qMakePair(c, Qt::AlignRight | Qt::AlignVCenter);
    // The LEFT JOIN keeps lines whose article no longer exists, and their QTEUNITE falls back to
    // '1'.
    SqlStmt s{QStringLiteral("select A.IDENTRETIEN, A.IDLIGENT,"), QStringLiteral("       A.COPECRE,A.DCRE,A.COPEMAJ,A.DMAJ,A.BFOURNIS,"),
              QStringLiteral("       COALESCE(B.QTEUNITE,'1') AS QTEUNITE,"), QStringLiteral("       A.IDART,A.LDESART,A.QQTE,"),
              QStringLiteral("       CASE WHEN A.BFOURNIS='Y' then 'Oui' Else 'Non' END,"),
              QStringLiteral("       A.PUHTX,TXTVA,PUTTC"), QStringLiteral("FROM TBENTRETIENLIG A"),
              QStringLiteral("LEFT JOIN TBARTICLE B"), QStringLiteral("ON A.IDART=B.IDART"),
              QStringLiteral("WHERE A.identretien = ")};
    s.integer(identretien);
    s << QStringLiteral("ORDER BY A.identretien,A.IDLIGENT");
    g.ok = dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        QStringList r;
        // Columns 0 to 9 are trimmed texts. The amounts that follow keep two decimals, except
        // column 11, which is the Oui/Non text.
        for (int i = 0; i < 10; ++i)
            r << txt(q, i).trimmed();
        r << money(q, 10) << txt(q, 11) << money(q, 12) << money(q, 13) << money(q, 14);
        // the line total as the sheet's total adds it
        r << MontantLigne(r.at(10), r.at(14));
        g.rows << r;
    });
    return g;
}

// For example, h "2", m "30" and rate "60.00" give 200 + 3000/60 = 250 hundredths of an hour. 250
// × 6000 cents / 100 is 15000 cents, which is "150.00".
QString MontantMO(const QString &h, const QString &m, const QString &tauxTTC)
{
    const long long hh = whole(h), mm = whole(m);
    __int128 rate = 0;
    // An empty rate is refused here, although cents alone would read it as 0.
    if (hh < 0 || mm < 0 || tauxTTC.trimmed().isEmpty() || !cents(tauxTTC, rate) || rate < 0)
        return QString();
    const __int128 hundredths = __int128(hh) * 100 + Money::roundedQuotient(__int128(mm) * 100, 60);
    return Money::centsText(Money::roundedQuotient(hundredths * rate, 100));
}

// For example, qte "3" (300 in hundredths) and puTTC "12.50" (1250 cents) give 300 × 1250 / 100 =
// 3750 cents, which is "37.50". Either side empty or unreadable gives an empty text.
QString MontantLigne(const QString &qte, const QString &puTTC)
{
    __int128 q = 0, p = 0;
    if (qte.trimmed().isEmpty() || puTTC.trimmed().isEmpty() || !cents(qte, q) || !cents(puTTC, p))
        return QString();
    return Money::centsText(Money::roundedQuotient(q * p, 100));
}

// The VAT is derived as TTC minus HT over visit labour, additional labour and articles. One
// unreadable amount empties all three results.
EntretienTotaux TotauxEntretien(const Tentretien &e)
{
    __int128 ttc = 0, ht = 0;
    for (const QString *v : {&e.PMOVISTTC, &e.PMOSUPTTC, &e.PTOTARTTTC}) {
        __int128 c = 0;
        if (!cents(*v, c))
            return {};
        ttc += c;
    }
    for (const QString *v : {&e.PMOVISHTX, &e.PMOSUPHTX, &e.PTOTARTHTX}) {
        __int128 c = 0;
        if (!cents(*v, c))
            return {};
        ht += c;
    }
    return {Money::centsText(ht), Money::centsText(ttc), Money::centsText(ttc - ht)};
}

QString EntretienPdfName(const QString &operateur, const QString &identretien)
{
    // Quotes and the characters @, * and + become spaces, which are then turned into '_' with the
    // other spaces. Path and control characters become '_' directly.
    QString label = operateur;
    for (QChar &c : label) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('@') || c == QLatin1Char('*')
            || c == QLatin1Char('+'))
            c = QLatin1Char(' ');
        // what no file system of the shop's workstations holds
        else if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('?')
                 || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|') || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    // Dots are replaced as well, so the only dot left is the one before "pdf". For example,
    // operator "A.B/C" and number 42 give "ENT_A_B_C_42.pdf".
    label.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("ENT_") + label + QLatin1Char('_') + identretien.trimmed() + QStringLiteral(".pdf");
}

GridRows ListeMOAppareil(TDataModule1 &dm, const QString &identretien, const QString &idclient,
                         const QString &idaircraft, const QString &ddeb, const QString &dfin, bool newtransaction,
                         bool &trtok)
{
    GridRows g;
    g.headers = {QStringLiteral("X"), QStringLiteral("Date"), QStringLiteral("Technicien"), QStringLiteral("Heures"),
                 QStringLiteral("Poste"), QStringLiteral("Remarques"), QStringLiteral("IDTECH"),
                 QStringLiteral("IDCRA"), QStringLiteral("identretien"), QStringLiteral("HeuresDec")};
    // Only the first six columns show. IDTECH, IDCRA, the activity's own sheet and the decimal
    // hours stay hidden for the screen's own use.
    g.widths = {{0, 20}, {1, 80}, {2, 110}, {3, 60}, {4, 100}, {5, 230}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
    g.headerBold = true;
    const QString sheet = identretien.trimmed();
    // A blank or non-numeric sheet, such as one still being created, is treated as no sheet, and
    // only free activities are listed.
    const bool numbered = TDataModule1::isWholeNumber(sheet);
    const QDate d0 = TDataModule1::ParseDate(ddeb), d1 = TDataModule1::ParseDate(dfin);
    SqlStmt s{QStringLiteral("select A.DATEACT, TRIM(COALESCE(B.PRENOM,'') || ' ' || COALESCE(B.NOM,'')),"),
              QStringLiteral("A.NBHEURE+A.NBHEURESUP,C.LIBPOSTE,A.REMARKS,A.IDTECH,A.ID,A.IDENTRETIEN"),
              QStringLiteral("FROM TBCRA A"),
              QStringLiteral("INNER JOIN TBCLIENT B ON A.IDTECH=B.IDCLIENT AND B.IDTYPCONTACT=3"),
              QStringLiteral("INNER JOIN TBCRAPOSTE C ON A.IDPOSTE=C.IDPOSTE"),
              QStringLiteral("LEFT JOIN TBENTRETIEN E ON A.IDENTRETIEN=E.IDENTRETIEN"), QStringLiteral("WHERE A.IDCLIENT=")};
    // Without an operator the filter is IDCLIENT = -1.
    s.integer(idclient.trimmed().isEmpty() ? QStringLiteral("-1") : idclient.trimmed());
    // The LEFT JOIN lets free activities through, since their BFAC is NULL and counts as 'N'.
    // Activities on an invoiced sheet are excluded.
    s << QStringLiteral("AND   COALESCE(E.BFAC,'N')='N'");
    if (idaircraft.trimmed().isEmpty()) {
        s << QStringLiteral("AND A.IDAIRCRAFT IS NULL");
    } else {
        s << QStringLiteral("AND A.IDAIRCRAFT=");
        s.integer(idaircraft.trimmed());
    }
    // COALESCE(IDENTRETIEN, n) = n keeps activities that are free or already on sheet n.
    if (numbered) {
        s << QStringLiteral("AND COALESCE(A.IDENTRETIEN,");
        s.integer(sheet).append(QStringLiteral(")="));
        s.integer(sheet);
    } else {
        s << QStringLiteral("AND A.IDENTRETIEN IS NULL");
    }
    // With a sheet, the date filter becomes (IDENTRETIEN = n OR (TRUE AND DATEACT >= ... AND
    // DATEACT <= ...)). TRUE lets each optional bound start with AND.
    if (d0.isValid() || d1.isValid()) {
        // the sheet's own activities whatever their date
        if (numbered) {
            s << QStringLiteral("AND (A.IDENTRETIEN=");
            s.integer(sheet).append(QStringLiteral(" OR (TRUE"));
        }
        if (d0.isValid()) {
            s << QStringLiteral("AND DATEACT>= ");
            s.date(ddeb);
        }
        if (d1.isValid()) {
            s << QStringLiteral("AND DATEACT<= ");
            s.date(dfin);
        }
        if (numbered)
            s << QStringLiteral("))");
    }
    s << QStringLiteral("ORDER BY A.DATEACT,B.NOM,B.PRENOM");
    g.ok = dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        // Column 2 is the visit and additional hours summed as a decimal, kept in full in the
        // hidden last column and shown through CraHeureText.
        const QString dec = q.value(2).isNull() ? QString() : Money::complete(q.value(2).toString());
        const QString own = txt(q, 7);
        // "1" in the first column marks an activity already on this sheet.
        g.rows << QStringList{numbered && own == sheet ? QStringLiteral("1") : QString(), txt(q, 0), txt(q, 1),
                              CraHeureText(dec), txt(q, 3), txt(q, 4), txt(q, 5), txt(q, 6), own, dec};
    });
    return g;
}

GridRows ListeFicheEntretien(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    GridRows g;
    g.headers = {QStringLiteral("N°"), QStringLiteral("IdClient"), QStringLiteral("IdAircraft"),
                 QStringLiteral("Exploitant"), QStringLiteral("Immat"), QStringLiteral("Entrée"),
                 QStringLiteral("Sortie"), QStringLiteral("Facturé")};
    g.widths = {{0, 80}, {1, 0}, {2, 0}, {3, 150}, {4, 70}, {5, 80}, {6, 80}, {7, 80}};
    SqlStmt s{QStringLiteral("select E.IDENTRETIEN,E.IDCLIENT,E.IDAIRCRAFT,"),
              QStringLiteral("       COALESCE(C.RAISOC,'') || ' ' || COALESCE(C.PRENOM,'') || ' ' || COALESCE(C.NOM,''),"),
              QStringLiteral("       A.IMMAT,E.DATE_ENT,E.DATE_SOR,"),
              QStringLiteral("CASE WHEN E.BFAC='Y' then 'Oui' else 'Non' END, E.BFAC"),
              QStringLiteral("FROM TBENTRETIEN E"), QStringLiteral("INNER JOIN TBCLIENT C ON C.IDCLIENT=E.IDCLIENT"),
              QStringLiteral("LEFT JOIN TBAVION A ON A.ID=E.IDAIRCRAFT"),
              QStringLiteral("ORDER BY E.DATE_ENT DESC, C.NOM,A.IMMAT")};
    // BFAC is read raw in column 8 only to choose the row's colour. It is not placed in the row.
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // simplified() folds the spaces that empty name parts leave in the operator column.
        const int r = g.add({txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3).simplified(), txt(q, 4), txt(q, 5),
                             txt(q, 6), txt(q, 7).trimmed()});
        // The invoiced colour takes precedence over the colour for an exit date being set.
        if (txt(q, 8).trimmed() == QLatin1String("Y"))
            g.rowColour(r, QColor(Qt::yellow), QColor());
        else if (!txt(q, 6).isEmpty())
            g.rowColour(r, QColor(0xC0, 0xDC, 0xC0), QColor());   // money green
    });
    // A failed read marks the whole result as failed, even when some rows were added first.
    if (!trtok)
        g.failed();
    return g;
}

QString CraLinkFileName(const QString &dataDir, const QDateTime &opened)
{
    // The opening time of the screen, to the millisecond, gives each opening its own file name in
    // dataDir.
    return dataDir + QStringLiteral("/tempcra_") + opened.toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))
           + QStringLiteral(".txt");
}

// Truncates any earlier content. The file holds a fixed header line, then one semicolon-separated
// line per activity in the order given.
bool WriteCraLinkFile(const QString &file, const QList<CraLien> &rows)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "identretien;dateact;idtechnicien;idcra\n";
    for (const CraLien &r : rows)
        out << r.sheet << ';' << r.date << ';' << r.tech << ';' << r.id << '\n';
    out.flush();
    // Returns false when the file cannot be opened or a write error is left after the flush.
    return f.error() == QFileDevice::NoError;
}
