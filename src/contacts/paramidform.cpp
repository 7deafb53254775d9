/*
 * Edits one numbering setting through a combo box: the stored prefix is shown as a choice when the
 * form opens or is cancelled, and the selected entry is turned back into a prefix when validated.
 */
#include "paramidform.h"
#include "ui_paramidform.h"

#include "datamodule.h"
#include "dialogs.h"

TParamIdForm::TParamIdForm(TDataModule1 &dm, const QString &key, const QString &caption,
                           const QString &explanation, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), cparam(key), m_dm(dm),
      ui(std::make_unique<Ui::ParamIdForm>())
{
    ui->setupUi(this);
    setWindowTitle(caption);
    ui->LabelExplication->setText(explanation);
    ComboBoxNumerotation = ui->ComboBoxNumerotation;
    ComboBoxNumerotation->setAccessibleName(explanation);
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TParamIdForm::ButtonValidClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TParamIdForm::ButtonCancelClick);
    ButtonCancelClick();
}

TParamIdForm::~TParamIdForm() = default;

QString TParamIdForm::choiceOf(const QString &prefix)
{
    QString c = prefix;
    // A prefix ending in A gets six placeholders, one ending in M gets four: "AA" → "AA XXXXXX",
    // "AAMM" → "AAMM XXXX". The first suffix ends in X, so the two never both apply.
    if (c.endsWith(QLatin1Char('A')))
        c += QStringLiteral(" XXXXXX");
    if (c.endsWith(QLatin1Char('M')))
        c += QStringLiteral(" XXXX");
    return c.isEmpty() ? QStringLiteral("X") : c;
}

QString TParamIdForm::prefixOf(const QString &choice)
{
    return choice == QLatin1String("X") ? QString() : choice.section(QLatin1Char(' '), 0, 0);
}

void TParamIdForm::ButtonCancelClick()
{
    bool trtok = false;
    const QString stored = m_dm.GetParam(cparam, true, trtok);
    // When the setting cannot be read, or its choice is not in the list, nothing is selected.
    ComboBoxNumerotation->setCurrentIndex(trtok ? ComboBoxNumerotation->findText(choiceOf(stored), Qt::MatchExactly)
                                                : -1);
}

void TParamIdForm::ButtonValidClick()
{
    if (m_dm.UpdateParam(cparam, prefixOf(ComboBoxNumerotation->currentText())))
        Dlg::info(QStringLiteral("Mise à jour effectuée"));
}
