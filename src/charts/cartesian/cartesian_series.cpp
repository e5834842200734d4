#include "charts/cartesian/cartesian_series.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kHitRadius = 12;
constexpr double kMinColumnHit = 6; // thin columns are still easy to hit

} // namespace

int CartesianSeries::hitTest(const SeriesGeometry &g, QPointF p) const
{
    if (!g.visible)
        return -1;
    int best = -1;
    double bestDistance = kHitRadius;
    for (const auto &s : g.segments) {
        if (!s.rect.isNull()) {
            QRectF r = s.rect;
            if (r.width() < kMinColumnHit)
                r.adjust(-(kMinColumnHit - r.width()) / 2, 0, (kMinColumnHit - r.width()) / 2, 0);
            if (r.height() < kMinColumnHit)
                r.adjust(0, -(kMinColumnHit - r.height()) / 2, 0, (kMinColumnHit - r.height()) / 2);
            if (r.contains(p))
                return s.pointIndex;
            continue;
        }
        const double d = QLineF(s.position, p).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = s.pointIndex;
        }
    }
    if (best >= 0 || !g.segments.empty() || g.plottedX.empty())
        return best;

    // A reduced line keeps no per-point geometry: look near the pointer in the data.
    const double along = g.transposed ? p.y() : p.x();
    const double a = g.xMap.toValue(along - kHitRadius), b = g.xMap.toValue(along + kHitRadius);
    size_t from = 0, to = g.plottedX.size();
    if (g.xAscending) {
        from = size_t(std::lower_bound(g.plottedX.begin(), g.plottedX.end(), std::min(a, b)) -
                      g.plottedX.begin());
        to = size_t(std::upper_bound(g.plottedX.begin(), g.plottedX.end(), std::max(a, b)) -
                    g.plottedX.begin());
    }
    for (size_t i = from; i < to; ++i) {
        if (std::isnan(g.plottedY[i]))
            continue;
        const double d = QLineF(g.toPixel(g.plottedX[i], g.plottedY[i]), p).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace charts
