/*
 * Adds printing and Excel export of the change-history list to the history form, and gives the
 * Find and Enter keys their own actions on it.
 */
#include "historiquemodif.h"

#include "advgrid.h"
#include "formfields.h"
#include "gridexport.h"
#include "gridprint.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

THistoriqueModifForm::THistoriqueModifForm(TDataModule1 &dm, QWidget *parent) : THistoriqueForm(dm, parent)
{
    ButtonPrint = Fields::button(QStringLiteral("Imprimer"), QStringLiteral("Imprimer la liste"), this);
    ButtonExport = Fields::button(QStringLiteral("Export Excel"), QStringLiteral("Exporter la liste"), this);
    // Each insert goes just before the row's last item, so Print and then Export both end up ahead
    // of that item.
    buttonRow()->insertWidget(buttonRow()->count() - 1, ButtonPrint);
    buttonRow()->insertWidget(buttonRow()->count() - 1, ButtonExport);
    connect(ButtonPrint, &QPushButton::clicked, this, &THistoriqueModifForm::ButtonPrintClick);
    connect(ButtonExport, &QPushButton::clicked, this, &THistoriqueModifForm::ButtonExportClick);
    // Loads the list once the buttons are in place.
    refresh();
}

void THistoriqueModifForm::ButtonPrintClick()
{
    // Row 0 is the header, so printing needs at least one data row.
    if (Grid->rowCount() > 1)
        Print_AdvStringGrid(windowTitle(), Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, Grid);
}

void THistoriqueModifForm::ButtonExportClick()
{
    ExportGridExcel(m_dm, *Grid, true);
}

void THistoriqueModifForm::keyPressEvent(QKeyEvent *e)
{
    // The find shortcut opens the grid's search bar and does not reach the base form.
    if (e->matches(QKeySequence::Find)) {
        Grid->showSearchBar();
        return;
    }
    // Enter shows the period typed rather than closing the screen
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        refresh();
        return;
    }
    THistoriqueForm::keyPressEvent(e);
}
