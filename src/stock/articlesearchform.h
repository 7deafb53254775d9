#pragma once
#include "gridpickform.h"

class TDataModule1;

// "Recherche d'un article.": every article; a double click puts its code
// into idartsearch, its family into idfamartsearch, and closes.
class TArticleSearchNameForm : public TGridPickForm {
    Q_OBJECT
public:
    explicit TArticleSearchNameForm(TDataModule1 &dm, QWidget *parent = nullptr);

protected:
    void pickRow(int row) override;

private:
    TDataModule1 &m_dm;
};
