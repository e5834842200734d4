#pragma once

#include "charts/cartesian/axis_layout.h"
#include "charts/cartesian/axis_zoom.h"
#include "charts/cartesian/cartesian_description.h"
#include "charts/core/legend.h"
#include "charts/core/number_format.h"

#include <QMarginsF>

#include <vector>

namespace charts {

// A cartesian chart laid out at one size: pure data, no pixels drawn.
struct CartesianGeometry {
    QRectF bounds;
    QRectF titleRect;
    LegendGeometry legend;
    QRectF plotArea;
    std::vector<AxisGeometry> axes;     // primary x, primary y, then the further axes in order
    std::vector<SeriesGeometry> series; // one per series of the description, in order
    std::vector<int> seriesXAxis;       // index into axes per series
    std::vector<int> seriesYAxis;
    bool transposed = false;

    const AxisGeometry *axisNamed(const QString &name, bool xRole) const;
};

struct CartesianLayoutOptions {
    QSizeF size;
    QMarginsF margins{10, 10, 10, 10};
    bool rightToLeft = false;
    NumberFormatter numberFormat;
    QList<QColor> palette;
    double legendScroll = 0;
    // Animation: the share of the chart's animation time that has passed (0..1,
    // linear; the chart's animation lasts as long as its longest series); entrance
    // grows columns and reveals lines; fromY (per series, per point) are the values
    // a data change tweens from.
    double animationTime = 1;
    bool entrance = false;
    const std::vector<std::vector<double>> *fromY = nullptr;
    std::vector<AxisZoom> zoom; // per axis, in the order of CartesianGeometry::axes; missing: unzoomed
    // Axis ranges (minimum, maximum per axis) an axis animation glides from.
    const std::vector<std::pair<double, double>> *fromAxisRanges = nullptr;
};

CartesianGeometry layoutCartesianChart(const CartesianChartDescription &chart,
                                       const CartesianLayoutOptions &options);

// How far series has come (0..1, eased) when time (0..1) of the chart's animation,
// which runs as long as its longest series, has passed: each series eases over its
// own duration, so a shorter one finishes earlier and one of duration 0 stands
// complete at once.
double seriesProgress(const CartesianChartDescription &chart, const CartesianSeries &series, double time);
// The colour a series is drawn in: its own, else the palette's in order.
QColor seriesColor(const CartesianChartDescription &chart, int seriesIndex, const QList<QColor> &palette);
// The legend entries of the chart's series.
std::vector<LegendEntry> legendEntries(const CartesianChartDescription &chart, const QList<QColor> &palette);

} // namespace charts
