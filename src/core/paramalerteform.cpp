/*
 * Builds a fixed-size dialog for editing the two alert delays, in days and in hours, which are
 * stored as the ALERTEJOUR and ALERTEHEUR parameters. ButtonAnnulerClick rereads both parameters
 * into the spin boxes, so it also fills the dialog before it is first shown. ButtonValiderClick
 * writes each value back and copies it into the data module's in-memory field only when that
 * parameter's update succeeded. The dialog keeps no state of its own beyond the two spin boxes and
 * the data module it was given.
 */
#include "paramalerteform.h"
#include "datamodule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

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
    // the bounds the database keeps these settings within
    EditJours->setRange(0, 3650);
    EditHeures->setRange(0, 10000);
    // Both spin boxes get the same alignment and minimum width so the two rows line up in the
    // grid.
    for (QSpinBox *s : {EditJours, EditHeures}) {
        s->setAlignment(Qt::AlignRight);
        s->setMinimumWidth(90);
    }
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

// Cancel does not close the dialog: it throws away the edits by reloading the stored values.
void TParamAlerteForm::ButtonAnnulerClick()
{
    // Reads one parameter as a whole number. A missing, blank or non-numeric value gives 0. A
    // stored value outside a spin box's range is clamped by setValue, so 5000 days would show as
    // 3650.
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
    // Each key is written on its own: a refused day count does not stop the hours from being
    // tried, and the data module field of a refused key keeps its old value.
    if (m_dm.UpdateParam(QStringLiteral("ALERTEJOUR"), QString::number(EditJours->value())))
        m_dm.ParamAlterteJour = EditJours->value();
    if (m_dm.UpdateParam(QStringLiteral("ALERTEHEUR"), QString::number(EditHeures->value())))
        m_dm.ParamAlterteHeure = EditHeures->value();
}
