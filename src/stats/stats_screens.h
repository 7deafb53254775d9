#pragma once
// Registers the statistics screens by the names of the main window's menu.
void RegisterStatsScreens();
