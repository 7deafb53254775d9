/*
 * Dialog for the two alert lead times, in days and in hours, stored as the parameters ALERTEJOUR
 * and ALERTEHEUR. The constructor builds the generated form and widens the spin boxes.
 * ButtonAnnulerClick reads the stored values into them, and the registry calls it right after
 * construction. ButtonValiderClick checks the bounds, writes each value, and copies it into the
 * data module's cached field only when that write succeeds.
 */
#include "paramalerteform.h"
#include "ui_paramalerteform.h"
#include "datamodule.h"
#include "dialogs.h"

#include <QPushButton>
#include <QSpinBox>

namespace {
// The database refuses the same values: ten years, ten thousand hours.
const int kJoursMax = 3650;
const int kHeuresMax = 10000;
} // namespace

TParamAlerteForm::TParamAlerteForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
    Ui::ParamAlerteForm ui;   // paramalerteform.ui
    ui.setupUi(this);
    EditJours = ui.EditJours;
    EditHeures = ui.EditHeures;
    QFont f = ui.LabelTitre->font();
    f.setBold(true);
    // The title is 1.2 times the inherited size, e.g. 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    ui.LabelTitre->setFont(f);
    // Wider than the bounds: a value over them is typed as it is and
    // refused by "Valider" with its reason.
    for (QSpinBox *s : {EditJours, EditHeures}) {
        s->setRange(0, 99999);
        s->setAlignment(Qt::AlignRight);
        s->setMinimumWidth(90);
    }
    EditJours->setToolTip(QStringLiteral("De 0 à %1 jours").arg(kJoursMax));
    EditHeures->setToolTip(QStringLiteral("De 0 à %1 heures").arg(kHeuresMax));
    connect(ui.ButtonValider, &QPushButton::clicked, this, &TParamAlerteForm::ButtonValiderClick);
    connect(ui.ButtonAnnuler, &QPushButton::clicked, this, &TParamAlerteForm::ButtonAnnulerClick);
}

void TParamAlerteForm::ButtonAnnulerClick()
{
    auto read = [this](const QString &key) {
        bool trtok = true;
        bool ok = false;
        // " 30 " gives 30 after trimming; an empty or non-numeric stored value shows as 0.
        const int n = m_dm.GetParam(key, true, trtok).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    EditJours->setValue(read(QStringLiteral("ALERTEJOUR")));
    EditHeures->setValue(read(QStringLiteral("ALERTEHEUR")));
}

void TParamAlerteForm::ButtonValiderClick()
{
    auto refuse = [](QSpinBox *s, const QString &text) {
        Dlg::warning(text);
        s->setFocus();
    };
    // Days are checked first, so when both values are too large only the days are reported. The
    // spin boxes cannot go below 0, so only the upper bound is tested.
    if (EditJours->value() > kJoursMax)
        return refuse(EditJours, QStringLiteral("Délai des alertes calendaires incorrect : de 0 à %1 jours.").arg(kJoursMax));
    if (EditHeures->value() > kHeuresMax)
        return refuse(EditHeures, QStringLiteral("Délai des alertes horaires incorrect : de 0 à %1 heures.").arg(kHeuresMax));
    // The two writes are independent: a failed first write does not stop the second, and a failed
    // write leaves its cached field at its old value.
    if (m_dm.UpdateParam(QStringLiteral("ALERTEJOUR"), QString::number(EditJours->value())))
        m_dm.ParamAlterteJour = EditJours->value();
    if (m_dm.UpdateParam(QStringLiteral("ALERTEHEUR"), QString::number(EditHeures->value())))
        m_dm.ParamAlterteHeure = EditHeures->value();
}
