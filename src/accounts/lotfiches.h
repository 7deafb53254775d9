#pragma once
// Maintenance sheets of many operators, printed or written as PDF in one
// run: which sheets, and one sheet's document.
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class TDataModule1;
struct Tclient;
namespace Rpt {
struct Organisation;
}

// The numbers of an operator's sheets of the period, most recently changed
// first.  typefiche "F": invoiced, their invoice dated in the period; "NF":
// not invoiced, entered or left in the period (no exit date: never left);
// empty: both, by the dates of the work.  trtok false after the error box.
QStringList GetListeFicEntClient(TDataModule1 &dm, bool newtransaction, const QString &idclient,
                                 const QString &ddeb, const QString &dfin, const QString &typefiche, bool &trtok);

// The sheets of a batch: what every sheet shares is read once.
class SheetBatch {
public:
    explicit SheetBatch(TDataModule1 &dm);
    ~SheetBatch();
    // False when the shop could not be read: nothing can be printed.
    bool ready() const { return m_ready; }
    // Writes the sheet as MesDocDir + "FicheEnt_" + number + "_" + operator
    // + ".pdf"; the file written, empty when none was.
    QString writePdf(const QString &identretien);
    // Sends the sheet to the printer; true when sent.
    bool print(const QString &identretien, int copies);

private:
    struct Sheet;
    bool build(const QString &identretien, Sheet &s);

    TDataModule1 &m_dm;
    bool m_ready = false;
    bool m_afftva = true;
    QImage m_logo;
    std::unique_ptr<Tclient> m_shop;
    std::unique_ptr<Rpt::Organisation> m_org;
};

// The file of a sheet in a batch.
QString FicheEntPdfName(const TDataModule1 &dm, const QString &identretien, const QString &operateur);
