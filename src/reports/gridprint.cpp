/*
 * Prints a grid as a banded report. A settings dialog collects the title, fit mode, zoom and
 * orientation, and the system print dialog then picks the printer. BuildGridReport turns the
 * grid's visible columns and data rows into report columns and detail cells scaled to the page.
 * PrintGrid builds and renders that report, passing page counts to an optional progress task whose
 * step result can stop the job. Print_AdvStringGrid runs these steps in order (printer check,
 * settings dialog, print dialog, then printing under a progress window) and returns false at any
 * refusal.
 */
#include "gridprint.h"
#include "advgrid.h"
#include "dialogs.h"
#include "printing.h"
#include "progresstask.h"
#include "reporthooks.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Rpt {

namespace {

// For example, a 100 px column becomes 100 × 25.4 / 96 ≈ 26.5 mm on paper.
constexpr double kMmPerPixel = 25.4 / 96.0;   // grid widths are screen pixels
// Font size in points at scale 1; the scale k multiplies it, so k = 0.7 gives 6.3 pt.
constexpr double kBasePt = 9.0;

} // namespace

// Grid print settings: title, fit to page, zoom and orientation.
class TGridPrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the form from the given settings; the window title is the print title itself.
    explicit TGridPrintSettingsDialog(const GridPrintSettings &s, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        setWindowTitle(s.title);
        auto *form = new QFormLayout;
        EditTitre = new QLineEdit(s.title, this);
        EditTitre->setObjectName(QStringLiteral("EditTitre"));
        auto *lt = new QLabel(QStringLiteral("&Titre :"), this);
        lt->setBuddy(EditTitre);
        form->addRow(lt, EditTitre);

        ComboAjustement = new QComboBox(this);
        ComboAjustement->setObjectName(QStringLiteral("ComboAjustement"));
        // The five entries follow the FitMode order from Never to Custom, so an item index and the
        // enum value convert directly in both directions.
        ComboAjustement->addItems({QStringLiteral("Jamais"), QStringLiteral("Agrandir"), QStringLiteral("Réduire"),
                                   QStringLiteral("Toujours"), QStringLiteral("Personnalisé")});
        ComboAjustement->setCurrentIndex(int(s.fit));
        auto *la = new QLabel(QStringLiteral("&Ajuster à la page :"), this);
        la->setBuddy(ComboAjustement);
        form->addRow(la, ComboAjustement);

        SpinZoom = new QSpinBox(this);
        SpinZoom->setObjectName(QStringLiteral("SpinZoom"));
        SpinZoom->setRange(10, 400);
        SpinZoom->setSuffix(QStringLiteral(" %"));
        SpinZoom->setValue(s.zoom);
        auto *lz = new QLabel(QStringLiteral("&Zoom :"), this);
        lz->setBuddy(SpinZoom);
        form->addRow(lz, SpinZoom);

        RadioPortrait = new QRadioButton(QStringLiteral("&Portrait"), this);
        RadioPortrait->setObjectName(QStringLiteral("RadioPortrait"));
        RadioPaysage = new QRadioButton(QStringLiteral("Pa&ysage"), this);
        RadioPaysage->setObjectName(QStringLiteral("RadioPaysage"));
        (s.orientation == Orientation::Portrait ? RadioPortrait : RadioPaysage)->setChecked(true);
        auto *orient = new QHBoxLayout;
        orient->addWidget(RadioPortrait);
        orient->addWidget(RadioPaysage);
        orient->addStretch();
        form->addRow(new QLabel(QStringLiteral("Orientation :"), this), orient);

        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("Imprimer..."), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        // The zoom only counts in Custom mode, so the spin box is enabled only then. Calling
        // updateZoom once here sets the starting state, because setCurrentIndex ran before the
        // connection was made.
        auto updateZoom = [this] { SpinZoom->setEnabled(ComboAjustement->currentIndex() == int(FitMode::Custom)); };
        connect(ComboAjustement, &QComboBox::currentIndexChanged, this, updateZoom);
        updateZoom();

        auto *v = new QVBoxLayout(this);
        v->addLayout(form);
        v->addWidget(buttons);
    }

    GridPrintSettings settings() const
    {
        GridPrintSettings s;
        s.title = EditTitre->text();
        // The index is clamped into the enum range, so an index of -1 (no current item) becomes
        // Never.
        s.fit = FitMode(qBound(0, ComboAjustement->currentIndex(), int(FitMode::Custom)));
        s.zoom = SpinZoom->value();
        // Landscape is taken whenever Portrait is not checked; one of the two radio buttons is
        // checked at construction.
        s.orientation = RadioPortrait->isChecked() ? Orientation::Portrait : Orientation::Landscape;
        return s;
    }

    QLineEdit *EditTitre;
    QComboBox *ComboAjustement;
    QSpinBox *SpinZoom;
    QRadioButton *RadioPortrait;
    QRadioButton *RadioPaysage;
};

void BuildGridReport(Report &r, const TAdvStringGrid &grid, const GridPrintSettings &s)
{
    r.setOrientation(s.orientation);
    r.setDocumentTitle(s.title);
    const QList<int> cols = grid.visibleColumns();
    // Natural width in mm of the visible columns at scale 1.
    double natural = 0;
    for (int c : cols)
        natural += grid.colWidth(c) * kMmPerPixel;
    const double page = r.pageWidth();
    double k = 1;
    // When the visible width is zero, k stays 1 and no division by zero happens.
    if (natural > 0) {
        switch (s.fit) {
        case FitMode::Never: k = 1; break;
        case FitMode::Grow: k = qMax(1.0, page / natural); break;
        case FitMode::Shrink: k = qMin(1.0, page / natural); break;
        case FitMode::Always: k = page / natural; break;
        case FitMode::Custom: k = qMax(10, s.zoom) / 100.0; break;
        }
        // Once natural is positive, k never exceeds page/natural. Example with page 280 mm: Custom
        // 150 % at natural 250 mm gives 1.5, cut to 1.12; Shrink at natural 400 mm gives 0.7; Grow
        // at natural 200 mm gives 1.4.
        k = qMin(k, page / natural);
    }
    // The font follows the scale within 4.5 to 14 pt: k = 1.4 gives 12.6 pt, while k = 2 would
    // give 18 pt and is held at 14.
    const double pt = qBound(4.5, kBasePt * k, 14.0);
    r.setFont(QStringLiteral("Arial"), pt);

    Band &head = r.pageHeader(12);
    // The title is set at least 11 pt and at least 3 pt above the body font; the print time sits
    // in a 70 mm box at the right edge.
    head.text(0, 0, page, 8, s.title, Style().size(qMax(pt + 3, 11.0)).bold().center());
    head.text(page - 70, 0, 70, 4, QStringLiteral("Imprimé le ") + PrintedAt(), Style().size(7).right().top());

    QList<Column> columns;
    // Row 0 of the grid holds the column titles. Widths get the same scale k as the font, and only
    // the horizontal part of the header alignment is kept.
    for (int c : cols)
        columns.append(Column{grid.cellText(c, 0), grid.colWidth(c) * kMmPerPixel * k,
                              grid.headerAlignment(c) & Qt::AlignHorizontal_Mask});
    // Converts points to mm (1 pt = 25.4/72 mm) with 1.2 line spacing, so a 9 pt line is about
    // 3.81 mm. The header row adds 2 mm of padding and each detail row adds 1.2 mm.
    const double lineMm = pt * 25.4 / 72.0 * 1.2;
    r.setColumns(columns, lineMm + 2, false);
    r.setCellBorders(true);
    const TAdvStringGrid *g = &grid;
    // The detail count leaves out the header row, so report row i reads grid row i + 1. The lambda
    // keeps a pointer to the grid, so the grid must outlive the rendering of the report.
    r.setDetail(grid.rowCount() - 1, [g, cols](int i, Band &b) {
        const int row = i + 1;
        // Here k is the column's position in the report, used to index cols; it is not the scale.
        for (int k = 0; k < cols.size(); ++k) {
            const int c = cols.at(k);
            Style st;
            st.align = g->cellAlignment(c, row);
            const QColor fg = g->cellForeground(c, row);
            // An invalid foreground leaves the style's default text colour in place.
            if (fg.isValid())
                st.fg = fg;
            st.bg = g->cellBackground(c, row);
            st.isBold = g->cellBold(c, row);
            QString text = g->cellText(c, row);
            // Check box cells print a ballot box glyph, ticked or empty, in front of their text.
            if (g->hasCheckBox(c, row))
                text = (g->isChecked(c, row) ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + text;
            b.cell(k, text, st);
        }
    }, lineMm + 1.2);
}

bool PrintGrid(QPrinter &printer, const TAdvStringGrid &grid, const GridPrintSettings &settings,
               ProgressTask *task)
{
    Report r(settings.orientation);
    BuildGridReport(r, grid, settings);
    if (task) {
        // Once the page count is known, it is pushed to the task if it differs from the task's
        // total. The callback returns the task's step result, which is how the task can stop
        // rendering.
        r.setPageProgress([task](int page, int pages) {
            if (pages > 0 && task->total() != pages)
                task->setTotal(pages);
            return task->step(page);
        });
    }
    return r.render(&printer);
}

} // namespace Rpt

bool Print_AdvStringGrid(const QString &title, Rpt::FitMode fitmode, Rpt::Orientation POrientation,
                         TAdvStringGrid *advstringgrid)
{
    if (!advstringgrid)
        return false;
    // Refuses before any dialog when no printer is installed or the default printer is unusable,
    // and shows the reason.
    const QString msg = Rpt::Printer_Installed();
    if (!msg.isEmpty()) {
        Dlg::info(msg);
        return false;
    }
    Rpt::GridPrintSettings s;
    s.title = title;
    s.fit = fitmode;
    s.orientation = POrientation;
    // The settings dialog opens with the caller's title, fit mode and orientation, and the default
    // zoom of 100 %.
    Rpt::TGridPrintSettingsDialog dlg(s, advstringgrid->window());
    if (Dlg::exec(&dlg) != QDialog::Accepted)
        return false;
    s = dlg.settings();

    // The printer starts on the default printer and the chosen orientation, so the system dialog
    // shows them.
    QPrinter printer(QPrinter::HighResolution);
    const Rpt::PrinterState ps = Rpt::hooks().printers();
    if (!ps.defaultName.isEmpty())
        printer.setPrinterName(ps.defaultName);
    printer.setPageOrientation(s.orientation == Rpt::Orientation::Portrait ? QPageLayout::Portrait
                                                                           : QPageLayout::Landscape);
    QPrintDialog pd(&printer, advstringgrid->window());
    if (Dlg::exec(&pd) != QDialog::Accepted)
        return false;
    // The user may change the orientation in the system dialog, so the report is laid out on the
    // orientation the printer ends with.
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Portrait ? Rpt::Orientation::Portrait
                                                                                : Rpt::Orientation::Landscape;
    ProgressWindow progress(advstringgrid->window(), QStringLiteral("Impression"));
    progress.task().start(QStringLiteral("Page %1 / %2 imprimée"));
    const bool printed = Rpt::PrintGrid(printer, *advstringgrid, s, &progress.task());
    progress.task().finish();
    if (!printed && progress.task().cancelled())
        return false;   // the job was aborted at the user's request
    // Any failure other than a cancel is reported as the printer being unavailable.
    if (!printed) {
        Dlg::warning(QStringLiteral("Votre imprimante est indisponible"));
        return false;
    }
    return true;
}

#include "gridprint.moc"
