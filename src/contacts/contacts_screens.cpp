/*
 * Registers the contacts and settings screens by name, each with a factory that builds a new
 * dialog from the data module, the parent widget and the screen arguments. Most factories ignore
 * the arguments; "numerotation" uses preselect to choose which numbering setting it edits. The
 * "contacts" factory opens straight on contact 0 when the kind searched for is 0.
 */
#include "contacts_screens.h"
#include "clientform.h"
#include "clientsearchnameform.h"
#include "datamodule.h"
#include "paramidform.h"
#include "paramimpform.h"
#include "parampwdform.h"
#include "paramtvadefform.h"
#include "rubriqueform.h"
#include "screenregistry.h"
#include "simplelistform.h"

#include <QLineEdit>

void RegisterContactsScreens()
{
    Screens::add(QStringLiteral("contacts"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        auto *f = new TClientForm(dm, parent);
        // For kind 0, the form gets number 0 and runs its consult action, as if the user had typed
        // the number and asked to see it.
        if (dm.idtypcontactsearch.trimmed() == QLatin1String("0")) {
            f->EditId->setText(QStringLiteral("0"));
            f->ButtonConsultClick();
        }
        return f;
    });
    Screens::add(QStringLiteral("recherche_contacts"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TClientSearchNameForm(dm, parent);
    });
    Screens::add(QStringLiteral("civilites"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        // The four simple lists share one form class, each given its own list description.
        return new TSimpleListForm(dm, civilitiesList(), parent);
    });
    Screens::add(QStringLiteral("constructeurs"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TSimpleListForm(dm, manufacturersList(), parent);
    });
    Screens::add(QStringLiteral("statuts"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TSimpleListForm(dm, statusesList(), parent);
    });
    Screens::add(QStringLiteral("postes"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TSimpleListForm(dm, postesList(), parent);
    });
    Screens::add(QStringLiteral("rubriques"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TRubriqueForm(dm, parent);
    });
    // preselect: the setting ("NCLIENT", "NAIRCRAFT", "NCOMMANDE", "NENTRETIEN")
    Screens::add(QStringLiteral("numerotation"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        // Each entry ties a setting key to the window caption and the explanation handed to
        // TParamIdForm.
        struct Kind { const char *key, *caption, *explanation; };
        static const Kind kinds[] = {
            {"NCLIENT", "Paramètres de numérotation des nouveaux contacts",
             "Lors de la création d'un nouveau contact utiliser la numérotation suivante"},
            {"NAIRCRAFT", "Paramètres de numérotation des nouveaux appareils",
             "Lors de la création d'un nouvel appareil utiliser la numérotation suivante"},
            {"NCOMMANDE", "Paramètres de numérotation des nouvelles commandes",
             "Lors de la création d'une nouvelle commande, utiliser la numérotation suivante"},
            {"NENTRETIEN", "Paramètres de numérotation des nouvealles fiches d'entretien",
             "Lors de la création d'une nouvelle fiche d'entretien, utiliser la numérotation suivante"}};
        // preselect must equal a key exactly; "NCLIENT", for example, opens the numbering of new
        // contacts.
        for (const Kind &k : kinds)
            if (a.preselect == QLatin1String(k.key))
                return new TParamIdForm(dm, a.preselect, QString::fromUtf8(k.caption), QString::fromUtf8(k.explanation),
                                        parent);
        // An unknown or missing preselect yields no dialog.
        return nullptr;
    });
    Screens::add(QStringLiteral("impressions"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TParamImpForm(dm, parent);
    });
    Screens::add(QStringLiteral("tva"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TParamTvaDefForm(dm, parent);
    });
    Screens::add(QStringLiteral("utilisateurs"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TParamPwdForm(dm, parent);
    });
}
