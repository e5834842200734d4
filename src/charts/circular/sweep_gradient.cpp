#include "charts/circular/sweep_gradient.h"

#include <algorithm>

namespace charts {

QConicalGradient sweepGradient(QPointF centre, double startAngle, double sweep, const QGradientStops &stops)
{
    QConicalGradient gradient(centre, -startAngle);
    if (stops.isEmpty())
        return gradient;
    sweep = std::clamp(sweep, 0.0, 360.0);
    // Clockwise fraction u of the sweep lies at 1 - u * sweep / 360 of the counter-clockwise turn.
    // The stop at u = 0 sits just below 1 so that it does not wrap round to position 0.
    QGradientStops mapped;
    for (const QGradientStop &stop : stops) {
        const double u = std::clamp(stop.first, 0.0, 1.0);
        mapped.append({std::clamp(1.0 - u * sweep / 360.0, 0.0, 1.0 - 1e-6), stop.second});
    }
    std::sort(mapped.begin(), mapped.end(),
              [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
    gradient.setStops(mapped);
    return gradient;
}

} // namespace charts
