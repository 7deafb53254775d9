/*
 * Dialog for two stored settings, the rate in TTVA and the Y/N display flag in AFFTVA, read with
 * TDataModule1::GetParam and written with UpdateParam. The constructor loads them through the
 * cancel handler, so Cancel only reloads the fields from the database. An event filter reformats
 * the rate when the field loses focus. Validate checks the typed rate first, then writes TTVA and
 * then AFFTVA.
 */
#include "paramtvadefform.h"
#include "ui_paramtvadefform.h"

#include "datamodule.h"
#include "dialogs.h"

#include <QEvent>
#include <QRegularExpression>

TParamTvaDefForm::TParamTvaDefForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::ParamTvaDefForm>())
{
    ui->setupUi(this);
    EditTaux = ui->EditTaux;
    CheckBoxAff = ui->CheckBoxAff;
    // Without this, eventFilter would never see EditTaux's focus-out events.
    EditTaux->installEventFilter(this);
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TParamTvaDefForm::ButtonValidClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TParamTvaDefForm::ButtonCancelClick);
    // The form opens showing the stored values.
    ButtonCancelClick();
}

TParamTvaDefForm::~TParamTvaDefForm() = default;

bool TParamTvaDefForm::eventFilter(QObject *watched, QEvent *event)
{
    // leaving the rate writes it with its two decimals
    if (watched == EditTaux && event->type() == QEvent::FocusOut) {
        const QString completed = TDataModule1::CompleteCurrency(EditTaux->text());
        if (!completed.isEmpty())   // what is not a number stays as typed
            EditTaux->setText(completed);
    }
    // The event is passed on to the base filter rather than consumed, so the line edit still
    // handles losing focus.
    return QDialog::eventFilter(watched, event);
}

void TParamTvaDefForm::ButtonCancelClick()
{
    bool trtok = false;
    // trtok is filled but not tested here.
    const QString rate = m_dm.GetParam(QStringLiteral("TTVA"), true, trtok).trimmed();
    static const QRegularExpression amount(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    // Anything that does not match, such as "5,5", "-1", "5." or an empty read, shows as "0.00".
    EditTaux->setText(amount.match(rate).hasMatch() ? rate : QStringLiteral("0.00"));
    // Only an exact "Y" after trimming checks the box; "y", "N" or empty leave it unchecked.
    CheckBoxAff->setChecked(m_dm.GetParam(QStringLiteral("AFFTVA"), true, trtok).trimmed() == QLatin1String("Y"));
}

void TParamTvaDefForm::ButtonValidClick()
{
    const QString typed = EditTaux->text().trimmed();
    // "." only, two decimals at most, 0 to 100: what the database accepts
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,2})?$"));
    // "19.6" passes. "150" and "5.555" fail the pattern. "100.5" passes the pattern but fails the
    // > 100 test.
    if (!decimal.match(typed).hasMatch() || typed.toDouble() > 100.0) {
        Dlg::warning(QStringLiteral("Taux de tva incorrect"));
        EditTaux->setFocus();
        return;
    }
    // The stored text is normalised, so "5.5" is written as "5.50" and the field is updated to
    // match.
    const QString rate = TDataModule1::CompleteCurrency(typed);
    EditTaux->setText(rate);
    // Because of &&, AFFTVA is written only if TTVA succeeded. If the second write fails, the new
    // TTVA is already stored.
    const bool stored = m_dm.UpdateParam(QStringLiteral("TTVA"), rate)
        && m_dm.UpdateParam(QStringLiteral("AFFTVA"), CheckBoxAff->isChecked() ? QStringLiteral("Y")
                                                                               : QStringLiteral("N"));
    if (stored)
        Dlg::info(QStringLiteral("Mise à jour effectuée"));
    else
        Dlg::warning(QStringLiteral("La mise à jour a échoué"));
}
