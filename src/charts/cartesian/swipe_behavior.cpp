/*
 * Recognises swipes over a cartesian chart's plot area and can show a widget there when a swipe
 * runs into an end of the data. A press inside the plot is remembered, and the release compares
 * its position with it to find the direction. Pointer handling returns false throughout, leaving
 * the event unclaimed, and painting keeps the widget's geometry in step with the plot area.
 */
#include "charts/cartesian/swipe_behavior.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace charts {

// Hidden and empty series are ignored; if no series remains, the answer is false.
bool SwipeBehavior::dataEndInView(const CartesianChart &chart, SwipeDirection direction)
{
    const CartesianGeometry &g = chart.chartGeometry();
    const auto &series = chart.description().series;
    bool any = false;
    for (size_t s = 0; s < series.size() && s < g.seriesXAxis.size(); ++s) {
        const SeriesData &d = series[s]->data;
        if (!series[s]->isVisible || d.size() == 0)
            continue;
        // Five categories occupy slots 0 to 4.
        double first = 0, last = d.size() - 1; // category slots
        if (!d.hasCategories() && !d.x.empty()) {
            // The x values need not be sorted, so the ends are searched for.
            const auto [low, high] = std::minmax_element(d.x.begin(), d.x.end());
            first = *low;
            last = *high;
        }
        const AxisScale &scale = g.axes[size_t(g.seriesXAxis[s])].scale;
        // Tolerates rounding when an end lies exactly on the edge of the range.
        const double slack = (scale.maximum - scale.minimum) * 1e-9;
        const double end = direction == SwipeDirection::Start ? first : last;
        if (end < scale.minimum - slack || end > scale.maximum + slack)
            return false;
        any = true;
    }
    return any;
}

bool SwipeBehavior::handlePointer(ChartView &view, const PointerEvent &event)
{
    auto *chart = dynamic_cast<CartesianChart *>(&view);
    if (!chart)
        return false;
    switch (event.type) {
    case PointerEvent::Type::Press:
        // Clearing first means a press outside the plot cannot leave an older one to pair with the
        // next release.
        _press.reset();
        if (chart->plotArea().contains(event.position))
            _press = event.position;
        return false;
    case PointerEvent::Type::Release: {
        const std::optional<QPointF> press = _press;
        _press.reset();
        if (!press || QLineF(*press, event.position).length() <= dragSlop)
            return false;
        const CartesianGeometry &g = chart->chartGeometry();
        if (g.axes.empty())
            return false;
        // Which way the finger went along the x axis, in its values.
        const AxisGeometry &x = g.axes.front();
        // Comparing axis values instead of pixels also covers vertical and reversed axes: dragging
        // from value 2 to 5 moves by 3, which is Start.
        const auto along = [&x](QPointF p) { return x.map.toValue(x.vertical ? p.y() : p.x()); };
        const double moved = along(event.position) - along(*press);
        if (moved == 0 || std::isnan(moved))
            return false;
        const SwipeDirection direction = moved > 0 ? SwipeDirection::Start : SwipeDirection::End;
        if (onPlotAreaSwipe)
            onPlotAreaSwipe(direction);
        if (loadMoreIndicatorBuilder && dataEndInView(*chart, direction))
            showIndicator(*chart, direction);
        return false;
    }
    default:
        return false;
    }
}

void SwipeBehavior::showIndicator(CartesianChart &chart, SwipeDirection direction)
{
    // Deletion is deferred to the event loop. The old widget goes even if the builder then returns
    // null.
    if (_indicator)
        _indicator->deleteLater();
    _indicator = loadMoreIndicatorBuilder(direction);
    if (!_indicator)
        return;
    // Changing the parent hides a widget, so show() must come afterwards. Mouse events pass
    // through it to the chart.
    _indicator->setParent(&chart);
    _indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    _indicator->setGeometry(chart.plotArea().toAlignedRect());
    _indicator->show();
}

void SwipeBehavior::paintOverlay(QPainter &, const ChartView &view) const
{
    // The plot area moves with the chart's size: the indicator follows it.
    if (_indicator) {
        const QRect plot = view.plotArea().toAlignedRect();
        // Setting the geometry only on a change avoids needless work on each paint.
        if (_indicator->geometry() != plot)
            _indicator->setGeometry(plot);
    }
}

} // namespace charts
