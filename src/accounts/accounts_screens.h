#pragma once
// The accounts' screens in the registry: "compte" (a contact's account,
// ScreenArgs.contactId), "comptes" (operation entry) and "balance" (the
// operators' balance).
void RegisterAccountsScreens();
