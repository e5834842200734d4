#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "charts/core/chart_theme.h"
#include "charts/core/number_format.h"

namespace charts {

struct CartesianChartDescription;

// Places the data labels of one series beside its laid-out pieces (before the
// pieces' indices are turned back into data indices).
void layoutDataLabels(const CartesianSeries &series, const SeriesLayoutContext &context,
                      const NumberFormatter &format, SeriesGeometry &geometry);
// Labels of all series that cover one another are shifted or hidden as their
// series ask; a shifted label stays inside the plot.
void resolveDataLabelCollisions(const CartesianChartDescription &chart, std::vector<SeriesGeometry> &series,
                                const QRectF &plotArea);
void paintDataLabels(QPainter &painter, const CartesianSeries &series, const SeriesGeometry &geometry,
                     const ChartTheme &theme);
// The label under position, as (series, label) indices, or (-1, -1).
std::pair<int, int> dataLabelAt(const std::vector<SeriesGeometry> &series, QPointF position);

} // namespace charts
