/*
 * Registers the shell's own "paramalertes" screen and then has each subject register its screens.
 */
#include "screens.h"
#include "accounts_screens.h"
#include "contacts_screens.h"
#include "fleet_screens.h"
#include "paramalerteform.h"
#include "reports_screens.h"
#include "screenregistry.h"
#include "workshop_screens.h"
#include "stock_screens.h"
#include "stats_screens.h"

void RegisterScreens()
{
    Screens::add(QStringLiteral("paramalertes"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        auto *f = new TParamAlerteForm(dm, parent);
        // The constructor does not read the stored lead times, so the form is filled here before
        // it is returned.
        f->ButtonAnnulerClick();
        return f;
    });
    RegisterReportsScreens();
    RegisterContactsScreens();
    RegisterFleetScreens();
    RegisterWorkshopScreens();
    RegisterStockScreens();
    RegisterAccountsScreens();
    RegisterStatsScreens();
}
