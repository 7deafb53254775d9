/*
 * Edits the print settings: the default number of copies of two printed documents, kept as
 * settings IMPEXPENT and IMPEXPREL, and the logo, kept as binary document "LG" version 1.
 * ButtonCancelClick reloads all of them and also fills the form when it opens. ButtonLogoClick and
 * pickLogo change only the field and its preview; nothing reaches the database until
 * ButtonValidClick, which also copies the stored values into the data module's fields.
 */
#include "paramimpform.h"
#include "ui_paramimpform.h"

#include "bindoc.h"
#include "datamodule.h"
#include "dialogs.h"
#include "platform.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {
const int kLogoWidth = 120, kLogoHeight = 80;

// A stored value is shown as a whole number: " 3 " gives "3", while text or an empty value gives
// "0".
QString wholeOrZero(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0);
}
} // namespace

TParamImpForm::TParamImpForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::ParamImpForm>())
{
    ui->setupUi(this);
    EditImpEnt = ui->EditImpEnt;
    EditImpRel = ui->EditImpRel;
    EditLogo = ui->EditLogo;
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TParamImpForm::ButtonValidClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TParamImpForm::ButtonCancelClick);
    connect(ui->ButtonLogo, &QPushButton::clicked, this, &TParamImpForm::ButtonLogoClick);
    ButtonCancelClick();
}

TParamImpForm::~TParamImpForm() = default;

void TParamImpForm::ButtonCancelClick()
{
    bool trtok = false;
    EditImpEnt->setText(wholeOrZero(m_dm.GetParam(QStringLiteral("IMPEXPENT"), true, trtok)));
    EditImpRel->setText(wholeOrZero(m_dm.GetParam(QStringLiteral("IMPEXPREL"), true, trtok)));
    const TBinDoc logo = GetBinDocById(m_dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
    // The logo is shown only when the lookup succeeds and its file still exists on disk;
    // LogoFilename then follows it, which lets ButtonValidClick tell later whether the logo
    // changed.
    if (trtok && !logo.FILENAME.isEmpty() && QFileInfo::exists(logo.FILENAME)) {
        m_dm.LogoFilename = logo.FILENAME;
        EditLogo->setText(logo.FILENAME);
    } else {
        EditLogo->clear();
    }
    showPreview();
}

void TParamImpForm::showPreview()
{
    QImage img;
    const QFileInfo fi(EditLogo->text());
    if (!EditLogo->text().isEmpty() && fi.exists()
        && TDataModule1::LoadJPEGPictureFile(img, fi.absolutePath(), fi.fileName()))
        ui->ImageLogo->setPixmap(QPixmap::fromImage(img));
    else
        ui->ImageLogo->clear();
}

bool TParamImpForm::pickLogo(const QString &file)
{
    QImageReader reader(file, "jpeg");
    const QSize size = reader.size();
    // Only the image header is read here: a file that cannot be read or whose size cannot be found
    // is refused, and the current logo stays.
    if (!reader.canRead() || !size.isValid()) {
        Dlg::warning(QStringLiteral("Le fichier ") + QFileInfo(file).fileName()
                     + QStringLiteral(" n'est pas une image JPEG lisible : le logo n'est pas changé."));
        return false;
    }
    // The limits are inclusive: 120 × 80 is accepted and 121 × 80 refused.
    if (size.width() > kLogoWidth || size.height() > kLogoHeight) {
        Dlg::info(QStringLiteral("Cette image est trop grande : \nnous vous demandons de ne pas utiliser de photos de "
                                 "plus de\n120 Pixels de Large ou de 80 Pixels de haut"));
        return false;
    }
    EditLogo->setText(file);
    showPreview();
    return true;
}

void TParamImpForm::ButtonLogoClick()
{
    const QString current = EditLogo->text();
    // The file dialog opens on the current logo, or on logo.jpg in the Documents folder when none
    // is set.
    const QString start = !current.isEmpty()
        ? current
        : Platform::specialFolder(Platform::Folder::Documents) + QStringLiteral("/logo.jpg");
    QFileDialog dlg(this, QStringLiteral("Logo"), start, QStringLiteral("Fichier image JPEG (*.jpg)"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.selectFile(start);
    if (Dlg::exec(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString picked = dlg.selectedFiles().constFirst();
    if (QFileInfo::exists(picked))
        pickLogo(picked);
}

void TParamImpForm::ButtonValidClick()
{
    struct Copies { QLineEdit *edit; const char *key; int *copy; const char *what; };
    const Copies all[] = {{EditImpEnt, "IMPEXPENT", &m_dm.ParamImpent, "fiches d'entretien"},
                          {EditImpRel, "IMPEXPREL", &m_dm.ParamImpRel, "relevés de compte"}};
    // checked on screen first: nothing is stored unless both read as copies
    for (const Copies &c : all) {
        bool ok = false;
        const int n = c.edit->text().trimmed().toInt(&ok);
        // A value such as "12a", "-1" or "100" stops the whole action and moves the focus to its
        // field.
        if (!ok || n < 0 || n > 99) {
            Dlg::warning(QStringLiteral("Nombre d'exemplaires des ") + QString::fromUtf8(c.what)
                         + QStringLiteral(" incorrect : un nombre entier de 0 à 99."));
            c.edit->setFocus();
            return;
        }
    }
    bool allStored = true;
    for (const Copies &c : all) {
        // Stored in normal form: "007" becomes "7".
        const QString v = QString::number(c.edit->text().trimmed().toInt());
        // The data module's copy changes only when the setting was written.
        if (m_dm.UpdateParam(QString::fromLatin1(c.key), v))
            *c.copy = v.toInt();
        else
            allStored = false;
    }
    const QString logo = EditLogo->text();
    // The logo is written only when it differs from the one last loaded or stored, under the same
    // ID and version that ButtonCancelClick reads.
    if (!logo.isEmpty() && QFileInfo::exists(logo) && logo != m_dm.LogoFilename) {
        TBinDoc doc;
        doc.ID = QStringLiteral("LG");
        doc.VERSION = QStringLiteral("1");
        doc.EXTFILE = QStringLiteral("JPG");
        doc.FILENAME = logo;
        if (UpdateBinDocById(m_dm, doc, QStringLiteral("update")))
            m_dm.LogoFilename = logo;
        else
            allStored = false;
    }
    // The confirmation appears only when every write succeeded.
    if (allStored)
        Dlg::info(QStringLiteral("Mise à jour effectuée"));
}
