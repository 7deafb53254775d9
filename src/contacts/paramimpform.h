#pragma once
// Default copies of printed maintenance sheets and statements, and the
// shop's logo (a JPEG of at most 120 x 80 pixels kept in the database).
#include <QDialog>
#include <memory>

class TDataModule1;
class QLineEdit;
namespace Ui { class ParamImpForm; }

class TParamImpForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamImpForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TParamImpForm() override;

    QLineEdit *EditImpEnt = nullptr;
    QLineEdit *EditImpRel = nullptr;
    QLineEdit *EditLogo = nullptr;   // the logo file shown

    void ButtonCancelClick();
    void ButtonValidClick();
    void ButtonLogoClick();
    // A logo file given as if picked: kept when it is a JPEG small enough.
    bool pickLogo(const QString &file);

private:
    void showPreview();

    TDataModule1 &m_dm;
    std::unique_ptr<Ui::ParamImpForm> ui;
};
