#pragma once
// The fleet's screens in the registry: "appareils" (empty, on an aircraft, or
// a new aircraft for an operator), "recherche_appareils" (the aircraft of the
// operator in idclientsearch, the choice in idsearch), "equipements", "visites"
// (on an aircraft, ScreenArgs::preselect a visit number to show) and
// "itemsvisites" (empty or on an aircraft).
void RegisterFleetScreens();

// "kardex" prints the aircraft's kardex (no screen); "cartetravail" opens
// the work card on an aircraft.
class QWidget;
class QString;
class TDataModule1;
// The kardex or the work card of the aircraft of a screen, by name: the
// work card modal with the opener's size, freed when closed.
void OpenAircraftDocument(const QString &name, TDataModule1 &dm, QWidget *opener, const QString &idaircraft);
