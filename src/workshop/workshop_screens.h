#pragma once
// The workshop's screens in the registry: "bonlancement" (empty, on a work
// order's aircraft, or a new work order for an aircraft) and
// "recherche_bonlancement" (the work orders of idaircraftsearch from
// datesearch on, the choice in idsearch); "bonlancement_word" (no screen:
// the aircraft's Word work order made and opened) and "amendementbl" (its
// settings and template versions).
void RegisterWorkshopScreens();
