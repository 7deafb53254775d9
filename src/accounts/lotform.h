#pragma once
// The layout and the shared steps of the batch printing screens (sheets,
// statements): the period, the copies, the operators ticked, the progress
// of a run.  The layout is lotform.ui.
#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

class QGroupBox;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TAdvStringGrid;
class TDataModule1;
namespace Ui {
class LotForm;
}

class TLotForm : public QDialog {
    Q_OBJECT
public:
    TLotForm(TDataModule1 &dm, QWidget *parent);
    ~TLotForm() override;

    QLineEdit *EditDu = nullptr, *EditAu = nullptr;
    QSpinBox *SpinCopies = nullptr;
    QRadioButton *RadioButtonF = nullptr, *RadioButtonNF = nullptr, *RadioButtonAll = nullptr;
    QPushButton *ButtonImprimer = nullptr, *ButtonPdf = nullptr, *ButtonAll = nullptr, *ButtonNone = nullptr;
    TAdvStringGrid *GridMembres = nullptr;
    int ColCheck = 0;

protected:
    // The period: "Du" or 01/01/1900, "Au" or today when left blank; false
    // after a date that is none or "Période incorrecte".
    bool period(QDate &start, QDate &end) const;
    QList<int> tickedRows() const;
    QGroupBox *paramsGroup() const;
    QGroupBox *filterGroup() const;

    std::unique_ptr<Ui::LotForm> ui;
    TDataModule1 &m_dm;
};

// The progress of a batch run, one step per document; the user may stop
// it between two documents.
class LotProgress {
public:
    LotProgress(const QString &label, int total, QWidget *parent);
    ~LotProgress();
    // Shows the step about to run; false when the user asked to stop.
    bool step(int done, const QString &what);

private:
    std::unique_ptr<QProgressDialog> m_dlg;
};
