/*
 * Lists the labour rows found for one sheet, operator, aircraft and date range, each with a tick
 * box, and totals the hours of the ticked rows. The constructor lays out the dialog and runs
 * search, which turns a "1" in the first column into a ticked box. Each tick change, by click or
 * setTicked, recomputes the total into m_h, m_m and EditTotal. tickedRemarks and links then report
 * the ticks: the remarks of ticked rows, and one link per row that carries the sheet number only
 * where ticked.
 */
#include "moimmatsearchform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "gridrows.h"
#include "money.h"
#include "showrows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column 0 holds the tick box, and ColDec holds the hours as a decimal number that refreshTotal
// adds up.
enum Col { ColX, ColDate, ColTech, ColHeures, ColPoste, ColRemarks, ColIdTech, ColIdCra, ColSheet, ColDec };
}

TMOImmatSearchForm::TMOImmatSearchForm(TDataModule1 &dm, const QString &sheet, const QString &idclient,
                                       const QString &idaircraft, const QString &dent, const QString &dsor,
                                       const QString &immat, const QString &operateur, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_sheet(sheet.trimmed()), m_idclient(idclient.trimmed()),
      m_idaircraft(idaircraft.trimmed()), m_dent(dent), m_dsor(dsor)
{
    setWindowTitle(QStringLiteral("MO effectuée par appareil"));
    auto *who = new QLabel(QStringLiteral("Recherche CRA  —  Appareil : ") + immat + QStringLiteral("   Exploitant : ")
                               + operateur + QStringLiteral("   du ") + dent
                               + (dsor.isEmpty() ? QString() : QStringLiteral(" au ") + dsor),
                           this);
    Grid = new TAdvStringGrid(this);
    Grid->setAccessibleName(QStringLiteral("Activités"));
    Grid->setSortable(false);
    EditTotal = Fields::readOnly(this, 90);
    ButtonValid = Fields::button(QStringLiteral("Valider"), QStringLiteral("Reporter ces heures sur la fiche"), this);
    ButtonCancel = Fields::button(QStringLiteral("Annuler"), QString(), this);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Fields::caption(QStringLiteral("Total"), EditTotal, this));
    foot->addWidget(EditTotal);
    foot->addStretch();
    foot->addWidget(ButtonValid);
    foot->addWidget(ButtonCancel);
    auto *v = new QVBoxLayout(this);
    v->addWidget(who);
    v->addWidget(Grid, 1);
    v->addLayout(foot);
    connect(ButtonValid, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &TAdvStringGrid::checkBoxClicked, this, [this](int, int, bool) { refreshTotal(); });
    resize(760, 420);
    search();
}

void TMOImmatSearchForm::search()
{
    // A missing operator only brings a message; the search still runs.
    if (m_idclient.isEmpty())
        Dlg::info(QStringLiteral("Exploitant obligatoire"));
    bool trtok = true;
    GridRows g = ListeMOAppareil(m_dm, m_sheet, m_idclient, m_idaircraft, m_dent, m_dsor, true, trtok);
    g.headerAlign = Qt::AlignCenter;
    QList<bool> ticked;
    // Each row's tick is read before its column 0 text is cleared, and the box goes on grid row
    // i+1 because row 0 is the header.
    for (QStringList &r : g.rows) {
        ticked << (r.at(ColX) == QLatin1String("1"));
        r[ColX].clear();
    }
    ShowRows(Grid, g);
    Grid->setHeaderBold(true);
    for (int i = 0; i < ticked.size(); ++i)
        Grid->addCheckBox(ColX, i + 1, ticked.at(i));
    refreshTotal();
}

void TMOImmatSearchForm::setTicked(int row, bool ticked)
{
    Grid->setChecked(ColX, row, ticked);
    refreshTotal();
}

void TMOImmatSearchForm::refreshTotal()
{
    m_h.clear();
    m_m.clear();
    // A grid of fewer than 2 rows holds only the header, so the total is cleared.
    if (Grid->rowCount() < 2) {
        EditTotal->clear();
        return;
    }
    // Each ticked value becomes rounded hundredths of an hour: "1.25" (mantissa 125, scale 2)
    // gives 125·100/100 = 125, and "0.333" gives 33300/1000, rounded to 33. Cells that do not
    // parse are skipped.
    __int128 hundredths = 0;
    for (int r = 1; r < Grid->rowCount(); ++r) {
        Money::Decimal d;
        if (!Grid->isChecked(ColX, r) || !Money::parse(Grid->Cells(ColDec, r), d))
            continue;
        __int128 p = 1;
        for (int i = 0; i < d.scale; ++i)
            p *= 10;
        hundredths += Money::roundedQuotient(d.mant * 100, p);
    }
    // truncated to the whole minute
    const long long minutes = static_cast<long long>(hundredths * 60 / 100);
    m_h = TDataModule1::MintoHeure(minutes, QStringLiteral("h"));
    m_m = TDataModule1::MintoHeure(minutes, QStringLiteral("m"));
    EditTotal->setText(m_h + QLatin1Char('h') + m_m);
}

QStringList TMOImmatSearchForm::tickedRemarks() const
{
    QStringList out;
    // The trimmed remarks of ticked rows only, in grid order; blank remarks are left out.
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (Grid->isChecked(ColX, r) && !Grid->Cells(ColRemarks, r).trimmed().isEmpty())
            out << Grid->Cells(ColRemarks, r).trimmed();
    return out;
}

QList<CraLien> TMOImmatSearchForm::links() const
{
    QList<CraLien> out;
    // One link per grid row, ticked or not: a ticked row carries m_sheet and an unticked one an
    // empty sheet number.
    for (int r = 1; r < Grid->rowCount(); ++r)
        out << CraLien{Grid->isChecked(ColX, r) ? m_sheet : QString(), Grid->Cells(ColDate, r),
                       Grid->Cells(ColIdTech, r), Grid->Cells(ColIdCra, r)};
    return out;
}
