/*
 * A pick dialog that lists work orders in a sortable grid, filtered by the data module's
 * idaircraftsearch and datesearch. Choosing a row stores that row's column 0 in idsearch and
 * accepts the dialog.
 */
#include "bonlancementsearchform.h"
#include "advgrid.h"
#include "bonlancement.h"
#include "datamodule.h"

TBonLancementSearchForm::TBonLancementSearchForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Bons de Lancement et d'Exécution    ---    CTRL+F=Recherche"),
                    QStringLiteral("Bons de lancement"), parent),
      m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour choisir le bon de lancement"));
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->setSelectionColors(QColor(0xB6, 0xCA, 0xEA), Qt::white);
    AdvStringGrid1->hideSearchBar();
    // Only pickRow sets idsearch, so a dialog closed without a pick leaves it empty for the
    // caller.
    m_dm.idsearch.clear();
    bool trtok = true;
    ChargeGridBonLancement(m_dm, m_dm.idaircraftsearch, m_dm.datesearch, AdvStringGrid1, true, trtok);
    setLoaded(trtok);
    resize(480, 420);
}

void TBonLancementSearchForm::pickRow(int row)
{
    m_dm.idsearch = AdvStringGrid1->Cells(0, row);
    accept();
}
