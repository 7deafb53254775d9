#pragma once
// Registers every screen of this program: the shell's own and each subject's.
// Called at start, before the main window asks which screens exist.
void RegisterScreens();
