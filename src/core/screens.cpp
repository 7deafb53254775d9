#include "screens.h"
#include "datamodule.h"
#include "paramalerteform.h"

bool ScreenAvailable(const QString &screen)
{
    return screen == QLatin1String("paramalertes");
}

QDialog *CreateScreen(TDataModule1 &dm, const ScreenRequest &request, QWidget *parent)
{
    if (request.screen == QLatin1String("paramalertes")) {
        auto *f = new TParamAlerteForm(dm, parent);
        f->ButtonAnnulerClick();
        return f;
    }
    return nullptr;
}
