#pragma once
#include "gridpickform.h"

class TDataModule1;

// Contacts of the kind in idtypcontactsearch; a double click puts the
// number into idclientsearch and closes.
class TClientSearchNameForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TClientSearchNameForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
