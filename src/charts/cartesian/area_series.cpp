/*
 * Turns a series' points into pixel paths: open edges to stroke and closed regions to fill, one
 * set for each unbroken run of points, so a gap in the data splits the shape. Both layouts get
 * their edges from the virtual upperEdge(), which the spline classes override to curve them
 * without repeating the layout. Hit testing later reads the paths and segments that layout left in
 * the geometry.
 */
#include "charts/cartesian/area_series.h"

#include "charts/cartesian/series_painters.h"

#include <algorithm>
#include <cmath>

namespace charts {

// Reads y at each index of x, so y must be at least as long; the layouts cut both from the same
// run.
QPainterPath AreaSeries::upperEdge(const SeriesLayoutContext &c, const std::vector<double> &x,
                                   const std::vector<double> &y) const
{
    QPainterPath path;
    for (size_t i = 0; i < x.size(); ++i) {
        if (i == 0)
            path.moveTo(c.toPixel(x[i], y[i]));
        else
            path.lineTo(c.toPixel(x[i], y[i]));
    }
    return path;
}

void AreaSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    for (const auto &[first, last] : nonEmptyRuns(c.yHigh)) {
        const std::vector<double> xs(c.x.begin() + first, c.x.begin() + last + 1);
        const std::vector<double> ys(c.yHigh.begin() + first, c.yHigh.begin() + last + 1);
        const QPainterPath edge = upperEdge(c, xs, ys);
        g.outlines.push_back(edge);
        // Down to the base at the last point, back along the base, closed at the first.
        QPainterPath fill = edge;
        // Both ends of a run are inclusive: for first 2 and last 4 this visits 4, 3, 2. Testing
        // before the decrement lets the unsigned index stop correctly when first is 0.
        for (size_t i = last + 1; i-- > first;)
            fill.lineTo(c.toPixel(c.x[i], c.low(i)));
        fill.closeSubpath();
        g.paths.push_back(fill);
    }
    layoutPointSegments(*this, c, g);
    reachOverPlotEdges(c, outlineWidth(), g);
}

double AreaSeries::outlineWidth() const
{
    // Without a border the painter may still draw a faint outline a pixel wide.
    return borderWidth > 0 ? borderWidth : 1;
}

const SegmentPainter &AreaSeries::defaultPainter() const
{
    static const AreaPainter painter;
    return painter;
}

void RangeAreaSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    // Runs where both ends of the band exist.
    std::vector<double> both(c.yHigh.begin(), c.yHigh.end());
    // A point missing either end breaks the band: with lows 1, NaN, 2 the middle high is blanked
    // too, leaving two runs of one point.
    for (size_t i = 0; i < both.size(); ++i) {
        if (std::isnan(c.low(i)))
            both[i] = kEmpty;
    }
    for (const auto &[first, last] : nonEmptyRuns(both)) {
        const std::vector<double> xs(c.x.begin() + first, c.x.begin() + last + 1);
        const std::vector<double> highs(c.yHigh.begin() + first, c.yHigh.begin() + last + 1);
        std::vector<double> lows;
        for (size_t i = first; i <= last; ++i)
            lows.push_back(c.low(i));
        const QPainterPath high = upperEdge(c, xs, highs);
        const QPainterPath low = upperEdge(c, xs, lows);
        g.outlines.push_back(high);
        g.outlines.push_back(low);
        QPainterPath fill = high;
        // Reversed, the low edge starts below the high edge's last point; joined unreversed, the
        // outline would cross itself.
        fill.connectPath(low.toReversed());
        fill.closeSubpath();
        g.paths.push_back(fill);
    }
    layoutPointSegments(*this, c, g);
    reachOverPlotEdges(c, outlineWidth(), g);
}

int RangeAreaSeries::hitTest(const SeriesGeometry &g, QPointF p) const
{
    const int onEdge = AreaSeries::hitTest(g, p);
    // The check for no segments also keeps min_element below from returning end(), which is
    // dereferenced.
    if (onEdge >= 0 || !g.visible || g.segments.empty())
        return onEdge;
    if (std::none_of(g.paths.begin(), g.paths.end(),
                     [p](const QPainterPath &band) { return band.contains(p); }))
        return -1;
    // In a transposed chart the x axis runs down the screen, so distance is measured in pixel y.
    const auto along = [&g](QPointF q) { return g.transposed ? q.y() : q.x(); };
    const auto nearest =
        std::min_element(g.segments.begin(), g.segments.end(), [&](const auto &a, const auto &b) {
            return std::abs(along(a.position) - along(p)) < std::abs(along(b.position) - along(p));
        });
    return nearest->pointIndex;
}

QPainterPath SplineRangeAreaSeries::upperEdge(const SeriesLayoutContext &c, const std::vector<double> &x,
                                              const std::vector<double> &y) const
{
    // Called for the highs and again for the lows, so both edges curve alike.
    return splinePath(c, x, y, splineType, cardinalSplineTension, false);
}

QPainterPath SplineAreaSeries::upperEdge(const SeriesLayoutContext &c, const std::vector<double> &x,
                                         const std::vector<double> &y) const
{
    return splinePath(c, x, y, splineType, cardinalSplineTension, false);
}

} // namespace charts
