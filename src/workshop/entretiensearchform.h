#pragma once
// The list of maintenance sheets, the latest entry first (invoiced yellow,
// finished green); a double click puts the number into idsearch.
#include "gridpickform.h"

class TDataModule1;

class TEntretienSearchNameForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TEntretienSearchNameForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
