/*
 * Lists aircraft in a pick grid, limited to one operator when idclientsearch is set. The
 * double-clicked row goes back through the data module: column 0 into idsearch, column 1 into
 * immatsearch.
 */
#include "aircraftsearchnameform.h"
#include "advgrid.h"
#include "aircraft.h"
#include "datamodule.h"

TAircraftSearchNameForm::TAircraftSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(dm.idclientsearch.isEmpty()
                        ? QStringLiteral("Liste des appareils     --    CTRL+F = Rechercher")
                        : QStringLiteral("Liste des appareils d'un exploitant n°") + dm.idclientsearch,
                    QStringLiteral("Liste des appareils"), parent),
      m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour sélectionner la fiche"));
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->hideSearchBar();
    // Cleared first, so closing without a pick leaves idsearch empty.
    m_dm.idsearch.clear();
    bool trtok = true;
    ChargeListeAircraft(m_dm, m_dm.idclientsearch, AdvStringGrid1, true, trtok);
    setLoaded(trtok);
}

void TAircraftSearchNameForm::pickRow(int row)
{
    m_dm.idsearch = AdvStringGrid1->Cells(0, row);
    m_dm.immatsearch = AdvStringGrid1->Cells(1, row);
    accept();
}
