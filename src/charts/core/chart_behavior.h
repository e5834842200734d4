#pragma once

#include <QPointF>

class QPainter;

namespace charts {

class ChartView;

// One pointer event as the chart sees it: taps are press and release without a
// drag; a long press is a press held still (the release then makes no tap);
// hover is movement with no button down. Positions are in the chart's own
// (widget) coordinates.
struct PointerEvent {
    enum class Type { Press, Move, Release, Tap, DoubleTap, LongPress, Hover, Leave, Wheel };
    Type type = Type::Tap;
    QPointF position;
    double wheelDelta = 0;
};

// A chart behaviour (tooltip today; zooming, panning, trackball, crosshair and
// selection plug in the same way). Behaviours get the pointer events that the
// chart itself did not consume, in the order they were added, and may paint
// over the finished chart.
class ChartBehavior {
public:
    virtual ~ChartBehavior() = default;

    // True when the event is consumed and later behaviours should not see it.
    virtual bool handlePointer(ChartView &view, const PointerEvent &event) = 0;
    // True when a double tap does something of its own here; otherwise the
    // second click of a double click counts as one more tap.
    virtual bool answersDoubleTap() const { return false; }
    // Paints above everything else on screen; not part of exported images.
    virtual void paintOverlay(QPainter &painter, const ChartView &view) const = 0;
};

} // namespace charts
