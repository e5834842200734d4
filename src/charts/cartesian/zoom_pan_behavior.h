#pragma once

#include "charts/cartesian/axis_zoom.h"
#include "charts/core/chart_behavior.h"

#include <QElapsedTimer>
#include <QRectF>

#include <optional>

namespace charts {

class CartesianChart;

enum class ZoomMode { X, Y, XY };

// Zooming and panning of a cartesian chart. On the desktop the wheel stands for the
// pinch, a double click for the double tap and press, hold and drag for the long press
// that draws the selection rectangle; a plain drag pans a zoomed chart.
//
// \code
// auto zoom = std::make_shared<ZoomPanBehavior>();
// zoom->enableSelectionZooming = true;
// zoom->enablePanning = true;
// chart->addBehavior(zoom);
// \endcode
class ZoomPanBehavior : public ChartBehavior {
public:
    bool enablePinching = false;
    bool enableMouseWheelZooming = true; // with pinching on, the wheel zooms
    bool enableDoubleTapZooming = false;
    bool enableSelectionZooming = false;
    bool enablePanning = false;
    ZoomMode zoomMode = ZoomMode::XY;
    double maximumZoomLevel = 0.01; // the deepest zoom: this share of the full range
    int holdMs = 500;               // press and hold before a drag draws the rectangle
    QColor selectionRectColor = QColor(0x21, 0x96, 0xF3, 40);
    QColor selectionRectBorderColor = QColor(0x21, 0x96, 0xF3);

    // Zooms the mode's axes by factor (below 1 zooms in) about the pixel position
    // (unset: the middle of the plot).
    void zoomByFactor(CartesianChart &chart, double factor, std::optional<QPointF> about = {}) const;
    void zoomIn(CartesianChart &chart) const { zoomByFactor(chart, 0.8); }
    void zoomOut(CartesianChart &chart) const { zoomByFactor(chart, 1.25); }
    // Zooms the mode's axes to the pixel rectangle.
    void zoomToRect(CartesianChart &chart, const QRectF &rect) const;
    // Moves the visible range of the mode's axes by a pointer travel of delta pixels.
    void pan(CartesianChart &chart, QPointF delta) const;
    void reset(CartesianChart &chart) const;

    // The rectangle being drawn, in widget coordinates.
    std::optional<QRectF> selectionRect() const { return _rect; }

    bool handlePointer(ChartView &view, const PointerEvent &event) override;
    bool answersDoubleTap() const override { return enableDoubleTapZooming; }
    void paintOverlay(QPainter &painter, const ChartView &view) const override;

private:
    bool zoomsAxis(bool xRole) const;

    std::optional<QPointF> _press;
    QPointF _last;
    QElapsedTimer _held;
    std::optional<QRectF> _rect;
    bool _panning = false;
    bool _movedBeforeHold = false; // this press is a drag, not a hold
};

} // namespace charts
