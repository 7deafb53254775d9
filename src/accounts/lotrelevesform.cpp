/*
 * Prints, or saves as one PDF per operator, the account statements of the operators ticked in the
 * inherited grid, for the period the form asks for. run checks the printer and the copy count only
 * for paper, then reads the period and the record fetched for "0". It builds each ticked
 * operator's name, number and PDF file name, then runs a progress loop that skips operators with
 * no operation and ends the whole batch on the first database or report error. The returned list
 * holds the written file paths for PDF and the operator numbers for paper.
 */
#include "lotrelevesform.h"
#include "advgrid.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "lotreleves.h"
#include "lotselection.h"
#include "platform.h"
#include "printing.h"
#include "relcompteprint.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

TImpMultipleReleveForm::TImpMultipleReleveForm(TDataModule1 &dm, QWidget *parent) : TLotForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Impression multiple de relevés de compte des exploitants"));
    paramsGroup()->setTitle(QStringLiteral("Paramètres de sélection  des écritures"));
    filterGroup()->hide();
    ButtonPdf->setText(QStringLiteral("Produire un Pdf"));
    SpinCopies->setToolTip(QStringLiteral("Vous pouvez soit générer un fichier pdf unique par exploitant, soit lancer "
                                          "une impression du nombre d'exemplaire de votre choix"));
    SpinCopies->setValue(m_dm.ParamImpRel);
    // Both buttons call run and differ only by the flag, so the printer and copy checks apply to
    // paper alone.
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { run(false); });
    connect(ButtonPdf, &QPushButton::clicked, this, [this] { run(true); });
}

QStringList TImpMultipleReleveForm::run(bool pdf)
{
    QStringList done;
    if (!pdf) {
        // Any non-empty message from the printer check is shown and stops the run before the
        // period is even asked.
        const QString msg = Rpt::Printer_Installed();
        if (!msg.isEmpty()) {
            Dlg::info(msg);
            return done;
        }
        if (SpinCopies->value() <= 0) {
            Dlg::warning(QStringLiteral("Nombre d'exemplaire par exploitant incorrect"));
            return done;
        }
    }
    QDate start, end;
    if (!period(start, end))
        return done;
    // an end in the future stays: the statements cover the period chosen
    bool trtok = true;
    // The record for id "0" must load with a non-empty IDCLIENT; a failed read or an empty one
    // ends the run with nothing produced.
    const Tclient shop = GetClientById(m_dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
    if (!trtok || shop.IDCLIENT.isEmpty())
        return done;

    // names, ids and files stay parallel to rows: index i is the i-th ticked row everywhere, which
    // is why the file names are built once before the loop.
    const QList<int> rows = tickedRows();
    QStringList names, ids;
    for (int row : rows) {
        names << ReleveExploitant(GridMembres->Cells(Lot::RaiSoc, row), GridMembres->Cells(Lot::Prenom, row),
                                  GridMembres->Cells(Lot::Nom, row));
        ids << GridMembres->Cells(Lot::Num, row).trimmed();
    }
    const QStringList files = RelevePdfNames(m_dm, names, ids);
    LotProgress progress(QStringLiteral("Impression des relevés de compte"), int(rows.size()), this);
    for (int i = 0; i < rows.size(); ++i) {
        // A false step ends the loop early; whatever was produced so far is still reported and
        // returned.
        if (!progress.step(i, names.at(i)))
            break;
        // n < 0 is an error already shown; n == 0 means no operation in the period, so that
        // operator simply gets no statement.
        const int n = NbOpeCompte(m_dm, ids.at(i), start, end);
        if (n < 0)
            return done;   // the error was shown: the batch ends there
        if (n == 0)
            continue;
        Rpt::Report r;
        QString error;
        if (!BuildReleveCompte(r, m_dm, ids.at(i), start, end, &error)) {
            Dlg::info(error);
            return done;
        }
        if (pdf) {
            // A file counts as produced only if the old one was removed, the save succeeded and
            // the file exists afterwards; any failure just leaves that operator out of the list.
            if (Rpt::RemoveOldPdf(files.at(i)) && Rpt::SaveReportPdf(r, files.at(i))
                && QFileInfo::exists(files.at(i)))
                done << files.at(i);
        } else if (Rpt::SendReportToPrinter(r, SpinCopies->value())) {
            done << ids.at(i);
        }
    }
    // Drives the progress to its end, also after an early break.
    progress.step(int(rows.size()), QString());
    // The list of files is shown only for PDF and only when at least one was written; paper
    // printing ends without a summary.
    if (pdf && !done.isEmpty()) {
        QString text = QStringLiteral("Les fichiers suivants ont été produits :");
        for (const QString &f : done)
            text += QLatin1Char('\r') + QDir::toNativeSeparators(f);
        Dlg::info(text);
    }
    return done;
}
