#pragma once

#include "charts/cartesian/axis_map.h"
#include "charts/cartesian/series_geometry.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <span>
#include <vector>

namespace charts {

// Pixel runs of a line through (x[i], y[i]), split at NaN values. When x ascends
// and there are more points than pixel columns, each column keeps only its first,
// lowest, highest and last point: the drawn line looks the same and costs a few
// points per column however many points there are.
//
// Given the pen width, a reduced line also says how to draw it cheaply: where a
// pixel column's points zigzag over more than a pen width beyond the line from
// its first to its last point, a stroke is a solid band there. Such columns are
// given as spans (per pixel column and run, what the pen covers at the pixel's
// centre, from the column and its neighbours within half a pen width, and what
// it only touches there, shaded by its share of the pixel); the segments of the
// other columns stay strokes.
struct LineRuns {
    std::vector<QPolygonF> runs;
    bool reduced = false;
    bool banded = false;
    std::vector<BandSpan> spans; // pen included across the line
    std::vector<QLineF> strokes; // the segments not in a span
};

LineRuns buildLineRuns(std::span<const double> x, std::span<const double> y, const AxisMap &xMap,
                       const AxisMap &yMap, bool transposed, bool xAscending, double pixelColumns,
                       double bandPenWidth = 0);

} // namespace charts
