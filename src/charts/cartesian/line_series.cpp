/*
 * Lays out line and spline series as pixel geometry for the painters. A layout first builds the
 * line itself, as polylines that may be reduced to a few points per pixel column or as cubic
 * paths, and adds separate curve pieces when points are painted individually. It then sets the
 * clip for the entrance reveal and the per-point segments, and last widens that clip where the
 * stroke would be cut at the plot's edge. These steps share one SeriesGeometry and depend on that
 * order. NaN values split a line into runs that are handled separately.
 */
#include "charts/cartesian/line_series.h"

#include "charts/cartesian/line_reduction.h"
#include "charts/cartesian/series_painters.h"
#include "charts/cartesian/spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace charts {

namespace {

// The entrance reveal: the line is drawn from its first point to its last over its
// animation, so that it reaches its last point when its time runs out.
QRectF revealClip(const SeriesLayoutContext &c)
{
    const QRectF clip = c.plotArea;
    if (c.reveal >= 1)
        return clip;
    const double lo = c.transposed ? clip.top() : clip.left();
    const double hi = c.transposed ? clip.bottom() : clip.right();
    const bool reversed = c.xMap.pixelEnd < c.xMap.pixelStart;
    double from = reversed ? hi : lo, to = reversed ? lo : hi; // along x, in pixels
    // Only points with a value count, so empty points at either end take no share of the
    // animation.
    DataRange drawn;
    for (size_t i = 0; i < c.x.size() && i < c.yHigh.size(); ++i) {
        if (!std::isnan(c.yHigh[i]))
            drawn.include(c.x[i]);
    }
    if (drawn.isValid()) {
        // Clamping to the plot makes the reveal run over the visible part when points lie outside
        // it, as in a zoomed view.
        from = std::clamp(c.xMap.toPixel(drawn.minimum), lo, hi);
        to = std::clamp(c.xMap.toPixel(drawn.maximum), lo, hi);
    }
    const double edge = from + (to - from) * c.reveal;
    // From the plot's edge on the first point's side up to the moving edge.
    const double start = reversed ? edge : lo, end = reversed ? hi : edge;
    return c.transposed ? QRectF(clip.left(), start, clip.width(), end - start)
                        : QRectF(start, clip.top(), end - start, clip.height());
}

} // namespace

// Index pairs with both ends included: NaN, 1, 2, NaN, 3 gives (1, 2) and (4, 4). A lone point
// forms a run whose ends are equal.
std::vector<std::pair<size_t, size_t>> nonEmptyRuns(std::span<const double> y)
{
    std::vector<std::pair<size_t, size_t>> runs;
    size_t i = 0;
    while (i < y.size()) {
        while (i < y.size() && std::isnan(y[i]))
            ++i;
        if (i == y.size())
            break;
        const size_t first = i;
        while (i < y.size() && !std::isnan(y[i]))
            ++i;
        runs.emplace_back(first, i - 1);
    }
    return runs;
}

// A spline can swing beyond the points it joins, so this adds the turning points inside its pieces
// to range. The points themselves are not added here.
void includeCurveRange(std::span<const double> x, std::span<const double> y, const CurveShape &shape,
                       DataRange &range)
{
    for (const auto &[first, last] : nonEmptyRuns(y)) {
        // One point has no curve, and a run that reaches past the end of x has no positions to
        // build one from.
        if (last <= first || last >= x.size())
            continue;
        const std::vector<double> xs(x.begin() + first, x.begin() + last + 1);
        const std::vector<double> ys(y.begin() + first, y.begin() + last + 1);
        const auto controls = shape.type == SplineType::Natural
                                  ? naturalSplineControlPoints(xs, ys)
                                  : cardinalSplineControlPoints(xs, ys, shape.tension);
        // Piece k runs from point k to k + 1 and owns the controls 2k and 2k + 1.
        for (size_t k = 0; k + 1 < xs.size() && 2 * k + 1 < controls.size(); ++k) {
            // y(t) of the cubic piece; its extremes lie where y'(t) = 0.
            const double p0 = ys[k], p1 = controls[2 * k].y(), p2 = controls[2 * k + 1].y(), p3 = ys[k + 1];
            const auto at = [&](double t) {
                const double u = 1 - t;
                return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            };
            // Coefficients of y'(t) / 3 = a * t^2 + b * t + c; the common factor 3 does not move
            // the roots. For ends 0, 0 and controls 4, 4 they are 0, -8 and 4, so t = 0.5 and the
            // curve peaks at 3.
            const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
            // At most two roots; done per piece of every curve, so kept off the heap.
            std::array<double, 2> roots{};
            int found = 0;
            // Without a quadratic term the formula below would divide by about zero, so the linear
            // equation is solved instead; if b vanishes too, the slope is constant and there is no
            // turning point.
            if (std::abs(a) < 1e-12) {
                if (std::abs(b) > 1e-12)
                    roots[found++] = -c / b;
            } else if (const double d = b * b - 4 * a * c; d >= 0) {
                roots[found++] = (-b + std::sqrt(d)) / (2 * a);
                roots[found++] = (-b - std::sqrt(d)) / (2 * a);
            }
            for (int r = 0; r < found; ++r) {
                const double t = roots[size_t(r)];
                // Roots outside the piece belong to the cubic's extension and are not drawn.
                if (t > 0 && t < 1 && std::isfinite(at(t)))
                    range.include(at(t));
            }
        }
    }
}

// The clip would cut half the stroke of a line running along the plot's edge, so a side is moved
// out by half the line width when the series stays within it. Call it once g.clip and the
// polylines or paths are set.
void reachOverPlotEdges(const SeriesLayoutContext &c, double lineWidth, SeriesGeometry &g)
{
    const double half = lineWidth / 2;
    // Written as a negation so that a NaN width returns here too.
    if (!(half > 0))
        return;
    // Where the series lies in pixels, read from the runs already laid out: a
    // reduced run keeps each pixel column's extremes, so a few points per column
    // are read however many the data holds; a curve (a spline, an area's fill
    // and outline) as far as it reaches between its points.
    DataRange xs, ys;
    for (const QPolygonF &run : g.polylines) {
        for (const QPointF &p : run) {
            if (std::isnan(p.x()) || std::isnan(p.y()))
                continue;
            xs.include(p.x());
            ys.include(p.y());
        }
    }
    // Paths count by their bounding rectangle, since a curve may reach further than its points.
    for (const auto *paths : {&g.paths, &g.outlines}) {
        for (const QPainterPath &path : *paths) {
            if (path.isEmpty())
                continue;
            const QRectF bounds = path.boundingRect();
            xs.include(bounds.left());
            xs.include(bounds.right());
            ys.include(bounds.top());
            ys.include(bounds.bottom());
        }
    }
    if (!xs.isValid() || !ys.isValid())
        return;
    const QRectF points(QPointF(xs.minimum, ys.minimum), QPointF(xs.maximum, ys.maximum));
    const QRectF &plot = c.plotArea;
    constexpr double kOn = 0.5; // a point this close to an edge stands on it
    const auto onEdge = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    QRectF &clip = g.clip;
    // A side the reveal has not reached yet stays where it is.
    if (onEdge(clip.left(), plot.left()) && points.left() >= plot.left() - kOn)
        clip.setLeft(plot.left() - half);
    if (onEdge(clip.right(), plot.right()) && points.right() <= plot.right() + kOn)
        clip.setRight(plot.right() + half);
    if (onEdge(clip.top(), plot.top()) && points.top() >= plot.top() - kOn)
        clip.setTop(plot.top() - half);
    if (onEdge(clip.bottom(), plot.bottom()) && points.bottom() <= plot.bottom() + kOn)
        clip.setBottom(plot.bottom() + half);
}

// Sets the clip, then adds one segment per point that has a value. Needs g.reduced to be final,
// and c.yHigh to be at least as long as c.x.
void layoutPointSegments(const CartesianSeries &series, const SeriesLayoutContext &c, SeriesGeometry &g)
{
    g.clip = revealClip(c);
    // A reduced line has more than two points per pixel column, so it gets no per-point segments;
    // its clip is still needed.
    if (g.reduced)
        return;
    for (size_t i = 0; i < c.x.size(); ++i) {
        if (std::isnan(c.yHigh[i]))
            continue;
        SegmentGeometry s;
        // The index is that of the data, not of the segment list, as empty points are left out of
        // the latter.
        s.pointIndex = int(i);
        s.position = c.toPixel(c.x[i], c.yHigh[i]);
        // The context's data takes precedence over the series' own when it is present.
        s.color = c.data ? c.data->pointColor(int(i)) : series.data.pointColor(int(i));
        g.segments.push_back(s);
    }
}

// Appends a spline through the points to path and returns it. The controls are computed in axis
// values and mapped one by one, so transposed charts need no case of their own. Tension has no
// effect on a natural spline.
QPainterPath splinePath(const SeriesLayoutContext &c, const std::vector<double> &x,
                        const std::vector<double> &y, SplineType type, double tension, bool continuePath,
                        QPainterPath path)
{
    if (x.empty())
        return path;
    const auto controls = type == SplineType::Natural ? naturalSplineControlPoints(x, y)
                                                      : cardinalSplineControlPoints(x, y, tension);
    // Continuing joins the curve to the path's current end by a straight line, which keeps one
    // closed shape possible; otherwise a new subpath starts.
    if (continuePath)
        path.lineTo(c.toPixel(x[0], y[0]));
    else
        path.moveTo(c.toPixel(x[0], y[0]));
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        path.cubicTo(c.toPixel(controls[2 * i].x(), controls[2 * i].y()),
                     c.toPixel(controls[2 * i + 1].x(), controls[2 * i + 1].y()),
                     c.toPixel(x[i + 1], y[i + 1]));
    }
    return path;
}

void layoutStraightCurves(const SeriesLayoutContext &c, SeriesGeometry &g)
{
    for (const auto &[first, last] : nonEmptyRuns(c.yHigh)) {
        for (size_t i = first; i < last; ++i) {
            const QPointF a = c.toPixel(c.x[i], c.yHigh[i]), b = c.toPixel(c.x[i + 1], c.yHigh[i + 1]);
            // Each control point coincides with the nearer end, which makes the cubic a straight
            // line, so straight and curved series can share one kind of piece. The index is that
            // of the piece's first point.
            g.curves.push_back({int(i), a, a, b, b});
        }
    }
}

// True when the pieces may differ from each other, through a point painter or through point
// colours; otherwise the whole line can be drawn at once.
bool needsPieces(const CartesianSeries &series, const SeriesLayoutContext &c)
{
    return series.pointPainter || (c.data && !c.data->pointColors.empty());
}

void LineSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    // The pixels along x, which runs vertically when transposed; their number decides whether the
    // line is reduced.
    const double columns = c.transposed ? c.plotArea.height() : c.plotArea.width();
    // Bands are solid: dashes and shaders are stroked as they are.
    const double bandPen = dashArray.isEmpty() && !onCreateShader ? width : 0;
    LineRuns runs = buildLineRuns(c.x, c.yHigh, c.xMap, c.yMap, c.transposed, c.xAscending, columns, bandPen);
    g.polylines = std::move(runs.runs);
    // Must be set before layoutPointSegments, which reads it.
    g.reduced = runs.reduced;
    g.banded = runs.banded;
    g.bandSpans = std::move(runs.spans);
    g.bandStrokes = std::move(runs.strokes);
    if (!g.reduced && needsPieces(*this, c))
        layoutStraightCurves(c, g);
    layoutPointSegments(*this, c, g);
    reachOverPlotEdges(c, width, g);
}

const SegmentPainter &LineSeries::defaultPainter() const
{
    // One painter, created on first use, serves every call, so the returned reference stays valid
    // after the call.
    static const LinePainter painter;
    return painter;
}

void SplineSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    for (const auto &[first, last] : nonEmptyRuns(c.yHigh)) {
        // The run's last index is included, hence the + 1. The copy starts at zero, so first is
        // added again wherever a point index is stored.
        const std::vector<double> xs(c.x.begin() + first, c.x.begin() + last + 1);
        const std::vector<double> ys(c.yHigh.begin() + first, c.yHigh.begin() + last + 1);
        g.paths.push_back(splinePath(c, xs, ys, splineType, cardinalSplineTension, false));
        // The controls are worked out a second time below only when single pieces are asked for.
        if (!needsPieces(*this, c))
            continue;
        const auto controls = splineType == SplineType::Natural
                                  ? naturalSplineControlPoints(xs, ys)
                                  : cardinalSplineControlPoints(xs, ys, cardinalSplineTension);
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
            g.curves.push_back({int(first + k), c.toPixel(xs[k], ys[k]),
                                c.toPixel(controls[2 * k].x(), controls[2 * k].y()),
                                c.toPixel(controls[2 * k + 1].x(), controls[2 * k + 1].y()),
                                c.toPixel(xs[k + 1], ys[k + 1])});
        }
    }
    // Splines are not reduced, and g.reduced is not set here.
    layoutPointSegments(*this, c, g);
    reachOverPlotEdges(c, width, g);
}

const SegmentPainter &SplineSeries::defaultPainter() const
{
    static const LinePainter painter;
    return painter;
}

} // namespace charts
