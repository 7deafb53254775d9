#pragma once
// The stock's screens in the registry: "articles" (articles and stocks),
// "recherche_articles" (the choice in idartsearch and idfamartsearch) and
// "familles" (the article families' list).
struct SimpleList;

void RegisterStockScreens();
// The article families as the list screen keeps them.
SimpleList familiesList();
