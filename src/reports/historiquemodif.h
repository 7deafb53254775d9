#pragma once
// "Historique des modifications": every change of the records followed in
// a period, by a user, of a kind; "Imprimer" and "Export Excel" the list.
#include "historyform.h"

class THistoriqueModifForm : public THistoriqueForm {
    Q_OBJECT
public:
    explicit THistoriqueModifForm(TDataModule1 &dm, QWidget *parent = nullptr);

    QPushButton *ButtonPrint = nullptr, *ButtonExport = nullptr;
    void ButtonPrintClick();
    void ButtonExportClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
