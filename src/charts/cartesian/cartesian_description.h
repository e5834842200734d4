#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "charts/cartesian/chart_axis.h"
#include "charts/cartesian/technical_indicator.h"
#include "charts/core/chart_text.h"
#include "charts/core/legend.h"

#include <functional>
#include <vector>

namespace charts {

// A tap on an axis label: the axis' name (empty for the primary axes), the label
// as drawn and the value it stands at (a category's index on a category axis).
struct AxisLabelTapArgs {
    QString axisName;
    bool xAxis = true;
    QString text;
    double value = 0;
};

// Everything a cartesian chart shows: title, legend, axes and series.
struct CartesianChartDescription {
    QString title;
    TextStyle titleStyle{10};
    ChartAlignment titleAlignment = ChartAlignment::Center;
    LegendSettings legend;
    ChartAxis primaryXAxis = ChartAxis::usualX();
    ChartAxis primaryYAxis = ChartAxis::usualY();
    std::vector<ChartAxis> axes; // further axes, found by series through their names
    SeriesList series;
    std::vector<TechnicalIndicator> indicators; // drawn from the series they name
    bool isTransposed = false; // x axis upright (bars turn this round again)
    bool enableSideBySideSeriesPlacement = true;
    bool enableAxisAnimation = false; // axes glide to a new range when the data changes
    QColor plotAreaBackgroundColor;
    double plotAreaBorderWidth = 0;
    QColor plotAreaBorderColor;
    std::function<void(const AxisLabelTapArgs &)> onAxisLabelTapped;
};

} // namespace charts
