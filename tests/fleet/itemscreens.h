#pragma once
// What the equipment and AD/SB screen tests share: the lists those screens
// open, answered as a user choosing in them would.
#include "advgrid.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "equipsearchform.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>

namespace ItemScreens {

// The aircraft search list answered with *chosen (read when it opens);
// any other screen is closed.
inline std::function<int(QDialog *)> pickAircraft(TDataModule1 &dm, const QString *chosen)
{
    return [&dm, chosen](QDialog *d) {
        if (!qobject_cast<TAircraftSearchNameForm *>(d))
            return int(QDialog::Rejected);
        dm.idsearch = *chosen;
        return int(QDialog::Accepted);
    };
}

// The item chooser: a double click on the first row whose column starts
// with that text; closed when there is none.
inline std::function<int(QDialog *)> pickItem(int column, const QString &start)
{
    return [column, start](QDialog *d) {
        auto *s = qobject_cast<TEqpVisADSearchForm *>(d);
        if (!s)
            return int(QDialog::Rejected);
        TAdvStringGrid *g = s->AdvStringGrid1;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->Cells(column, r).startsWith(start)) {
                s->AdvStringGrid1DblClick(r);
                return s->result();
            }
        return int(QDialog::Rejected);
    };
}

// An AD/SB repeated every 12 months and 100 h, applied as "APPL", on the
// AD/SB screen or the multiple entry (their fields share names).
template <class Form>
void repeatEveryYearOr100h(Form &f)
{
    f.ComboBoxSuivi->setCurrentIndex(2);   // date et heures
    f.EditPotCal->setText(QStringLiteral("12"));
    f.ComboBoxCalUnit->setCurrentIndex(1);   // mois
    f.EditPotHdvH->setText(QStringLiteral("100"));
    f.EditPotHdvM->setText(QStringLiteral("00"));
    f.ComboBoxAction->setCurrentIndex(3);
}

} // namespace ItemScreens
