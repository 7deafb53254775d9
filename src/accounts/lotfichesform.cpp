/*
 * One handler serves both buttons of the batch sheet screen. It checks the printer (when
 * printing), the copies, the period and the ticked operators. Next it gathers the sheet numbers of
 * every ticked operator, and only then runs them all through one SheetBatch under a progress the
 * user can stop. A single summary box closes the run.
 */
#include "lotfichesform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "lotfiches.h"
#include "lotselection.h"
#include "printing.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

TImpMultipleFicEntForm::TImpMultipleFicEntForm(TDataModule1 &dm, QWidget *parent) : TLotForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Impression multiple des fiches d'entretien"));
    paramsGroup()->setTitle(QStringLiteral("Paramètres de sélection  des fiches"));
    ButtonPdf->setText(QStringLiteral("Produire des pdf"));
    // the copies of a sheet, as the single sheet prints them
    SpinCopies->setValue(m_dm.ParamImpent);
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ButtonPrintClick(ButtonImprimer); });
    connect(ButtonPdf, &QPushButton::clicked, this, [this] { ButtonPrintClick(ButtonPdf); });
}

QString TImpMultipleFicEntForm::filter() const
{
    if (RadioButtonF->isChecked())
        return QStringLiteral("F");
    if (RadioButtonNF->isChecked())
        return QStringLiteral("NF");
    return QString();
}

QStringList TImpMultipleFicEntForm::ButtonPrintClick(QPushButton *button)
{
    // The mode comes from the caption: the word "pdf" in the lower-cased text chooses PDF, so the
    // caption set in the constructor must keep it.
    const bool pdf = button->text().toLower().contains(QStringLiteral("pdf"));
    QStringList done;
    if (!pdf) {
        // A non-empty message means no printer can be used; it is shown and nothing runs.
        const QString msg = Rpt::Printer_Installed();
        if (!msg.isEmpty()) {
            Dlg::info(msg);
            return done;
        }
    }
    const int copies = SpinCopies->value();
    if (copies <= 0) {
        Dlg::warning(QStringLiteral("Nombre d'exemplaire par exploitant incorrect"));
        return done;
    }
    QDate start, end;
    // period shows its own warning when it refuses.
    if (!period(start, end))
        return done;
    const QList<int> rows = tickedRows();
    if (rows.isEmpty()) {
        Dlg::warning(QStringLiteral("Aucun exploitant n'est sélectionné"));
        return done;
    }
    const QString f = filter();
    const QString ddeb = TDataModule1::FormatDate(start), dfin = TDataModule1::FormatDate(end);

    // The sheets first, so that the progress shows the whole run.
    QStringList sheets;
    for (int row : rows) {
        bool trtok = true;
        // Lot::Num holds the operator's number. An operator whose read failed is left out and the
        // others go on.
        const QStringList l = GetListeFicEntClient(m_dm, true, GridMembres->Cells(Lot::Num, row), ddeb, dfin, f, trtok);
        if (trtok)
            sheets << l;
    }
    if (!sheets.isEmpty()) {
        // The data shared by every sheet is read once here, and only when there is something to
        // print.
        SheetBatch batch(m_dm);
        LotProgress progress(QStringLiteral("Impression des fiches d'entretien"), int(sheets.size()), this);
        for (int i = 0; i < sheets.size(); ++i) {
            // Each step runs before its sheet, so a stop leaves the rest undone while done keeps
            // the sheets already finished.
            if (!progress.step(i, QStringLiteral("Fiche n° ") + sheets.at(i)))
                break;
            if (pdf) {
                const QString file = batch.writePdf(sheets.at(i));
                if (!file.isEmpty())
                    done << file;
            } else if (batch.print(sheets.at(i), copies)) {
                done << sheets.at(i);
            }
        }
        // Brings the bar to its total, since each step was shown before its sheet.
        progress.step(int(sheets.size()), QString());
    }

    if (sheets.isEmpty())
        Dlg::info(QStringLiteral("Aucune fiche ne correspond aux critères"));
    else if (done.isEmpty())
        ;   // every failure was shown on its way
    else if (pdf) {
        QStringList names;
        for (const QString &d : done)
            names << QDir::toNativeSeparators(d);
        // The native paths are shown one per line, separated by carriage returns.
        Dlg::info(QStringLiteral("Les fichiers suivants ont été créé :") + QLatin1Char('\r') + names.join(QLatin1Char('\r')));
    } else {
        // The count is of sheets sent, not of copies: three sheets at two copies each report 3.
        Dlg::info(QString::number(done.size()) + QStringLiteral(" fiches sont parties en impression"));
    }
    return done;
}
