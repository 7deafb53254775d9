#include "contacts_screens.h"
#include "clientform.h"
#include "clientsearchnameform.h"
#include "datamodule.h"
#include "screenregistry.h"

#include <QLineEdit>

void RegisterContactsScreens()
{
    Screens::add(QStringLiteral("contacts"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        auto *f = new TClientForm(dm, parent);
        if (dm.idtypcontactsearch.trimmed() == QLatin1String("0")) {
            f->EditId->setText(QStringLiteral("0"));
            f->ButtonConsultClick();
        }
        return f;
    });
    Screens::add(QStringLiteral("recherche_contacts"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TClientSearchNameForm(dm, parent);
    });
}
