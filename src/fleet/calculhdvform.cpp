/*
 * Dialog where flight times are typed as hours and minutes, one row each, with their total shown
 * in two labels. Each edited cell is checked and the whole grid summed again; cells that fail the
 * check are painted red and left out of the total. Closing accepts the dialog, and the caller then
 * reads totalHours and totalMinutes.
 */
#include "calculhdvform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "formfields.h"
#include "gridexport.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Fields::button;

namespace {
// Hours that a minute column holds.
bool wholeAtLeastZero(const QString &t)
{
    // Minutes "0" are passed so that only the hours text is judged.
    return TDataModule1::ControleSaisieHeure(t, QStringLiteral("0"), false);
}
bool minutesText(const QString &t)
{
    // Minutes must be a whole number from 0 to 59.
    return wholeAtLeastZero(t) && t.toLongLong() <= 59;
}
} // namespace

TCalculhdvform::TCalculhdvform(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Feuille de calcul des heures de vol"));
    auto *l = new QVBoxLayout(this);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setAccessibleName(QStringLiteral("Heures de vol"));
    AdvStringGrid1->setToolTip(QStringLiteral("La touche TAB permet de passer de la colonne 1à la colonne 2 et d'insérer une ligne si on est on colonne 2"));
    AdvStringGrid1->setColCount(2);
    AdvStringGrid1->setHeaders({QStringLiteral("Heures"), QStringLiteral("Minutes")});
    AdvStringGrid1->setHeaderAlignment(Qt::AlignCenter);
    AdvStringGrid1->setSortable(false);
    AdvStringGrid1->setRowSelect(false);
    AdvStringGrid1->setEditable(true);
    // Tab in the last column appends a row.
    AdvStringGrid1->setTabAppendsRow(true);
    AdvStringGrid1->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    AdvStringGrid1->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    AdvStringGrid1->setColWidth(0, 110);
    AdvStringGrid1->setColWidth(1, 110);
    // One empty row to type into; data rows start at 1.
    AdvStringGrid1->addRow();
    l->addWidget(AdvStringGrid1, 1);

    auto *tot = new QHBoxLayout;
    auto *cap = new QLabel(QStringLiteral("Total :"), this);
    QFont bf = cap->font();
    bf.setBold(true);
    cap->setFont(bf);
    LabelTotalH = new QLabel(QStringLiteral("0"), this);
    LabelTotalM = new QLabel(QStringLiteral("00"), this);
    LabelTotalH->setFont(bf);
    LabelTotalM->setFont(bf);
    LabelTotalH->setAccessibleName(QStringLiteral("Total heures"));
    LabelTotalM->setAccessibleName(QStringLiteral("Total minutes"));
    tot->addWidget(cap);
    tot->addWidget(LabelTotalH);
    tot->addWidget(new QLabel(QStringLiteral("H"), this));
    tot->addWidget(LabelTotalM);
    tot->addStretch();
    l->addLayout(tot);

    auto *g = new QGridLayout;
    ButtonAddLine = button(QStringLiteral("Ajout de ligne"), QStringLiteral("Ajouter une ligne"), this);
    ButtonDelLine = button(QStringLiteral("Supprimer une ligne"), QString(), this);
    ButtonClose = button(QStringLiteral("Fermer et enregistrer les heures"), QString(), this);
    ButtonXls = button(QStringLiteral("Extraire en Xls"), QStringLiteral("Sauvegarder en excel"), this);
    g->addWidget(ButtonAddLine, 0, 0);
    g->addWidget(ButtonDelLine, 0, 1);
    g->addWidget(ButtonXls, 1, 0);
    g->addWidget(ButtonClose, 1, 1);
    l->addLayout(g);
    // With auto-default off, Enter pressed while editing the grid does not click a button of the
    // dialog.
    for (QPushButton *b : {ButtonAddLine, ButtonDelLine, ButtonXls, ButtonClose})
        b->setAutoDefault(false);

    connect(ButtonAddLine, &QPushButton::clicked, this, &TCalculhdvform::ButtonAddLineClick);
    connect(ButtonDelLine, &QPushButton::clicked, this, &TCalculhdvform::ButtonDelLineClick);
    // Closing accepts the dialog, whereas Escape rejects it.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonXls, &QPushButton::clicked, this, &TCalculhdvform::ButtonXlsClick);
    connect(AdvStringGrid1, &TAdvStringGrid::cellEdited, this, &TCalculhdvform::CellEdited);
    resize(420, 440);
}

QString TCalculhdvform::totalHours() const { return LabelTotalH->text(); }
QString TCalculhdvform::totalMinutes() const { return LabelTotalM->text(); }

void TCalculhdvform::ButtonAddLineClick()
{
    TAdvStringGrid *g = AdvStringGrid1;
    // With no data row, a row is added whatever the selection.
    if (g->rowCount() <= 1) {
        g->addRow();
        return;
    }
    const int sel = g->selectedRow();
    // No selection inserts before the last row; the last row selected appends; any other selection
    // inserts just after it.
    if (sel < 1)
        g->insertRow(g->rowCount() - 1);
    else if (sel + 1 >= g->rowCount())
        g->addRow();
    else
        g->insertRow(sel + 1);
}

void TCalculhdvform::ButtonDelLineClick()
{
    const int sel = AdvStringGrid1->selectedRow();
    // Nothing is removed without a selected data row; a removal recomputes the totals.
    if (sel < 1)
        return;
    AdvStringGrid1->removeRow(sel);
    Recompute();
}

void TCalculhdvform::ButtonXlsClick()
{
    ExportGridExcel(m_dm, *AdvStringGrid1);
}

void TCalculhdvform::CellEdited(int col, int row)
{
    const QString t = AdvStringGrid1->Cells(col, row).trimmed();
    if (col == 1) {
        if (!minutesText(t))
            return;
        // Valid minutes are rewritten on two digits, "5" becoming "05".
        AdvStringGrid1->setCell(1, row, QString::asprintf("%.2d", int(t.toLongLong())));
    } else if (!wholeAtLeastZero(t)) {
        return;
    }
    Recompute();
}

void TCalculhdvform::Recompute()
{
    TAdvStringGrid *g = AdvStringGrid1;
    long long h = 0, m = 0;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString ht = g->Cells(0, r).trimmed();
        const QString mt = g->Cells(1, r).trimmed();
        const bool hok = wholeAtLeastZero(ht);
        const bool mok = minutesText(mt);
        g->setCellColor(0, r, QColor(), hok ? QColor(Qt::black) : QColor(Qt::red));
        g->setCellColor(1, r, QColor(), mok ? QColor(Qt::black) : QColor(Qt::red));
        // Hours and minutes are judged apart: a row with valid hours and bad minutes still adds
        // its hours.
        if (hok)
            h += ht.toLongLong();
        if (mok)
            m += mt.toLongLong();
    }
    // Minutes carry into hours: rows 1 h 45 and 2 h 30 sum to 3 hours and 75 minutes, shown as 4
    // and 15.
    LabelTotalH->setText(QString::number(h + m / 60));
    LabelTotalM->setText(QString::asprintf("%.2lld", m % 60));
}
