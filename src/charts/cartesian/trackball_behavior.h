#pragma once

#include "charts/cartesian/pointer_tracking.h"

#include <functional>
#include <vector>

namespace charts {

enum class TrackballDisplayMode { None, FloatAllPoints, GroupAllPoints, NearestPoint };

// One point the trackball stands on.
struct TrackballPoint {
    int seriesIndex = -1;
    int pointIndex = -1;
    QString seriesName;
    QString xText;
    double yValue = 0;
    std::optional<PriceValues> prices; // a financial series' bar
    QColor color;
    QPointF position; // in widget coordinates
};

// A vertical line (horizontal on a transposed chart) at the pointer's x with a marker on
// the nearest point of each visible series there and their values: one box per point
// (float), one box for all (group) or the point nearest the pointer alone.
//
// \code
// auto trackball = std::make_shared<TrackballBehavior>();
// trackball->tooltipDisplayMode = TrackballDisplayMode::GroupAllPoints;
// chart->addBehavior(trackball);
// \endcode
class TrackballBehavior : public PointerTracking {
    Q_OBJECT
public:
    TrackballDisplayMode tooltipDisplayMode = TrackballDisplayMode::FloatAllPoints;
    bool markerVisible = true;
    // The marker on each tracked point: an ellipse of this size in the background
    // colour, ringed in the point's colour.
    double markerWidth = 8;
    double markerHeight = 8;
    double markerBorderWidth = 2;
    bool lineVisible = true;
    int decimalPlaces = 3;
    bool canShowMarker = true; // a dot in the series' colour beside each value
    // Text of each point: "point.x", "point.y" and "series.name" stand for its values;
    // empty: "series.name: point.y" (float and group) or "point.x : point.y" (nearest);
    // a financial bar then shows its x (its series' name in a group) and a line per price.
    QString format;
    // Draws a point's box itself in place of the text (a template); boxSize is its size.
    std::function<void(QPainter &, const QRectF &, const TrackballPoint &)> builder;
    // In group mode: draws the one box of all tracked points (falls back to builder
    // per point when unset).
    std::function<void(QPainter &, const QRectF &, const std::vector<TrackballPoint> &)> groupBuilder;
    QSizeF builderSize{100, 40};

    const std::vector<TrackballPoint> &points() const { return _points; }
    // The texts shown, in box order: one per point, or the x and then one line per point (group).
    QStringList texts(const ChartView &view) const;

    void paintOverlay(QPainter &painter, const ChartView &view) const override;

protected:
    bool track(const CartesianChart &chart, QPointF position) override;

private:
    // A point's lines in the tooltip: one, or a price bar's date and prices.
    QStringList pointLines(const ChartView &view, const TrackballPoint &point) const;

    std::vector<TrackballPoint> _points;
    QPointF _at;
    bool _transposed = false;
    QRectF _plot;
};

enum class CrosshairLineType { Both, Vertical, Horizontal, None };

// Lines through the pointer across the plot, with the pointer's values in boxes on
// the primary axes.
class CrosshairBehavior : public PointerTracking {
    Q_OBJECT
public:
    CrosshairLineType lineType = CrosshairLineType::Both;
    bool showAxisTooltips = true;
    int decimalPlaces = 2;

    // The values under the crosshair as the x and y axes write them.
    QString xAxisText() const { return _xText; }
    QString yAxisText() const { return _yText; }

    void paintOverlay(QPainter &painter, const ChartView &view) const override;

protected:
    bool track(const CartesianChart &chart, QPointF position) override;

private:
    QString _xText;
    QString _yText;
    double _xValue = 0;
    double _yValue = 0;
};

} // namespace charts
