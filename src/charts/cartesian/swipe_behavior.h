#pragma once

#include "charts/core/chart_behavior.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace charts {

class CartesianChart;

// Start: the content was dragged towards the lower x values' side, bringing lower values
// into view (a drag to the right on the usual chart); End: towards higher values.
enum class SwipeDirection { Start, End };

// Swipes over the plot area of a cartesian chart: any drag that starts on the plot and
// is released. onPlotAreaSwipe hears every swipe; a swipe that runs into the first
// point of the data (Start) or its last (End) while that point is in view also asks
// loadMoreIndicatorBuilder for a view, which the chart shows over its plot area until
// the next such swipe. Add it before a zoom and pan behaviour, which takes the release
// of a pan for itself.
//
// \code
// auto swipe = std::make_shared<SwipeBehavior>();
// swipe->loadMoreIndicatorBuilder = [this](SwipeDirection d) { return d == SwipeDirection::End ? spinner() :
// nullptr; }; chart->addBehavior(swipe); \endcode
class SwipeBehavior : public ChartBehavior {
public:
    std::function<void(SwipeDirection)> onPlotAreaSwipe;
    // Returns the view to show (the chart takes it), or null for none.
    std::function<QWidget *(SwipeDirection)> loadMoreIndicatorBuilder;
    double dragSlop = 6; // pixels of travel before a press becomes a drag

    // The view shown for the last swipe into an end of the data; null when none.
    QWidget *loadMoreIndicator() const { return _indicator; }

    // Whether the first (Start) or last (End) point of every shown series lies in the
    // visible range of its x axis.
    static bool dataEndInView(const CartesianChart &chart, SwipeDirection direction);

    bool handlePointer(ChartView &view, const PointerEvent &event) override;
    void paintOverlay(QPainter &painter, const ChartView &view) const override;

private:
    void showIndicator(CartesianChart &chart, SwipeDirection direction);

    std::optional<QPointF> _press;
    QPointer<QWidget> _indicator;
};

} // namespace charts
