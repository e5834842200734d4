#pragma once

// The reports' charts: one widget record with its points, drawn by the
// shared chart builder. The chart key lets a view capture the drawn chart
// for sharing (app/ui/widget/chart_image.h).

#include "app/ui/widget/charts.h"

#include <QString>

class QWidget;

namespace report_chart {

using Points = charts::ChartPointList;

// isDrillDown: a double tap on a column opens the report's drill-down.
QWidget *draw(const DemoUsageModel &widget, const Points &points, QWidget *context, const QString &chartKey,
              bool isDrillDown = false);

} // namespace report_chart
