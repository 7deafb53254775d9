#pragma once
// The printed article list: "articles.pdf" in the documents folder, opened
// with its viewer; one band per article with its designation, stock,
// prices and usual supplier.
#include <QString>

class TDataModule1;

// The file written, empty when nothing was printed (failed read, no article).
// Without afftva the prices read "Achat" and "Vente", without excluding-VAT
// price nor rate.
QString PrintArticleList(TDataModule1 &dm, bool afftva);
