// The chart module: bar charts drawn with Qt Charts.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/widgets/bar_chart.h"

namespace {

// Ticks on whole numbers, at most five steps of 1, 2 or 5 times a power of
// ten, so no two labels read the same.
void SetWholeTicks(QValueAxis* axis, double low, double high) {
  // The span is at least 1, so a flat or all-zero chart still gets a step. The loop tries 1, 2, 5,
  // 10, 20, 50 and so on, taking the first step that crosses the span in at most five steps. For a
  // span of 37, steps 1, 2 and 5 are rejected (5 gives 7.4 steps) and 10 is taken (3.7 steps).
  const double span = std::max(high - low, 1.0);
  double step = 1;
  for (double power = 1;; power *= 10) {
    const double fits[] = {power, 2 * power, 5 * power};
    const auto it = std::find_if(std::begin(fits), std::end(fits),
                                 [span](double f) { return span / f <= 5; });
    if (it != std::end(fits)) {
      step = *it;
      break;
    }
  }
  // The range is widened out to whole steps, and its top is at least one step. Low 0, high 37 and
  // step 10 give 0 to 40; low -3 with the same step starts at -10.
  axis->setRange(std::floor(low / step) * step, std::max(std::ceil(high / step) * step, step));
  axis->setTickType(QValueAxis::TicksDynamic);
  // Anchoring at 0 puts every tick on a multiple of the step.
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setLabelFormat("%.0f");
}

}  // namespace

// A stacked series so that each bar has its own colour and takes the whole category.
extern "C" Q_DECL_EXPORT QWidget* tw_make_bar_chart(QWidget* parent, bool showAxis) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundBrush(parent->palette().window());
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setProperty("showAxis", showAxis);
  return view;
}

extern "C" Q_DECL_EXPORT void tw_set_bar_chart_bars(QWidget* widget, const tw::ChartBar* bars,
                                                    std::size_t count) {
  // The widget is taken to be the QChartView that tw_make_bar_chart returned.
  auto* view = static_cast<QChartView*>(widget);
  QChart* chart = view->chart();
  // Each call rebuilds the chart. Old series are dropped, and old axes are deleted after removal
  // because removeAxis hands them back to the caller.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.8);
  QStringList categories;
  // top starts at 1, so the value axis reaches at least 1 even when every value is zero or
  // negative.
  double top = 1;
  // Each bar is its own set, holding its value in its own category and zeros in the others.
  // Stacked, each category then shows a single bar in that set's colour; with three bars, the
  // second set holds 0, v, 0.
  for (std::size_t i = 0; i < count; ++i) {
    auto* set = new QBarSet(bars[i].Label);
    for (std::size_t k = 0; k < count; ++k) *set << (k == i ? bars[i].Value : 0.0);
    set->setColor(bars[i].Colour);
    set->setBorderColor(Qt::black);
    series->append(set);
    categories << bars[i].Label;
    top = std::max(top, bars[i].Value);
  }
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  auto* y = new QValueAxis;
  // low starts at 0, so the axis always includes zero and goes below it only for negative values.
  double low = 0;
  for (std::size_t i = 0; i < count; ++i) low = std::min(low, bars[i].Value);
  SetWholeTicks(y, low, top);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  // Only the category axis follows the showAxis property; nothing here hides the value axis.
  x->setVisible(view->property("showAxis").toBool());
}
