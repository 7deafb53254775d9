#pragma once
// What the equipment and AD/SB screen tests share: the lists those screens
// open, answered as a user choosing in them would.
#include "advgrid.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "equipementform.h"
#include "equipsearchform.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QTest>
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

// One entry of the item made wrong for a check: "type", "designation",
// "suivi", "calunit", "action" unchosen or set to value, "datepose",
// "hdvposem", "potcal", "pothdvh", "pothdvm" typed as value.
inline void spoil(TEquipementForm &f, const QString &field, const QString &value)
{
    const QHash<QString, QComboBox *> lists{{QStringLiteral("type"), f.ComboBoxAta},
                                            {QStringLiteral("suivi"), f.ComboBoxSuivi},
                                            {QStringLiteral("calunit"), f.ComboBoxCalUnit},
                                            {QStringLiteral("action"), f.ComboBoxAction}};
    const QHash<QString, QLineEdit *> edits{{QStringLiteral("designation"), f.EditDesignation},
                                            {QStringLiteral("datepose"), f.EditDatePose},
                                            {QStringLiteral("hdvposem"), f.EditHdvPoseM},
                                            {QStringLiteral("potcal"), f.EditPotCal},
                                            {QStringLiteral("pothdvh"), f.EditPotHdvH},
                                            {QStringLiteral("pothdvm"), f.EditPotHdvM}};
    if (QComboBox *c = lists.value(field))
        c->setCurrentIndex(-1);
    else if (QLineEdit *e = edits.value(field))
        e->setText(value);
    else
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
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
