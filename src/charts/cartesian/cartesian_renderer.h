#pragma once

#include "charts/cartesian/cartesian_layout.h"
#include "charts/core/chart_theme.h"

class QPainter;

namespace charts {

// Paints a laid-out cartesian chart: plot area, grid, series, axes, legend, title.
void paintCartesianChart(QPainter &painter, const CartesianChartDescription &chart,
                         const CartesianGeometry &geometry, const ChartTheme &theme, bool rightToLeft);

} // namespace charts
