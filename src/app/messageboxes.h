#pragma once
// The program's dialogs seam: real QMessageBox boxes and modal QDialog::exec.
void InstallMessageBoxes();
// Qt's own texts (standard buttons, file and print dialogs) in French, for
// the program, Install and Removix alike. Needs the application object.
void InstallFrenchTranslations();
