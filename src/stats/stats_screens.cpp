/*
 * Builds the definitions of the statistics screens and registers each under the name the main
 * window's menu uses. A StatDef describes one screen: its captions, its selector (a year or
 * "Tous", or a period), a callback giving the selector's year range and a callback producing the
 * grid rows, and every rows callback here passes newtransaction true. Each registered factory
 * calls its definition function again and builds a TStatForm from that fresh StatDef. The
 * hours-billed screen adds a right-click menu that opens a detail dialog for the clicked month.
 * The annual balance screen is registered directly with its own form.
 */
#include "stats_screens.h"
#include "advgrid.h"
#include "bilanform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "gridrows.h"
#include "screenregistry.h"
#include "statform.h"
#include "recettes.h"
#include "stats.h"

#include <QAction>
#include <QDate>
#include <QMenu>

namespace {

// The detail of a month of "Heures Facturées / travaillées".
void openDetail(TStatForm &f, int row, bool billed)
{
    TAdvStringGrid *g = f.Grid;
    // Row 0 is the header, so a click on it or beyond the last row opens nothing.
    if (row < 1 || row >= g->rowCount())
        return;
    // The year is read from column 0 and the month from column 6 of the clicked row; if either
    // cell is not a whole number, no detail opens.
    const QString annee = g->cellText(0, row).trimmed(), mois = g->cellText(6, row).trimmed();
    if (!TDataModule1::isWholeNumber(annee) || !TDataModule1::isWholeNumber(mois))
        return;
    // monthName gives an empty text outside 1..12, so a month cell such as 13 gives a title with
    // no month name in front of the year.
    const QString when = Stats::monthName(mois.toInt()) + QStringLiteral(" de l'année ") + annee;
    // The two detail dialogs differ only in title and source note; which loader fills the grid is
    // chosen below with the same flag.
    auto *d = billed
        ? new TStatDetailForm(f.dm(), QStringLiteral("Détail des heures effectivement facturées de ") + when,
                              QStringLiteral("Ces données sont issues des fiches d'entretien mises en facturation"), &f)
        : new TStatDetailForm(f.dm(), QStringLiteral("Détail des heures facturables et non facturables de ") + when,
                              QStringLiteral("Ces données sont issues des compte-rendu d'activité saisis par chacun de vos tecnicien"),
                              &f);
    // Nothing else keeps the pointer, so the dialog frees itself when it closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog opens exactly over the statistics form, at the same position and size.
    d->setGeometry(f.geometry());
    // The loaders clear trtok when their read fails, but the dialog is shown either way, with
    // whatever the grid holds.
    bool trtok = true;
    if (billed)
        ChargeGridDetailStatHeureFacturees(f.dm(), annee, mois, d->Grid, true, trtok);
    else
        ChargeGridDetailStatHeureFacturable(f.dm(), annee, mois, d->Grid, true, trtok);
    Dlg::exec(d);
}

// Hours billed against hours worked, with "Tous" offered in the year selector; the selector's
// range comes from GetFirstLastYearCra.
StatDef heureFact()
{
    StatDef d;
    d.caption = QStringLiteral("Ratios Heures Facturées / Heures travaillées");
    d.group = QStringLiteral("Statistique");
    d.selector = StatDef::YearAll;
    d.gridHint = QStringLiteral("Un clic droit permet de consulter les éléments élus à la statistique");
    // Returning trtok lets the form know whether the year range was read; first and last are set
    // by the call either way.
    d.years = [](TDataModule1 &dm, int &first, int &last) {
        bool trtok = true;
        GetFirstLastYearCra(dm, true, trtok, first, last);
        return trtok;
    };
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &, bool &trtok) {
        return StatHeureFact(dm, a, true, trtok);
    };
    // The row is selected before the menu opens, so the highlighted row is the one whose detail
    // opens.
    d.context = [](TStatForm &f, int row, const QPoint &pos) {
        if (row < 1)
            return;
        f.Grid->selectRow(row);
        QMenu menu(&f);
        QMenu *sub = menu.addMenu(QStringLiteral("Voir le détail du calcul"));
        QAction *worked = sub->addAction(QStringLiteral("Des heures facturabes et non facturables"));
        QAction *billed = sub->addAction(QStringLiteral("Des heures facturées"));
        // exec returns null when the menu is dismissed and the submenu itself is no action, so
        // only the two entries open a detail; the billed flag is true only for the second entry.
        QAction *chosen = menu.exec(pos);
        if (chosen == worked || chosen == billed)
            openDetail(f, row, chosen == billed);
    };
    return d;
}

// No selector is set, so this screen keeps the StatDef default; its years come from the billing
// side, GetFirstLastYearFact.
StatDef heureClient()
{
    StatDef d;
    d.caption = QStringLiteral("Heures Facturées / Exploitants / Mois (date de sortie)");
    d.group = QStringLiteral("Statistique");
    d.years = [](TDataModule1 &dm, int &first, int &last) {
        bool trtok = true;
        GetFirstLastYearFact(dm, true, trtok, first, last);
        return trtok;
    };
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &, bool &trtok) {
        return StatHeureClientFact(dm, a, true, trtok);
    };
    return d;
}

StatDef recapTech()
{
    StatDef d;
    d.caption = QStringLiteral("Récapitulatif Mensuel par Technicien");
    d.group = QStringLiteral("Statistique");
    // Sorting and the search bar are off, and the header hints explain columns 6, 7 and 11 of the
    // rows RecapTech lays out.
    d.selector = StatDef::YearAll;
    d.sortable = false;
    d.searchBar = false;
    d.needsRows = true;
    d.note = QStringLiteral("Seuls les CRA attribués à une fiche d'entretien sont comptabilisés dans le facturable");
    d.headerHints = {
        {6, QStringLiteral("Facturables : Heures déclarées dans le compte rendu d'activité comme facturables")},
        {7, QStringLiteral("Non Facturables : Heures déclarées comme travaux internes (nettoyage)....")},
        {11, QStringLiteral("Facturés : Heures affectées à une fiche d'entretien")}};
    d.years = [](TDataModule1 &dm, int &first, int &last) {
        bool trtok = true;
        // The range runs from the earliest year with data for the summary up to the current year.
        first = GetMinAnneeRecap(dm, true, trtok);
        last = QDate::currentDate().year();
        return trtok;
    };
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &, bool &trtok) {
        return RecapTech(dm, a, true, trtok);
    };
    return d;
}

// A period screen: the two texts are start and end dates in dd/mm/yyyy, each rejected with its own
// message, and the pair with badPeriod.
StatDef hdvMO()
{
    StatDef d;
    d.caption = QStringLiteral("Analyse de la main d'oeuvre par heures de vols effectuées, disponibilités");
    d.group = QStringLiteral("Sélection de la période d'entretien à analyse");
    d.selector = StatDef::Period;
    d.labelStart = QStringLiteral("Date de début");
    d.labelEnd = QStringLiteral("Date de fin");
    d.consult = QStringLiteral("Analyser");
    d.badStart = QStringLiteral("Date de début de période à analyser incorrecte");
    d.badEnd = QStringLiteral("Date de fin de période à analyser incorrecte");
    d.badPeriod = QStringLiteral("Période à analyser incorrecte");
    d.start = QStringLiteral("01/01/1900");
    d.end = QStringLiteral("31/12/9999");
    d.headerHeight = 54;
    // a is the start and b the end as typed in the two date fields, passed through unchanged.
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &b, bool &trtok) {
        return StatHdvMO(dm, a, b, true, trtok);
    };
    return d;
}

// Breakdown of income and expenses by heading over a period, printed in portrait and computed as
// soon as the screen opens.
StatDef anaRubrique()
{
    StatDef d;
    d.caption = QStringLiteral("Répartition des recettes - dépenses par rubrique");
    d.titleHint = QStringLiteral("          ---          CTRL+F = Rechercher");
    d.group = QStringLiteral("Sélection");
    d.selector = StatDef::Period;
    d.orientation = Rpt::Orientation::Portrait;
    d.badStart = QStringLiteral("Date de début incorrecte");
    d.badEnd = QStringLiteral("Date de fin incorrecte");
    // The year is taken when the StatDef is built; since each opening calls the definition again,
    // the default period is always the calendar year current at that opening.
    const QString y = QString::number(QDate::currentDate().year());
    d.start = QStringLiteral("01/01/") + y;
    d.end = QStringLiteral("31/12/") + y;
    d.computeAtOnce = true;
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &b, bool &trtok) {
        return AnaRubrique(dm, a, b, true, trtok);
    };
    return d;
}

// Income per month and type, with the year selector offering "Tous"; like the monthly summary, no
// sorting and no search bar.
StatDef recapRecette()
{
    StatDef d;
    d.caption = QStringLiteral("Répartition des recettes par mois et par type");
    d.titleHint = QStringLiteral("          ----          CTRL-F = Réafficher le panneau de recherche");
    d.group = QStringLiteral("Statistique");
    d.selector = StatDef::YearAll;
    d.sortable = false;
    d.searchBar = false;
    d.years = [](TDataModule1 &dm, int &first, int &last) {
        bool trtok = true;
        first = GetMinAnneeOpeCptEntr(dm, true, trtok);
        last = QDate::currentDate().year();
        // If the earliest year found lies after the current one, both ends become the current
        // year, so the selector never offers an empty range.
        first = qMin(first, last);
        return trtok;
    };
    d.rows = [](TDataModule1 &dm, const QString &a, const QString &, bool &trtok) {
        return RecapRecette(dm, a, true, trtok);
    };
    return d;
}

// def is captured as a plain function pointer and called at every opening, so no form shares a
// StatDef with another.
void add(const QString &name, StatDef (*def)())
{
    Screens::add(name, [def](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        auto *f = new TStatForm(dm, def(), parent);
        // Without a parent the form keeps its own default size.
        if (parent)
            f->resize(parent->size());
        return f;
    });
}

} // namespace

void RegisterStatsScreens()
{
    add(QStringLiteral("stathfact"), heureFact);
    add(QStringLiteral("stathexpl"), heureClient);
    add(QStringLiteral("statrecap"), recapTech);
    add(QStringLiteral("stathmo"), hdvMO);
    add(QStringLiteral("statrubriques"), anaRubrique);
    add(QStringLiteral("statrecettes"), recapRecette);
    // The balance screen uses its own form instead of a StatDef, with the same sizing rule as the
    // others.
    Screens::add(QStringLiteral("statbilan"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        auto *f = new TBilanAnnuelForm(dm, parent);
        if (parent)
            f->resize(parent->size());
        return f;
    });
}
