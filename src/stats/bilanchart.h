#pragma once
// The chart of the yearly billing: one line per year in the colours of
// Tab_Color, thousands of euros per month.
#include "datamodule.h"
#include "recettes.h"

class QChart;

QChart *BuildBilanChart(const QList<BilanSeries> &series, const TTab_Color &colors);
