#pragma once
// The fleet's screens in the registry: "appareils" (empty, on an aircraft, or
// a new aircraft for an operator), "recherche_appareils" (the aircraft of the
// operator in idclientsearch, the choice in idsearch), "equipements", "visites"
// (on an aircraft, ScreenArgs::preselect a visit number to show) and
// "itemsvisites" (empty or on an aircraft).
void RegisterFleetScreens();
