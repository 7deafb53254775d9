/*
 * Registers the fleet screens by name with the screen registry, and opens one on an aircraft. Each
 * factory builds its dialog, then uses ScreenArgs to place it: the aircraft id entered and
 * "Consulter" run, a contact for a new aircraft, or a visit or item preselected. The kardex entry
 * prints instead and returns no dialog. OpenAircraftDocument creates a named screen for an
 * aircraft, sizes it to its opener, runs it modally and deletes it afterwards.
 */
#include "fleet_screens.h"
#include "adbsmultipleform.h"
#include "adbsrepform.h"
#include "aircraftform.h"
#include "aircraftpanel.h"
#include "aircraftsearchnameform.h"
#include "ataform.h"
#include "cartetravailform.h"
#include "equipementform.h"
#include "kardexprint.h"
#include "screenregistry.h"
#include "visiteform.h"
#include "visiteitemform.h"
#include "advgrid.h"
#include "dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <memory>

namespace {

// The equipment and AD/SB screens open on an aircraft with "Consulter" run,
// and on one of its items when preselect names it as "type/item" (an
// alert's, the row chosen on the aircraft screen).
QDialog *onAircraft(TEquipementForm *f, const ScreenArgs &a)
{
    const QString idaircraft = a.aircraftId.trimmed();
    // With no aircraft the form opens empty and preselect is ignored.
    if (idaircraft.isEmpty())
        return f;
    f->EditIdAirCraft->setText(idaircraft);
    f->ButtonConsultClick();
    const QStringList item = a.preselect.split(QLatin1Char('/'));
    // Exactly two parts are needed: "12/5" picks type 12, item 5; no slash or more than one
    // selects nothing.
    if (item.size() == 2)
        f->preselectItem(item.at(0), item.at(1));
    return f;
}

} // namespace

void RegisterFleetScreens()
{
    Screens::add(QStringLiteral("appareils"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TAircraftForm(dm, parent);
        const QString idaircraft = a.aircraftId.trimmed();
        // The aircraft id wins over the contact; a contact starts a new aircraft for that client,
        // its exit handler called as if the field were left.
        if (!idaircraft.isEmpty()) {
            f->EditIdAirCraft->setText(idaircraft);
            f->ButtonConsultClick();
        } else if (!a.contactId.isEmpty()) {
            f->ButtonNewClick();
            f->EditIdClient->setText(a.contactId);
            f->EditIdClientExit();
        }
        return f;
    });
    Screens::add(QStringLiteral("recherche_appareils"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TAircraftSearchNameForm(dm, parent);
    });
    Screens::add(QStringLiteral("equipements"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        return onAircraft(new TEquipementForm(dm, parent), a);
    });
    Screens::add(QStringLiteral("adbs"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        return onAircraft(new TADBSRepForm(dm, parent), a);
    });
    Screens::add(QStringLiteral("adbsmultiple"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TADMultipleForm(dm, parent);
    });
    // the alert menu's "Voir la visite" opens the visits on the alert's aircraft
    Screens::add(QStringLiteral("visites"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TVisiteForm(dm, parent);
        if (!a.aircraftId.trimmed().isEmpty())
            f->PanelAircraft->consult(a.aircraftId.trimmed());
        // a visit number: that visit shown
        if (const int row = f->FindRow(a.preselect); !a.preselect.trimmed().isEmpty() && row > 0)
            f->GridVisites->selectRow(row);
        return f;
    });
    Screens::add(QStringLiteral("itemsvisites"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TVisiteItemForm(dm, parent);
        if (!a.aircraftId.trimmed().isEmpty())
            f->PanelAircraft->consult(a.aircraftId.trimmed());
        return f;
    });
    // the kardex is a print, not a screen: it writes and opens its PDF; from
    // an alert line, preselect holds that line's hours since new
    Screens::add(QStringLiteral("kardex"), [](TDataModule1 &dm, QWidget *, const ScreenArgs &a) -> QDialog * {
        PrintKardex(dm, a.aircraftId, a.preselect);
        // No dialog: OpenAircraftDocument then has nothing to run.
        return nullptr;
    });
    Screens::add(QStringLiteral("cartetravail"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TCarteTravailForm(dm, parent);
        // Sized to its parent when there is one.
        if (parent)
            f->resize(parent->size());
        if (!a.aircraftId.trimmed().isEmpty()) {
            f->EditIdAirCraft->setText(a.aircraftId.trimmed());
            f->ButtonConsultClick();
        }
        return f;
    });
    Screens::add(QStringLiteral("ata"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TAtaForm(dm, parent);
    });
}

void OpenAircraftDocument(const QString &name, TDataModule1 &dm, QWidget *opener, const QString &idaircraft)
{
    // An empty id or an unregistered name opens nothing, silently.
    if (idaircraft.trimmed().isEmpty() || !Screens::available(name))
        return;
    ScreenArgs args;
    args.aircraftId = idaircraft.trimmed();
    // The unique_ptr owns the dialog and deletes it once exec returns.
    std::unique_ptr<QDialog> f(Screens::create(name, dm, opener, args));
    if (f) {
        // The opener is dereferenced here, so it must not be null when a dialog is created.
        f->resize(opener->size());
        Dlg::exec(f.get());
    }
}
