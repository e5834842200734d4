#pragma once

#include "charts/cartesian/axis_map.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace charts {

// One drawn piece of a series: a column's rectangle, or a line point's position.
struct SegmentGeometry {
    int pointIndex = -1;
    QRectF rect;      // columns and bars
    QPointF position; // the point's position (a column's top centre)
    QColor color;
};

// Where one series lands on screen, as its painter and hit testing need it.
struct SeriesGeometry {
    int seriesIndex = -1;
    bool visible = false;
    QColor color;
    QRectF plotArea;
    QRectF clip;                           // the entrance reveal (the plot area when finished)
    std::vector<SegmentGeometry> segments; // per non-empty point; empty for reduced dense lines
    std::vector<QPolygonF> polylines;      // line runs, split at empty points
    std::vector<QPainterPath> paths;       // curves and filled areas, split at empty points
    std::vector<QPainterPath> outlines;    // the upper edge of areas
    bool reduced = false;                  // dense line drawn as min/max per pixel column

    // For hit testing and annotations: the plotted values and their maps.
    std::vector<double> plottedX;
    std::vector<double> plottedY;
    bool plotsSeriesData = false; // a reduced line at its own data keeps no copy
    AxisMap xMap;
    AxisMap yMap;
    bool transposed = false;
    bool xAscending = true;

    QPointF toPixel(double x, double y) const
    {
        return transposed ? QPointF(yMap.toPixel(y), xMap.toPixel(x))
                          : QPointF(xMap.toPixel(x), yMap.toPixel(y));
    }
};

} // namespace charts
