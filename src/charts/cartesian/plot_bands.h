#pragma once

#include "charts/cartesian/axis_layout.h"
#include "charts/core/chart_theme.h"

class QPainter;

namespace charts {

// The rectangles of the axis' visible plot bands (every repeat of a repeating
// band), clipped to the plot; other is the axis across it.
void layoutPlotBands(AxisGeometry &axis, const AxisGeometry &other, const QRectF &plotArea);
// Paints the bands that go below the series (above false) or above them.
void paintPlotBands(QPainter &painter, const std::vector<AxisGeometry> &axes, const ChartTheme &theme, bool above);

} // namespace charts
