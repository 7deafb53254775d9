#pragma once
// The workshop's screens in the registry: "bonlancement" (empty, on a work
// order's aircraft, or a new work order for an aircraft) and
// "recherche_bonlancement" (the work orders of idaircraftsearch from
// datesearch on, the choice in idsearch).
void RegisterWorkshopScreens();
