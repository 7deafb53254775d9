#pragma once
// "Bilan Annuel par exploitant": the year's billing per operator and month
// (grid, upper half) and the chart of the year with up to two years before
// (lower half); "Imprimer" writes "bilan_" + year + ".pdf".
#include <QDialog>

class TDataModule1;
class TAdvStringGrid;
class QChartView;
class QComboBox;
class QPushButton;
struct BilanSeries;

class TBilanAnnuelForm : public QDialog {
    Q_OBJECT
public:
    explicit TBilanAnnuelForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TBilanAnnuelForm() override;

    QComboBox *ComboBoxAnnee = nullptr;
    TAdvStringGrid *Grid = nullptr;
    QChartView *Chart = nullptr;
    QPushButton *ButtonPrint = nullptr, *ButtonExport = nullptr;

    void ComboBoxAnneeChange();
    void ButtonPrintClick();
    void ButtonExportClick();
    // The series drawn for the chosen year.
    const QList<BilanSeries> &series() const;
    // The file the last "Imprimer" wrote, empty when none.
    QString lastPdf() const { return m_lastPdf; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void drawChart();
    void fitNames();

    TDataModule1 &m_dm;
    int m_namesWidth = 0;   // the name column fitted to the names
    QList<BilanSeries> *m_series;
    QString m_lastPdf;
};
