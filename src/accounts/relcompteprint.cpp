/*
 * Builds the printed statement of one contact's account. loadStatement reads everything into a
 * Statement inside one transaction, which it starts only when none is open: the shop (contact 0),
 * the contact, the approval parameter, the opening and closing balances and the period's lines.
 * build lays a Statement into an Rpt::Report as a page header, a title band with the opening
 * balance, one detail row per operation, a summary with totals and the closing balance, and a
 * footer with the shop's address. BuildReleveCompte returns failures to its caller, while
 * PreviewReleveCompte shows them and gives the print preview reread and build callbacks that share
 * one Statement.
 */
#include "relcompteprint.h"
#include "bandreport.h"
#include "datamodule.h"
#include "dialogs.h"
#include "money.h"
#include "platform.h"
#include "printing.h"
#include "sqlstmt.h"

#include <QDate>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

// kHeading is the fill of the totals box. kLine is the line width of the boxes.
const QColor kHeading(0xe4, 0xe8, 0xee);
const double kLine = 0.25;

// A read on the workstation's connection that shows nothing: its failure
// goes back to the caller (a batch of statements reports it once).
bool quietRead(TDataModule1 &dm, const SqlStmt &s, const std::function<void(QSqlQuery &)> &onRow, QString *error)
{
    // The error reads "Erreur", the reason, "dans" and the statement's shown text, one per line.
    // With a null `error`, only false is returned.
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Erreur") + QLatin1Char('\n') + why + QLatin1Char('\n') + QStringLiteral("dans")
                     + QLatin1Char('\n') + s.shownText();
        return false;
    };
    // A binding error stops the read before the database is touched.
    if (!s.bindError().isEmpty())
        return fail(s.bindError());
    // The `false` argument makes QSqlDatabase::database return the connection without opening it.
    QSqlQuery q(QSqlDatabase::database(dm.connectionName(), false));
    q.setForwardOnly(true);
    if (!q.prepare(s.text()))
        return fail(q.lastError().text());
    // Values are bound by position, in the order the SqlStmt collected them.
    for (int i = 0; i < s.values().size(); ++i)
        q.bindValue(i, s.values().at(i));
    if (!q.exec())
        return fail(q.lastError().text());
    while (q.next())
        onRow(q);
    // A failed fetch also ends next(), so the error is checked after the loop to tell it apart
    // from the end of rows.
    if (q.lastError().isValid())
        return fail(q.lastError().text());
    return true;
}

QString cents(const QVariant &v)
{
    // SUM over no rows gives NULL, so an account without operations has a balance of "0.00".
    return v.isNull() ? QStringLiteral("0.00") : Money::complete(v.toString());
}

// Turns an amount text into cents as mantissa × 100 / 10^scale, rounded by roundedQuotient.
// Example: "12.5" has mantissa 125 and scale 1, giving 12500 / 10 = 1250 cents. An amount that
// does not parse counts as 0.
__int128 toCents(const QString &amount)
{
    Money::Decimal d;
    if (!Money::parse(amount, d))
        return 0;
    __int128 p = 1;
    for (int i = 0; i < d.scale; ++i)
        p *= 10;
    return Money::roundedQuotient(d.mant * 100, p);
}

struct Contact {
    QString raisoc, prenom, nom, adr1, adr2, adr3, cp, ville, pays, tel, fax, email;
};

// The totals are in cents and come from the same texts the lines print, so the totals row matches
// the columns.
struct Statement {
    Contact shop, who;
    QString approval, opening, closing;
    QStringList dates, labels, debits, credits;
    __int128 totalDebit = 0, totalCredit = 0;
};

bool readContact(TDataModule1 &dm, const QString &id, Contact &c, bool &found, QString *error)
{
    SqlStmt s{QStringLiteral("SELECT RAISOC,PRENOM,NOM,ADRESSE1,ADRESSE2,ADRESSE3,CODEPOSTAL,VILLE,PAYS,TELBUR,FAX,EMAIL"),
              QStringLiteral("FROM TBCLIENT WHERE IDCLIENT=")};
    s.integer(id);
    // `found` tells a missing contact from a failed read: it becomes true only when a row comes
    // back.
    found = false;
    return quietRead(dm, s, [&](QSqlQuery &q) {
        auto t = [&](int i) { return q.value(i).toString().trimmed(); };
        c = Contact{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11)};
        found = true;
    }, error);
}

bool balanceAt(TDataModule1 &dm, const QString &id, const QDate &d, QString &out, QString *error)
{
    // COALESCE is applied to each row before summing, so an operation with only a debit still
    // counts. The balance includes the day `d` itself.
    SqlStmt s{QStringLiteral("select SUM(COALESCE(CREDIT,0))-SUM(COALESCE(DEBIT,0))"), QStringLiteral("FROM TBOPECPT"),
              QStringLiteral("WHERE IDCLIENT= ")};
    s.integer(id);
    // "+ 0": one account's operations through the account's index; the
    // engine would otherwise walk the date index over every account
    // (the index statistics stay those of the empty table).
    s << QStringLiteral("AND DATE_OPE + 0 <= ");
    s.date(TDataModule1::FormatDate(d));
    return quietRead(dm, s, [&](QSqlQuery &q) { out = cents(q.value(0)); }, error);
}

bool readStatement(TDataModule1 &dm, const QString &id, const QDate &start, const QDate &end, Statement &st,
                   QString *error)
{
    bool found = false;
    // The shop is the contact numbered 0. Its `found` is overwritten by the next read, so only a
    // missing contact is an error.
    if (!readContact(dm, QStringLiteral("0"), st.shop, found, error))
        return false;
    if (!readContact(dm, id, st.who, found, error))
        return false;
    if (!found) {
        if (error)
            *error = QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu");
        return false;
    }
    // Without a NAGREMENT row, the approval stays empty.
    SqlStmt p{QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM='NAGREMENT'")};
    if (!quietRead(dm, p, [&](QSqlQuery &q) { st.approval = q.value(0).toString().trimmed(); }, error))
        return false;
    // The opening balance is taken the day before the start, so opening plus the period's lines
    // gives the closing balance at the end date.
    if (!balanceAt(dm, id, start.addDays(-1), st.opening, error) || !balanceAt(dm, id, end, st.closing, error))
        return false;
    SqlStmt s{QStringLiteral("SELECT IDCLIENT,DATE_OPE,COALESCE(DEBIT,0) AS DEBIT,COALESCE(CREDIT,0) AS CREDIT,LIBOPECPT"),
              QStringLiteral("FROM VOPECPT"), QStringLiteral("WHERE IDCLIENT=")};
    s.integer(id);
    s << QStringLiteral("AND   DATE_OPE + 0 >=");   // the account's index, as balanceAt
    s.date(TDataModule1::FormatDate(start));
    s << QStringLiteral("AND   DATE_OPE + 0 <=");
    s.date(TDataModule1::FormatDate(end));
    // The operation number orders operations that share a date, so the order is stable between
    // prints.
    s << QStringLiteral("ORDER BY DATE_OPE ASC, IDOPECPT ASC");
    return quietRead(dm, s, [&](QSqlQuery &q) {
        const QString d = cents(q.value(2)), c = cents(q.value(3));
        st.dates << TDataModule1::ValueText(q.value(1), true);
        st.labels << q.value(4).toString().trimmed();
        st.debits << d;
        st.credits << c;
        st.totalDebit += toCents(d);
        st.totalCredit += toCents(c);
    }, error);
}

QString nameOf(const Contact &c)
{
    // raisoc is already trimmed by readContact. simplified() drops the space when a name part is
    // empty.
    return c.raisoc.isEmpty() ? (c.prenom + QLatin1Char(' ') + c.nom).simplified() : c.raisoc;
}

void build(Rpt::Report &r, const Statement &st, const QImage &logo, const QDate &start, const QDate &end)
{
    // `p` is the day before the start, which is the date of the opening balance printed in the
    // title band.
    const QString p = TDataModule1::FormatDate(start.addDays(-1));
    const QString e = TDataModule1::FormatDate(end);
    r.setDocumentTitle(QStringLiteral("Relevé de compte de ") + nameOf(st.who));
    r.setPageNumbers(true);

    // The shop's surname is used when it has no company name.
    const QString org = st.shop.raisoc.isEmpty() ? st.shop.nom : st.shop.raisoc;
    Rpt::OrganisationHeader(r.pageHeader(), Rpt::Organisation{org, st.approval}, QStringLiteral("RELEVE DE COMPTE"),
                            logo);

    Rpt::Band &t = r.title();
    const double w = t.width();
    t.box(0, 2, w, 22, kLine);
    t.text(3, 3, 28, 6, QStringLiteral("Exploitant"), Rpt::Style().bold());
    t.text(32, 3, w - 35, 6, nameOf(st.who), Rpt::Style().size(11).bold());
    t.text(3, 10, 28, 6, QStringLiteral("Relevé"), Rpt::Style().bold());
    t.text(32, 10, w - 35, 6,
           QStringLiteral("du ") + TDataModule1::FormatDate(start) + QStringLiteral(" au ") + e);
    t.text(3, 17, 60, 6, QStringLiteral("SOLDE AU ") + p, Rpt::Style().bold());
    t.text(w - 52, 17, 49, 6, st.opening, Rpt::Style().bold().right());
    t.setHeight(27);

    // Four columns of 25, 105, 30 and 30 units, with the amounts right-aligned.
    r.setColumns({{QStringLiteral("DATE"), 25},
                  {QStringLiteral("OPERATIONS"), 105},
                  {QStringLiteral("DEBIT"), 30, Qt::AlignRight},
                  {QStringLiteral("CREDIT"), 30, Qt::AlignRight}});
    r.setCellBorders(true);
    // the report lays out later: the lines go with it
    const auto s = std::make_shared<const Statement>(st);
    r.setDetail(int(st.dates.size()), [s](int i, Rpt::Band &b) {
        b.cell(0, s->dates.at(i));
        b.cell(1, s->labels.at(i), Rpt::Style().wrap());
        // A "0.00" amount is left blank, so each line shows only its debit or its credit.
        b.cell(2, s->debits.at(i) == QLatin1String("0.00") ? QString() : s->debits.at(i));
        b.cell(3, s->credits.at(i) == QLatin1String("0.00") ? QString() : s->credits.at(i));
    }, 5.5);

    Rpt::Band &sum = r.summary();
    // The totals are placed at the debit and credit columns' positions, so they line up with the
    // detail cells.
    const double x2 = r.columnX(2), w2 = r.columnWidth(2), x3 = r.columnX(3), w3 = r.columnWidth(3);
    sum.box(0, 1, w, 7, kLine, kHeading);
    sum.text(3, 1, x2 - 6, 7, QStringLiteral("TOTAL"), Rpt::Style().bold());
    sum.text(x2, 1, w2 - 1.5, 7, Money::centsText(st.totalDebit), Rpt::Style().bold().right());
    sum.text(x3, 1, w3 - 1.5, 7, Money::centsText(st.totalCredit), Rpt::Style().bold().right());
    // The closing balance is printed in red when its text starts with '-'.
    const bool negative = st.closing.startsWith(QLatin1Char('-'));
    sum.box(0, 10, w, 8, kLine);
    sum.text(3, 10, 80, 8, QStringLiteral("SOLDE AU ") + e, Rpt::Style().size(11).bold());
    sum.text(w - 62, 10, 59, 8, st.closing,
             Rpt::Style().size(11).bold().right().color(negative ? QColor(0xc0, 0, 0) : QColor(Qt::black)));
    sum.setHeight(20);

    // the shop's address at the foot of every page
    QStringList lines;
    // Empty address parts are skipped so the footer has no empty " - " pieces.
    for (const QString &a : {st.shop.adr1, st.shop.adr2, st.shop.adr3})
        if (!a.isEmpty())
            lines << a;
    const QString town = (st.shop.cp + QLatin1Char(' ') + st.shop.ville).trimmed();
    if (!town.isEmpty())
        lines << town;
    if (!st.shop.pays.isEmpty())
        lines << st.shop.pays;
    QString phones;
    if (!st.shop.tel.isEmpty())
        phones += QStringLiteral("Tel :") + st.shop.tel + QLatin1Char(' ');
    if (!st.shop.fax.isEmpty())
        phones += QStringLiteral("Fax :") + st.shop.fax + QLatin1Char(' ');
    if (!st.shop.email.isEmpty())
        phones += QStringLiteral("Email :") + st.shop.email;
    Rpt::Band &f = r.pageFooter();
    f.setHeight(14);
    f.hline(1, 0.2, Qt::gray);
    const Rpt::Style small = Rpt::Style().size(8).center();
    f.text(0, 2, w, 4, lines.join(QStringLiteral(" - ")), small);
    f.text(0, 6, w, 4, phones.trimmed(), small);
}

} // namespace

QDate ReleveStart(const QDate &start)
{
    // An invalid start means the whole history, from 01/01/1900.
    return start.isValid() ? start : QDate(1900, 1, 1);
}

QDate ReleveEnd(const QDate &end, const QDate &today)
{
    // An invalid or future end becomes today.
    return end.isValid() && end <= today ? end : today;
}

namespace {

// The statement's rows in one snapshot, so the balances and the lines agree.
bool loadStatement(TDataModule1 &dm, const QString &idclient, const QDate &s, const QDate &e, Statement &st,
                   QString *error)
{
    // The id must be a whole number before any statement is built, because it is bound as an
    // integer.
    if (!TDataModule1::isWholeNumber(idclient.trimmed())) {
        if (error)
            *error = QStringLiteral("N° de contact incorrect");
        return false;
    }
    // Only a transaction started here is ended here. A caller's open transaction is left for the
    // caller to finish.
    const bool started = !dm.inTransaction();
    if (started && !dm.StartTransaction()) {
        if (error)
            *error = QStringLiteral("La transaction de lecture du relevé n'a pas pu commencer.");
        return false;
    }
    const bool ok = readStatement(dm, idclient.trimmed(), s, e, st, error);
    if (started) {
        if (ok)
            dm.CommitTransaction();
        else
            dm.RollBackTransaction();
    }
    return ok;
}

} // namespace

bool BuildReleveCompte(Rpt::Report &r, TDataModule1 &dm, const QString &idclient, const QDate &start,
                       const QDate &end, QString *error)
{
    // a batch keeps an end in the future: it is the period the shop chose
    const QDate s = ReleveStart(start), e = end.isValid() ? end : Platform::today();
    Statement st;
    if (!loadStatement(dm, idclient, s, e, st, error))
        return false;
    // The logo is loaded on each call.
    build(r, st, Rpt::LoadLogo(dm), s, e);
    return true;
}

bool PreviewReleveCompte(TDataModule1 &dm, const QString &idclient, const QDate &start, const QDate &end)
{
    // The preview limits the end to today, as ReleveEnd does.
    const QDate s = ReleveStart(start), e = ReleveEnd(end, Platform::today());
    Statement st;
    Rpt::Document doc;
    // A contact id that is not a whole number is reported with missingRecord.
    doc.recordLoaded = TDataModule1::isWholeNumber(idclient.trimmed());
    doc.missingRecord = QStringLiteral("N° de contact incorrect");
    // reread and build share `st`, the dates and the logo by reference: reread fills `st` and
    // shows any error, and build lays out whatever `st` holds.
    doc.reread = [&] {
        QString error;
        if (loadStatement(dm, idclient, s, e, st, &error))
            return true;
        Dlg::error(error);
        return false;
    };
    doc.prefix = QStringLiteral("releve_");
    doc.key = idclient;
    // The logo is loaded once, and every build of this preview reuses it.
    const QImage logo = Rpt::LoadLogo(dm);
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &, const Rpt::RowSet &) { build(r, st, logo, s, e); };
    // True only when the preview ends with Done. dm.ParamImpRel is the statement copies setting.
    return Rpt::PrintPreview(dm, doc, dm.ParamImpRel) == Rpt::Outcome::Done;
}
