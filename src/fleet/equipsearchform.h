#pragma once
#include "gridpickform.h"

class TDataModule1;

// "Recherche": every item of the kind in typeeqpsearch; a double click puts
// the item into eqpsearch.
class TEqpVisADSearchForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TEqpVisADSearchForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
