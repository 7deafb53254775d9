/*
 * Lets the user pick one row from a grid in a dialog, passing the double-clicked data row to the
 * derived screen's pickRow(). The screen fills the grid and calls setLoaded() before exec(). When
 * that load failed, exec() returns Rejected without ever showing the window.
 */
#include "gridpickform.h"
#include "advgrid.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

TGridPickForm::TGridPickForm(const QString &title, const QString &gridName, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setRowSelect(true);
    AdvStringGrid1->setAccessibleName(gridName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(AdvStringGrid1);
    PreparesearchFooter(AdvStringGrid1);
    connect(AdvStringGrid1, &TAdvStringGrid::rowDoubleClicked, this, &TGridPickForm::AdvStringGrid1DblClick);
    resize(720, 460);
}

void TGridPickForm::AdvStringGrid1DblClick(int row)
{
    // Row 0 is the header; rows outside the grid pick nothing.
    if (row >= 1 && row < AdvStringGrid1->rowCount())
        pickRow(row);
}

int TGridPickForm::exec()
{
    if (!m_loaded) {
        // result() is set too, for callers that read it rather than the value exec() returns.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TGridPickForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QWidget *owner = parentWidget()) {
        const QPoint c = owner->mapToGlobal(owner->rect().center());
        // The dialog is centred after the base show, once its size is known. With no parent, the
        // position the system chose is kept.
        move(c.x() - width() / 2, c.y() - height() / 2);
    }
}

void TGridPickForm::keyPressEvent(QKeyEvent *e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_F) {
        AdvStringGrid1->showSearchBar();
        return;
    }
    QDialog::keyPressEvent(e);
}
