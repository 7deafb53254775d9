/*
 * A dialog showing the balance of accounts for one contact type. The constructor takes the widgets
 * from the generated form, titles the window after the type and fills the grid once through
 * refresh. Export and print work on the grid as it is shown, and the Find key sequence opens the
 * grid's search bar.
 */
#include "balanceform.h"
#include "ui_balanceform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "gridexport.h"
#include "gridprint.h"
#include "opecompte.h"

#include <QKeyEvent>
#include <QPushButton>

TBalanceForm::TBalanceForm(TDataModule1 &dm, const QString &idtypcontact, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm), m_type(idtypcontact.trimmed()), ui(std::make_unique<Ui::BalanceForm>())
{
    ui->setupUi(this);
    Grid = ui->Grid;
    ButtonExport = ui->ButtonExport;
    ButtonPrint = ui->ButtonPrint;
    // The type is trimmed in the constructor, so " 1" also gets the operators' title.
    setWindowTitle(m_type == QLatin1String("1") ? QStringLiteral("Balance des comptes des exploitants")
                                                : QStringLiteral("Balance des comptes"));
    Grid->setAccessibleName(windowTitle());
    // The search bar is hidden until the Find shortcut in keyPressEvent shows it.
    PreparesearchFooter(Grid);
    Grid->hideSearchBar();
    connect(ButtonExport, &QPushButton::clicked, this, &TBalanceForm::ButtonExportClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TBalanceForm::ButtonPrintClick);
    connect(ui->ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

TBalanceForm::~TBalanceForm() = default;

void TBalanceForm::refresh()
{
    bool trtok = false;
    // ChargeGridBalance fills Grid and returns the row count, and trtok tells whether it ran. When
    // it did not, the label is cleared; otherwise it reads "1 compte" or, for example, "2
    // comptes".
    const int n = ChargeGridBalance(m_dm, m_type, Grid, true, trtok);
    ui->LabelCount->setText(trtok ? QString::number(n) + (n > 1 ? QStringLiteral(" comptes") : QStringLiteral(" compte"))
                                  : QString());
}

void TBalanceForm::ButtonExportClick()
{
    ExportGridExcel(m_dm, *Grid, true);
}

void TBalanceForm::ButtonPrintClick()
{
    Print_AdvStringGrid(windowTitle(), Rpt::FitMode::Shrink, Rpt::Orientation::Landscape, Grid);
}

void TBalanceForm::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Find)) {
        Grid->showSearchBar();
        return;
    }
    QDialog::keyPressEvent(e);
}
