#pragma once
// The list of work orders (of the aircraft in idaircraftsearch and dated
// from datesearch on, when given); a double click puts the number into
// idsearch.
#include "gridpickform.h"

class TDataModule1;

class TBonLancementSearchForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TBonLancementSearchForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
