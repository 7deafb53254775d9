#include "clientsearchnameform.h"
#include "advgrid.h"
#include "client.h"
#include "datamodule.h"

#include <QShowEvent>
#include <QVBoxLayout>

TClientSearchNameForm::TClientSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm)
{
    m_dm.idclientsearch.clear();
    const QString type = m_dm.idtypcontactsearch.trimmed();
    if (type == QLatin1String("1"))
        setWindowTitle(QStringLiteral("Recherche d'un contact   ---   CTRL+F=Recherche"));
    else if (type == QLatin1String("2"))
        setWindowTitle(QStringLiteral("Recherche d'un fournisseur   ---   CTRL+F=Recherche"));
    else
        setWindowTitle(QStringLiteral("Recherche d'un contact"));

    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setRowSelect(true);
    AdvStringGrid1->setSortable(true);
    AdvStringGrid1->setToolTip(QStringLiteral("double cliquez sur une ligne pour sélectionner la fiche"));
    AdvStringGrid1->setAccessibleName(QStringLiteral("Liste des contacts"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(AdvStringGrid1);

    PreparesearchFooter(AdvStringGrid1);
    bool trtok = true;
    ChargeListeContact(m_dm, type, AdvStringGrid1, true, trtok);
    m_loaded = trtok;
    connect(AdvStringGrid1, &TAdvStringGrid::rowDoubleClicked, this, &TClientSearchNameForm::AdvStringGrid1DblClick);
    resize(720, 460);
}

int TClientSearchNameForm::exec()
{
    if (!m_loaded) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TClientSearchNameForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the screen that opened it.
    if (QWidget *owner = parentWidget()) {
        const QPoint c = owner->mapToGlobal(owner->rect().center());
        move(c.x() - width() / 2, c.y() - height() / 2);
    }
}

void TClientSearchNameForm::AdvStringGrid1DblClick(int row)
{
    if (row < 1)
        return;
    m_dm.idclientsearch = AdvStringGrid1->cellText(4, row);
    if (!m_dm.idclientsearch.isEmpty())
        accept();
}
