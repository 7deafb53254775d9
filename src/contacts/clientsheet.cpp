/*
 * Describes and prints a one-record contact sheet. ContactSheetDocument fills an Rpt::Document
 * with the key, a query on VCLIENT, callbacks that re-read the contact and the organisation, and a
 * build callback that lays out the first result row as two columns of captioned sections with a
 * free-text block below. PrintContactSheet builds that document and hands it to Rpt::PrintPdf.
 * WrapLines cuts the free text into lines that each become one detail row, so a long text flows
 * onto later pages.
 */
#include "clientsheet.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "printing.h"

#include <QImage>
#include <memory>

namespace {

const QColor kCaption(0x55, 0x5d, 0x66);
const QColor kHeading(0xe9, 0xee, 0xf4);
const QColor kRule(0x9a, 0xa5, 0xb1);
const double kRow = 5.6;
const double kCaptionW = 31;

// Kind "0" is the shop's own details and carries no number; "2" and "3" have their own titles, and
// any other kind is titled as a contact.
QString sheetTitle(const QString &type, const QString &id)
{
    if (type == QLatin1String("0"))
        return QStringLiteral("Vos coordonnées");
    if (type == QLatin1String("2"))
        return QStringLiteral("Fournisseur n°") + id;
    if (type == QLatin1String("3"))
        return QStringLiteral("Technicien n°") + id;
    return QStringLiteral("Contact n°") + id;
}

// A section: its heading on a light band, then caption / value rows.
class Section {
public:
    // The heading band is 6.2 high and rows start 8 below its top; each row then adds kRow, so a
    // three-row section ends 8 + 3 × 5.6 = 24.8 below its start.
    Section(Rpt::Band &b, double x, double y, double w, const QString &heading) : m_b(b), m_x(x), m_y(y), m_w(w)
    {
        m_b.box(m_x, m_y, m_w, 6.2, 0.1, kHeading, kHeading);
        m_b.text(m_x + 1.5, m_y, m_w - 3, 6.2, heading, Rpt::Style().size(10).bold());
        m_y += 8;
    }
    Section &row(const QString &caption, const QString &value, const Rpt::Style &valueStyle = Rpt::Style().size(9.5))
    {
        m_b.text(m_x + 1.5, m_y, kCaptionW, kRow, caption, Rpt::Style().size(8.5).color(kCaption));
        // The value starts after the caption column and takes the rest of the width less 1.5 on
        // each side: in a 91-wide column it is 91 − 31 − 3 = 57 wide.
        m_b.text(m_x + 1.5 + kCaptionW, m_y, m_w - kCaptionW - 3, kRow, value, valueStyle);
        m_y += kRow;
        return *this;
    }
    Section &line(const QString &value)
    {
        m_b.text(m_x + 1.5 + kCaptionW, m_y, m_w - kCaptionW - 3, kRow, value, Rpt::Style().size(9.5));
        m_y += kRow;
        return *this;
    }
    double bottom() const { return m_y; }

private:
    Rpt::Band &m_b;
    double m_x, m_y, m_w;
};

} // namespace

QStringList WrapLines(const QString &text, int width)
{
    QStringList out;
    QString t = text;
    // Windows line ends become one newline before lone carriage returns are converted, so "\r\n"
    // does not give an extra empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString rest : t.split(QLatin1Char('\n'))) {
        while (rest.size() > width) {
            qsizetype cut = -1;
            // Looks back from the width limit for the last blank, hyphen or tab and cuts just
            // after it, so a hyphen stays on the first line. For width 10 and "abc def ghij", the
            // space at index 7 gives cut 8 and the lines "abc def" and "ghij".
            for (qsizetype i = width; i > 0; --i) {
                const QChar c = rest.at(i - 1);
                if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t')) {
                    cut = i;
                    break;
                }
            }
            // With no break character in reach, the text is split hard at the width.
            if (cut <= 0)
                cut = width;
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut);
            while (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
        }
        out << rest;
    }
    // Only trailing blank lines are dropped; blank lines inside the text stay, and an empty text
    // gives an empty list.
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

void ContactSheetDocument(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact,
                          Rpt::Document &doc)
{
    // The sheet counts as loaded only when the trimmed number is a whole number.
    doc.recordLoaded = TDataModule1::isWholeNumber(idclient.trimmed());
    doc.prefix = QStringLiteral("contact_");
    doc.key = idclient.trimmed();
    // dm is captured by reference, so the data module must outlive the document; the two strings
    // are copied into the closure.
    doc.reread = [&dm, idclient, idtypcontact] {
        bool trtok = true;
        const Tclient c = GetClientById(dm, idclient.trimmed(), idtypcontact, 0, true, trtok);
        return trtok && !c.IDCLIENT.isEmpty();
    };
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.query = SqlStmt();
    doc.query << QStringLiteral("SELECT IDCLIENT, IDTYPCONTACT, LIBSTATUT, RAISOC, LIBCIV, PRENOM, NOM,")
              << QStringLiteral("       ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS,")
              << QStringLiteral("       DFINACT, TELDOM, TELBUR, TELPORT, EMAIL, FAX, TEXTELIBRE, SOLDE")
              << QStringLiteral("FROM VCLIENT")
              << QStringLiteral("WHERE IDCLIENT = ");
    doc.query.integer(idclient.trimmed());
    doc.query << QStringLiteral("AND   IDTYPCONTACT = ");
    doc.query.integer(idtypcontact);

    // The balance is the manager's, and only an operator's.
    const bool showSolde = idtypcontact == QLatin1String("1") && dm.SQLROLECHOISI == QLatin1String(ManagerRole);
    const QImage logo = Rpt::LoadLogo(dm);
    // Everything the layout uses is captured by value, so the callback does not depend on this
    // function's locals after it returns.
    doc.build = [idclient, idtypcontact, showSolde, logo](Rpt::Report &r, const Rpt::Organisation &org,
                                                          const Rpt::RowSet &rows) {
        auto v = [&rows](const char *name) { return rows.value(0, QLatin1String(name)); };
        r.setFont(QStringLiteral("Arial"), 9);
        r.setDocumentTitle(sheetTitle(idtypcontact, idclient.trimmed()));
        Rpt::Band &b = r.title();
        const double w = b.width();
        double y = Rpt::OrganisationHeader(b, org, sheetTitle(idtypcontact, idclient.trimmed()), logo) + 4;

        const double gap = 8;
        // The columns share the width around an 8 gap: with w = 190, each column is 91 wide and
        // the right one starts at 99, while the rule later drawn at w / 2 = 95 falls in the middle
        // of the gap.
        const double colW = (w - gap) / 2;
        const double xr = colW + gap;
        const double top = y;

        // Left: civil status and address.
        QString nom;
        if (!v("LIBCIV").isEmpty())
            nom += v("LIBCIV") + QLatin1Char(' ');
        if (!v("PRENOM").isEmpty())
            nom += v("PRENOM") + QLatin1Char(' ');
        nom += v("NOM");
        Section civil(b, 0, y, colW, QStringLiteral("Etat Civil"));
        civil.row(QStringLiteral("Statut"), v("LIBSTATUT"))
             .row(QStringLiteral("Raison sociale"), v("RAISOC"), Rpt::Style().size(9.5).bold())
             .row(QStringLiteral("Nom"), nom.trimmed());
        Section adresse(b, 0, civil.bottom() + 3, colW, QStringLiteral("Adresse"));
        QStringList lines;
        for (const char *f : {"ADRESSE1", "ADRESSE2", "ADRESSE3"})
            if (!v(f).trimmed().isEmpty())
                lines << v(f);
        const QString ville = (v("CODEPOSTAL") + QStringLiteral("  ") + v("VILLE")).trimmed();
        if (!ville.isEmpty())
            lines << ville;
        if (!v("PAYS").trimmed().isEmpty())
            lines << v("PAYS");
        for (const QString &l : std::as_const(lines))
            adresse.line(l);
        // An empty address still gets one blank row, so the section keeps a row's height.
        if (lines.isEmpty())
            adresse.line(QString());

        // Right: how to reach the contact, dates, balance.
        Section info(b, xr, y, colW, QStringLiteral("Informations de contact"));
        info.row(QStringLiteral("Tel domicile"), v("TELDOM"))
            .row(QStringLiteral("Tel bureau"), v("TELBUR"))
            .row(QStringLiteral("Tel portable"), v("TELPORT"))
            .row(QStringLiteral("Email"), v("EMAIL"))
            .row(QStringLiteral("Fax"), v("FAX"));
        Section dates(b, xr, info.bottom() + 3, colW, QStringLiteral("Dates"));
        dates.row(QStringLiteral("Radié le"), v("DFINACT"),
                  Rpt::Style().size(9.5).bold(!v("DFINACT").isEmpty()));
        double right = dates.bottom();
        if (showSolde) {
            const QString solde = rows.value(0, QStringLiteral("SOLDE"));
            QString shown;
            // An empty balance is passed on empty rather than formatted as zero; SoldeNegative
            // picks red or black.
            if (!solde.isEmpty())
                shown = TDataModule1::FormatNumber(solde.toDouble(), 2);
            Section s(b, xr, right + 3, colW, QStringLiteral("Solde"));
            s.row(QStringLiteral("Solde"), SoldeText(shown),
                  Rpt::Style().size(9.5).bold().color(SoldeNegative(shown) ? Qt::red : Qt::black));
            right = s.bottom();
        }
        // The band goes on 2 below the taller column; the horizontal rule sits 1 further down and
        // the free text starts 3 below that.
        y = qMax(adresse.bottom(), right) + 2;
        b.line(w / 2, top, w / 2, y, 0.2, kRule);
        b.hline(y + 1, 0.3, kRule);
        y += 3;

        const QStringList texte = WrapLines(v("TEXTELIBRE"), 80);
        if (!texte.isEmpty()) {
            b.box(0, y, w, 6.2, 0.1, kHeading, kHeading);
            b.text(1.5, y, w - 3, 6.2, QStringLiteral("Texte libre"), Rpt::Style().size(10).bold());
            y += 7.5;
        }
        b.setHeight(y);
        // One detail row per line: a long text runs onto the next pages.
        auto shared = std::make_shared<QStringList>(texte);
        r.setDetail(int(shared->size()), [shared](int row, Rpt::Band &band) {
            band.text(1.5, 0, band.width() - 3, 4.6, shared->at(row), Rpt::Style().size(9.5));
        }, 4.6);
    };
}

bool PrintContactSheet(TDataModule1 &dm, const QString &idclient, const QString &idtypcontact)
{
    Rpt::Document doc;
    ContactSheetDocument(dm, idclient, idtypcontact, doc);
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc);
    // OpenFailed still counts as success, matching the promise of true once the file is written.
    return o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed;
}
