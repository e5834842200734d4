#include "charts/cartesian/scatter_series.h"

#include "charts/cartesian/series_painters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace charts {

namespace {

// A point whose centre lies in the plot is drawn whole, over the plot's edge if
// need be; one whose centre lies beyond it (zoomed or panned away) is left out,
// so it is neither drawn nor found under the pointer.
bool centreInPlot(const SeriesLayoutContext &c, QPointF centre)
{
    return c.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(centre);
}

} // namespace

ScatterSeries::ScatterSeries()
{
    markerSettings.width = markerSettings.height = 8;
}

void ScatterSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const size_t n = c.x.size();
    g.segments.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (std::isnan(c.yHigh[i]))
            continue;
        SegmentGeometry s;
        s.pointIndex = int(i);
        s.position = c.toPixel(c.x[i], c.yHigh[i]);
        if (!centreInPlot(c, s.position))
            continue;
        s.color = c.data->pointColor(int(i));
        g.segments.push_back(s);
    }
}

const SegmentPainter &ScatterSeries::defaultPainter() const
{
    static const PointPainter painter;
    return painter;
}

double BubbleSeries::radiusFor(double value, double least, double greatest) const
{
    if (std::isnan(value))
        return minimumRadius;
    if (!(greatest > least))
        return maximumRadius;
    const double share = std::clamp((value - least) / (greatest - least), 0.0, 1.0);
    return minimumRadius + share * (maximumRadius - minimumRadius);
}

void BubbleSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const std::vector<double> &sizes = c.data->sizes;
    // The chart's range of sizes; this series' own when laid out alone.
    DataRange range = c.bubbleSizes;
    if (!range.isValid()) {
        for (double v : sizes) {
            if (std::isfinite(v))
                range.include(v);
        }
    }
    const double least = range.minimum, greatest = range.maximum;
    for (size_t i = 0; i < c.x.size(); ++i) {
        if (std::isnan(c.yHigh[i]))
            continue;
        const double r = radiusFor(SeriesData::at(sizes, int(i)), least, greatest) * c.animationFactor;
        SegmentGeometry s;
        s.pointIndex = int(i);
        s.position = c.toPixel(c.x[i], c.yHigh[i]);
        if (!centreInPlot(c, s.position))
            continue;
        s.rect = QRectF(s.position.x() - r, s.position.y() - r, 2 * r, 2 * r);
        s.color = c.data->pointColor(int(i));
        g.segments.push_back(s);
    }
}

const SegmentPainter &BubbleSeries::defaultPainter() const
{
    static const PointPainter painter;
    return painter;
}

} // namespace charts
