#pragma once
// The shape every statistics screen shares: a selector (a year list, maybe
// ending with "Tous", or a period of two dates), one grid filled by a data
// operation, "Imprimer" (grid print with the caption as title) and "Export
// Excel".  Each statistic is a StatDef; the screen holds no other state.
#include "bandreport.h"

#include <QDialog>
#include <functional>
#include <memory>

class TDataModule1;
class TAdvStringGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
struct GridRows;
namespace Ui { class StatForm; }

class TStatForm;

struct StatDef {
    enum Selector { Year, YearAll, Period };
    QString caption;                 // window title and print title
    Selector selector = Year;
    Rpt::Orientation orientation = Rpt::Orientation::Landscape;
    QString group;                   // the selector's group box
    // The years of the list, in increasing order; false when the read failed.
    std::function<bool(TDataModule1 &, int &first, int &last)> years;
    // The rows for a year ("Tous" when chosen) or for two dates.
    std::function<GridRows(TDataModule1 &, const QString &a, const QString &b, bool &trtok)> rows;
    // Period: captions, checks in order, the period shown on opening and
    // whether it is computed at once.
    QString labelStart = QStringLiteral("du"), labelEnd = QStringLiteral("au"), consult = QStringLiteral("Consulter");
    QString badStart, badEnd, badPeriod;
    QString start, end;
    bool computeAtOnce = false;
    bool needsRows = false;          // print and export only with data rows
    bool sortable = true;
    bool searchBar = true;
    int headerHeight = 0;
    QString note, gridHint;
    // Follows the caption in the window title only (the print title is the caption).
    QString titleHint;
    // Hints of column headers, by column.
    QList<QPair<int, QString>> headerHints;
    // A right click on the grid (row -1: no row).
    std::function<void(TStatForm &, int row, const QPoint &)> context;
};

class TStatForm : public QDialog {
    Q_OBJECT
public:
    TStatForm(TDataModule1 &dm, const StatDef &def, QWidget *parent = nullptr);
    ~TStatForm() override;

    TAdvStringGrid *Grid = nullptr;
    QComboBox *ComboBoxAnnee = nullptr;
    QLineEdit *EditDebut = nullptr, *EditFin = nullptr;
    QPushButton *ButtonConsult = nullptr, *ButtonPrint = nullptr, *ButtonExport = nullptr;

    // Refills the grid for the chosen year.
    void ComboBoxAnneeChange();
    // Period: checks the dates, then fills the grid.
    void ButtonConsultClick();
    void ButtonPrintClick();
    void ButtonExportClick();

    const StatDef &def() const { return m_def; }
    // The hint shown over a column's header (empty when none).
    QString headerHint(int column) const;
    TDataModule1 &dm() { return m_dm; }
    // The number of data rows of the last computation.
    int rowCount() const { return m_rows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &a, const QString &b);
    void periodChanged();

    TDataModule1 &m_dm;
    StatDef m_def;
    std::unique_ptr<Ui::StatForm> ui;
    int m_rows = 0;
};

// A detail of a statistic: its grid and "Export Excel".
class TStatDetailForm : public QDialog {
    Q_OBJECT
public:
    TStatDetailForm(TDataModule1 &dm, const QString &caption, const QString &hint, QWidget *parent = nullptr);

    TAdvStringGrid *Grid = nullptr;
    QPushButton *ButtonExport = nullptr;

private:
    TDataModule1 &m_dm;
};
