/*
 * Registers the batch screens with the screen registry: "charges" for splitting one charge over
 * operators, and "lotfiches" and "lotreleves" for batch printing. None of them reads the screen
 * arguments.
 */
#include "batch_screens.h"
#include "chargesform.h"
#include "lotfichesform.h"
#include "lotrelevesform.h"
#include "screenregistry.h"

void RegisterBatchScreens()
{
    Screens::add(QStringLiteral("charges"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TFacMultipleForm(dm, parent);
    });
    Screens::add(QStringLiteral("lotfiches"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TImpMultipleFicEntForm(dm, parent);
    });
    Screens::add(QStringLiteral("lotreleves"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TImpMultipleReleveForm(dm, parent);
    });
}
