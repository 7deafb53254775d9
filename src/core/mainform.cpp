/*
 * Sets up the main window with a single Quitter action; on close it ends any open transaction and
 * disconnects the data module before accepting the close.
 */
#include "mainform.h"
#include "datamodule.h"

#include <QCloseEvent>
#include <QMenuBar>

TMainForm::TMainForm(TDataModule1 &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Tavelmir"));
    QAction *quit = menuBar()->addAction(QStringLiteral("Quitter"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    resize(1024, 700);
}

TMainForm::~TMainForm() = default;

void TMainForm::RefreshAlertes() {}

void TMainForm::closeEvent(QCloseEvent *e)
{
    if (m_dm.inTransaction() && !m_dm.CommitTransaction())
        m_dm.RollBackTransaction();
    m_dm.disconnect();
    e->accept();
}
