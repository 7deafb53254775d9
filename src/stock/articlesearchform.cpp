/*
 * Lists every article in a pick grid. When a row is chosen, its code and family go into the data
 * module, where the caller reads them after the dialog closes.
 */
#include "articlesearchform.h"
#include "advgrid.h"
#include "article.h"
#include "datamodule.h"

TArticleSearchNameForm::TArticleSearchNameForm(TDataModule1 &dm, QWidget *parent)
    : TGridPickForm(QStringLiteral("Recherche d'un article.                              "
                                   "CTRL+F pour réafficher le panneau de recherche."),
                    QStringLiteral("Articles"), parent),
      m_dm(dm)
{
    // Both values are cleared first, so a dialog closed without a pick leaves them empty.
    m_dm.idartsearch.clear();
    m_dm.idfamartsearch.clear();
    AdvStringGrid1->setSortable(false);
    bool trtok = true;
    ChargeListeArticle(m_dm, AdvStringGrid1, true, trtok);
    setLoaded(trtok);
}

void TArticleSearchNameForm::pickRow(int row)
{
    // Column 3 holds the code. A row without one is ignored and the dialog stays open.
    const QString code = AdvStringGrid1->cellText(3, row).trimmed();
    if (code.isEmpty())
        return;
    m_dm.idartsearch = code;
    m_dm.idfamartsearch = AdvStringGrid1->cellText(0, row).trimmed();
    accept();
}
