/*
 * Edits the work-order settings that are stored as database parameters, and moves the "BL"
 * template into and out of the database. The fields are read from the parameters when the form
 * opens and again on "Annuler", and "Valider" writes them back one parameter at a time. Export
 * fetches the chosen template version as a local file and moves it to the chosen path. Import
 * stores a .doc file as a new version or over an existing one, then reloads the version lists.
 */
#include "blparamform.h"
#include "ui_blparamform.h"

#include "bindoc.h"
#include "blword.h"
#include "datamodule.h"
#include "dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// The parameters behind EditPage, EditEdition, EditAmend, EditDate and EditAgrement, in that
// order; ButtonCancelClick and ButtonValidClick index this array and their edit arrays together.
const char *const kParams[] = {"BLPAGE", "BLEDIT", "BLAMEND", "BLDATE", "NAGREMENT"};
} // namespace

TBLParamForm::TBLParamForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::BLParamForm>())
{
    ui->setupUi(this);
    EditPage = ui->EditPage;
    EditEdition = ui->EditEdition;
    EditAmend = ui->EditAmend;
    EditDate = ui->EditDate;
    EditAgrement = ui->EditAgrement;
    EditNumBl = ui->EditNumBl;
    ComboBoxTypeBl = ui->ComboBoxTypeBl;
    GroupBoxExport = ui->GroupBoxExport;
    ComboBoxExport = ui->ComboBoxExport;
    ComboBoxImport = ui->ComboBoxImport;
    EditFileExport = ui->EditFileExport;
    EditFileImport = ui->EditFileImport;
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TBLParamForm::ButtonValidClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TBLParamForm::ButtonCancelClick);
    connect(ui->ButtonExport, &QPushButton::clicked, this, &TBLParamForm::ButtonExportClick);
    connect(ui->ButtonImport, &QPushButton::clicked, this, &TBLParamForm::ButtonImportClick);
    connect(ui->ButtonFileExport, &QPushButton::clicked, this, [this] { pickFile(EditFileExport, true); });
    connect(ui->ButtonFileImport, &QPushButton::clicked, this, [this] { pickFile(EditFileImport, false); });
    const QString start = m_dm.MesDocDir + QStringLiteral("BL.doc");
    EditFileExport->setText(start);
    EditFileImport->setText(start);
    // The fields are filled from the database through the same load that "Annuler" runs, then the
    // version lists are loaded.
    ButtonCancelClick();
    loadVersions();
}

TBLParamForm::~TBLParamForm() = default;

void TBLParamForm::ButtonCancelClick()
{
    QLineEdit *const edits[] = {EditPage, EditEdition, EditAmend, EditDate, EditAgrement};
    bool trtok = true;
    // A failed read stops the load at once, so every field after it keeps its previous text.
    for (int i = 0; i < 5; ++i) {
        const QString v = m_dm.GetParam(QString::fromLatin1(kParams[i]), true, trtok);
        if (!trtok)
            return;
        edits[i]->setText(v);
    }
    const QString num = m_dm.GetParam(QStringLiteral("BLDERNUM"), true, trtok);
    if (!trtok)
        return;
    int a = 0, b = 0;
    // The stored number is shown normalised: with yy = 25, "042/25" stays as it is, while "042/24"
    // or a malformed value shows as "001/25".
    EditNumBl->setText(ControleNumBl(num, a, b));
    const QString kind = m_dm.GetParam(QStringLiteral("TYPEBL"), true, trtok);
    if (!trtok)
        return;
    // Any stored kind other than "WORD" (case and surrounding spaces ignored) selects the first
    // entry.
    ComboBoxTypeBl->setCurrentIndex(kind.trimmed().toUpper() == QLatin1String("WORD") ? 1 : 0);
}

void TBLParamForm::loadVersions()
{
    bool trtok = true;
    // The versions come lowest first, so the export list preselects the highest and the export
    // group is disabled when there is none; index 0 of the import list is kept for a new version.
    const QStringList versions = GetListeBLVers(m_dm, QStringLiteral("BL"), true, trtok);
    ComboBoxExport->clear();
    ComboBoxExport->addItems(versions);
    if (!versions.isEmpty())
        ComboBoxExport->setCurrentIndex(int(versions.size()) - 1);
    GroupBoxExport->setEnabled(!versions.isEmpty());
    ComboBoxImport->clear();
    ComboBoxImport->addItem(QStringLiteral("Nouvelle version"));
    ComboBoxImport->addItems(versions);
    ComboBoxImport->setCurrentIndex(0);
}

void TBLParamForm::ButtonValidClick()
{
    int a = 0, b = 0;
    // The number is accepted only when ControleNumBl returns it unchanged: with yy = 25, "043/25"
    // passes, while "43/25" (no slash at index 3) and "043/24" both come back as "001/25" and are
    // refused.
    if (ControleNumBl(EditNumBl->text(), a, b) != EditNumBl->text()) {
        Dlg::warning(QStringLiteral("Prochain n° de bon de lancement incorrect\n"
                                    "Format attendu : NNN/YY (NNN = nombre à 3 chiffres, YY=année en cours)"));
        EditNumBl->setFocus();
        return;
    }
    const QString values[] = {EditPage->text(), EditEdition->text(), EditAmend->text(), EditDate->text(),
                              EditAgrement->text()};
    // Each parameter is written separately; a failed write stops here, so the earlier ones are
    // already saved and the later ones are untouched.
    for (int i = 0; i < 5; ++i)
        if (!m_dm.UpdateParam(QString::fromLatin1(kParams[i]), values[i]))
            return;
    if (!m_dm.UpdateParam(QStringLiteral("BLDERNUM"), EditNumBl->text()))
        return;
    if (!m_dm.UpdateParam(QStringLiteral("TYPEBL"),
                          ComboBoxTypeBl->currentIndex() == 1 ? QStringLiteral("WORD") : QStringLiteral("DEFAUT")))
        return;
    Dlg::info(QStringLiteral("Mise à jour effectuée"));
}

void TBLParamForm::pickFile(QLineEdit *edit, bool save)
{
    QFileDialog dlg(this, save ? QStringLiteral("Exporter le modèle") : QStringLiteral("Importer un modèle"),
                    edit->text(), QStringLiteral("Document Word 97-2003 (*.doc)"));
    // Saving allows a file that does not exist yet; opening requires an existing file.
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.selectFile(edit->text());
    if (Dlg::exec(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        edit->setText(dlg.selectedFiles().constFirst());
}

void TBLParamForm::ButtonExportClick()
{
    const QString target = EditFileExport->text().trimmed();
    if (target.isEmpty())
        return;
    bool trtok = true;
    const QString version = ComboBoxExport->currentText();
    // With no version listed, the request uses code 2 and no version; otherwise it asks for the
    // selected version with code 0. The document comes back as the local file d.FILENAME, and each
    // path below that gives up deletes it.
    const TBinDoc d = version.isEmpty()
        ? GetBinDocById(m_dm, QStringLiteral("BL"), QString(), 2, true, trtok)
        : GetBinDocById(m_dm, QStringLiteral("BL"), version, 0, true, trtok);
    if (!trtok)
        return;
    if (d.FILENAME.isEmpty() || !QFileInfo::exists(d.FILENAME)) {
        Dlg::warning(QStringLiteral("Aucun BL n'a été trouvé"));
        return;
    }
    // The question is asked only when a different file already exists; when the target is the
    // local file itself, nothing is replaced or moved.
    if (QFileInfo::exists(target) && QFileInfo(target).absoluteFilePath() != QFileInfo(d.FILENAME).absoluteFilePath()) {
        if (!Dlg::question(QStringLiteral("Le fichier ") + target + QStringLiteral(" existe déjà : le remplacer ?"))) {
            QFile::remove(d.FILENAME);
            return;
        }
        if (!QFile::remove(target)) {
            QFile::remove(d.FILENAME);
            Dlg::warning(QStringLiteral("Le fichier ") + target + QStringLiteral(" ne peut pas être remplacé."));
            return;
        }
    }
    // When the target and the local file are the same path, the file stays where it is and is
    // opened directly.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(d.FILENAME).absoluteFilePath()
        && !QFile::rename(d.FILENAME, target)) {
        // Another file system: copy, then drop the local copy.
        if (!QFile::copy(d.FILENAME, target)) {
            QFile::remove(d.FILENAME);
            Dlg::warning(QStringLiteral("Impossible d'écrire le fichier ") + target);
            return;
        }
        QFile::remove(d.FILENAME);
    }
    const QString msg = m_dm.OpenMyFile(target);
    if (!msg.isEmpty())
        Dlg::warning(msg);
}

void TBLParamForm::ButtonImportClick()
{
    const QString file = EditFileImport->text().trimmed();
    // The path must name a regular file, so a folder is refused as not existing.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Dlg::warning(QStringLiteral("Le fichier ") + file + QStringLiteral(" n'existe pas"));
        return;
    }
    if (ComboBoxImport->currentIndex() < 0) {
        Dlg::warning(QStringLiteral("Choisissez entre ajouter une nouvelle version ou en mettre à jour une"));
        return;
    }
    // The extension check ignores case: "BL.DOC" passes and is stored with EXTFILE "DOC", while
    // ".docx" is refused.
    const QString ext = QStringLiteral("*.") + QFileInfo(file).suffix().toLower();
    if (ext != QLatin1String("*.doc")) {
        Dlg::warning(QStringLiteral("Seuls les documents compatibles Word 97-2003 (*.doc) sont autorisés.\n"
                                    "Le fichier proposé a pour extension : ") + ext);
        return;
    }
    TBinDoc d = InitBinDoc(QStringLiteral("BL"));
    d.EXTFILE = QFileInfo(file).suffix().toUpper();
    d.FILENAME = file;
    // Index 0, "Nouvelle version", inserts a new version and shows d.MSG; any other index updates
    // the version named by that entry.
    if (ComboBoxImport->currentIndex() == 0) {
        if (!UpdateBinDocById(m_dm, d, QStringLiteral("insert")))
            return;
        Dlg::info(d.MSG);
    } else {
        d.VERSION = ComboBoxImport->currentText();
        if (!UpdateBinDocById(m_dm, d, QStringLiteral("update")))
            return;
        Dlg::info(QStringLiteral("Mise à jour effectuée"));
    }
    // Reloading puts a newly inserted version into both lists, and the export list then preselects
    // whichever version sorts last.
    loadVersions();
}
