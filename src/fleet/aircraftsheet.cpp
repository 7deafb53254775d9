/*
 * Builds the aircraft sheet as a PDF through the Rpt report helpers. The reread lambda loads the
 * aircraft, and on request its history, into the locals a and history. The build lambda lays these
 * out in one title band, with the history as a detail table. Both lambdas capture the locals by
 * reference, so build shows only what reread stored. The result is the file name when the PDF was
 * produced.
 */
#include "aircraftsheet.h"
#include "aircraft.h"
#include "bandreport.h"
#include "datamodule.h"
#include "entrytext.h"
#include "historique.h"
#include "printing.h"

QString PrintAircraftSheet(TDataModule1 &dm, const QString &id, bool withHistory, const QDate &from, const QDate &to)
{
    // A PDF needs no printer: many workstations have none.
    TAvion a;
    GridRows history;
    Rpt::Document doc;
    doc.reread = [&] {
        bool trtok = true;
        a = GetAvionById(dm, id, 0, true, trtok);
        // reread answers false on a failed read or an unknown number (empty ID).
        if (!trtok || a.ID.isEmpty())
            return false;
        if (withHistory) {
            // The history covers the aircraft's own changes (TBAVION keyed by its ID) and those of
            // its TBVISITE lines, bounded by from and to.
            HistoFilter f;
            f.objet = QStringLiteral("TBAVION");
            f.cle = a.ID;
            f.linesObjet = QStringLiteral("TBVISITE");
            f.from = from;
            f.to = to;
            history = ListeHistorique(dm, f, true, trtok);
        }
        return trtok;
    };
    doc.organisation = [] { return Rpt::Organisation{}; };
    doc.prefix = QStringLiteral("appareil_");
    doc.key = id;
    doc.build = [&](Rpt::Report &r, const Rpt::Organisation &, const Rpt::RowSet &) {
        r.setDocumentTitle(QStringLiteral("Appareil n°") + a.ID);
        r.setPageNumbers(false);
        Rpt::Band &b = r.title();
        const Rpt::Style label = Rpt::Style().bold();
        const Rpt::Style head = Rpt::Style().bold().size(11).underline();
        b.text(0, 0, 130, 10, QStringLiteral("Appareil n°") + a.ID, Rpt::Style().size(16).bold());
        b.text(130, 0, 60, 10, Rpt::PrintedAt(), Rpt::Style().right());
        b.hline(12);
        double y = 16;
        // row draws a bold label of width lw at the current y, then the value beside it. The
        // default widths fit two columns, at x 0 and 95.
        auto row = [&](double x, const QString &l, const QString &v, double lw = 40, double vw = 55) {
            b.text(x, y, lw, 6, l, label);
            b.text(x + lw, y, vw, 6, v);
        };
        row(0, QStringLiteral("Constructeur"), a.CONSTRUCTEUR, 40, 150);
        y += 7;
        row(0, QStringLiteral("Modèle"), a.MODELE, 40, 150);
        y += 7;
        row(0, QStringLiteral("Sérial Number"), a.SN);
        row(95, QStringLiteral("Part Number"), a.PN);
        y += 7;
        row(0, QStringLiteral("Immatriculation"), a.IMMAT);
        row(95, QStringLiteral("MTOW"), a.MTOW.isEmpty() ? QString() : a.MTOW + QStringLiteral(" kg"));
        y += 7;
        row(0, QStringLiteral("Maintenu depuis"), a.DDEBACT);
        row(95, QStringLiteral("jusqu'au"), a.DFINACT);
        y += 10;
        b.text(0, y, 90, 6, QStringLiteral("Périodicité RG"), head);
        b.text(95, y, 90, 6, QStringLiteral("Heures"), head);
        y += 8;
        // y0 marks the top of two side-by-side blocks. Periodicity runs down four rows on the
        // left, then y returns to y0 for the three hour rows on the right.
        const double y0 = y;
        row(0, QStringLiteral("Calendaire"), a.RGPERCAL.isEmpty() ? QString() : a.RGPERCAL + QStringLiteral(" année(s)"));
        y += 7;
        row(0, QStringLiteral("Horaire"), a.RGPERHDV);
        y += 7;
        row(0, QStringLiteral("1er CN délivré le"), a.DATEPRMCDN);
        y += 7;
        row(0, QStringLiteral("Date dernière RG"), a.DATEDERRG);
        y = y0;
        // Hours and minutes are joined as, for example, "1234 H 30".
        row(95, QStringLiteral("Depuis neuf"), a.HDVCELLNEUFH + QStringLiteral(" H ") + a.HDVCELLNEUFM);
        y += 7;
        row(95, QStringLiteral("Depuis RG"), a.HDVCELLDERRGH + QStringLiteral(" H ") + a.HDVCELLDERRGM);
        y += 7;
        row(95, QStringLiteral("Depuis Visite"), a.HDVCELLDERVISH + QStringLiteral(" H ") + a.HDVCELLDERVISM);
        // The next section starts below the taller left block: four rows of 7 plus a gap of 3
        // gives y0 + 31.
        y = y0 + 31;
        b.text(0, y, 90, 6, QStringLiteral("Exploitant"), head);
        y += 8;
        row(0, QStringLiteral("N° de client"), a.IDCLIENT);
        y += 7;
        row(0, QStringLiteral("Raison sociale"), a.RAISOC, 40, 150);
        y += 7;
        row(0, QStringLiteral("Nom"), OperatorName(a), 40, 150);
        y += 7;
        const QStringList address = OperatorAddress(a);
        // The address box grows by 5 per line, so three lines take 15, followed by a gap of 6.
        b.text(40, y, 150, 5.0 * address.size(), address.join(QLatin1Char('\n')), Rpt::Style().top());
        y += 5.0 * address.size() + 6;
        b.text(0, y, 90, 6, QStringLiteral("Texte libre"), head);
        y += 8;
        // Free text is wrapped at 80 characters in a monospace font. Its height is 5 per line,
        // counted from the newlines: two newlines give 15.
        const QString t = WrapText(a.TEXTELIBRE, 80);
        b.text(0, y, 190, 5.0 * (t.count(QLatin1Char('\n')) + 1), t, Rpt::Style().top().font(QStringLiteral("DejaVu Sans Mono")));
        if (!withHistory)
            return;
        y += 5.0 * (t.count(QLatin1Char('\n')) + 1) + 6;
        QString period;
        // With both dates the title reads "du … au …", with one date it is open-ended, and with
        // neither it has no period.
        if (from.isValid() && to.isValid())
            period = QStringLiteral(" du ") + EntryText::formatDate(from) + QStringLiteral(" au ") + EntryText::formatDate(to);
        else if (from.isValid())
            period = QStringLiteral(" depuis le ") + EntryText::formatDate(from);
        else if (to.isValid())
            period = QStringLiteral(" jusqu'au ") + EntryText::formatDate(to);
        b.text(0, y, 190, 6, QStringLiteral("Historique des heures et du suivi") + period, head);
        if (history.rows.isEmpty()) {
            b.text(0, y + 8, 190, 6, QStringLiteral("Aucune modification sur la période."));
            return;
        }
        r.setColumns({{QStringLiteral("Date et heure"), 32}, {QStringLiteral("Utilisateur"), 22},
                      {QStringLiteral("Enregistrement"), 30}, {QStringLiteral("Champ"), 30},
                      {QStringLiteral("Avant"), 38}, {QStringLiteral("Après"), 38}});
        // One detail row per history entry; the kind and the key share the Enregistrement column.
        r.setDetail(history.size(), [&history](int i, Rpt::Band &d) {
            const QStringList &c = history.rows[i];
            d.cell(0, c[HistoCol::Date]).cell(1, c[HistoCol::User])
                .cell(2, c[HistoCol::Kind] + QLatin1Char(' ') + c[HistoCol::Key])
                .cell(3, c[HistoCol::Field]).cell(4, c[HistoCol::Before]).cell(5, c[HistoCol::After]);
        });
    };
    QString file;
    const Rpt::Outcome o = Rpt::PrintPdf(dm, doc, &file);
    // OpenFailed still returns the file name, since the PDF exists even though it could not be
    // opened. Every other outcome returns an empty string.
    return (o == Rpt::Outcome::Done || o == Rpt::Outcome::OpenFailed) ? file : QString();
}
