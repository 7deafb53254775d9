#pragma once
// The balance of all accounts of one kind of contact (operators from the
// main menu): late fees, struck-off contacts and negative balances in red;
// Ctrl+F searches, "Export Excel" and "Imprimer" the grid.
#include <QDialog>
#include <memory>

class TDataModule1;
class TAdvStringGrid;
class QPushButton;
namespace Ui { class BalanceForm; }

class TBalanceForm : public QDialog {
    Q_OBJECT
public:
    TBalanceForm(TDataModule1 &dm, const QString &idtypcontact, QWidget *parent = nullptr);
    ~TBalanceForm() override;

    TAdvStringGrid *Grid = nullptr;
    QPushButton *ButtonExport = nullptr, *ButtonPrint = nullptr;

    void refresh();
    void ButtonExportClick();
    void ButtonPrintClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TDataModule1 &m_dm;
    QString m_type;
    std::unique_ptr<Ui::BalanceForm> ui;
};
