#pragma once

#include "charts/core/chart_behavior.h"

#include <QPointF>

#include <functional>

// The chart's touch move and touch up callbacks as the interaction samples hook them:
// a behaviour that reports and never consumes, added before any behaviour that takes
// the events for itself (zoom and pan).
class TouchCallbacks : public charts::ChartBehavior {
public:
    std::function<void(QPointF)> onTouchMove;
    std::function<void(QPointF)> onTouchUp;

    bool handlePointer(charts::ChartView &, const charts::PointerEvent &event) override
    {
        if (event.type == charts::PointerEvent::Type::Move && onTouchMove)
            onTouchMove(event.position);
        else if (event.type == charts::PointerEvent::Type::Release && onTouchUp)
            onTouchUp(event.position);
        return false;
    }
    void paintOverlay(QPainter &, const charts::ChartView &) const override {}
};
