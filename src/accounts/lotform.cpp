/*
 * Base dialog of the batch printing screens. It copies the widgets of its layout into public
 * pointers for the derived screens, sets the period to the last month, loads the operators with
 * their tick column and sizes itself to the parent's window. period checks both dates and fills an
 * open bound. LotProgress wraps a window-modal progress dialog that stays open until the object is
 * destroyed.
 */
#include "lotform.h"
#include "ui_lotform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "lotselection.h"
#include "platform.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressDialog>

TLotForm::TLotForm(TDataModule1 &dm, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::LotForm>()), m_dm(dm)
{
    ui->setupUi(this);
    // The pointers are taken from the layout right after setupUi, before any code below or in a
    // derived screen uses them.
    EditDu = ui->EditDu; EditAu = ui->EditAu; SpinCopies = ui->SpinCopies;
    RadioButtonF = ui->RadioButtonF; RadioButtonNF = ui->RadioButtonNF; RadioButtonAll = ui->RadioButtonAll;
    ButtonImprimer = ui->ButtonImprimer; ButtonPdf = ui->ButtonPdf; ButtonAll = ui->ButtonAll;
    ButtonNone = ui->ButtonNone; GridMembres = ui->GridMembres;

    Fields::setupDate(EditDu);
    Fields::setupDate(EditAu);
    const QDate today = Platform::today();
    EditDu->setText(TDataModule1::FormatDate(today.addMonths(-1)));
    EditAu->setText(TDataModule1::FormatDate(today));
    // The data module's contact type search is set to "1" before the operators are loaded.
    m_dm.idtypcontactsearch = QStringLiteral("1");
    bool trtok = true;
    // LoadOperators fills the grid and returns the column of its tick boxes, which TickAll and
    // Ticked use.
    ColCheck = Lot::LoadOperators(m_dm, GridMembres, {}, trtok);
    connect(ButtonAll, &QPushButton::clicked, this, [this] { Lot::TickAll(GridMembres, ColCheck, true); });
    connect(ButtonNone, &QPushButton::clicked, this, [this] { Lot::TickAll(GridMembres, ColCheck, false); });
    // The dialog takes its parent window's size, or 1000 by 650 without one.
    if (parent && parent->window())
        resize(parent->window()->size());
    else
        resize(1000, 650);
}

TLotForm::~TLotForm() = default;

QGroupBox *TLotForm::paramsGroup() const
{
    return ui->GroupBoxParams;
}

QGroupBox *TLotForm::filterGroup() const
{
    return ui->GroupBoxFiltre;
}

bool TLotForm::period(QDate &start, QDate &end) const
{
    // Only a blank date opens the period: a date begun or impossible is said,
    // never widened to every date.
    const std::pair<QLineEdit *, QString> bounds[] = {{EditDu, QStringLiteral("Date de début incorrecte")},
                                                      {EditAu, QStringLiteral("Date de fin incorrecte")}};
    for (const auto &[edit, refusal] : bounds) {
        const QString t = Fields::dateText(edit->text().trimmed());
        // Text that was typed but is not a valid date is refused and the focus goes back to that
        // field.
        if (!t.isEmpty() && !Fields::validDate(t)) {
            Dlg::warning(refusal);
            edit->setFocus();
            return false;
        }
    }
    start = TDataModule1::ParseDate(EditDu->text().trimmed());
    // A blank "Du" opens the period from 1900-01-01.
    if (!start.isValid())
        start = QDate(1900, 1, 1);
    end = TDataModule1::ParseDate(EditAu->text().trimmed());
    if (!end.isValid()) {
        end = Platform::today();
    } else if (end < start) {
        Dlg::warning(QStringLiteral("Période incorrecte"));
        return false;
    }
    return true;
}

QList<int> TLotForm::tickedRows() const
{
    return Lot::Ticked(GridMembres, ColCheck);
}

LotProgress::LotProgress(const QString &label, int total, QWidget *parent)
    : m_dlg(std::make_unique<QProgressDialog>(label, QStringLiteral("Arrêter"), 0, total, parent))
{
    m_dlg->setWindowTitle(QStringLiteral("Impression multiple"));
    m_dlg->setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once. With auto reset and auto close off,
    // reaching the total neither resets nor hides it.
    m_dlg->setMinimumDuration(0);
    m_dlg->setAutoReset(false);
    m_dlg->setAutoClose(false);
    m_dlg->setValue(0);
}

LotProgress::~LotProgress() = default;

bool LotProgress::step(int done, const QString &what)
{
    m_dlg->setLabelText(what);
    m_dlg->setValue(done);
    // The run is synchronous, so events are processed here to repaint the dialog and to notice a
    // click on "Arrêter".
    QCoreApplication::processEvents();
    return !m_dlg->wasCanceled();
}
