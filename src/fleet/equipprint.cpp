/*
 * Produces the landscape PDF that lists an aircraft's equipment or its repetitive AD/SB.
 * PrintEquipementList checks the aircraft id, reads the aircraft, then fills a Rpt::Document with
 * a query and two callbacks: organisation, which reads the organisation when asked, and build,
 * which sets the title band, the columns and a per-row detail callback. detailBand draws each
 * row's columns through drawColumn, which wraps values with wrapToWidth and returns its line
 * count; the tallest column sets the band's height. Remaining figures turn red through
 * PrintPotResCalEnAlerte and PrintPotResHdvEnAlerte, compared strictly below the data module's
 * lead times.
 */
#include "equipprint.h"
#include "aircraft.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace {

const QString kFamily = QStringLiteral("Arial");   // the report's own font
const double kPt = 8;                              // detail text
const double kLine = 3.6;                          // mm between two detail lines
const double kPad = 1.0;                           // mm above and below the lines
// Caption grey, heading fill, rule under each item, alternate-row shading; drawColumn compares an
// entry's colour with kRed to decide whether its caption turns red too.
const QColor kCaption(0x55, 0x5d, 0x66);
const QColor kHeading(0xe9, 0xee, 0xf4);
const QColor kRule(0xc4, 0xcb, 0xd3);
const QColor kShade(0xf6, 0xf8, 0xfa);
const QColor kRed(Qt::red);

// Words of `text` in lines no wider than widthMm, measured as the report
// layer measures its texts (same font, same 1200 dpi units), so that what
// is cut here is never cut again or clipped there. A word wider than the
// line is cut between characters.
QStringList wrapToWidth(const QString &text, double widthMm, const Rpt::Style &st)
{
    // simplified() collapses runs of whitespace, so splitting on one space yields no empty words;
    // a blank text gives one empty line, which the caller still counts as a line.
    const QString t = text.simplified();
    if (t.isEmpty())
        return {QString()};
    constexpr double kDpi = 1200.0;
    QFont f(kFamily);
    // Pixel size in 1200 dpi units: 8 pt gives 8 × 1200 / 72 ≈ 133 px; a style size of 0 or less
    // falls back to kPt, and qMax keeps it at least 1.
    f.setPixelSize(qMax(1, qRound((st.pt > 0 ? st.pt : kPt) * kDpi / 72.0)));
    f.setBold(st.isBold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setFamily(kFamily);
    const QFontMetricsF fm(f);
    // Room in the same units: 20 mm gives 20 × 1200 / 25.4 ≈ 945 px.
    const double room = widthMm * kDpi / 25.4;
    auto fits = [&](const QString &s) { return fm.horizontalAdvance(s) <= room; };

    QStringList lines;
    QString cur;
    // The word is taken by value so the cutting loop below can shorten it.
    for (QString word : t.split(QLatin1Char(' '))) {
        const QString joined = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
        if (fits(joined)) {
            cur = joined;
            continue;
        }
        // The word does not fit after the current line, so that line is closed and the word is
        // tried alone.
        if (!cur.isEmpty())
            lines << cur;
        cur.clear();
        // A word too wide alone is cut: prefixes are tried from one character short of the whole
        // word downward, stopping at one character, and the one reached becomes a line; the rest
        // goes round again.
        while (!fits(word)) {
            int n = int(word.size()) - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines << word.left(n);
            word = word.mid(n);
        }
        // The remainder that fits opens the next line, so following words may join it.
        cur = word;
    }
    // The open line is always added, so the list is never empty.
    lines << cur;
    return lines;
}

// One printed line of a detail column: a caption and its value.
struct Entry {
    QString caption;
    QString value;
    QColor color = Qt::black;     // value; the caption keeps its grey unless red
    bool captionShown = true;
};

// A column of the detail band; returns the number of lines used.
int drawColumn(Rpt::Band &b, double x, double w, double captionW, const QList<Entry> &entries,
               const Rpt::Style &valueStyle = Rpt::Style().size(kPt))
{
    // The value starts after a 1 mm margin and the caption width, keeping 1 mm each side: x = 30,
    // w = 70, captionW = 8 gives the value at 39 mm, 60 mm wide.
    const double valueX = x + 1 + captionW;
    const double valueW = w - 2 - captionW;
    int line = 0;
    for (const Entry &e : entries) {
        // The caption sits on the first line of its entry; wrapped value lines go beneath it.
        const double y = kPad + line * kLine;
        if (e.captionShown && !e.caption.isEmpty()) {
            // A red entry turns its caption red as well; any other colour leaves the caption grey.
            const QColor c = e.color == kRed ? kRed : kCaption;
            b.text(x + 1, y, captionW, kLine, e.caption, Rpt::Style().size(kPt - 0.5).color(c));
        }
        // a little room kept so that rounding never pushes a word out
        const QStringList parts = wrapToWidth(e.value, valueW - 0.5, valueStyle);
        for (const QString &p : parts) {
            // An empty part still takes a line, so an entry with no value keeps its row, e.g. "SN
            // :" with nothing after it.
            if (!p.isEmpty())
                b.text(valueX, kPad + line * kLine, valueW, kLine, p, Rpt::Style(valueStyle).color(e.color));
            ++line;
        }
    }
    // The count covers every entry's wrapped lines, for the band height in detailBand.
    return line;
}

QString hoursText(const QString &h, const QString &m)
{
    // Hours and minutes as "12 H 30"; empty fields print just " H ".
    return h + QStringLiteral(" H ") + m;
}

// Title band: organisation, title, the aircraft, its hours and its operator.
void titleBand(Rpt::Band &b, const Rpt::Organisation &org, const QImage &logo, const TAvion &a, const QString &title)
{
    // The header's result plus 3 mm is the top of the three blocks below it.
    const double top = Rpt::OrganisationHeader(b, org, title, logo) + 3;
    const double row = 5.2;
    const Rpt::Style cap = Rpt::Style().size(8.5).color(kCaption);
    const Rpt::Style val = Rpt::Style().size(9.5);
    const Rpt::Style strong = Rpt::Style().size(9.5).bold();
    auto heading = [&](double x, double w, const QString &t) {
        b.box(x, top, w, 6.2, 0.1, kHeading, kHeading);
        b.text(x + 1.5, top, w - 3, 6.2, t, Rpt::Style().size(10).bold());
    };
    // The lowest y any block reaches, so the band fits the tallest one.
    double bottom = top;

    // The aircraft, at the left.
    {
        // In mm: aircraft 0 to 112, hours 117 to 179, operator from 184 to the band's right edge.
        const double x = 0, w = 112, cw = 30;
        double y = top;
        heading(x, w, QStringLiteral("Appareil"));
        // Lines start 8 mm down, below the 6.2 mm heading.
        y += 8;
        auto line = [&](const QString &c, const QString &v, const Rpt::Style &st) {
            b.text(x + 1.5, y, cw, row, c, cap);
            b.text(x + 1.5 + cw, y, w - cw - 3, row, v, st);
            y += row;
        };
        line(QStringLiteral("Constructeur"), a.CONSTRUCTEUR, val);
        line(QStringLiteral("Modèle"), a.MODELE, val);
        line(QStringLiteral("Sérial Number"), a.SN, val);
        line(QStringLiteral("Part Number"), a.PN, val);
        line(QStringLiteral("Immatriculation"), a.IMMAT, strong);
        b.text(x + 1.5, y, cw, row, QStringLiteral("Maintenu depuis"), cap);
        b.text(x + 1.5 + cw, y, 22, row, a.DDEBACT, val);
        // without an end date the word alone would read as unfinished
        if (!a.DFINACT.isEmpty()) {
            b.text(x + 1.5 + cw + 23, y, 15, row, QStringLiteral("jusqu'au"), cap);
            b.text(x + 1.5 + cw + 38, y, 25, row, a.DFINACT, val);
        }
        y += row;
        bottom = qMax(bottom, y);
    }
    // Airframe hours, in the middle.
    {
        const double x = 117, w = 62, cw = 28;
        double y = top;
        heading(x, w, QStringLiteral("Heures Cellules"));
        y += 8;
        auto line = [&](const QString &c, const QString &v) {
            b.text(x + 1.5, y, cw, row, c, cap);
            b.text(x + 1.5 + cw, y, w - cw - 3, row, v, val);
            y += row;
        };
        line(QStringLiteral("Depuis neuf"), hoursText(a.HDVCELLNEUFH, a.HDVCELLNEUFM));
        line(QStringLiteral("Depuis RG"), hoursText(a.HDVCELLDERRGH, a.HDVCELLDERRGM));
        line(QStringLiteral("Depuis Visite"), hoursText(a.HDVCELLDERVISH, a.HDVCELLDERVISM));
        bottom = qMax(bottom, y);
    }
    // The operator, at the right.
    {
        // The operator block takes what is left of the band width.
        const double x = 184, w = b.width() - 184, cw = 27;
        double y = top;
        heading(x, w, QStringLiteral("Exploitant"));
        y += 8;
        auto line = [&](const QString &c, const QString &v, const Rpt::Style &st) {
            // Address lines have no caption and line up under the values.
            if (!c.isEmpty())
                b.text(x + 1.5, y, cw, row, c, cap);
            b.text(x + 1.5 + cw, y, w - cw - 3, row, v, st);
            y += row;
        };
        line(QStringLiteral("N° de client"), a.IDCLIENT, val);
        line(QStringLiteral("Raison sociale"), a.RAISOC, strong);
        line(QStringLiteral("Nom"), OperatorName(a), val);
        // One line per address line, so the block grows with the address.
        for (const QString &l : OperatorAddress(a))
            line(QString(), l, val);
        bottom = qMax(bottom, y);
    }
    // 4 mm kept below the tallest block.
    b.setHeight(bottom + 4);
}

// One item: the seven columns (six for an AD/SB, which has no state before
// fitting nor part number), the remaining figures coloured against the lead
// times of the data module.
void detailBand(const Rpt::Report &r, const Rpt::Row &row, Rpt::Band &b, int alerteJour, int alerteHeure, bool adbs)
{
    // Every field is read trimmed, so a value of spaces counts as empty.
    auto v = [&row](const char *name) { return row[QLatin1String(name)].trimmed(); };
    // The alert tests read POTRESCAL and POTRESHDV, the latter in minutes; the printed hours come
    // from POTRESHDVS.
    const bool calRed = PrintPotResCalEnAlerte(v("POTRESCAL"), alerteJour);
    const bool hdvRed = PrintPotResHdvEnAlerte(v("POTRESHDV"), alerteHeure);
    const QColor calColor = calRed ? kRed : QColor(Qt::black);
    const QColor hdvColor = hdvRed ? kRed : QColor(Qt::black);
    // The caption shows only with a value, yet drawColumn still spends a line on the empty value,
    // so the column keeps its height.
    auto hdv = [](const QString &value, const QColor &c = Qt::black) {
        // an "Hdv" without figure is not printed at all
        return Entry{QStringLiteral("Hdv"), value, c, !value.isEmpty()};
    };
    // columns past the designation move one to the left without "Avant Pose"
    auto col = [adbs](int c) { return adbs && c > 1 ? c - 1 : c; };
    auto x = [&r, col](int c) { return r.columnX(col(c)); };
    auto w = [&r, col](int c) { return r.columnWidth(col(c)); };

    int lines = 0;
    // Type column: no caption width, bold value.
    lines = qMax(lines, drawColumn(b, x(0), w(0), 0, {Entry{QString(), v("LIBTYPEEQP")}},
                                   Rpt::Style().size(kPt).bold()));

    QList<Entry> designation{Entry{QStringLiteral("Lib :"), v("DESIGNATION")}, Entry{QStringLiteral("SN :"), v("SN")}};
    if (!adbs)
        designation << Entry{QStringLiteral("PN :"), v("PN")};
    // Caption widths differ per column (8, 9, 11 mm), sized to each column's longest caption.
    lines = qMax(lines, drawColumn(b, x(1), w(1), 8, designation));

    if (!adbs) {
        QList<Entry> avant{Entry{QStringLiteral("Date"), v("DATEPRPOSE")}, Entry{QStringLiteral("HT"), v("HTAVPOSES")}};
        // Only the power plant has a figure since overhaul of its own.
        if (v("TYPTYPEEQP") == QLatin1String("EQP") && IsGroupMotoPropulseur(v("IDTYPEEQP")))
            avant << Entry{QStringLiteral("HGV"), v("HDVAVPOSES")};
        lines = qMax(lines, drawColumn(b, x(2), w(2), 9, avant));
    }

    lines = qMax(lines, drawColumn(b, x(3), w(3), 9,
                                   {Entry{QStringLiteral("Date"), v("DATEPOSE")}, hdv(v("HDVPOSES"))}));

    // Figure and unit label together, or nothing when there is no figure, so a lone unit never
    // prints.
    const QString potcal = v("POTCAL").isEmpty() ? QString() : v("POTCAL") + QLatin1Char(' ') + v("LIBCALUNIT");
    lines = qMax(lines, drawColumn(b, x(4), w(4), 11,
                                   {Entry{QString(), potcal}, hdv(v("POTHDVS")),
                                    Entry{QStringLiteral("Suvi"), v("LIBTYPESUIVI")},
                                    Entry{QStringLiteral("Action"), v("LIBCOURT")}}));

    // The due date follows the calendar alert and the due hours the hours alert.
    lines = qMax(lines, drawColumn(b, x(5), w(5), 9,
                                   {Entry{QStringLiteral("Date"), v("BUTDATE"), calColor},
                                    hdv(v("BUTHDVS"), hdvColor)}));

    const QString rescal = v("POTRESCAL").isEmpty() ? QString()
                                                    : v("POTRESCAL") + QLatin1Char(' ') + v("POTRESCALUNIT");
    lines = qMax(lines, drawColumn(b, x(6), w(6), 9,
                                   {Entry{QString(), rescal, calColor}, hdv(v("POTRESHDVS"), hdvColor)}));

    // Height from the tallest column: 4 lines give 2 × 1 + 4 × 3.6 = 16.4 mm.
    const double h = 2 * kPad + lines * kLine;
    b.setHeight(h);
    // Drawn 0.05 mm above the bottom so the 0.1 mm rule stays inside the band.
    b.hline(h - 0.05, 0.1, kRule);
}

} // namespace

// The text must parse as a whole number (empty or "12.5" fails, giving black) and be strictly
// below alerteJour: with 10, a remainder of 10 stays black, 9 or a negative one prints red.
bool PrintPotResCalEnAlerte(const QString &potrescal, int alerteJour)
{
    bool ok = false;
    const long long v = potrescal.trimmed().toLongLong(&ok);
    return ok && v < alerteJour;
}

// Minutes against hours × 60: with alerteHeure 10, 600 minutes stays black and 599 is red; the
// cast keeps the product in long long.
bool PrintPotResHdvEnAlerte(const QString &potreshdvMinutes, int alerteHeure)
{
    bool ok = false;
    const long long v = potreshdvMinutes.trimmed().toLongLong(&ok);
    return ok && v < static_cast<long long>(alerteHeure) * 60;
}

QString PrintEquipementList(TDataModule1 &dm, const QString &idaircraft, const QString &kind)
{
    // Exact match on "ABS"; any other kind prints equipment.
    const bool adbs = kind == QLatin1String("ABS");
    const QString id = idaircraft.trimmed();
    // A blank or non-numeric id stops here, before any read.
    if (!TDataModule1::isWholeNumber(id)) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir un appareil."));
        return QString();
    }
    // A PDF needs no printer: many workstations have none.
    bool trtok = true;
    const TAvion a = GetAvionById(dm, id, 0, true, trtok);
    // A failed read ends without a message here and returns empty.
    if (!trtok)
        return QString();
    if (a.ID.isEmpty()) {
        // deleted from another workstation since it was shown
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
        return QString();
    }

    Rpt::Document doc;
    // Prefix and key name the file, as "AD_BS_" or "equippements_" followed by the aircraft
    // number.
    doc.prefix = adbs ? QStringLiteral("AD_BS_") : QStringLiteral("equippements_");
    doc.key = a.ID;
    // A callback, so the organisation is read only when the report asks for it.
    doc.organisation = [&dm] {
        const TOrganisme o = GetOrganisme(dm, true);
        return Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    };
    doc.query << QStringLiteral("select A.IDAIRCRAFT,A.IDTYPEEQP,A.TYPTYPEEQP,A.IDEQP,B.LIB AS LIBTYPEEQP,")
              << QStringLiteral("A.DESIGNATION,A.SN,A.PN,A.IDTYPESUIVI,C.LIB AS LIBTYPESUIVI,")
              << QStringLiteral("A.DATEPRPOSE,A.HDVAVPOSES,A.HTAVPOSES,A.DATEPOSE,A.HDVPOSES,")
              << QStringLiteral("A.POTCAL,A.POTCALUNIT,D.LIB AS LIBCALUNIT,")
              << QStringLiteral("A.POTHDVS,A.BUTDATE,A.BUTHDVS,")
              << QStringLiteral("A.POTRESCAL,A.POTRESCALUNIT,A.POTRESHDV,A.POTRESHDVS,")
              << QStringLiteral("A.IDTYPEACTION, AC.LIBCOURT, AC.LIB AS LIBACTION")
              << QStringLiteral("FROM VEQUIPEMENT A")
              << QStringLiteral("INNER JOIN TBTYPEEQUIP B ON A.IDTYPEEQP=B.ID AND A.TYPTYPEEQP=B.TYP")
              << QStringLiteral("INNER JOIN TBTYPESUIVI C ON A.IDTYPESUIVI=C.ID")
              << QStringLiteral("INNER JOIN TBTYPEACTION AC ON A.IDTYPEACTION=AC.ID")
              << QStringLiteral("LEFT JOIN TBCALUNIT   D ON A.POTCALUNIT=D.ID")
              << QStringLiteral("WHERE A.IDAIRCRAFT = ");
    // The aircraft id is appended through integer(), not as plain text.
    doc.query.integer(a.ID);
    // Only items of the requested kind, ordered by type then item.
    doc.query << (adbs ? QStringLiteral("AND   A.TYPTYPEEQP = 'ABS'") : QStringLiteral("AND   A.TYPTYPEEQP = 'EQP'"))
              << QStringLiteral("ORDER BY A.IDAIRCRAFT,A.IDTYPEEQP,A.IDEQP");

    const QImage logo = Rpt::LoadLogo(dm);
    // Lead times copied by value into build, so the detail callback does not go back to dm.
    const int alerteJour = dm.ParamAlterteJour;
    const int alerteHeure = dm.ParamAlterteHeure;
    const QString title = (adbs ? QStringLiteral("AD,BS de ") : QStringLiteral("Equipement de ")) + a.IMMAT;
    // a, logo and title are captured by reference and are locals of this function, so build can
    // only be used while this call runs.
    doc.build = [&a, &logo, &title, alerteJour, alerteHeure, adbs](Rpt::Report &r, const Rpt::Organisation &org,
                                                                  const Rpt::RowSet &rows) {
        r.setOrientation(Rpt::Orientation::Landscape);
        r.setDocumentTitle(title);
        titleBand(r.title(), org, logo, a, title);
        // An AD/SB has no "Avant Pose": the designation takes its room.
        const double avantPose = 34;
        // Widths in mm: equipment 30 + 70 + 34 + 32 + 45 + 32 + 34 = 277; for an AD/SB the
        // designation takes 70 + 34 + 1 = 105 and there is no Avant Pose column.
        QList<Rpt::Column> columns{{QStringLiteral("Type"), 30},
                                   {QStringLiteral("Désignation"), adbs ? 70 + avantPose + 1 : 70}};
        if (!adbs)
            columns << Rpt::Column{QStringLiteral("Avant Pose"), avantPose};
        columns << Rpt::Column{QStringLiteral("A la pose"), 32} << Rpt::Column{QStringLiteral("Potentiel"), 45}
                << Rpt::Column{QStringLiteral("Butées"), 32} << Rpt::Column{QStringLiteral("Restant"), 34};
        r.setColumns(columns);
        r.setShading(kShade);
        const Rpt::Report *rep = &r;
        // The detail callback gets the report by pointer to look up column positions.
        r.setDetail(rows, [rep, alerteJour, alerteHeure, adbs](const Rpt::Row &row, Rpt::Band &b) {
            detailBand(*rep, row, b, alerteJour, alerteHeure, adbs);
        });
    };

    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // An OpenFailed outcome still returns the file name, as Done does; every other outcome returns
    // empty.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
