/*
 * Names the screens that can be opened and creates each one already filled. Any other name gives a
 * null pointer.
 */
#include "screens.h"
#include "datamodule.h"
#include "clientform.h"
#include "paramalerteform.h"

#include <QLineEdit>

bool ScreenAvailable(const QString &screen)
{
    return screen == QLatin1String("paramalertes") || screen == QLatin1String("contacts");
}

QDialog *CreateScreen(TDataModule1 &dm, const ScreenRequest &request, QWidget *parent)
{
    if (request.screen == QLatin1String("paramalertes")) {
        auto *f = new TParamAlerteForm(dm, parent);
        // Reuses the cancel handler to load the stored delays before the dialog is shown.
        f->ButtonAnnulerClick();
        return f;
    }
    // The kind is in idtypcontactsearch; "Vos coordonnées" (kind 0) opens on contact 0.
    if (request.screen == QLatin1String("contacts")) {
        auto *f = new TClientForm(dm, parent);
        // Only kind "0" is loaded here. Any other kind opens without a contact consulted by this
        // function.
        if (dm.idtypcontactsearch.trimmed() == QLatin1String("0")) {
            f->EditId->setText(QStringLiteral("0"));
            f->ButtonConsultClick();
        }
        return f;
    }
    return nullptr;
}
