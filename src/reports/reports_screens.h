#pragma once
// The reports' screen in the registry: "extraction", on the table in
// preselect when one is given.
void RegisterReportsScreens();
