/*
 * Lays out the printed maintenance sheet and sends it to a PDF file or to the printer. Both
 * outputs build a SheetDoc. Its reread callback reads the sheet, the shop record, the AFFTVA
 * setting and the lines, and its build callback hands what reread stored to BuildEntretien.
 * BuildEntretien fills the title band (organisation header, aircraft and operator box, one block
 * per kind of work, supplies columns), the detail rows, the summary totals and the page footer.
 * WorkLines wraps a work text into lines of 45 characters, which workBlock splits into two
 * columns.
 */
#include "entretienprint.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "entretien.h"
#include "money.h"
#include "printing.h"
#include "sqlstmt.h"

#include <QImage>
#include <QSqlQuery>

namespace {

// Fill of the heading boxes, width of every drawn border, and the suffix put after each amount.
const QColor kHeading(0xe4, 0xe8, 0xee);
const double kLine = 0.25;
const QString kEuro = QStringLiteral(" €");

// An empty hour becomes "0" and empty minutes "00", so ("3", "") gives "3h00"; minutes are not
// padded, so ("3", "5") gives "3h5".
QString hoursText(const QString &h, const QString &m)
{
    return (h.isEmpty() ? QStringLiteral("0") : h) + QLatin1Char('h') + (m.isEmpty() ? QStringLiteral("00") : m);
}

} // namespace

QString EntretienOperateur(const Tentretien &e)
{
    // A blank company name falls back to first name and name with spaces simplified, so a missing
    // first name leaves no leading space, and both blank give an empty text.
    return e.RAISOCCLIENT.trimmed().isEmpty() ? (e.PRENOMCLIENT + QLatin1Char(' ') + e.NOMCLIENT).simplified()
                                              : e.RAISOCCLIENT.trimmed();
}

bool ReadEntretienLignes(TDataModule1 &dm, const QString &identretien, Rpt::RowSet &lines)
{
    // The set is reset and its three columns named before the read, so no row of an earlier call
    // remains.
    lines = Rpt::RowSet();
    lines.setColumns({QStringLiteral("LDESART"), QStringLiteral("QQTE"), QStringLiteral("PUTTC")});
    // A null quantity or price is read as 0, and the lines come in IDLIGENT order.
    SqlStmt q{QStringLiteral("select LDESART,coalesce(QQTE,0) AS QQTE,coalesce(PUTTC,0) AS PUTTC"),
              QStringLiteral("FROM TBENTRETIENLIG"), QStringLiteral("WHERE IDENTRETIEN=")};
    q.integer(identretien.trimmed());
    q << QStringLiteral("ORDER BY IDLIGENT");
    bool trtok = true;
    // True only when the read ran and trtok stayed true; both amounts of each row go through
    // Money::complete.
    return dm.runRead(q, true, trtok, ErrLayout::C, [&lines](QSqlQuery &r) {
        lines.append({TDataModule1::ValueText(r.value(0)), Money::complete(r.value(1).toString()),
                      Money::complete(r.value(2).toString())});
    }) && trtok;
}

QStringList WorkLines(const QString &detail)
{
    QString t = detail;
    // "\r\n" and lone "\r" breaks become "\n" first, so the pass below and the split see one kind
    // of break.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // replace makes one left-to-right pass, so "\n\n\n" becomes "\n\n" and a blank line can
    // remain.
    t.replace(QLatin1String("\n\n"), QLatin1String("\n"));   // one pass
    QStringList out;
    // Blank text gives an empty list.
    if (t.trimmed().isEmpty())
        return out;
    constexpr int kWidth = 45;
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    for (const QString &para : t.split(QLatin1Char('\n'))) {
        QString rest = para;
        while (rest.size() > kWidth) {
            // the last break that keeps the line within 45 characters; a
            // hyphen stays on its line, a blank goes
            int cut = -1;
            // The loop looks for a break after a hyphen at i-1 or before a blank at i. rest.at(i)
            // stays in range because this runs only while rest is longer than 45.
            for (int i = kWidth; i > 0; --i) {
                if (rest.at(i - 1) == QLatin1Char('-') || blank(rest.at(i))) {
                    cut = i;
                    break;
                }
            }
            // cut is still -1 here when no break was found, so a 60-letter word becomes a line of
            // 45 and then one of 15.
            if (cut <= 0)
                cut = kWidth;   // one word longer than a line
            // trimmed drops the blank at the cut, and the loop below removes any blanks that would
            // start the next line.
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut);
            while (!rest.isEmpty() && blank(rest.at(0)))
                rest.remove(0, 1);
        }
        // The remainder of at most 45 characters is kept even when empty, so a remaining blank
        // line or a trailing break yields an empty line.
        out << rest;
    }
    return out;
}

namespace {

// One block of work (visit or additional work): its title, its detail and
// the labour line; the y under it.
double workBlock(Rpt::Report &r, Rpt::Band &b, double y, const QString &title, const QString &detail,
                 const QString &h, const QString &m, const QString &rate, const QString &amount, bool afftva)
{
    const double w = b.width();
    b.box(0, y, w, 6, kLine, kHeading);
    b.text(2, y, w - 4, 6, title, Rpt::Style().bold());
    y += 7;
    const Rpt::Style body = Rpt::Style().size(9).wrap().top();
    // the detail in two columns: its lines of 45 characters at most, the
    // first half on the left, the rest on the right
    const QStringList lines = WorkLines(detail.trimmed());
    if (!lines.isEmpty()) {
        // The left column takes the larger half: 5 lines give 3 on the left and 2 on the right.
        const qsizetype half = (lines.size() + 1) / 2;
        const QString left = lines.mid(0, half).join(QLatin1Char('\n')),
                      right = lines.mid(half).join(QLatin1Char('\n'));
        const double cw = (w - 6) / 2;
        // Both columns get the height of the taller one plus 0.5, so the text below starts under
        // both.
        const double th = qMax(r.textHeight(left, cw, body), r.textHeight(right, cw, body)) + 0.5;
        b.text(2, y, cw, th, left, body);
        b.text(4 + cw, y, cw, th, right, body);
        y += th + 1;
    }
    // the headings of the labour line's figures
    const Rpt::Style head = Rpt::Style().size(8).bold().right();
    // The figure columns sit at the fixed positions 100 and 127 and at 32 before the right edge,
    // lining up the visit and additional work blocks.
    b.text(100, y, 25, 4, QStringLiteral("Qte"), head);
    b.text(127, y, 30, 4, afftva ? QStringLiteral("P.U TTC") : QStringLiteral("Px Uni."), head);
    b.text(w - 32, y, 30, 4, afftva ? QStringLiteral("P.T TTC") : QStringLiteral("Px Tot."), head);
    y += 4;
    b.text(2, y, 90, 5, QStringLiteral("Sous-total Main d'Oeuvre"), Rpt::Style().bold());
    b.text(100, y, 25, 5, hoursText(h, m), Rpt::Style().right());
    b.text(127, y, 30, 5, rate + (afftva ? QStringLiteral(" TTC/h") : QStringLiteral(" /h")), Rpt::Style().right());
    b.text(w - 32, y, 30, 5, amount + kEuro, Rpt::Style().bold().right());
    // The next y is 2 below the 5-high labour row.
    return y + 7;
}

} // namespace

void BuildEntretien(Rpt::Report &r, const Rpt::Organisation &org, const QImage &logo, const Tclient &shop,
                    const Tentretien &e, const Rpt::RowSet &rows, bool afftva)
{
    r.setDocumentTitle(QStringLiteral("Relevé de l'intervention n°") + e.IDENTRETIEN);
    r.setPageNumbers(true);
    Rpt::Band &t = r.title();
    const double w = t.width();
    double y = Rpt::OrganisationHeader(t, org, QStringLiteral("Relevé de l'intervention n°") + e.IDENTRETIEN, logo);
    y += 2;
    t.box(0, y, w, 16, kLine);
    t.text(3, y + 1, 25, 6, QStringLiteral("Appareil"), Rpt::Style().bold());
    t.text(28, y + 1, 60, 6, e.IMMAT, Rpt::Style().size(11).bold());
    // Maker, model and "n° " with the serial number are joined; simplified removes the spaces left
    // by empty parts.
    t.text(90, y + 1, w - 93, 6, QStringList{e.CONSTRUCTEUR, e.MODELE, e.SN.isEmpty() ? QString() : QStringLiteral("n° ") + e.SN}
                                      .join(QLatin1Char(' ')).simplified(), Rpt::Style().size(9));
    // Either date may be missing; with only an exit date, " au Y" is trimmed to "au Y".
    QString period;
    if (!e.DATE_ENT.isEmpty())
        period += QStringLiteral("du ") + e.DATE_ENT;
    if (!e.DATE_SOR.isEmpty())
        period += QStringLiteral(" au ") + e.DATE_SOR;
    t.text(3, y + 8, 25, 6, QStringLiteral("Exploitant"), Rpt::Style().bold());
    t.text(28, y + 8, 100, 6, EntretienOperateur(e), Rpt::Style().size(11).bold());
    t.text(w - 73, y + 8, 70, 6, period.trimmed(), Rpt::Style().right());
    y += 19;
    // A block prints when its text is not blank or its amount is non-zero, and an amount that is
    // not a number reads as 0. An empty TEXTE2 with PMOSUPTTC "0.00" leaves out the additional
    // work block.
    const bool visit = !e.TEXTE1.trimmed().isEmpty() || e.PMOVISTTC.toDouble() != 0;
    const bool extra = !e.TEXTE2.trimmed().isEmpty() || e.PMOSUPTTC.toDouble() != 0;
    if (visit)
        y = workBlock(r, t, y, e.LIBTITRE.trimmed().isEmpty() ? QStringLiteral("Travaux") : e.LIBTITRE.trimmed(),
                      e.TEXTE1, e.MOVISTOTH, e.MOVISTOTM, e.PUMOTTC, e.PMOVISTTC, afftva);
    if (extra)
        y = workBlock(r, t, y, QStringLiteral("Travaux supplémentaires"), e.TEXTE2, e.MOSUPTOTH, e.MOSUPTOTM,
                      e.PUMOTTC, e.PMOSUPTTC, afftva);
    // The supplies section depends on the header's NLIG count, not on the number of rows read.
    const bool lines = e.NLIG.toInt() > 0;
    if (lines) {
        t.text(0, y + 1, w, 6, QStringLiteral("Fournitures"), Rpt::Style().size(11).bold());
        y += 8;
        r.setColumns({{QStringLiteral("Désignation"), 110},
                      {QStringLiteral("Qte"), 20, Qt::AlignRight},
                      {afftva ? QStringLiteral("P.U TTC") : QStringLiteral("Px Uni."), 30, Qt::AlignRight},
                      {afftva ? QStringLiteral("P.T TTC") : QStringLiteral("Px Tot."), 30, Qt::AlignRight}});
        r.setCellBorders(true);
        // The detail callback keeps a pointer to rows, so rows must outlive the report r.
        const Rpt::RowSet *set = &rows;
        r.setDetail(rows.count(), [set](int i, Rpt::Band &band) {
            band.cell(0, set->value(i, 0));
            band.cell(1, set->value(i, 1));
            band.cell(2, set->value(i, 2));
            // The line total comes from MontantLigne on the quantity and unit price shown.
            band.cell(3, MontantLigne(set->value(i, 1), set->value(i, 2)));
        }, 5.5);
    }
    // The title band ends at y, below everything drawn above.
    t.setHeight(y);

    // totals, exact on the amounts the database gave
    const EntretienTotaux tot = TotauxEntretien(e);
    Rpt::Band &s = r.summary();
    double sy = 2;
    if (lines) {
        s.text(0, sy, w - 34, 6, QStringLiteral("Sous-total fournitures"), Rpt::Style().bold().right());
        // The supplies subtotal is the header's PTOTARTTTC, while the TOTAL and the VAT come from
        // TotauxEntretien.
        s.text(w - 32, sy, 30, 6, e.PTOTARTTTC + kEuro, Rpt::Style().bold().right());
        sy += 8;
    }
    // The box is 16 high with the VAT row and 9 without, and the band adds 2 below it (18 or 11).
    s.box(w - 90, sy, 90, afftva ? 16 : 9, kLine, kHeading);
    s.text(w - 88, sy + 1, 50, 7, QStringLiteral("TOTAL"), Rpt::Style().size(12).bold());
    s.text(w - 42, sy + 1, 40, 7, tot.ttc + kEuro, Rpt::Style().size(12).bold().right());
    if (afftva) {
        s.text(w - 88, sy + 8, 50, 6, QStringLiteral("dont TVA"));
        s.text(w - 42, sy + 8, 40, 6, tot.tva + kEuro, Rpt::Style().right());
    }
    s.setHeight(sy + (afftva ? 18 : 11));

    // the shop's address and contacts at the bottom of every page
    Rpt::Band &f = r.pageFooter();
    f.setHeight(14);
    f.hline(1, 0.2, Qt::gray);
    const Rpt::Style small = Rpt::Style().size(8).center();
    // simplified removes the gaps left by empty address parts.
    const QString l1 = QStringList{shop.ADRESSE1.trimmed(), shop.ADRESSE2.trimmed(), shop.ADRESSE3.trimmed()}
                           .join(QLatin1Char(' ')).simplified();
    const QString l2 = QStringList{shop.CODEPOSTAL.trimmed(), shop.VILLE.trimmed(), shop.PAYS.trimmed()}
                           .join(QLatin1Char(' ')).simplified();
    QString contact;
    // Only the contacts that are filled in appear, each with its label.
    if (!shop.TELBUR.trimmed().isEmpty())
        contact += QStringLiteral(" Tel : ") + shop.TELBUR.trimmed();
    if (!shop.FAX.trimmed().isEmpty())
        contact += QStringLiteral(" Fax : ") + shop.FAX.trimmed();
    if (!shop.EMAIL.trimmed().isEmpty())
        contact += QStringLiteral("  email : ") + shop.EMAIL.trimmed();
    f.text(0, 2, w, 4, (l1 + QStringLiteral(" - ") + l2).trimmed(), small);
    f.text(0, 6, w, 4, contact.trimmed(), small);
}

namespace {

// The document of a sheet, for either output.
struct SheetDoc {
    // dm is held by reference, so a SheetDoc must not outlive it. The callbacks capture this, so a
    // SheetDoc must not be copied or moved either.
    TDataModule1 &dm;
    QString id;
    Tentretien e;
    Tclient shop;
    QImage logo;
    bool afftva = true;
    Rpt::RowSet lines;
    Rpt::Document doc;

    SheetDoc(TDataModule1 &d, const QString &identretien) : dm(d), id(identretien.trimmed())
    {
        // Only a whole-number id counts as a loaded record; otherwise the missingRecord message
        // applies.
        doc.recordLoaded = TDataModule1::isWholeNumber(id);
        doc.missingRecord = QStringLiteral("Veuillez d'abord choisir une fiche d'entretien.");
        doc.reread = [this] {
            bool trtok = true;
            e = GetEntretienById(dm, id, 0, true, trtok);
            // A sheet that is not found gets the "no data" message; a failed read gets none here.
            // Both make reread return false.
            if (trtok && e.IDENTRETIEN.isEmpty())
                Dlg::info(QStringLiteral("Aucune donnée à imprimer"));
            if (!trtok || e.IDENTRETIEN.isEmpty())
                return false;
            // The shop is the client with ids "0" and "0". trtok is shared, so a failed shop or
            // AFFTVA read also makes reread return false.
            shop = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
            afftva = dm.GetParam(QStringLiteral("AFFTVA"), true, trtok).trimmed() == QLatin1String("Y");
            // the PDF's name follows the operator printed
            const QString pdf = EntretienPdfName(EntretienOperateur(e), e.IDENTRETIEN);
            // The key is the PDF name without its first four characters, as many as the ENT_
            // prefix set below, and without its last four.
            doc.key = pdf.mid(4, pdf.size() - 8);
            // the lines read here: a sheet without lines still prints
            return ReadEntretienLignes(dm, id, lines) && trtok;
        };
        doc.organisation = [this] {
            const TOrganisme o = GetOrganisme(dm, true);
            return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
        };
        doc.prefix = QStringLiteral("ENT_");
        // The key starts as the id, and reread replaces it.
        doc.key = id;
        // The logo is loaded once, at construction, before any reread.
        logo = Rpt::LoadLogo(dm);
        // build ignores the row set it is passed and uses the lines, sheet, shop and AFFTVA
        // setting that reread filled.
        doc.build = [this](Rpt::Report &r, const Rpt::Organisation &org, const Rpt::RowSet &) {
            BuildEntretien(r, org, logo, shop, e, lines, afftva);
        };
    }
};

} // namespace

QString PrintEntretienPdf(TDataModule1 &dm, const QString &identretien)
{
    SheetDoc s(dm, identretien);
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, s.doc, &file);
    // The file name comes back for Done and OpenFailed; any other outcome gives an empty text.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}

bool PrintEntretienPaper(TDataModule1 &dm, const QString &identretien)
{
    SheetDoc s(dm, identretien);
    bool trtok = true;
    // The copies come from the IMPEXPENT setting, and text that is not a number gives 0.
    const int copies = dm.GetParam(QStringLiteral("IMPEXPENT"), true, trtok).trimmed().toInt();
    // True only when the outcome is Done.
    return Rpt::PrintPaper(dm, s.doc, copies) == Rpt::Outcome::Done;
}
