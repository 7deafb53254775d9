#pragma once
class QApplication;
// The start sequence: data module, login, main window, event loop.
int RunTavelmir(QApplication &app);
