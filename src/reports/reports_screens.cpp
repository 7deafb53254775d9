/*
 * Registers the reports screens by key, each with a factory that creates a new dialog for the data
 * module and parent.
 */
#include "reports_screens.h"
#include "formexport.h"
#include "historiquemodif.h"
#include "screenregistry.h"

void RegisterReportsScreens()
{
    Screens::add(QStringLiteral("extraction"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
        auto *f = new TFormExport(dm, parent);
        // Applies the optional preselected table to the export screen.
        if (!a.preselect.isEmpty())
            f->setTable(a.preselect);
        return f;
    });
    Screens::add(QStringLiteral("historique"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new THistoriqueModifForm(dm, parent);
    });
}
