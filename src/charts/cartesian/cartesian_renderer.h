#pragma once

#include "charts/cartesian/cartesian_layout.h"
#include "charts/core/chart_theme.h"

#include <functional>

class QPainter;

namespace charts {

// Paints a laid-out cartesian chart: plot area, grid, series, axes, legend, title.
// behindSeries draws what lies over the plot's background and grid but under the series.
void paintCartesianChart(QPainter &painter, const CartesianChartDescription &chart,
                         const CartesianGeometry &geometry, const ChartTheme &theme, bool rightToLeft,
                         const std::function<void()> &behindSeries = {});

} // namespace charts
