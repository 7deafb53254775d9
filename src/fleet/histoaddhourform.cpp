/*
 * A dialog that fills a grid with the hour-addition history of the aircraft in idaircraftsearch
 * while it is being constructed. exec then declines to open when that read failed, and returns
 * Rejected without showing anything.
 */
#include "histoaddhourform.h"
#include "advgrid.h"
#include "aircraft.h"
#include "datamodule.h"

#include <QVBoxLayout>

THistoAddhourForm::THistoAddhourForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Historique des ajouts d'heures à la cellule"));
    auto *l = new QVBoxLayout(this);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setAccessibleName(QStringLiteral("Historique des ajouts d'heures"));
    l->addWidget(AdvStringGrid1);
    bool trtok = true;
    ChargeListeHistoAddHoour(dm, dm.idaircraftsearch, AdvStringGrid1, true, trtok);
    // Kept so that exec can refuse to show a grid that the read left incomplete.
    m_loaded = trtok;
    resize(640, 420);
}

int THistoAddhourForm::exec()
{
    if (!m_loaded) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}
