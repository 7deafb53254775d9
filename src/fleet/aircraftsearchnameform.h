#pragma once
// The aircraft list (all, or of the operator in idclientsearch); a double
// click puts the number into idsearch and the registration into immatsearch.
#include "gridpickform.h"

class TDataModule1;

class TAircraftSearchNameForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TAircraftSearchNameForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
