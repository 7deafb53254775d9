/*
 * Lists the contacts of the kind held in the data module's idtypcontactsearch in a sortable grid
 * and hands the chosen number back through its idclientsearch.
 */
#include "clientsearchnameform.h"
#include "advgrid.h"
#include "client.h"
#include "datamodule.h"

namespace {
QString title(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("Recherche d'un contact   ---   CTRL+F=Recherche");
    if (type == QLatin1String("2"))
        return QStringLiteral("Recherche d'un fournisseur   ---   CTRL+F=Recherche");
    return QStringLiteral("Recherche d'un contact");
}
} // namespace

TClientSearchNameForm::TClientSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(title(dm.idtypcontactsearch.trimmed()), QStringLiteral("Liste des contacts"), parent), m_dm(dm)
{
    // Cleared first, so a dialog closed without a pick leaves the search result empty.
    m_dm.idclientsearch.clear();
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour sélectionner la fiche"));
    bool trtok = true;
    ChargeListeContact(m_dm, m_dm.idtypcontactsearch.trimmed(), AdvStringGrid1, true, trtok);
    setLoaded(trtok);
}

void TClientSearchNameForm::pickRow(int row)
{
    // Column 4 holds the contact number; a row with none keeps the dialog open.
    m_dm.idclientsearch = AdvStringGrid1->cellText(4, row);
    if (!m_dm.idclientsearch.isEmpty())
        accept();
}
