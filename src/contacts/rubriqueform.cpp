/*
 * Dialog to browse and edit accounting headings. Each reset fills the grid with
 * ChargeListeRubrique. Selecting a row reloads that heading by its code in column 0 through
 * GetRubriqueById. An EditSession tracks editing: startEditing begins it and locks the grid and
 * action buttons, validate runs the checks and then WriteRubrique, and reset ends it, clears the
 * fields and reloads the list. Delete works only outside editing, on the heading shown.
 */
#include "rubriqueform.h"
#include "ui_rubriqueform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "answerbox.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "procanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TRubriqueForm::TRubriqueForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::RubriqueForm>())
{
    ui->setupUi(this);
    Grid = ui->Grid;
    EditCode = ui->EditCode;
    EditLib = ui->EditLib;
    ComboBoxType = ui->ComboBoxType;
    CheckBoxBanque = ui->CheckBoxBanque;
    ButtonNew = ui->ButtonNew;
    ButtonDelete = ui->ButtonDelete;
    ButtonModif = ui->ButtonModif;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;

    // Upper case as typed.
    EditCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ ]{0,4}")), EditCode));
    connect(EditCode, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText does not emit textEdited, so this causes no loop. The cursor is restored because
        // setText moves it to the end, so typing "a" between "A" and "B" leaves it after the new
        // "A".
        if (t != t.toUpper()) {
            const int pos = EditCode->cursorPosition();
            EditCode->setText(t.toUpper());
            EditCode->setCursorPosition(pos);
        }
    });
    Fields::limit(EditCode, RubLimits::Code, QStringLiteral("Code"));
    // Wide enough for five "W" plus 16 pixels, which fits the four-character code.
    EditCode->setMaximumWidth(EditCode->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 16);
    Fields::limit(EditLib, RubLimits::Lib, QStringLiteral("Libellé"));
    // Index order matters: 0 is "C" and 1 is "D" in both showRubrique and built.
    ComboBoxType->addItems({QStringLiteral("Crédit"), QStringLiteral("Débit")});
    Grid->setAccessibleName(windowTitle());
    Grid->setSortable(false);

    m_session = new EditSession(this);
    m_session->addPanel(ui->PanelData);

    connect(ButtonNew, &QPushButton::clicked, this, &TRubriqueForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TRubriqueForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TRubriqueForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TRubriqueForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TRubriqueForm::ButtonDeleteClick);
    // Row 0 is the header. Clicks are ignored while inserting so the blank new record is not
    // overwritten; during a modification the grid is disabled.
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->inserting() && row > 0)
            rowClicked(row);
    });
    reset();
}

TRubriqueForm::~TRubriqueForm() = default;

void TRubriqueForm::reset()
{
    m_session->end();
    showRubrique(Trubrique());
    ui->PanelData->setEnabled(false);
    ButtonValid->setEnabled(false);
    ButtonCancel->setEnabled(false);
    ButtonNew->setEnabled(true);
    ButtonDelete->setEnabled(true);
    ButtonModif->setEnabled(true);
    Grid->setEnabled(true);
    bool trtok = false;
    // trtok is not read here.
    ChargeListeRubrique(m_dm, Grid, true, trtok);
}

void TRubriqueForm::showRubrique(const Trubrique &r)
{
    EditCode->setText(r.IDRUB);
    EditLib->setText(r.LIBRUB);
    // Any other value gives index -1, no selection, which the "Type manquant" check then refuses.
    ComboBoxType->setCurrentIndex(r.IDTYPECPT == QLatin1String("C") ? 0 : r.IDTYPECPT == QLatin1String("D") ? 1 : -1);
    CheckBoxBanque->setChecked(r.BANQUE_CHEQUE == QLatin1String("Y"));
}

void TRubriqueForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    bool trtok = true;
    // A failed read or a code no longer found leaves the fields as they were.
    const Trubrique r = GetRubriqueById(m_dm, Grid->cellText(0, row), true, trtok);
    if (trtok && !r.IDRUB.isEmpty())
        showRubrique(r);
}

void TRubriqueForm::startEditing(bool inserting)
{
    m_session->begin(inserting);
    ui->PanelData->setEnabled(true);
    // The code is editable only for a new heading; a modification keeps its key.
    EditCode->setEnabled(inserting);   // the key of the heading
    ButtonValid->setEnabled(true);
    ButtonCancel->setEnabled(true);
    ButtonNew->setEnabled(false);
    ButtonDelete->setEnabled(false);
    ButtonModif->setEnabled(false);
    Grid->setEnabled(false);
    m_session->watchPanels();
    (inserting ? EditCode : EditLib)->setFocus();
}

void TRubriqueForm::ButtonNewClick()
{
    if (m_session->editing())
        return;
    showRubrique(Trubrique());
    startEditing(true);
}

void TRubriqueForm::ButtonModifClick()
{
    if (m_session->editing())
        return;
    // After reset the code field is empty, so Modify needs a row to have been clicked first.
    if (EditCode->text().trimmed().isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    startEditing(false);
}

Trubrique TRubriqueForm::built() const
{
    Trubrique r;
    r.IDRUB = EditCode->text().trimmed().toUpper();
    r.LIBRUB = EditLib->text().trimmed();
    r.IDTYPECPT = ComboBoxType->currentIndex() == 0 ? QStringLiteral("C")
                : ComboBoxType->currentIndex() == 1 ? QStringLiteral("D") : QString();
    r.BANQUE_CHEQUE = CheckBoxBanque->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The form always sends "N", so headings created here are never read-only.
    r.RONLY = QStringLiteral("N");
    return r;
}

void TRubriqueForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] {
        return EditSession::runChecks({
            {[this] { return !EditCode->text().trimmed().isEmpty(); }, QStringLiteral("Code manquant"), EditCode},
            {[this] { return !EditLib->text().trimmed().isEmpty(); }, QStringLiteral("Libellé manquant"), EditLib},
            {[this] { return ComboBoxType->currentIndex() >= 0; }, QStringLiteral("Type manquant"), ComboBoxType},
        });
    };
    w.write = [this](bool inserting) {
        return WriteRubrique(m_dm, built(), inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    // With no answer, nothing below runs and the fields and buttons stay as they are.
    const std::optional<ProcAnswer> a = m_session->validate(w);
    if (!a)
        return;
    reset();
    // The message is shown after the list has been reloaded behind it.
    if (!a->msg.trimmed().isEmpty())
        Dlg::info(a->msg);
}

void TRubriqueForm::ButtonCancelClick()
{
    reset();
}

void TRubriqueForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (EditCode->text().trimmed().isEmpty()) {
        Dlg::info(QStringLiteral("Veuillez d'abord choisir une ligne."));
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer cette rubrique ?")))
        return;
    // Built from the current fields; the delete procedure receives only IDRUB.
    const ProcAnswer a = WriteRubrique(m_dm, built(), QStringLiteral("delete"));
    // The list reloads only when the delete was accepted, so a refused heading stays on screen.
    if (a.accepted())
        reset();
    Dlg::answer(a);
}

void TRubriqueForm::reject()
{
    // While editing, mayClose decides whether the dialog may close.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
