/*
 * Reads and writes articles and their families for the stock screens. Reads build SQL on
 * TBFAMILLEART and the VARTICLE view and turn each row into trimmed text: money columns with two
 * decimals, stock quantities whole or with two decimals according to the article's QTEUNITE ("1"
 * for decimals). Writes go through ProcCall to the INSERT, UPDATE, DELETE and RENUM procedures,
 * whose answer carries CR, MSG and any new code, and the article's CR and MSG are copied from it.
 * An update sends back the stamp and the stock as they were read, next to the new values.
 */
#include "article.h"
#include "datamodule.h"
#include "gridrows.h"
#include "proccall.h"
#include "recordstamp.h"
#include "showrows.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QColor>
#include <QSqlQuery>

namespace {

QString txt(const QSqlQuery &q, int i)
{
    // Every plain column goes through the data module's text conversion and is trimmed, so padded
    // CHAR values compare cleanly with literals such as "Y" or "1".
    return TDataModule1::ValueText(q.value(i), true).trimmed();
}

// A money column with two decimals, empty when null.  The driver gives a
// NUMERIC(15, 2) as the double nearest to it: written with two decimals it
// is that very value, without the exact parse of a typed text.
QString money(const QSqlQuery &q, int i)
{
    const QVariant v = q.value(i);
    // A null amount stays blank on screen instead of showing 0.00.
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return TDataModule1::CompleteCurrency(v.toString().trimmed());
}

// A stock column as its kind shows it (QuantityText), the same shortcut.
QString quantity(const QSqlQuery &q, int i, bool decimals)
{
    const QVariant v = q.value(i);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return decimals ? QString::number(v.toDouble(), 'f', 2) : QString::number(qint64(v.toDouble()));
    return QuantityText(v.toString().trimmed(), decimals);
}

// Copies the database's CR and MSG into the record and returns only whether the statement ran, not
// whether the database accepted the change.
bool keep(TArticle &a, const ProcAnswer &ans)
{
    a.CR = ans.cr;
    a.MSG = ans.msg;
    return ans.ran;
}

// The supplier as the lists name him: his company, else his civility and names.
QString supplierName(const QString &raisoc, const QString &libciv, const QString &prenom, const QString &nom)
{
    // A company name wins even when person names are filled in; otherwise the non-blank civility,
    // first name and last name are joined by single spaces, so a missing first name leaves no
    // double space.
    if (!raisoc.trimmed().isEmpty())
        return raisoc.trimmed();
    QStringList parts;
    for (const QString &p : {libciv, prenom, nom})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

// The arguments shared by insert and update; money rounded to the cent here
// so that the database stores exactly what the screen shows.
ProcCall &articleArgs(ProcCall &c, const TArticle &a, TDataModule1 &dm)
{
    // The order must match the procedures' parameters: family, label, part number, stock flag,
    // stock, alert level, purchase and sale prices including VAT, rate, supplier, quantity kind,
    // user; the prices excluding VAT and the margin are not sent.
    return c.integer(a.IDFAMART)
        .str(a.LDESART)
        .str(a.PN)
        .str(a.STK_GEST)
        .currency(a.STK_RESTANT.trimmed())
        .currency(a.STK_ALRT.trimmed())
        .currency(TDataModule1::CompleteCurrency(a.PATTC))
        .currency(TDataModule1::CompleteCurrency(a.PVTTC))
        .currency(TDataModule1::CompleteCurrency(a.TTVA))
        .integer(a.IDFOURNIS.trimmed())
        .integer(a.QTEUNITE)
        .str(dm.userName());
}

} // namespace

TArticle InitArticle() { return TArticle{}; }

TTabFamArticle GetListeFamArticle(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    // Families come ordered by code, so the form's combo indexes follow the same order as this
    // list.
    const SqlStmt s{QStringLiteral("SELECT IDFAMART,LDESFAMART,COPECRE,DCRE,COPEMAJ,DMAJ"),
                    QStringLiteral("FROM TBFAMILLEART "), QStringLiteral("ORDER BY IDFAMART ASC")};
    TTabFamArticle tab;
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        tab << TFamArticle{txt(q, 0), txt(q, 1), txt(q, 2), TDataModule1::ValueText(q.value(3)), txt(q, 4),
                           TDataModule1::ValueText(q.value(5))};
    });
    // A failed read gives an empty list, not the families read before the failure.
    return trtok ? tab : TTabFamArticle();
}

TArticle GetArticleById(TDataModule1 &dm, const QString &idarticle, int action, bool newtransaction, bool &trtok)
{
    // The record starts empty, so when no row matches, IDART stays empty; callers test that to
    // tell an article that is gone.
    TArticle a = InitArticle();
    SqlStmt s{QStringLiteral("SELECT"), QStringLiteral("  IDART,IDFAMART,LDESART,"),
              QStringLiteral("  PN,STK_GEST,STK_RESTANT,"), QStringLiteral("  STK_ALRT,PAHTX,PVHTX,TTVA,PATTC,PVTTC,"),
              QStringLiteral("  MARGE,IDFOURNIS,"), QStringLiteral("  DCRE,COPECRE,DMAJ,COPEMAJ,"),
              QStringLiteral("  LDESFAMART,"), QStringLiteral("  CODECIV,RAISOC,PRENOM,NOM,DFINACT,"),
              QStringLiteral("  ADRESSE1,ADRESSE2,ADRESSE3,"), QStringLiteral("  CODEPOSTAL,VILLE,PAYS,"),
              QStringLiteral("  TELDOM,TELBUR,TELPORT,FAX,EMAIL,LIBSTATUT,LIBCIV,"), QStringLiteral("  QTEUNITE,"),
              stampColumn(), QStringLiteral("FROM VARTICLE ")};
    NavShape nav;
    nav.equal = QStringLiteral("WHERE IDART = ");
    nav.below = QStringLiteral("WHERE    IDART < ");
    nav.above = QStringLiteral("WHERE    IDART > ");
    nav.orderBy = QStringLiteral("ORDER BY IDART");
    // The navigation pieces let one statement serve every action code: the exact code, the
    // neighbour below or above, or an end of the list.
    s.navigation(action, idarticle, nav);
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        a.IDART = txt(q, 0);
        a.IDFAMART = txt(q, 1);
        a.LDESART = txt(q, 2);
        a.PN = txt(q, 3);
        a.STK_GEST = txt(q, 4);
        // The quantity kind is read first, out of column order, because the two stock columns need
        // it to be formatted.
        a.QTEUNITE = txt(q, 37);
        const bool decimals = a.QTEUNITE == QLatin1String("1");
        a.STK_RESTANT = quantity(q, 5, decimals);
        a.STK_ALRT = quantity(q, 6, decimals);
        a.PAHTX = money(q, 7);
        a.PVHTX = money(q, 8);
        a.TTVA = money(q, 9);
        a.PATTC = money(q, 10);
        a.PVTTC = money(q, 11);
        a.MARGE = money(q, 12);
        a.IDFOURNIS = txt(q, 13);
        a.DCRE = TDataModule1::ValueText(q.value(14));
        a.COPECRE = txt(q, 15);
        a.DMAJ = TDataModule1::ValueText(q.value(16));
        a.COPEMAJ = txt(q, 17);
        a.LDESFAMART = txt(q, 18);
        a.CODECIV = txt(q, 19);
        a.RAISOC = txt(q, 20);
        a.PRENOM = txt(q, 21);
        a.NOM = txt(q, 22);
        a.DFINACT = txt(q, 23);
        a.ADRESSE1 = txt(q, 24);
        a.ADRESSE2 = txt(q, 25);
        a.ADRESSE3 = txt(q, 26);
        a.CODEPOSTAL = txt(q, 27);
        a.VILLE = txt(q, 28);
        a.PAYS = txt(q, 29);
        a.TELDOM = txt(q, 30);
        a.TELBUR = txt(q, 31);
        a.TELPORT = txt(q, 32);
        a.FAX = txt(q, 33);
        a.EMAIL = txt(q, 34);
        a.LIBSTATUT = txt(q, 35);
        a.LIBCIV = txt(q, 36);
        a.STAMP = txt(q, 38);
        // The stock as read is kept apart so an update can send it back next to the value typed.
        a.STK_RESTANTLU = a.STK_RESTANT;
    }, false);
    return a;
}

ProcAnswer WriteArticle(TDataModule1 &dm, TArticle &article, const QString &typeupdate)
{
    // Lowercased, so "Update" or "INSERT" are accepted as well.
    const QString t = typeupdate.toLower();
    ProcAnswer a;
    if (t == QLatin1String("update")) {
        ProcCall c(QStringLiteral("UPDATE_TBARTICLE"), {QStringLiteral("CR"), QStringLiteral("MSG")});
        c.integer(article.IDART);
        // An update sends the code first, then the shared arguments, then the stock as read and
        // the stamp, in that order.
        a = articleArgs(c, article, dm).currency(article.STK_RESTANTLU.trimmed()).str(article.STAMP)
                .run(dm, ErrLayout::C);
    } else if (t == QLatin1String("insert")) {
        ProcCall c(QStringLiteral("INSERT_TBARTICLE"), {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("IDART")});
        a = articleArgs(c, article, dm).key(QStringLiteral("IDART")).run(dm, ErrLayout::C);
        // When the procedure returns no code, IDART keeps what it had, for example the form's
        // "Automatique".
        if (!a.newId.isEmpty())
            article.IDART = a.newId;
    } else if (t == QLatin1String("delete")) {
        a = ProcCall(QStringLiteral("DELETE_TBARTICLE"), {QStringLiteral("CR"), QStringLiteral("MSG")})
                .integer(article.IDART)
                .run(dm, ErrLayout::C);
    } else {
        // An unknown action runs no statement; the answer only carries CR "1" and a message naming
        // the action.
        a.cr = QStringLiteral("1");
        a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
    }
    // CR and MSG are copied in every branch, the unknown action included.
    article.CR = a.cr;
    article.MSG = a.msg;
    return a;
}

bool UpdateArticleById(TDataModule1 &dm, TArticle &article, const QString &typeupdate)
{
    // Only whether the statement ran; the database's own verdict stays in article.CR and
    // article.MSG.
    return WriteArticle(dm, article, typeupdate).ran;
}

bool RenumArticleById(TDataModule1 &dm, TArticle &article, const QString &sens)
{
    const ProcAnswer a = ProcCall(QStringLiteral("RENUM_TBARTICLE"),
                                  {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("NEWIDART")})
                             .integer(article.IDART)
                             .integer(sens)
                             .str(dm.userName())
                             .run(dm, ErrLayout::C);
    // An empty NEWIDART leaves the code unchanged.
    if (!a.text(QStringLiteral("NEWIDART")).isEmpty())
        article.IDART = a.text(QStringLiteral("NEWIDART"));
    return keep(article, a);
}

bool StockEnAlerte(const QString &stock, const QString &alerte)
{
    // Text that is no number counts as 0: stock "abc" against alert "0" gives true, since 0 <= 0;
    // stock "5.01" against alert "5" gives false.
    long double s = 0, a = 0;
    if (!SqlText::parseDecimal(stock.trimmed(), s))
        s = 0;
    if (!SqlText::parseDecimal(alerte.trimmed(), a))
        a = 0;
    return s <= a;
}

QString QuantityText(const QString &qty, bool decimals)
{
    const QString t = qty.trimmed();
    long double v = 0;
    // An empty or non-numeric text is returned exactly as given, untrimmed.
    if (!SqlText::parseDecimal(t, v))
        return qty;
    if (decimals)
        return TDataModule1::CompleteCurrency(t);
    // The whole kind keeps the part before the decimal point: "12.75" gives "12" and "-3.9" gives
    // "-3", cut towards zero.
    QString whole = t.section(QLatin1Char('.'), 0, 0);
    long long n = 0;
    if (!SqlText::parseWhole(whole, n))
        return qty;   // an exponent: left to the checks
    return QString::number(n);
}

GridRows ListeArticle(TDataModule1 &dm, bool afftva, bool newtransaction, bool &trtok)
{
    GridRows r;
    // Fourteen fixed headers, three price headers that depend on afftva and the supplier: 18
    // columns, matching the 18 cells built per row.
    r.headers = {QStringLiteral("IDFAMART"), QStringLiteral("IDFOURNIS"), QStringLiteral("QTEUNITE"),
                 QStringLiteral("Code"), QStringLiteral("Famille"), QStringLiteral("Article"),
                 QStringLiteral("Part Number"), QStringLiteral("Qte exprimée en"), QStringLiteral("Stock Géré"),
                 QStringLiteral("Stock Restant"), QStringLiteral("Alerte Stock"), QStringLiteral("P.Achat (HT)"),
                 QStringLiteral("P.Vente (HT)"), QStringLiteral("Tx TVA")};
    if (afftva)
        r.headers << QStringLiteral("P.Achat (TTC)") << QStringLiteral("Marge (%)") << QStringLiteral("P.Vente (TTC)");
    else
        r.headers << QStringLiteral("P.Achat") << QStringLiteral("Marge (%)") << QStringLiteral("P.Vente");
    r.headers << QStringLiteral("Fournisseur habituelle");
    // Columns 0 to 2 hold the family, supplier and quantity-kind keys, kept in the rows but given
    // zero width.
    for (int c = 0; c < 3; ++c)
        r.colWidth(c, 0);
    // Without VAT display, the purchase and sale prices excluding VAT and the rate, columns 11 to
    // 13, are hidden too.
    if (!afftva)
        for (int c = 11; c < 14; ++c)
            r.colWidth(c, 0);
    for (int c : {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16})
        r.colAlign(c, Qt::AlignRight | Qt::AlignVCenter);

    // The SELECT's column order is the cells' order up to column 16; the quantity-kind label is
    // computed in SQL from QTEUNITE.
    const SqlStmt s{QStringLiteral("SELECT"), QStringLiteral("  IDFAMART,IDFOURNIS,QTEUNITE,IDART,"),
                    QStringLiteral("   LDESFAMART,LDESART,PN,"),
                    QStringLiteral("   CASE WHEN QTEUNITE=0 THEN 'Entier' Else 'Décimales' END AS QTEUNITELIB,"),
                    QStringLiteral("   STK_GEST,STK_RESTANT,"),
                    QStringLiteral("   STK_ALRT,PAHTX,PVHTX,TTVA,PATTC,MARGE,PVTTC,"),
                    QStringLiteral("   RAISOC,LIBCIV,PRENOM,NOM"), QStringLiteral("FROM VARTICLE"),
                    QStringLiteral("ORDER BY IDART")};
    const QColor red(Qt::red);
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        QStringList cells;
        cells.reserve(18);
        // Columns 0 to 7 are copied as text: the three keys, the code, family, label, part number
        // and quantity-kind label.
        for (int i = 0; i < 8; ++i)
            cells << txt(q, i);
        const bool managed = txt(q, 8) == QLatin1String("Y");
        // cells.at(2) is QTEUNITE, which decides how both stock columns are written.
        const bool decimals = cells.at(2) == QLatin1String("1");
        cells << (managed ? QStringLiteral("Oui") : QStringLiteral("Non"));
        cells << quantity(q, 9, decimals) << quantity(q, 10, decimals);
        // SQL columns 11 to 16 are, in order, the purchase and sale prices excluding VAT, the
        // rate, the purchase price including VAT, the margin and the sale price including VAT.
        for (int i = 11; i < 17; ++i)
            cells << money(q, i);
        // The four supplier columns, 17 to 20, collapse into the single last grid column.
        cells << supplierName(txt(q, 17), txt(q, 18), txt(q, 19), txt(q, 20));
        const int row = r.add(cells);
        // Only an article whose stock is managed is tested; its flag, stock and alert cells,
        // columns 8 to 10, are coloured red.
        if (managed && StockEnAlerte(cells.at(9), cells.at(10)))
            for (int c = 8; c < 11; ++c)
                r.cellColour(c, row, QColor(), red);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeArticle(TDataModule1 &dm, TAdvStringGrid *grid, bool newtransaction, bool &trtok)
{
    // The display parameter is read with the caller's transaction setting and trtok, then passed
    // on to the list.
    const bool afftva = dm.GetParam(QStringLiteral("AFFTVA"), newtransaction, trtok) == QLatin1String("Y");
    return ShowRows(grid, ListeArticle(dm, afftva, newtransaction, trtok));
}

ProcAnswer UpdateFamilleArt(TDataModule1 &dm, const QString &typeaction, const QString &idfamart, const QString &lib)
{
    const QStringList crmsg{QStringLiteral("CR"), QStringLiteral("MSG")};
    // Unlike WriteArticle, typeaction is compared exactly, so "Insert" falls through to the
    // unknown action; an insert returns the new family code under the key IDFAMART.
    if (typeaction == QLatin1String("insert"))
        return ProcCall(QStringLiteral("INSERT_TBFAMILLEART"), crmsg + QStringList{QStringLiteral("IDFAMART")})
            .str(lib.trimmed())
            .str(dm.userName())
            .key(QStringLiteral("IDFAMART"))
            .run(dm, ErrLayout::G);
    if (typeaction == QLatin1String("update"))
        return ProcCall(QStringLiteral("UPDATE_TBFAMILLEART"), crmsg)
            .integer(idfamart)
            .str(lib.trimmed())
            .str(dm.userName())
            .run(dm, ErrLayout::G);
    if (typeaction == QLatin1String("delete"))
        return ProcCall(QStringLiteral("DELETE_TBFAMILLEART"), crmsg).integer(idfamart).run(dm, ErrLayout::G);
    ProcAnswer a;
    a.cr = QStringLiteral("1");
    a.msg = QStringLiteral("Action inconnue : ") + typeaction;
    return a;
}
