#pragma once
// The contacts' screens in the registry: "contacts" (the kind in
// idtypcontactsearch; kind 0, the shop itself, opens on contact 0) and
// "recherche_contacts" (kind in idtypcontactsearch, choice in idclientsearch).
void RegisterContactsScreens();
