#pragma once
// The program's dialogs seam: real QMessageBox boxes and modal QDialog::exec.
void InstallMessageBoxes();
