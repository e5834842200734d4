#pragma once

#include <QColor>

namespace charts {

// Colours of everything a chart draws that is not a series.
struct ChartTheme {
    QColor background;
    QColor text;
    QColor axisLine;
    QColor majorGrid;
    QColor minorGrid;
    QColor tooltipBackground;
    QColor tooltipText;
    QColor disabledLegend; // the legend item of a hidden series
    QColor markerFill;

    static ChartTheme light();
    static ChartTheme dark();
};

} // namespace charts
