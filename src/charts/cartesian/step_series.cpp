/*
 * Lays out step lines and the upper edge of step areas, both through stepPolyline(), so the two
 * share the same corners. The line series builds one polyline per run of non-empty points, then
 * adds pieces if needed, point segments and the final adjustment at the plot edges.
 */
#include "charts/cartesian/step_series.h"

#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_painters.h"

namespace charts {

QPolygonF stepPolyline(const SeriesLayoutContext &c, const std::vector<double> &x, const std::vector<double> &y)
{
    QPolygonF run;
    for (size_t i = 0; i < x.size(); ++i) {
        // The corner keeps the previous y at the new x: (1,10), (2,20) becomes (1,10), (2,10),
        // (2,20).
        if (i > 0)
            run << c.toPixel(x[i], y[i - 1]);
        run << c.toPixel(x[i], y[i]);
    }
    return run;
}

void StepLineSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    for (const auto &[first, last] : nonEmptyRuns(c.yHigh)) {
        // last is the run's final index, inclusive, hence the + 1 for the end iterator.
        const std::vector<double> xs(c.x.begin() + first, c.x.begin() + last + 1);
        const std::vector<double> ys(c.yHigh.begin() + first, c.yHigh.begin() + last + 1);
        g.polylines.push_back(stepPolyline(c, xs, ys));
    }
    if (needsPieces(*this, c)) {
        layoutStraightCurves(c, g);
        g.stepped = true;
    }
    layoutPointSegments(*this, c, g);
    reachOverPlotEdges(c, width, g);
}

const SegmentPainter &StepLineSeries::defaultPainter() const
{
    static const LinePainter painter;
    return painter;
}

QPainterPath StepAreaSeries::upperEdge(const SeriesLayoutContext &c, const std::vector<double> &x,
                                       const std::vector<double> &y) const
{
    QPainterPath path;
    path.addPolygon(stepPolyline(c, x, y));
    return path;
}

} // namespace charts
