#include "workshop_screens.h"
#include "bonlancementform.h"
#include "bonlancementsearchform.h"
#include "blparamform.h"
#include "blword.h"
#include "craform.h"
#include "entretienform.h"
#include "screenregistry.h"

void RegisterWorkshopScreens()
{
    // With an aircraft: a new work order for it, its situation filled in.
    Screens::add(QStringLiteral("bonlancement"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TBonLancementForm(dm, parent);
        if (!a.aircraftId.trimmed().isEmpty())
            f->NewForAircraft(a.aircraftId);
        return f;
    });
    // The work order as a word-processor document: made and opened, no screen.
    Screens::add(QStringLiteral("bonlancement_word"), [](TDataModule1 &dm, QWidget *, const ScreenArgs &a) -> QDialog * {
        OpenWordBL(dm, a.aircraftId);
        return nullptr;
    });
    Screens::add(QStringLiteral("amendementbl"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TBLParamForm(dm, parent);
    });
    Screens::add(QStringLiteral("recherche_bonlancement"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TBonLancementSearchForm(dm, parent);
    });
    // The activity of the technician contactId.
    Screens::add(QStringLiteral("activite"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        return new TCraForm(dm, a.contactId, parent);
    });
    Screens::add(QStringLiteral("fichesentretien"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TEntretienForm(dm, parent);
    });
}
