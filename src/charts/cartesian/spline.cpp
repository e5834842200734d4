/*
 * Turns data points into cubic Bezier control points, two per segment, for a natural or a cardinal
 * spline. Both functions settle a slope at each end of a segment and step a third of its width
 * along that slope, which keeps x linear in the curve parameter. Fewer than two points give an
 * empty result, and the longer of x and y is cut to the shorter.
 */
#include "charts/cartesian/spline.h"

namespace charts {

std::vector<QPointF> naturalSplineControlPoints(const std::vector<double> &x, const std::vector<double> &y)
{
    const size_t n = std::min(x.size(), y.size());
    std::vector<QPointF> out;
    if (n < 2)
        return out;
    out.reserve(2 * (n - 1));
    // Second derivatives with zero curvature at both ends (tridiagonal solve).
    std::vector<double> m(n, 0.0), u(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double hPrev = x[i] - x[i - 1], hNext = x[i + 1] - x[i], span = x[i + 1] - x[i - 1];
        // A repeated x would divide by zero; skipping leaves m and u at 0, so the curvature there
        // stays 0.
        if (hPrev == 0 || hNext == 0 || span == 0)
            continue;
        const double sig = hPrev / span;
        const double p = sig * m[i - 1] + 2;
        m[i] = (sig - 1) / p;
        const double d = (y[i + 1] - y[i]) / hNext - (y[i] - y[i - 1]) / hPrev;
        u[i] = (6 * d / span - sig * u[i - 1]) / p;
    }
    m[n - 1] = 0;
    // Until this pass m[k] is an elimination factor, afterwards the second derivative: for (0,0),
    // (1,1), (2,0), m[1] goes from -0.25 to -3.
    for (size_t k = n - 1; k-- > 0;)
        m[k] = m[k] * m[k + 1] + u[k];
    m[0] = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const double h = x[i + 1] - x[i];
        const double slope = h == 0 ? 0 : (y[i + 1] - y[i]) / h;
        const double d0 = slope - h * (2 * m[i] + m[i + 1]) / 6; // S'(x[i])
        const double d1 = slope + h * (m[i] + 2 * m[i + 1]) / 6; // S'(x[i+1])
        out.emplace_back(x[i] + h / 3, y[i] + d0 * h / 3);
        out.emplace_back(x[i + 1] - h / 3, y[i + 1] - d1 * h / 3);
    }
    return out;
}

std::vector<QPointF> cardinalSplineControlPoints(const std::vector<double> &x, const std::vector<double> &y,
                                                 double tension)
{
    const size_t n = std::min(x.size(), y.size());
    std::vector<QPointF> out;
    if (n < 2)
        return out;
    out.reserve(2 * (n - 1));
    std::vector<double> slope(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i == 0 ? 0 : i - 1;
        const size_t b = i + 1 == n ? i : i + 1;
        const double dx = x[b] - x[a];
        // Inner points use the chord between both neighbours, end points that of their single
        // segment.
        slope[i] = dx == 0 ? 0 : 2 * tension * (y[b] - y[a]) / dx;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const double h = x[i + 1] - x[i];
        out.emplace_back(x[i] + h / 3, y[i] + slope[i] * h / 3);
        out.emplace_back(x[i + 1] - h / 3, y[i + 1] - slope[i + 1] * h / 3);
    }
    return out;
}

} // namespace charts
