#pragma once
// The extraction screen "Export": the whole content of a table or view that
// the role may read, shown in a grid and written as a workbook, a text file
// or an HTML page.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ProgressTask;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
class TAdvStringGrid;
class TDataModule1;

namespace Rpt { enum class ExportKind; }
namespace Ui { class FormExport; }

class TFormExport : public QDialog {
    Q_OBJECT
public:
    explicit TFormExport(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TFormExport() override;

    // Preselects a table of the list ("TBAVION", "VEQUIPEMENT", "VARTICLE").
    void setTable(const QString &name);
    Rpt::ExportKind kind() const;

    void ComboTableChange();
    void RadioGroupTypeClick();
    void ButtonVisualiserClick();
    void ButtonDossierClick();
    void ButtonExtraireClick();

    QGroupBox *RadioGroupType;
    QRadioButton *RadioExcel;
    QRadioButton *RadioTexte;
    QRadioButton *RadioHtml;
    QComboBox *ComboTable;
    QLineEdit *EditDossier;
    QPushButton *ButtonDossier;
    QLineEdit *EditNom;
    QCheckBox *CheckOuvrir;
    QWidget *PanelBoutons;
    QPushButton *ButtonVisualiser;
    QPushButton *ButtonExtraire;
    QPushButton *ButtonAnnuler;
    QProgressBar *ProgressBar1;
    QLabel *LabelProgression;     // rows read or written so far, or why it stopped
    TAdvStringGrid *AdvStringGrid1;
    ProgressTask *Progression;    // the read or write under way, stopped by "Annuler"

    // "Annuler" (or closing the window) while a read or write runs stops it
    // and keeps the window open; otherwise it closes the window.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeButtons();
    void emptyGrid();

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::FormExport> ui;
};

// The name after a change of kind: a name that is not empty gets a "." when
// it has none, and everything after its last "." becomes the extension.
QString RenameForKind(const QString &nom, const QString &extension);
