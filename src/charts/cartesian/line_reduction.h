#pragma once

#include "charts/cartesian/axis_map.h"

#include <QPolygonF>

#include <span>
#include <vector>

namespace charts {

// Pixel runs of a line through (x[i], y[i]), split at NaN values. When x ascends
// and there are more points than pixel columns, each column keeps only its first,
// lowest, highest and last point: the drawn line looks the same and costs a few
// points per column however many points there are.
struct LineRuns {
    std::vector<QPolygonF> runs;
    bool reduced = false;
};

LineRuns buildLineRuns(std::span<const double> x, std::span<const double> y, const AxisMap &xMap,
                       const AxisMap &yMap, bool transposed, bool xAscending, double pixelColumns);

} // namespace charts
