/*
 * Search dialog listing every item of the kind named in the data module's typeeqpsearch; a picked
 * row is copied into a fresh TEquipement stored in eqpsearch. The constructor first resets
 * eqpsearch to an initialised item, so after a cancel it holds that item, not an earlier pick.
 */
#include "equipsearchform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "equipement.h"

TEqpVisADSearchForm::TEqpVisADSearchForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Recherche"), QStringLiteral("Liste des éléments"), parent), m_dm(dm)
{
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour la reprendre"));
    m_dm.eqpsearch = std::make_shared<TEquipement>(InitEquipement());
    bool trtok = true;
    setLoaded(ChargeListeChoixEquip(m_dm, m_dm.typeeqpsearch, AdvStringGrid1, true, trtok) >= 0 && trtok);
    resize(900, 480);
}

void TEqpVisADSearchForm::pickRow(int row)
{
    TEquipement e = InitEquipement();
    const auto c = [&](int col) { return AdvStringGrid1->Cells(col, row).trimmed(); };
    e.TYPTYPEEQP = c(3);
    e.IDTYPEEQP = c(4);
    e.NEWIDTYPEEQP = c(4);
    e.IDEQP = c(5);
    e.DESIGNATION = c(6);
    e.SN = c(7);
    e.PN = c(8);
    e.IDTYPESUIVI = c(9);
    e.POTCAL = c(10);
    e.POTCALUNIT = c(11);
    bool ok = false;
    // The column holds minutes; they are split into hours and minutes only when they parse,
    // otherwise POTHDVH and POTHDVM keep their initial values.
    const long long pot = c(12).toLongLong(&ok);
    if (ok) {
        e.POTHDVH = TDataModule1::MintoHeure(pot, QStringLiteral("h"));
        e.POTHDVM = TDataModule1::MintoHeure(pot, QStringLiteral("m"));
    }
    e.IDTYPEACTION = c(14);
    e.SB_REF = c(15);
    m_dm.eqpsearch = std::make_shared<TEquipement>(e);
    accept();
}
