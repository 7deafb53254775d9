#pragma once
// "Impression multiple des fiches d'entretien": the maintenance sheets of
// the ticked operators for a period (invoiced, not invoiced or both), on
// paper or as one PDF file per sheet.
#include "lotform.h"

#include <QStringList>

class TImpMultipleFicEntForm : public TLotForm {
    Q_OBJECT
public:
    explicit TImpMultipleFicEntForm(TDataModule1 &dm, QWidget *parent = nullptr);

    // "Imprimer" and "Produire des pdf": the files written (PDF) or the
    // sheets sent to the printer.
    QStringList ButtonPrintClick(QPushButton *button);
    QString filter() const;

private:
    bool m_afftva = true;
};
