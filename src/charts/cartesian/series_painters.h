#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

struct ChartTheme;

// The default painters of the series kinds.
class ColumnPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Lines and curves: polylines and stroked paths, then markers.
class LinePainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Filled areas, their optional outline, then markers.
class AreaPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Scatter points and bubbles: each segment a marker shape.
class PointPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Segment rectangles (boxes, candle bodies), then lines and marks (whiskers,
// wicks, ticks, connectors, error bars, means, outliers), then paths (curves).
class CompositePainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

void paintMarkers(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
                  const ChartTheme &theme);
// Draws one marker shape filling rect with the painter's pen and brush.
void drawMarkerShape(QPainter &painter, MarkerShape shape, const QRectF &rect, const QImage &image = {});

// The brush a series fills a piece with: its shader, else its gradient over the
// piece's own bounds, else the piece's colour (or the series'), at the series' opacity.
QBrush seriesFill(const CartesianSeries &series, const SeriesGeometry &geometry, const QColor &pieceColor);
// The pen of a series' lines (width and dashes), coloured like seriesFill or by
// the border gradient when border is true.
QPen seriesStroke(const CartesianSeries &series, const SeriesGeometry &geometry, const QColor &color,
                  double width, bool border = false);
// Calls the series' point painter for each piece.
void paintPointSegments(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
                        const ChartTheme &theme);
// The track behind a column: the column's width across the whole plot.
QRectF columnTrack(const SeriesGeometry &geometry, const QRectF &columnRect, double padding);

} // namespace charts
