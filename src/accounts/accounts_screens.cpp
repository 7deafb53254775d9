/*
 * Registers the three account screens with the screen registry. Each factory builds its dialog on
 * the given data module and parent: "compte" takes the contact from the screen arguments, and
 * "balance" is always built for contact type "1".
 */
#include "accounts_screens.h"
#include "balanceform.h"
#include "relcompteform.h"
#include "saisiecompteform.h"
#include "screenregistry.h"

void RegisterAccountsScreens()
{
    Screens::add(QStringLiteral("compte"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        return new TRelCompteForm(dm, a.contactId, parent);
    });
    Screens::add(QStringLiteral("comptes"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TSaisieCompteScreenForm(dm, parent);
    });
    Screens::add(QStringLiteral("balance"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TBalanceForm(dm, QStringLiteral("1"), parent);
    });
}
