#pragma once
// The ATA codes, the kinds of equipment.  72 (engines), 60 (propellers) and
// 74 (ignition) are relied upon by the equipment screens: their labels may
// change, their codes not; a code in use is neither renumbered nor deleted.
#include <QDialog>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class QLineEdit;
namespace Ui { class AtaForm; }

// The ATA codes with their count of equipment; returns the number of rows.
int ChargeListeATA(TDataModule1 &dm, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok);

class TAtaForm : public QDialog {
    Q_OBJECT
public:
    explicit TAtaForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TAtaForm() override;

    TAdvStringGrid *Grid = nullptr;
    QLineEdit *EditCode = nullptr, *EditLib = nullptr;

    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void rowClicked(int row);   // from 1

    void reject() override;

private:
    void startEditing(bool inserting);
    void setEditing(bool editing);   // the entries or the list, and their buttons

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::AtaForm> ui;
    EditSession *m_session = nullptr;
    QString m_oldCode, m_kind = QStringLiteral("EQP"), m_count;
};
