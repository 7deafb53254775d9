#pragma once
// "Amendement du bon de lancement": the document-control values, the
// approval number, the next work-order number, the kind of work orders and
// the versions of the stored template "BL".
#include <QDialog>
#include <memory>

class TDataModule1;
class QComboBox;
class QGroupBox;
class QLineEdit;
namespace Ui { class BLParamForm; }

class TBLParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TBLParamForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TBLParamForm() override;

    QLineEdit *EditPage = nullptr, *EditEdition = nullptr, *EditAmend = nullptr, *EditDate = nullptr;
    QLineEdit *EditAgrement = nullptr, *EditNumBl = nullptr;
    QComboBox *ComboBoxTypeBl = nullptr;     // "Défaut", "Word"
    QGroupBox *GroupBoxExport = nullptr;
    QComboBox *ComboBoxExport = nullptr;     // the versions
    QComboBox *ComboBoxImport = nullptr;     // "Nouvelle version", then the versions
    QLineEdit *EditFileExport = nullptr, *EditFileImport = nullptr;

    void ButtonCancelClick();
    void ButtonValidClick();
    void ButtonExportClick();
    void ButtonImportClick();

private:
    void loadVersions();
    void pickFile(QLineEdit *edit, bool save);

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::BLParamForm> ui;
};
