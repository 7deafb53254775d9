/*
 * Registers the stock screens under four keys in Screens and describes the article families' list
 * for TSimpleListForm. Each factory builds a new dialog for the given data module and parent and
 * ignores its ScreenArgs.
 */
#include "stock_screens.h"
#include "article.h"
#include "articleform.h"
#include "articlesearchform.h"
#include "commandeform.h"
#include "datamodule.h"
#include "screenregistry.h"
#include "simplelistform.h"

SimpleList familiesList()
{
    SimpleList l;
    l.caption = QStringLiteral("Familles d'article");
    l.query = {QStringLiteral("SELECT IDFAMART,LDESFAMART,COPECRE,DCRE,COPEMAJ,DMAJ"),
               QStringLiteral("FROM TBFAMILLEART ORDER BY IDFAMART ASC")};
    l.headers = {QStringLiteral("Libellé"), QStringLiteral("Créé par"), QStringLiteral("Créé le"),
                 QStringLiteral("Maj par"), QStringLiteral("Maj le")};
    l.labelCaption = QStringLiteral("Libellé long");
    l.labelLimit = 35;
    l.stamps = true;
    l.deleteQuestion = QStringLiteral("Supprimer la famille d'article ");
    l.emptyLabel = QStringLiteral("Veuillez renseigner au moins un libellé");
    l.loadLayout = int(ErrLayout::Exec);
    // Saving the families' list goes through UpdateFamilleArt.
    l.write = UpdateFamilleArt;
    return l;
}

void RegisterStockScreens()
{
    // Keys registered: articles, recherche_articles, familles (built from familiesList) and
    // commandes.
    Screens::add(QStringLiteral("articles"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TArticleForm(dm, parent);
    });
    Screens::add(QStringLiteral("recherche_articles"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TArticleSearchNameForm(dm, parent);
    });
    Screens::add(QStringLiteral("familles"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TSimpleListForm(dm, familiesList(), parent);
    });
    Screens::add(QStringLiteral("commandes"), [](TDataModule1 &dm, QWidget *parent, const ScreenArgs &) -> QDialog * {
        return new TCommandeForm(dm, parent);
    });
}
