#pragma once

#include "charts/cartesian/axis_map.h"

#include <QColor>
#include <QLineF>
#include <QString>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace charts {

// One drawn piece of a series: a column's rectangle, or a line point's position.
struct SegmentGeometry {
    int pointIndex = -1;
    QRectF rect;      // columns, bars, boxes, candle bodies, bubbles (the circle's bounds)
    QPointF position; // the point's position (a column's top centre)
    QColor color;     // invalid: the series colour
    bool hollow = false; // a candle body drawn as an outline
    bool empty = false;  // an empty point plotted at zero or the average
};

// A piece of one pixel column of a banded line: [from, to] across the line
// at along (the column's left or top edge), covered by this share of the pixel's width.
struct BandSpan {
    double along = 0;
    double from = 0, to = 0;
    double coverage = 1;
};

// What a line drawn for a point stands for.
enum class LineRole {
    Whisker,   // box: from the box to a whisker end
    WhiskerEnd,
    Median,
    HighLow,   // hi-lo and candle wick
    Open,      // hi-lo open-close tick
    Close,
    Connector, // waterfall: from a bar's end to the next bar
    ErrorBar,  // error bar stem
    ErrorCap,
};

struct SegmentLine {
    int pointIndex = -1;
    LineRole role = LineRole::HighLow;
    QLineF line;
    QColor color; // invalid: the series colour
};

// A mark drawn for a point beside its segment.
enum class PointMarkRole { Mean, Outlier };

struct PointMark {
    int pointIndex = -1;
    PointMarkRole role = PointMarkRole::Mean;
    QPointF position;
};

// The curve piece between point index and the next one (splines keep their
// control points here for segment painters).
struct CurveSegment {
    int index = -1;
    QPointF start, control1, control2, end;
};

struct DataLabelGeometry {
    int pointIndex = -1;
    QString text;
    double value = 0; // the value the label shows
    QRectF rect;     // the background box, before rotation
    QColor background; // invalid: none
    QColor textColor;
    bool visible = true;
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
    bool stepped = false;                  // curves are steps: along, then across
    std::vector<SegmentLine> lines;        // whiskers, wicks, ticks, connectors, error bars
    std::vector<PointMark> marks;          // means and outliers
    std::vector<CurveSegment> curves;      // spline pieces, for segment painters
    std::vector<DataLabelGeometry> dataLabels;
    QRectF seriesRect;                     // bounds of what the series draws (gradients)
    double animationFactor = 1;            // 0..1 while the series animates in
    // The value a tooltip shows per point index, where it is not the series' y
    // (waterfall running totals, histogram counts, box medians).
    std::vector<double> pointValues;
    std::vector<int> sourceIndex;          // plotted index -> data index after sorting or dropping

    // A reduced line whose pixel columns zigzag is filled there as bands: one
    // span per pixel column (pen included), its ends antialiased; the rest of
    // the line is stroked as bandStrokes.
    bool banded = false;
    std::vector<BandSpan> bandSpans;
    std::vector<QLineF> bandStrokes;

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
