#pragma once
// The repetitive AD/SB screen "AD, BS répétitives": the equipment screen
// with the kind "ABS" (see equipementform.h for what differs).
#include "equipementform.h"

class TADBSRepForm : public TEquipementForm {
    Q_OBJECT
public:
    explicit TADBSRepForm(TDataModule1 &dm, QWidget *parent = nullptr)
        : TEquipementForm(dm, QStringLiteral("ABS"), parent)
    {
    }
};
