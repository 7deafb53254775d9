#include "screens.h"
#include "datamodule.h"
#include "aircraftform.h"
#include "equipementform.h"
#include "clientform.h"
#include "clientsearchnameform.h"
#include "formexport.h"
#include "paramalerteform.h"

#include <QLineEdit>

bool ScreenAvailable(const QString &screen)
{
    return screen == QLatin1String("paramalertes") || screen == QLatin1String("contacts")
        || screen == QLatin1String("extraction")
        || screen == QLatin1String("appareils") || screen == QLatin1String("equipements");
}

namespace {
// The aircraft and contact screens open each other.
void linkFleetAndContacts(TDataModule1 &dm, TClientForm *contacts)
{
    TAircraftForm::ContactSearch = [](TDataModule1 &d, QWidget *p) -> QDialog * {
        return new TClientSearchNameForm(d, p);
    };
    TAircraftForm::EquipmentScreen = [](TDataModule1 &d, QWidget *p, const QString &idaircraft) {
        return CreateEquipementScreen(d, p, idaircraft);
    };
    if (!contacts)
        return;
    TClientForm::Links links;
    links.aircraft = [&dm](QWidget *p, const QString &idclient, const QString &idaircraft) {
        return CreateAircraftScreen(dm, p, idclient, idaircraft);
    };
    links.aircraftSearch = [&dm](QWidget *p) -> QDialog * { return new TAircraftSearchNameForm(dm, p); };
    contacts->setLinks(links);
}
} // namespace

QDialog *CreateScreen(TDataModule1 &dm, const ScreenRequest &request, QWidget *parent)
{
    if (request.screen == QLatin1String("paramalertes")) {
        auto *f = new TParamAlerteForm(dm, parent);
        f->ButtonAnnulerClick();
        return f;
    }
    // The main window may preselect a table.
    if (request.screen == QLatin1String("extraction")) {
        auto *f = new TFormExport(dm, parent);
        if (!request.preselect.isEmpty())
            f->setTable(request.preselect);
        return f;
    }
    // The kind is in idtypcontactsearch; "Vos coordonnées" (kind 0) opens on contact 0.
    if (request.screen == QLatin1String("contacts")) {
        auto *f = new TClientForm(dm, parent);
        linkFleetAndContacts(dm, f);
        if (dm.idtypcontactsearch.trimmed() == QLatin1String("0")) {
            f->EditId->setText(QStringLiteral("0"));
            f->ButtonConsultClick();
        }
        return f;
    }
    // Empty, or on an alert's aircraft with "Consulter" run.
    if (request.screen == QLatin1String("appareils")) {
        linkFleetAndContacts(dm, nullptr);
        return CreateAircraftScreen(dm, parent, QString(), request.aircraftKey.trimmed());
    }
    // Empty, or on an alert's aircraft with "Consulter" run.
    if (request.screen == QLatin1String("equipements"))
        return CreateEquipementScreen(dm, parent, request.aircraftKey.trimmed());
    return nullptr;
}
