/*
 * Reads and writes purchase orders (TBCOMMANDE) and their lines (TBLIGCOMMANDE). Reads go through
 * SqlStmt and runRead, and each row is turned into text by the txt, memo and money helpers. Writes
 * call stored procedures through ProcCall, and each procedure returns CR and MSG; inserts also
 * return the new key. WriteCommandeLignes saves a header and all its lines in one transaction, and
 * LineTotal computes a quantity times a unit price rounded to the cent.
 */
#include "commande.h"
#include "datamodule.h"
#include "gridrows.h"
#include "money.h"
#include "proccall.h"
#include "recordstamp.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

QString txt(const QSqlQuery &q, int i)
{
    // Used for codes, dates and user names; the value is trimmed, unlike memo.
    return TDataModule1::ValueText(q.value(i), true).trimmed();
}

// Memos keep their line breaks and inner blanks.
QString memo(const QSqlQuery &q, int i)
{
    // A null value gives an empty string; any other value is kept untrimmed.
    return q.value(i).isNull() ? QString() : q.value(i).toString();
}

// Two decimals, empty when null; the driver's double of a NUMERIC(15, 2)
// written with two decimals is that very value.
QString money(const QSqlQuery &q, int i)
{
    // A null value gives an empty string. A double is printed with two decimals, so 12.5 gives
    // "12.50". Any other type goes through CompleteCurrency as trimmed text.
    const QVariant v = q.value(i);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return TDataModule1::CompleteCurrency(v.toString().trimmed());
}

// These are the output names every procedure here returns. Inserts append their key name (ID or
// IDLIGCDE) to the list.
const QStringList kCrMsg{QStringLiteral("CR"), QStringLiteral("MSG")};

ProcAnswer unknownAction(const QString &typeupdate)
{
    // No procedure is run; cr "1" and a message naming the action make the caller see a refusal.
    ProcAnswer a;
    a.cr = QStringLiteral("1");
    a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
    return a;
}

ProcCall &headerArgs(ProcCall &c, const TCommande &k, TDataModule1 &dm)
{
    // Shared by the insert and update paths, so the argument order must match both procedures
    // after their leading arguments: supplier, address, free text, rate, then user. The update
    // path then adds STAMP after these.
    return c.integer(k.IDFOURNIS.trimmed())
        .str(k.ADRFOURNIS)
        .str(k.TEXTELIBRE)
        .currency(TDataModule1::CompleteCurrency(k.TTVA.trimmed()))
        .str(dm.userName());
}

ProcCall &lineArgs(ProcCall &c, const TLigCommande &l, TDataModule1 &dm)
{
    // Shared by line inserts and updates: article, label, PN, quantity, unit price and user, after
    // the order and line keys.
    return c.integer(l.IDART.trimmed())
        .str(l.LIBELLE.trimmed())
        .str(l.PN.trimmed())
        .currency(l.QTE.trimmed())
        .currency(l.PAHT.trimmed())
        .str(dm.userName());
}

} // namespace

TCommande InitCommande() { return TCommande{}; }

TCommande GetCommandeById(TDataModule1 &dm, const QString &idcde, int action, bool newtransaction, bool &trtok)
{
    // If no row matches, k stays the empty order returned by InitCommande.
    TCommande k = InitCommande();
    SqlStmt s{QStringLiteral("SELECT IDCDE,DCDE,IDFOURNIS,ADRFOURNIS,DRECEPT,TEXTELIBRE,"),
              QStringLiteral("  PTHTX,TTVA,PTTTC,COALESCE(PTTTC,0)-COALESCE(PTHTX,0) AS PTTVA,"),
              QStringLiteral("  COPECRE,COPEMAJ,DCRE,DMAJ,") + stampColumn(), QStringLiteral("FROM TBCOMMANDE")};
    NavShape nav;
    nav.equal = QStringLiteral("WHERE IDCDE = ");
    nav.below = QStringLiteral("WHERE    IDCDE < ");
    nav.above = QStringLiteral("WHERE    IDCDE > ");
    nav.orderBy = QStringLiteral("ORDER BY IDCDE");
    // The action value picks which of the equal, below or above clauses frames idcde, with ORDER
    // BY IDCDE.
    s.navigation(action, idcde, nav);
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        k.IDCDE = txt(q, 0);
        k.DCDE = txt(q, 1);
        k.IDFOURNIS = txt(q, 2);
        k.ADRFOURNIS = memo(q, 3);
        k.DRECEPT = txt(q, 4);
        k.TEXTELIBRE = memo(q, 5);
        k.PTHTX = money(q, 6);
        k.TTVA = money(q, 7);
        k.PTTTC = money(q, 8);
        k.PTTVA = money(q, 9);
        k.COPECRE = txt(q, 10);
        k.COPEMAJ = txt(q, 11);
        // The creation date, update date and stamp are read without the trim flag, so the stamp is
        // passed back to the update procedure as it was read.
        k.DCRE = TDataModule1::ValueText(q.value(12));
        k.DMAJ = TDataModule1::ValueText(q.value(13));
        k.STAMP = TDataModule1::ValueText(q.value(14));
    }, false);
    return k;
}

ProcAnswer WriteCommande(TDataModule1 &dm, TCommande &commande, const QString &typeupdate)
{
    // The action is matched in any case, so "Insert" and "INSERT" both take the insert branch.
    const QString t = typeupdate.toLower();
    ProcAnswer a;
    if (t == QLatin1String("update")) {
        ProcCall c(QStringLiteral("UPDATE_TBCOMMANDE"), kCrMsg);
        c.integer(commande.IDCDE).date(commande.DCDE).date(commande.DRECEPT);
        a = headerArgs(c, commande, dm).str(commande.STAMP).run(dm, ErrLayout::C);
    } else if (t == QLatin1String("insert")) {
        ProcCall c(QStringLiteral("INSERT_TBCOMMANDE"), kCrMsg + QStringList{QStringLiteral("ID")});
        c.date(commande.DCDE).date(commande.DRECEPT);
        a = headerArgs(c, commande, dm).key(QStringLiteral("ID")).run(dm, ErrLayout::C);
        // The key is copied only when the procedure returned one, so a refused insert leaves IDCDE
        // unchanged.
        if (!a.newId.isEmpty())
            commande.IDCDE = a.newId;
    } else if (t == QLatin1String("delete")) {
        // the database refuses a received order: a procedure says why
        a = ProcCall(QStringLiteral("DELETE_TBCOMMANDE"), kCrMsg).integer(commande.IDCDE).run(dm, ErrLayout::C);
    } else {
        a = unknownAction(typeupdate);
    }
    // CR and MSG are copied in every branch, including an unknown action.
    commande.CR = a.cr;
    commande.MSG = a.msg;
    return a;
}

bool UpdateCommandeById(TDataModule1 &dm, TCommande &commande, const QString &typeupdate)
{
    // Returns only whether the call ran; whether the database accepted it is left in commande.CR.
    return WriteCommande(dm, commande, typeupdate).ran;
}

ProcAnswer WriteLigCommande(TDataModule1 &dm, TLigCommande &ligne, const QString &typeupdate)
{
    const QString t = typeupdate.toLower();
    ProcAnswer a;
    if (t == QLatin1String("update")) {
        ProcCall c(QStringLiteral("UPDATE_TBLIGCOMMANDE"), kCrMsg);
        c.integer(ligne.IDCDE).integer(ligne.IDLIGCDE);
        a = lineArgs(c, ligne, dm).run(dm, ErrLayout::C);
    } else if (t == QLatin1String("insert")) {
        ProcCall c(QStringLiteral("INSERT_TBLIGCOMMANDE"), kCrMsg + QStringList{QStringLiteral("IDLIGCDE")});
        c.integer(ligne.IDCDE);
        a = lineArgs(c, ligne, dm).key(QStringLiteral("IDLIGCDE")).run(dm, ErrLayout::C);
        if (!a.newId.isEmpty())
            ligne.IDLIGCDE = a.newId;
    } else if (t == QLatin1String("delete")) {
        a = ProcCall(QStringLiteral("DELETE_TBLIGCOMMANDE"), kCrMsg)
                .integer(ligne.IDCDE)
                .integer(ligne.IDLIGCDE)
                .run(dm, ErrLayout::C);
    } else {
        a = unknownAction(typeupdate);
    }
    ligne.CR = a.cr;
    ligne.MSG = a.msg;
    return a;
}

bool UpdateLigCommandeById(TDataModule1 &dm, TLigCommande &ligne, const QString &typeupdate)
{
    // As with UpdateCommandeById, the result only tells whether the call ran; refusal is in
    // ligne.CR.
    return WriteLigCommande(dm, ligne, typeupdate).ran;
}

GridRows ListeLigCommande(TDataModule1 &dm, const QString &idcde, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("IDCDE"), QStringLiteral("N°"), QStringLiteral("IdArt"),
                 QStringLiteral("Désignation"), QStringLiteral("PN"), QStringLiteral("Quantité"),
                 QStringLiteral("P. Unit. Htx"), QStringLiteral("P. Htx"), QStringLiteral("T. Tva"),
                 QStringLiteral("P. TTC")};
    // The order number column gets width 0. Only designation (3) and PN (4) stay left-aligned.
    const int widths[] = {0, 80, 80, 160, 160, 80, 80, 80, 80, 80};
    for (int c = 0; c < 10; ++c) {
        r.colWidth(c, widths[c]);
        if (c != 3 && c != 4)
            r.colAlign(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // the line total including VAT: the unit price including VAT rounded
    // to the cent, times the quantity, rounded again (the order's totals)
    SqlStmt s{QStringLiteral("select A.IDCDE, A.IDLIGCDE, A.IDART,A.LIBELLE, A.PN, "),
              QStringLiteral("A.QTE, A.PAHTX,ROUND(A.QTE*A.PAHTX,2),COALESCE(B.TTVA,0),"
                             "ROUND(A.QTE*ROUND(A.PAHTX*(100+COALESCE(B.TTVA,0))/100,2),2),"),
              QStringLiteral("A.COPECRE, A.COPEMAJ, A.DCRE, A.DMAJ"),
              QStringLiteral("FROM TBLIGCOMMANDE A INNER JOIN TBCOMMANDE B ON A.IDCDE = B.IDCDE")};
    // A blank idcde drops the filter, so the lines of every order are listed.
    if (!idcde.trimmed().isEmpty())
        (s << QStringLiteral("WHERE A.IDCDE = ")).integer(idcde.trimmed());
    s << QStringLiteral("ORDER BY A.IDCDE,A.IDLIGCDE");
    // Example of the computed totals: QTE 3, PAHTX 0.99, rate 20 gives a unit price of 1.188,
    // rounded to 1.19, so the line total is 3.57. Applying the rate to the rounded excluding-VAT
    // total (2.97) would give 3.56 instead.
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList cells;
        // The first five columns are read as text; quantity, prices and rate go through money,
        // which gives two decimals.
        for (int i = 0; i < 5; ++i)
            cells << txt(q, i);
        for (int i = 5; i < 10; ++i)
            cells << money(q, i);
        r.add(cells);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeLigCommande(TDataModule1 &dm, const QString &idcde, TAdvStringGrid *grid, bool newtransaction,
                      bool &trtok)
{
    // Returns whatever ShowRows returns for the rows read.
    return ShowRows(grid, ListeLigCommande(dm, idcde, newtransaction, trtok));
}

QList<TLigCommandeImp> LignesImpression(TDataModule1 &dm, const QString &idcde, bool &trtok)
{
    QList<TLigCommandeImp> out;
    SqlStmt s{QStringLiteral("select IDART, LIBELLE, PN, QTE, PAHTX, ROUND(QTE* PAHTX,2) AS PA"),
              QStringLiteral("FROM TBLIGCOMMANDE")};
    (s << QStringLiteral("WHERE IDCDE = ")).integer(idcde.trimmed());
    s << QStringLiteral("ORDER BY IDCDE,IDLIGCDE");
    // A new transaction is always used. On failure the rows already read are discarded, so an
    // empty list means either no lines or a failure, which trtok tells apart.
    dm.runRead(s, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        out << TLigCommandeImp{txt(q, 0), txt(q, 1), txt(q, 2), money(q, 3), money(q, 4), money(q, 5)};
    });
    return trtok ? out : QList<TLigCommandeImp>();
}

GridRows RechercheCommande(TDataModule1 &dm, int critere, const QString &texte, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("N° commande"), QStringLiteral("Fournisseur"), QStringLiteral("N° du fournisseur")};
    SqlStmt s{QStringLiteral("SELECT IDCDE,ADRFOURNIS, IDFOURNIS FROM TBCOMMANDE")};
    const QString t = texte.trimmed().toUpper();
    // An empty text or critere 0 lists every order. Critere 1 matches the start of the address and
    // any other value matches anywhere. Both sides are upper-cased, so the match ignores case.
    if (!t.isEmpty() && critere != 0) {
        (s << (critere == 1 ? QStringLiteral("WHERE upper(ADRFOURNIS) STARTING WITH ")
                            : QStringLiteral("WHERE upper(ADRFOURNIS) CONTAINING ")))
            .str(t);
        s << QStringLiteral("AND ADRFOURNIS IS NOT NULL");
    }
    s << QStringLiteral(" ORDER BY ADRFOURNIS ASC");
    dm.runRead(s, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // the list shows the address on one line
        r.add({txt(q, 0), memo(q, 1).simplified(), txt(q, 2)});
    });
    if (!trtok)
        r.failed();
    return r;
}

QString AdresseContact(const QString &raisoc, const QString &civ, const QString &prenom, const QString &nom,
                       const QStringList &lignes, const QString &cp, const QString &ville, const QString &pays)
{
    QStringList out;
    auto add = [&out](const QString &l) {
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    };
    // Blank lines are dropped everywhere, so missing parts leave no empty lines.
    add(raisoc);
    // a civility alone ("Société") says nothing on an envelope
    if (!prenom.trimmed().isEmpty() || !nom.trimmed().isEmpty()) {
        QStringList names;
        for (const QString &p : {civ, prenom, nom})
            if (!p.trimmed().isEmpty())
                names << p.trimmed();
        add(names.join(QLatin1Char(' ')));
    }
    for (const QString &l : lignes)
        add(l);
    // Trimming after the join removes the lone space, so an empty postcode with "Lyon" gives
    // "Lyon".
    add((cp.trimmed() + QLatin1Char(' ') + ville.trimmed()).trimmed());
    add(pays);
    return out.join(QLatin1Char('\n'));
}

ProcAnswer WriteCommandeLignes(TDataModule1 &dm, TCommande &commande, QList<TLigCommande> &lignes,
                               const QStringList &stored, bool inserting)
{
    // the header and every line stand or fall together
    auto undone = [&dm](ProcAnswer a) {
        // The rollback covers the header and every line already written. A cr that is empty or "0"
        // becomes "1", so the caller never reads success, and newId is cleared so no unsaved
        // number is offered.
        dm.RollBackTransaction();
        a.newId.clear();
        if (a.cr.isEmpty() || a.cr == QLatin1String("0"))
            a.cr = QStringLiteral("1");
        return a;
    };
    // A transaction left open is committed first, so the writes below start a fresh one. If that
    // commit fails, the function rolls back and returns a default answer.
    if (dm.inTransaction() && !dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Transaction en cours impossible à valider"));
        dm.RollBackTransaction();
        return ProcAnswer();
    }
    ProcCall h = inserting ? ProcCall(QStringLiteral("INSERT_TBCOMMANDE"), kCrMsg + QStringList{QStringLiteral("ID")})
                           : ProcCall(QStringLiteral("UPDATE_TBCOMMANDE"), kCrMsg);
    if (inserting) {
        h.key(QStringLiteral("ID")).whenNoRow(
            QStringLiteral("La base de données n'a pas attribué de numéro : aucune commande créée."));
        h.date(commande.DCDE).date(commande.DRECEPT);
    } else {
        h.integer(commande.IDCDE).date(commande.DCDE).date(commande.DRECEPT);
    }
    headerArgs(h, commande, dm);
    if (!inserting)
        h.str(commande.STAMP);
    // A call that did not run is returned as is. A call that ran but was refused goes through
    // undone.
    ProcAnswer a = h.runInTransaction(dm, ErrLayout::C);
    a.keyExpected = inserting;
    if (!a.ran)
        return a;
    if (!a.accepted())
        return undone(a);
    // The order key for every line comes from the new ID on insert and from the existing order
    // otherwise.
    const QString idcde = inserting ? a.newId.trimmed() : commande.IDCDE.trimmed();

    // Records in a which kind of failure a line call had: a call that did not run clears a.ran,
    // and a refusal copies the line's cr and msg.
    auto step = [&](const ProcAnswer &la) {
        if (!la.ran) {
            a.ran = false;
            return false;
        }
        if (!la.accepted()) {
            a.cr = la.cr;
            a.msg = la.msg;
            return false;
        }
        return true;
    };
    QStringList kept;
    for (const TLigCommande &l : std::as_const(lignes))
        kept << l.IDLIGCDE.trimmed();
    // the lines gone first: their stock comes back before any other move
    for (const QString &id : stored) {
        if (kept.contains(id))
            continue;
        if (!step(ProcCall(QStringLiteral("DELETE_TBLIGCOMMANDE"), kCrMsg).integer(idcde).integer(id)
                      .runInTransaction(dm, ErrLayout::C)))
            return a.ran ? undone(a) : a;
    }
    for (TLigCommande &l : lignes) {
        l.IDCDE = idcde;
        // A line is inserted when it has no key or its key was not among the stored lines;
        // otherwise it is updated.
        const bool add = l.IDLIGCDE.trimmed().isEmpty() || !stored.contains(l.IDLIGCDE.trimmed());
        ProcCall c = add ? ProcCall(QStringLiteral("INSERT_TBLIGCOMMANDE"), kCrMsg + QStringList{QStringLiteral("IDLIGCDE")})
                         : ProcCall(QStringLiteral("UPDATE_TBLIGCOMMANDE"), kCrMsg);
        c.integer(idcde);
        if (!add)
            c.integer(l.IDLIGCDE);
        lineArgs(c, l, dm);
        const ProcAnswer la = c.runInTransaction(dm, ErrLayout::C);
        if (!step(la)) {
            // The article code is prefixed to the message unless the message already names it, so
            // the user can tell which line failed.
            if (a.ran && !l.IDART.trimmed().isEmpty() && !a.msg.contains(l.IDART.trimmed()))
                a.msg = QStringLiteral("Ligne de l'article ") + l.IDART.trimmed() + QStringLiteral(" : ") + a.msg;
            return a.ran ? undone(a) : a;
        }
    }
    // Only this commit makes the header and lines permanent. Before it, IDCDE, CR and MSG in
    // commande are left untouched.
    if (!dm.CommitTransaction()) {
        dm.showError(ErrLayout::C, QStringLiteral("COMMIT"), QStringLiteral("Validation de la transaction impossible"));
        dm.RollBackTransaction();
        a.ran = false;
        return a;
    }
    if (inserting)
        commande.IDCDE = idcde;
    commande.CR = a.cr;
    commande.MSG = a.msg;
    return a;
}

QString LineTotal(const QString &qte, const QString &pu)
{
    Money::Decimal q, p;
    // An unparsable text, a negative scale or a combined scale above 16 gives an empty string.
    if (!Money::parse(qte.trimmed(), q) || !Money::parse(pu.trimmed(), p) || q.scale + p.scale > 16
        || q.scale < 0 || p.scale < 0)
        return QString();
    const __int128 big = __int128(1000000000000000000LL);
    // Both mantissas are capped at 10^18 in magnitude, so their product times 100 stays below
    // about 10^38, inside the range of __int128.
    if (q.mant > big || q.mant < -big || p.mant > big || p.mant < -big)
        return QString();
    __int128 den = 1;
    for (int i = 0; i < q.scale + p.scale; ++i)
        den *= 10;
    // Example: "2.5" times "1.20" has mantissas 25 and 120 with scales 1 and 2. That gives
    // 25*120*100 = 300000 divided by 10^3, which is 300 cents.
    return Money::centsText(Money::roundedQuotient(q.mant * p.mant * 100, den));
}
