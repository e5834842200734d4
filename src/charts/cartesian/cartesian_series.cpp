/*
 * Answers pointer questions about a series that has been laid out: which point lies under a
 * position, which is nearest along the x axis, and where a given point was plotted. The geometry
 * may hold per-point segments or, for a reduced line, only plotted values, which are then read
 * from the series' own data or from the geometry's copies depending on plotsSeriesData. Searches
 * by x rely on those values being in ascending order.
 */
#include "charts/cartesian/cartesian_series.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// In pixels, measured from the pointer to a point; a distance of exactly 12 still hits.
constexpr double kHitRadius = 12;
constexpr double kMinColumnHit = 6; // thin columns are still easy to hit

} // namespace

// Half of what is missing goes to each side: a column 2 wide with a minimum of 6 grows by 2 left
// and 2 right.
QRectF CartesianSeries::hitArea(QRectF r, double minimum)
{
    if (r.width() < minimum)
        r.adjust(-(minimum - r.width()) / 2, 0, (minimum - r.width()) / 2, 0);
    if (r.height() < minimum)
        r.adjust(0, -(minimum - r.height()) / 2, 0, (minimum - r.height()) / 2);
    return r;
}

int CartesianSeries::hitTest(const SeriesGeometry &g, QPointF p) const
{
    if (!g.visible)
        return -1;
    int best = -1;
    double bestDistance = kHitRadius;
    for (const auto &s : g.segments) {
        // A piece with a rectangle hits by area and ends the search at once; one without competes
        // by distance, where a later point wins a tie.
        if (!s.rect.isNull()) {
            if (hitArea(s.rect, kMinColumnHit).contains(p))
                return s.pointIndex;
            continue;
        }
        const double d = QLineF(s.position, p).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = s.pointIndex;
        }
    }
    const std::span<const double> xs =
        g.plotsSeriesData ? std::span<const double>(data.x) : std::span<const double>(g.plottedX);
    const std::span<const double> ys =
        g.plotsSeriesData ? std::span<const double>(data.y) : std::span<const double>(g.plottedY);
    if (best >= 0 || !g.segments.empty() || xs.empty())
        return best;

    // A reduced line keeps no per-point geometry: look near the pointer in the data.
    const double along = g.transposed ? p.y() : p.x();
    // The search window is 12 pixels either way, turned into axis values. On an inverted axis a is
    // the larger of the two, hence the min and max below.
    const double a = g.xMap.toValue(along - kHitRadius), b = g.xMap.toValue(along + kHitRadius);
    size_t from = 0, to = xs.size();
    // Binary search needs sorted values; otherwise the whole range is scanned.
    if (g.xAscending) {
        from = size_t(std::lower_bound(xs.begin(), xs.end(), std::min(a, b)) - xs.begin());
        to = size_t(std::upper_bound(xs.begin(), xs.end(), std::max(a, b)) - xs.begin());
    }
    // Points beyond the plot's edge (zoomed or panned away) are not shown: none is found.
    const QRectF shown = g.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (size_t i = from; i < to; ++i) {
        if (std::isnan(ys[i]))
            continue;
        const QPointF at = g.toPixel(xs[i], ys[i]);
        if (!shown.contains(at))
            continue;
        const double d = QLineF(at, p).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

QPointF CartesianSeries::plottedPoint(const SeriesGeometry &g, int i) const
{
    // Here plotted position and data index are the same, so no lookup is needed. A point that
    // cannot be found gives a default QPointF, which is (0, 0).
    if (g.plotsSeriesData) {
        if (i < 0 || size_t(i) >= data.x.size() || size_t(i) >= data.y.size())
            return {};
        return g.toPixel(data.x[size_t(i)], data.y[size_t(i)]);
    }
    if (!g.sourceIndex.empty()) {
        // Sorted or dropped points: find where data point i was plotted.
        const auto it = std::find(g.sourceIndex.begin(), g.sourceIndex.end(), i);
        if (it == g.sourceIndex.end())
            return {};
        // With sourceIndex {2, 0, 1}, data point 0 was plotted at position 1.
        i = int(it - g.sourceIndex.begin());
    }
    if (i < 0 || i >= int(g.plottedX.size()) || i >= int(g.plottedY.size()))
        return {};
    return g.toPixel(g.plottedX[size_t(i)], g.plottedY[size_t(i)]);
}

// Unlike hitTest, this has no distance limit: any non-empty point can be the answer, however far
// away.
int CartesianSeries::nearestAlong(const SeriesGeometry &g, double along) const
{
    const std::span<const double> xs =
        g.plotsSeriesData ? std::span<const double>(data.x) : std::span<const double>(g.plottedX);
    const std::span<const double> ys =
        g.plotsSeriesData ? std::span<const double>(data.y) : std::span<const double>(g.plottedY);
    const size_t n = std::min(xs.size(), ys.size());
    if (!g.visible || n == 0 || !g.xAscending)
        return -1;
    const double value = g.xMap.toValue(along);
    // The first point at or after the pointer's value. With x 0, 1, 2, 3, an empty point at 2 and
    // the pointer at 1.6, this is index 2; the forward scan then finds 3, the backward scan finds
    // 1, and 1 wins as the nearer on a linear axis.
    const auto at = size_t(std::lower_bound(xs.begin(), xs.begin() + ptrdiff_t(n), value) - xs.begin());
    // The nearest non-empty point on either side.
    int best = -1;
    double bestDistance = INFINITY;
    for (size_t i = at; i < n; ++i) {
        if (!std::isnan(ys[i])) {
            best = int(i);
            bestDistance = std::abs(g.xMap.toPixel(xs[i]) - along);
            break;
        }
    }
    // Starts just before at and does not run when at is 0. The infinite start distance lets a left
    // point win when the right side has none, and a tie also goes left.
    for (size_t i = at; i-- > 0;) {
        if (!std::isnan(ys[i])) {
            if (std::abs(g.xMap.toPixel(xs[i]) - along) <= bestDistance)
                best = int(i);
            break;
        }
    }
    // Turns the plotted position back into the index in the series' data when points were sorted
    // or dropped.
    if (best >= 0 && !g.sourceIndex.empty() && size_t(best) < g.sourceIndex.size())
        best = g.sourceIndex[size_t(best)];
    return best;
}

} // namespace charts
