#include "paramalerteform.h"
#include "datamodule.h"
#include "dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The database refuses the same values: ten years, ten thousand hours.
const int kJoursMax = 3650;
const int kHeuresMax = 10000;
} // namespace

TParamAlerteForm::TParamAlerteForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
    setWindowTitle(QStringLiteral("Délai de génération des alertes"));
    auto *title = new QLabel(QStringLiteral("Déclenchement des alertes Cardex"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);

    EditJours = new QSpinBox(this);
    EditHeures = new QSpinBox(this);
    // Wider than the bounds: a value over them is typed as it is and
    // refused by "Valider" with its reason.
    for (QSpinBox *s : {EditJours, EditHeures}) {
        s->setRange(0, 99999);
        s->setAlignment(Qt::AlignRight);
        s->setMinimumWidth(90);
    }
    EditJours->setToolTip(QStringLiteral("De 0 à %1 jours").arg(kJoursMax));
    EditHeures->setToolTip(QStringLiteral("De 0 à %1 heures").arg(kHeuresMax));
    auto *lj = new QLabel(QStringLiteral("- Calendaires à "), this);
    auto *lh = new QLabel(QStringLiteral("- Horaires à"), this);
    lj->setBuddy(EditJours);
    lh->setBuddy(EditHeures);
    EditJours->setAccessibleName(QStringLiteral("Calendaires à (jours)"));
    EditHeures->setAccessibleName(QStringLiteral("Horaires à (heures)"));
    auto *grid = new QGridLayout;
    grid->addWidget(lj, 0, 0);
    grid->addWidget(EditJours, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("jours"), this), 0, 2);
    grid->addWidget(lh, 1, 0);
    grid->addWidget(EditHeures, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("heures"), this), 1, 2);

    auto *valider = new QPushButton(QStringLiteral("Valider"), this);
    auto *annuler = new QPushButton(QStringLiteral("Annuler"), this);
    valider->setDefault(true);
    annuler->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(valider);
    buttons->addWidget(annuler);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(valider, &QPushButton::clicked, this, &TParamAlerteForm::ButtonValiderClick);
    connect(annuler, &QPushButton::clicked, this, &TParamAlerteForm::ButtonAnnulerClick);
}

void TParamAlerteForm::ButtonAnnulerClick()
{
    auto read = [this](const QString &key) {
        bool trtok = true;
        bool ok = false;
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
    if (EditJours->value() > kJoursMax)
        return refuse(EditJours, QStringLiteral("Délai des alertes calendaires incorrect : de 0 à %1 jours.").arg(kJoursMax));
    if (EditHeures->value() > kHeuresMax)
        return refuse(EditHeures, QStringLiteral("Délai des alertes horaires incorrect : de 0 à %1 heures.").arg(kHeuresMax));
    if (m_dm.UpdateParam(QStringLiteral("ALERTEJOUR"), QString::number(EditJours->value())))
        m_dm.ParamAlterteJour = EditJours->value();
    if (m_dm.UpdateParam(QStringLiteral("ALERTEHEUR"), QString::number(EditHeures->value())))
        m_dm.ParamAlterteHeure = EditHeures->value();
}
