#pragma once

#include <QPointF>

#include <vector>

namespace charts {

// Bezier control points of a curve through (x[i], y[i]): two per segment, in
// data units, for segments 0..n-2 in order.
std::vector<QPointF> naturalSplineControlPoints(const std::vector<double> &x, const std::vector<double> &y);
// Cardinal spline; tension 0.5 is the Catmull-Rom curve, 0 gives straight lines.
std::vector<QPointF> cardinalSplineControlPoints(const std::vector<double> &x, const std::vector<double> &y,
                                                 double tension);

} // namespace charts
