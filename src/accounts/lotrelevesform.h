#pragma once
// "Impression multiple de relevés de compte des exploitants": one account
// statement per ticked operator for a period, on paper or as one PDF file
// per operator; an operator without operations in the period gets none.
#include "lotform.h"

#include <QStringList>

class TImpMultipleReleveForm : public TLotForm {
    Q_OBJECT
public:
    explicit TImpMultipleReleveForm(TDataModule1 &dm, QWidget *parent = nullptr);

    // The files written (PDF) or the operators whose statement was sent to
    // the printer.
    QStringList ButtonImprimerClick() { return run(false); }
    QStringList ButtonPdfClick() { return run(true); }

private:
    QStringList run(bool pdf);
};
