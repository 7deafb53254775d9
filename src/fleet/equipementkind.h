#pragma once
// What tells the equipment screen (kind "EQP") from the repetitive AD/SB
// screen (kind "ABS"): captions, hints and messages.  The behaviour that
// differs goes by TEquipementForm::isAdbs().
#include <QString>

struct ItemKindTexts {
    QString kind;
    QString title;
    QString printHint, kardex, copy;
    QString group, designation, type, typeHint, number;
    QString fittingGroup, fittingHint, potentialGroup, potentialHint;
    QString fetch, fetchHint;
    QString newHint, modifyHint, deleteHint, gridHint, gridName;
    QString chooseItem, deleteQuestion, noType, badDate, badHours;
    QString copyNoDest, copySame, copyItems;   // copyItems: "tous les … actuels"
    // Added under the copy question; %1 the source, %2 the shown aircraft (empty: none).
    QString copyNote;
};

// The texts of "EQP" or "ABS" (any other kind reads as "EQP").
const ItemKindTexts &KindTexts(const QString &kind);
