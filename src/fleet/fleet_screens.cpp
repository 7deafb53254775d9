#include "fleet_screens.h"
#include "aircraftform.h"
#include "aircraftpanel.h"
#include "aircraftsearchnameform.h"
#include "ataform.h"
#include "equipementform.h"
#include "screenregistry.h"
#include "visiteform.h"
#include "visiteitemform.h"
#include "advgrid.h"

#include <QLineEdit>

void RegisterFleetScreens()
{
    Screens::add(QStringLiteral("appareils"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TAircraftForm(dm, parent);
        const QString idaircraft = a.aircraftId.trimmed();
        if (!idaircraft.isEmpty()) {
            f->EditIdAirCraft->setText(idaircraft);
            f->ButtonConsultClick();
        } else if (!a.contactId.isEmpty()) {
            f->ButtonNewClick();
            f->EditIdClient->setText(a.contactId);
            f->EditIdClientExit();
        }
        return f;
    });
    Screens::add(QStringLiteral("recherche_appareils"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TAircraftSearchNameForm(dm, parent);
    });
    Screens::add(QStringLiteral("equipements"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TEquipementForm(dm, parent);
        const QString idaircraft = a.aircraftId.trimmed();
        if (!idaircraft.isEmpty()) {
            f->EditIdAirCraft->setText(idaircraft);
            f->ButtonConsultClick();
        }
        return f;
    });
    // the alert menu's "Voir la visite" opens the visits on the alert's aircraft
    Screens::add(QStringLiteral("visites"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TVisiteForm(dm, parent);
        if (!a.aircraftId.trimmed().isEmpty())
            f->PanelAircraft->consult(a.aircraftId.trimmed());
        // a visit number: that visit shown
        if (const int row = f->FindRow(a.preselect); !a.preselect.trimmed().isEmpty() && row > 0)
            f->GridVisites->selectRow(row);
        return f;
    });
    Screens::add(QStringLiteral("itemsvisites"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TVisiteItemForm(dm, parent);
        if (!a.aircraftId.trimmed().isEmpty())
            f->PanelAircraft->consult(a.aircraftId.trimmed());
        return f;
    });
    Screens::add(QStringLiteral("ata"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TAtaForm(dm, parent);
    });
}
