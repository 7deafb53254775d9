/*
 * A dialog that lists purchase orders filtered by supplier text and hands back the chosen order
 * number through the data module's idclientsearch. The constructor puts a criterion box above the
 * inherited grid, clears idclientsearch and loads the list once. OK or Enter in the text field
 * reloads the list. Picking a row writes its number and accepts the dialog.
 */
#include "commandesearchform.h"
#include "advgrid.h"
#include "commande.h"
#include "datamodule.h"
#include "gridrows.h"
#include "showrows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCommandeSearchForm::TCommandeSearchForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Recherche d'une commande par fournisseur"), QStringLiteral("Commandes"), parent),
      m_dm(dm)
{
    auto *box = new QGroupBox(QStringLiteral("Critère"), this);
    RadioTous = new QRadioButton(QStringLiteral("Tous"), box);
    RadioDebut = new QRadioButton(QStringLiteral("Débutant par"), box);
    RadioContient = new QRadioButton(QStringLiteral("Contenant"), box);
    RadioTous->setChecked(true);
    EditTexte = new QLineEdit(box);
    EditTexte->setAccessibleName(QStringLiteral("Fournisseur"));
    ButtonOk = new QPushButton(QStringLiteral("OK"), box);
    auto *h = new QHBoxLayout(box);
    for (QWidget *w : {static_cast<QWidget *>(RadioTous), static_cast<QWidget *>(RadioDebut),
                       static_cast<QWidget *>(RadioContient), static_cast<QWidget *>(EditTexte),
                       static_cast<QWidget *>(ButtonOk)})
        h->addWidget(w);
    // The criterion box goes on top only when the inherited layout is a vertical box; otherwise it
    // sits in no layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(0, box);
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour choisir la commande"));
    AdvStringGrid1->hideSearchBar();
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(EditTexte, &QLineEdit::returnPressed, this, [this] { ButtonOkClick(); });
    // Cleared first, so a dialog closed without a pick leaves no earlier number behind.
    m_dm.idclientsearch.clear();
    // The first listing uses Tous, which is criterion 0; its success goes to setLoaded.
    setLoaded(ButtonOkClick());
    resize(640, 420);
}

bool TCommandeSearchForm::ButtonOkClick()
{
    // Débutant par maps to criterion 1, Contenant to 2, and anything else (Tous) to 0.
    const int critere = RadioDebut->isChecked() ? 1 : RadioContient->isChecked() ? 2 : 0;
    bool trtok = true;
    ShowRows(AdvStringGrid1, RechercheCommande(m_dm, critere, EditTexte->text(), trtok));
    return trtok;
}

void TCommandeSearchForm::pickRow(int row)
{
    // Column 0 of the picked row is taken as the order number.
    m_dm.idclientsearch = AdvStringGrid1->Cells(0, row);
    accept();
}
