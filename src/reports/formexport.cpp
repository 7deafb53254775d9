/*
 * This is the export dialog. The user picks a table from those GetListeTB offers, previews its
 * full content in the grid with "Visualiser", then writes that grid with "Extraire" as a workbook,
 * a text file or an HTML page in a chosen folder. One ProgressTask drives both the read and the
 * write; while it runs the listed controls are locked, and reject() turns "Annuler" or closing
 * into a cancel. "Extraire" is enabled only after a preview with at least one data row, and it is
 * disabled again whenever the table changes, so the file holds the grid of the table named in the
 * combo. The buttons and the progress bar are placed by hand from an event filter on their panel.
 */
#include "formexport.h"
#include "ui_formexport.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "entrytext.h"
#include "extraction.h"
#include "gridexport.h"
#include "gridrows.h"
#include "progresstask.h"
#include "reporthooks.h"
#include "showrows.h"
#include "tablewriters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Line break used inside warning texts between the message and the path.
const QChar CR(u'\r');

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// A file's own name: no folder in it (the file goes into the one given) and
// no control character.
bool plainFileName(const QString &nom)
{
    // The bare "." and ".." would name a folder, not a file.
    if (nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    for (const QChar c : nom)
        if (isSeparator(c))
            return false;
    return !EntryText::hasControl(nom);
}

} // namespace

// For example, with extension "txt": "export.xlsx" gives "export.txt", "rapport" gives
// "rapport.txt", "a.b.c" gives "a.b.txt", "x." gives "x.txt", and an empty name stays empty.
QString RenameForKind(const QString &nom, const QString &extension)
{
    if (nom.isEmpty())
        return nom;
    QString n = nom;
    if (!n.contains(QLatin1Char('.')))
        n += QLatin1Char('.');
    return n.left(n.lastIndexOf(QLatin1Char('.')) + 1) + extension;
}

TFormExport::TFormExport(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), ui(std::make_unique<Ui::FormExport>())
{
    ui->setupUi(this);
    RadioGroupType = ui->RadioGroupType;
    RadioExcel = ui->RadioExcel;
    RadioTexte = ui->RadioTexte;
    RadioHtml = ui->RadioHtml;
    ComboTable = ui->ComboTable;
    EditDossier = ui->EditDossier;
    ButtonDossier = ui->ButtonDossier;
    EditNom = ui->EditNom;
    CheckOuvrir = ui->CheckOuvrir;
    PanelBoutons = ui->PanelBoutons;
    ButtonVisualiser = ui->ButtonVisualiser;
    ButtonExtraire = ui->ButtonExtraire;
    ButtonAnnuler = ui->ButtonAnnuler;
    ProgressBar1 = ui->ProgressBar1;
    LabelProgression = ui->LabelProgression;
    AdvStringGrid1 = ui->AdvStringGrid1;
    // Parented to the dialog, so it is destroyed with it.
    Progression = new ProgressTask(ProgressBar1, LabelProgression, this);
    // Everything but "Annuler" waits while a read or a write runs.
    Progression->lockWhileRunning({RadioGroupType, ComboTable, EditDossier, ButtonDossier, EditNom, CheckOuvrir,
                                   ButtonVisualiser, ButtonExtraire, AdvStringGrid1});
    EditDossier->setText(m_dm.MesDocDir);
    // The default name carries the Excel extension; changing the radio button renames it through
    // RenameForKind.
    EditNom->setText(QStringLiteral("export.") + Rpt::kindExtension(Rpt::ExportKind::Excel));
    // The buttons are placed by hand: centred on "Extraire" whatever the width.
    for (QPushButton *b : {ButtonVisualiser, ButtonExtraire, ButtonAnnuler})
        b->setFixedWidth(qMax(100, b->sizeHint().width()));
    PanelBoutons->installEventFilter(this);
    AdvStringGrid1->prepareSearchFooter();

    bool trtok = true;
    // A failing read leaves trtok false and the list empty, so the combo then offers nothing.
    ComboTable->addItems(GetListeTB(m_dm, true, trtok));
    // No table is chosen at first; the signal is connected afterwards, so filling the combo does
    // not trigger ComboTableChange.
    ComboTable->setCurrentIndex(-1);
    emptyGrid();

    connect(ComboTable, &QComboBox::currentIndexChanged, this, &TFormExport::ComboTableChange);
    for (QRadioButton *r : {RadioExcel, RadioTexte, RadioHtml})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // toggled also fires for the button switched off, so only the one switched on renames,
            // once per change.
            if (on)
                RadioGroupTypeClick();
        });
    connect(ButtonVisualiser, &QPushButton::clicked, this, &TFormExport::ButtonVisualiserClick);
    connect(ButtonExtraire, &QPushButton::clicked, this, &TFormExport::ButtonExtraireClick);
    connect(ButtonDossier, &QPushButton::clicked, this, &TFormExport::ButtonDossierClick);
    connect(ButtonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

TFormExport::~TFormExport() = default;

void TFormExport::reject()
{
    // Cancelling only asks the task to stop; the read or write under way returns by itself and the
    // window stays open.
    if (Progression->running()) {
        Progression->cancel();
        return;
    }
    QDialog::reject();
}

void TFormExport::setTable(const QString &name)
{
    const int i = ComboTable->findText(name);
    // An unknown name keeps the current choice; a found one goes through currentIndexChanged and
    // so empties the grid.
    if (i >= 0)
        ComboTable->setCurrentIndex(i);
}

Rpt::ExportKind TFormExport::kind() const
{
    if (RadioTexte->isChecked())
        return Rpt::ExportKind::Texte;
    if (RadioHtml->isChecked())
        return Rpt::ExportKind::Html;
    return Rpt::ExportKind::Excel;
}

void TFormExport::emptyGrid()
{
    ShowRows(AdvStringGrid1, GridRows::blank());
}

void TFormExport::ComboTableChange()
{
    emptyGrid();
    // Extraire goes off so a grid of the previous table cannot be written under the new table's
    // name.
    ButtonExtraire->setEnabled(false);
    ProgressBar1->setValue(0);
    LabelProgression->clear();
}

void TFormExport::RadioGroupTypeClick()
{
    EditNom->setText(RenameForKind(EditNom->text(), Rpt::kindExtension(kind())));
}

void TFormExport::ButtonVisualiserClick()
{
    if (ComboTable->currentIndex() < 0 || ComboTable->currentText().trimmed().isEmpty()) {
        Dlg::warning(QStringLiteral("Choisissez une table ou une vue à extraire"));
        return;
    }
    bool trtok = true;
    ButtonExtraire->setEnabled(false);
    ChargeListeData(m_dm, ComboTable->currentText().trimmed(), AdvStringGrid1, *Progression, true, trtok);
    // Row 0 is the header, so more than one row means at least one data row; a cancelled read
    // leaves the grid blank and Extraire off.
    ButtonExtraire->setEnabled(AdvStringGrid1->rowCount() > 1);
}

void TFormExport::ButtonDossierClick()
{
    const QString ext = Rpt::kindExtension(kind());
    const QString chosen = Rpt::hooks().saveFileName(QStringLiteral("Export"),
                                                     m_dm.MesDocDir + QStringLiteral("export.") + ext,
                                                     Rpt::kindFilter(kind()), ext);
    if (chosen.isEmpty())
        return;
    const QFileInfo fi(chosen);
    // The chosen path is split back into the two fields that ButtonExtraireClick joins again.
    EditNom->setText(fi.fileName());
    EditDossier->setText(QDir::toNativeSeparators(fi.absolutePath()));
}

void TFormExport::ButtonExtraireClick()
{
    // The folder named in "Dossier", with or without its final separator.
    QString folder = EditDossier->text().trimmed();
    // Trailing separators are dropped, but a one-character root such as "/" is kept; "C:\Docs\"
    // becomes "C:\Docs".
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Dlg::warning(QStringLiteral("Le dossier n'existe pas"));
        return;
    }
    const QString nom = EditNom->text().trimmed();
    if (nom.isEmpty()) {
        Dlg::warning(QStringLiteral("Indiquez le nom du fichier"));
        return;
    }
    if (!plainFileName(nom)) {
        Dlg::warning(QStringLiteral("Nom de fichier incorrect : le nom seul, sans « / » ni « \\ » ni caractère de "
                                    "contrôle (tabulation, retour à la ligne) ; le dossier se choisit à part."));
        EditNom->setFocus();
        return;
    }
    // Only a one-character root can still end with a separator; otherwise "/" joins them, so
    // "C:\Docs" and "export.xlsx" give "C:\Docs/export.xlsx".
    const QString file = (isSeparator(folder.back()) ? folder : folder + QLatin1Char('/')) + nom;
    if (QFileInfo::exists(file)) {
        if (!Dlg::question(QStringLiteral("Le fichier existe déjà, voulez-vous l'écraser ?")))
            return;
        // The old file is removed before writing; when that fails nothing is written.
        if (!QFile::remove(file)) {
            Dlg::warning(QStringLiteral("Impossible d'effacer le fichier ") + CR + QDir::toNativeSeparators(file));
            return;
        }
    }
    QString msg;
    Rpt::TableSource table = Rpt::gridTable(*AdvStringGrid1);
    table.progress = [this](int rows) { return Progression->step(rows); };
    // The total is the grid's row count, header row included.
    Progression->start(QStringLiteral("%1 / %2 lignes écrites"), table.rowCount);
    // The table name from the combo goes to the writer together with the table.
    const bool written = Rpt::WriteTable(kind(), file, table, &msg, ComboTable->currentText());
    // A cancelled write ends without a dialog, its message shown in the progress label.
    if (!written && Progression->cancelled()) {
        Progression->finish(msg);
        return;
    }
    Progression->finish();
    if (!written) {
        Dlg::warning(msg);
        return;
    }
    // On success a non-empty message is only informative.
    if (!msg.isEmpty())
        Dlg::info(msg);
    if (CheckOuvrir->isChecked()) {
        const QString err = m_dm.OpenMyFile(file);
        if (!err.isEmpty())
            Dlg::warning(err);
    }
}

bool TFormExport::eventFilter(QObject *watched, QEvent *event)
{
    // Resize and Show both can change the panel's size, so the buttons are placed again on either
    // one.
    if (watched == PanelBoutons && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeButtons();
    return QDialog::eventFilter(watched, event);
}

void TFormExport::placeButtons()
{
    const int w = PanelBoutons->width();
    const int h = PanelBoutons->height();
    const int bh = ButtonExtraire->sizeHint().height();
    // For example, with a panel 600 px wide and buttons 100 px wide, Extraire starts at 250,
    // Visualiser at 140, Annuler at 360 and the bar at 470; all are centred vertically at
    // Extraire's hinted height.
    const int y = (h - bh) / 2;
    const int xe = (w - ButtonExtraire->width()) / 2;
    ButtonExtraire->setGeometry(xe, y, ButtonExtraire->width(), bh);
    ButtonVisualiser->setGeometry(xe - 10 - ButtonVisualiser->width(), y, ButtonVisualiser->width(), bh);
    const int xa = xe + ButtonExtraire->width() + 10;
    ButtonAnnuler->setGeometry(xa, y, ButtonAnnuler->width(), bh);
    ProgressBar1->setGeometry(xa + ButtonAnnuler->width() + 10, y, ProgressBar1->width(), bh);
}
