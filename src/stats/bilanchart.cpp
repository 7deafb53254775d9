/*
 * Builds the QChart of the yearly billing. Each BilanSeries becomes a thick coloured line plus a
 * scatter series of yellow marks at the same points, and the marks carry the value labels. Both
 * share a month axis (0 to 11) and a value axis. The value range is set after all series are
 * added, from the lowest and highest values seen, and always includes zero. The chart is created
 * with new and returned to the caller.
 */
#include "bilanchart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

QChart *BuildBilanChart(const QList<BilanSeries> &series, const TTab_Color &colors)
{
    auto *chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    chart->setTitle(QStringLiteral("Bilan Annuel (K€)"));
    QFont tf = chart->titleFont();
    tf.setBold(true);
    tf.setPointSize(10);
    chart->setTitleFont(tf);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);

    auto *x = new QCategoryAxis;
    static const char *const months[] = {"Jan", "Fev", "Mar", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        x->append(QString::fromLatin1(months[m]), m);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a month of margin on each side, so January and December are not drawn on the chart's
    // edge.
    x->setRange(-0.5, 11.5);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // Starting at 0 keeps zero inside the range even when every value is positive.
    double lo = 0, hi = 0;
    for (int k = 0; k < series.size(); ++k) {
        const BilanSeries &s = series.at(k);
        auto *line = new QLineSeries;
        line->setName(s.title);
        // Colours cycle through the first 15 entries, so a 16th series would take the first colour
        // again.
        QPen pen(QColor::fromRgb(colors[size_t(k % 15)]));
        pen.setWidth(4);
        line->setPen(pen);
        // the marks: yellow points over the line, not in the legend; they
        // carry the value labels, which they draw above themselves (a
        // line's labels would sit under the marks drawn after it)
        auto *marks = new QScatterSeries;
        marks->setColor(Qt::yellow);
        marks->setBorderColor(Qt::black);
        marks->setMarkerSize(8);
        marks->setPointLabelsVisible(true);
        marks->setPointLabelsFormat(QStringLiteral("@yPoint"));
        marks->setPointLabelsClipping(false);
        marks->setPointLabelsColor(Qt::black);
        for (int m = 0; m < s.values.size(); ++m) {
            line->append(m, s.values.at(m));
            marks->append(m, s.values.at(m));
            lo = qMin(lo, s.values.at(m));
            hi = qMax(hi, s.values.at(m));
        }
        chart->addSeries(line);
        chart->addSeries(marks);
        for (QAbstractSeries *a : {static_cast<QAbstractSeries *>(line), static_cast<QAbstractSeries *>(marks)}) {
            a->attachAxis(x);
            a->attachAxis(y);
        }
        // Hides the scatter series from the legend, so each year appears once.
        for (QLegendMarker *lm : chart->legend()->markers(marks))
            lm->setVisible(false);
    }
    // room above the highest label
    const double span = qMax(1.0, hi - lo);
    y->setRange(lo < 0 ? lo - span * 0.1 : 0, hi + span * 0.15);
    y->applyNiceNumbers();   // ticks on round values
    return chart;
}
