/*
 * Zooms and pans a chart's axes from wheel, double tap and drag input. Each axis has a zoom
 * factor, the visible share of its full range, and a position where that share starts; the zoom
 * methods compute new pairs and hand them to the chart. handlePointer() decides on a drag's first
 * moves whether it selects a rectangle or pans, and keeps to that until release. A selection
 * changes the zoom only on release, while panning acts on each move.
 */
#include "charts/cartesian/zoom_pan_behavior.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QLineF>
#include <QPainter>

#include <cmath>

namespace charts {

namespace {

constexpr double kWheelStep = 0.9; // zoom per wheel notch of 15 degrees
constexpr double kDoubleTapFactor = 0.5;
constexpr double kMinRect = 4;   // pixels a rectangle must span to zoom
constexpr double kStillSlop = 6; // pixels a held press may wander and still count as still

// Share of the axis' visible range at the pixel, 0 at its minimum.
double fractionAt(const AxisGeometry &axis, QPointF pixel)
{
    return axis.map.fraction(axis.map.toValue(axis.vertical ? pixel.y() : pixel.x()));
}

} // namespace

// In Y mode the inner comparison is false, which equals xRole only for the y axes.
bool ZoomPanBehavior::zoomsAxis(bool xRole) const
{
    return zoomMode == ZoomMode::XY || (zoomMode == ZoomMode::X) == xRole;
}

void ZoomPanBehavior::zoomByFactor(CartesianChart &chart, double factor, std::optional<QPointF> about) const
{
    const CartesianGeometry g = chart.chartGeometry();
    const QPointF at = about.value_or(g.plotArea.center());
    for (int a = 0; a < int(g.axes.size()); ++a) {
        if (!zoomsAxis(g.axes[a].xRole))
            continue;
        const AxisZoom z = chart.axisZoom(a);
        // Clamped so that a point outside the plot zooms about its nearest edge.
        const double f = std::clamp(fractionAt(g.axes[a], at), 0.0, 1.0);
        // The value under the pointer stays where it is.
        const double factorNow = std::clamp(z.factor * factor, maximumZoomLevel, 1.0);
        // From factor 1 and position 0, halving at f = 0.25 gives position 0.125, and 0.125 + 0.25
        // * 0.5 is still 0.25.
        chart.setAxisZoom(a, {factorNow, z.position + f * (z.factor - factorNow)}, maximumZoomLevel);
    }
}

void ZoomPanBehavior::zoomToRect(CartesianChart &chart, const QRectF &rect) const
{
    const CartesianGeometry g = chart.chartGeometry();
    const QRectF r = rect.normalized().intersected(g.plotArea);
    if (r.isEmpty())
        return;
    for (int a = 0; a < int(g.axes.size()); ++a) {
        if (!zoomsAxis(g.axes[a].xRole))
            continue;
        const AxisZoom z = chart.axisZoom(a);
        double f0 = fractionAt(g.axes[a], r.topLeft());
        double f1 = fractionAt(g.axes[a], r.bottomRight());
        // Pixels grow downwards while an axis may grow upwards, so the corners can come in reverse
        // order.
        if (f0 > f1)
            std::swap(f0, f1);
        // Fractions refer to the visible part and are scaled to the full range: 0.2 to 0.6 at
        // factor 0.5 and position 0.1 becomes factor 0.2 at position 0.2.
        chart.setAxisZoom(a, {(f1 - f0) * z.factor, z.position + f0 * z.factor}, maximumZoomLevel);
    }
}

void ZoomPanBehavior::pan(CartesianChart &chart, QPointF delta) const
{
    const CartesianGeometry g = chart.chartGeometry();
    for (int a = 0; a < int(g.axes.size()); ++a) {
        if (!zoomsAxis(g.axes[a].xRole))
            continue;
        const AxisZoom z = chart.axisZoom(a);
        // An axis showing its full range has nowhere to move.
        if (!z.isZoomed())
            continue;
        const QPointF from = g.plotArea.center();
        // A drag over a tenth of the visible range at factor 0.5 shifts the position by 0.05.
        const double moved = fractionAt(g.axes[a], from + delta) - fractionAt(g.axes[a], from);
        // Dragging the content right shows what lies to its left.
        chart.setAxisZoom(a, {z.factor, z.position - moved * z.factor}, maximumZoomLevel);
    }
}

void ZoomPanBehavior::reset(CartesianChart &chart) const
{
    chart.resetZoom();
}

bool ZoomPanBehavior::handlePointer(ChartView &view, const PointerEvent &event)
{
    auto *chart = dynamic_cast<CartesianChart *>(&view);
    if (!chart)
        return false;
    switch (event.type) {
    case PointerEvent::Type::Wheel:
        if (!enablePinching || !enableMouseWheelZooming || event.wheelDelta == 0 ||
            !chart->plotArea().contains(event.position))
            return false;
        // One notch of 15 gives 0.9 and two give 0.81; a notch the other way gives 1 / 0.9 and
        // zooms out.
        zoomByFactor(*chart, std::pow(kWheelStep, event.wheelDelta / 15.0), event.position);
        return true;
    case PointerEvent::Type::DoubleTap:
        if (!enableDoubleTapZooming || !chart->plotArea().contains(event.position))
            return false;
        zoomByFactor(*chart, kDoubleTapFactor, event.position);
        return true;
    case PointerEvent::Type::Press:
        _press = event.position;
        _last = event.position;
        _held.start();
        _rect.reset();
        _panning = false;
        _movedBeforeHold = false;
        // Not consumed, as it is still open whether this becomes a drag.
        return false;
    case PointerEvent::Type::Move: {
        if (!_press)
            return false;
        if (!_rect && !_panning) {
            // Only a press held still for the hold time may draw the rectangle: a
            // slow drag that is still going when the time is up stays a drag.
            const bool held = _held.elapsed() >= holdMs;
            const bool away = QLineF(*_press, event.position).length() > kStillSlop;
            // Stays set until the next press, so waiting later in the same drag can't start a
            // rectangle.
            if (away && !held)
                _movedBeforeHold = true;
            if (enableSelectionZooming && held && !_movedBeforeHold && chart->plotArea().contains(*_press))
                _rect = QRectF(*_press, event.position);
            else if (enablePanning && chart->canPan() && (away || _movedBeforeHold))
                _panning = true;
        }
        if (_rect) {
            QRectF r(*_press, event.position);
            // A rectangle along the zoomed axes only: full height or width for the others.
            const QRectF plot = chart->plotArea();
            r = r.normalized();
            if (zoomMode == ZoomMode::X)
                r = QRectF(r.left(), plot.top(), r.width(), plot.height());
            else if (zoomMode == ZoomMode::Y)
                r = QRectF(plot.left(), r.top(), plot.width(), r.height());
            _rect = r.intersected(plot);
            view.update();
            return true;
        }
        if (_panning) {
            // _last is still the press position on the first panning move, so the content also
            // catches up on the distance moved before panning began.
            pan(*chart, event.position - _last);
            _last = event.position;
            return true;
        }
        return false;
    }
    case PointerEvent::Type::Release: {
        // Copied because the state is cleared before the zoom is applied.
        const std::optional<QRectF> rect = _rect;
        const bool consumed = rect || _panning;
        _press.reset();
        _rect.reset();
        _panning = false;
        // In X or Y mode the rectangle spans the plot in the other direction, so in practice only
        // the dragged side is tested.
        if (rect && rect->width() >= kMinRect && rect->height() >= kMinRect)
            zoomToRect(*chart, *rect);
        view.update();
        return consumed;
    }
    case PointerEvent::Type::Tap:
    case PointerEvent::Type::LongPress:
    case PointerEvent::Type::Hover:
    case PointerEvent::Type::Leave:
        return false;
    }
    return false;
}

void ZoomPanBehavior::paintOverlay(QPainter &painter, const ChartView &) const
{
    // A rectangle exists only while a selection is being dragged.
    if (!_rect)
        return;
    painter.setPen(QPen(selectionRectBorderColor, 1, Qt::DashLine));
    painter.setBrush(selectionRectColor);
    painter.drawRect(*_rect);
}

} // namespace charts
