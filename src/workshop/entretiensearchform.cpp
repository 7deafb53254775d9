/*
 * Shows the maintenance sheets in a sortable pick grid and hands the chosen sheet's number back
 * through the data module's idsearch. The constructor clears idsearch before loading, so closing
 * without a pick leaves it empty.
 */
#include "entretiensearchform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "entretien.h"
#include "gridrows.h"
#include "showrows.h"

TEntretienSearchNameForm::TEntretienSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Recherche d'une fiche d'entretien    ---    CTRL+F=Recherche"),
                    QStringLiteral("Fiches d'entretien"), parent),
      m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour choisir la fiche d'entretien"));
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->setSelectionColors(QColor(0xB6, 0xCA, 0xEA), Qt::white);
    AdvStringGrid1->hideSearchBar();
    m_dm.idsearch.clear();
    bool trtok = true;
    ShowRows(AdvStringGrid1, ListeFicheEntretien(m_dm, true, trtok));
    setLoaded(trtok);
    resize(640, 480);
}

void TEntretienSearchNameForm::pickRow(int row)
{
    // The number is taken from column 0 of the picked row before the dialog is accepted.
    m_dm.idsearch = AdvStringGrid1->Cells(0, row);
    accept();
}
