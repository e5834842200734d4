/*
 * Shows a line chart that gains a point where a finger is lifted, and a button that brings the
 * five starting points back. build describes the chart from chartData and hands over the touch
 * handlers only when there is no chart yet. A lift goes through runAction to _onTouchUp, which
 * turns the pixel position into axis values, appends them and asks for a rebuild. isResetVisible
 * is set by a lift, cleared by a reset, and read by build for the button's state.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/scrolling_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/touch_callbacks.h"

#include <QPointer>
#include <QToolButton>

namespace add_point_on_click {

constexpr QRgb kButtonColour = 0xFF0074E3;

std::vector<charts::ChartPoint> initialPoints()
{
    return {
        {QVariant(1), 5.0}, {QVariant(2), 8.0}, {QVariant(3), 6.0}, {QVariant(4), 8.0}, {QVariant(5), 10.0}};
}

class _InteractiveChartState : public LiveSampleState {
public:
    void initState() override
    {
        chartData = initialPoints();
        isResetVisible = false;
        // The axes glide to take in a new point.
        animateDataChanges = true;
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // Read before showLiveChart, so that it tells whether a chart existed ahead of this call;
        // the handlers and margins below depend on it.
        const bool first = !chart();
        charts::CartesianChart *shown = showLiveChart(_buildInteractiveChart(), first ? _touches() : nullptr);
        if (first)
            shown->setChartMargins(QMarginsF(10, 15, 10, 10));
        // _screen is a QPointer and turns null when the frame is destroyed, so a later build makes
        // the frame and its button anew together.
        if (!_screen) {
            _screen = new FloatingButtonsFrame(QMargins(5, 0, 5, 40));
            _reset =
                floatingActionButton(QStringLiteral("resetButton"), QStringLiteral("Reset"),
                                     FloatingGlyph::Refresh, 40, QColor::fromRgba(kButtonColour), [this] {
                                         // Points and flag change in one setState, so the rebuild
                                         // sees the starting data together with the disabled
                                         // button.
                                         setState([this] {
                                             chartData = initialPoints();
                                             isResetVisible = false;
                                         });
                                     });
            _screen->addButton(_reset, QSize(45, 40));
        }
        // Despite its name the flag drives the enabled state: the button stays in its place and
        // merely stops taking clicks.
        _reset->setEnabled(isResetVisible);
        _screen->setBody(shown);
        return _screen;
    }
    void dispose() override
    {
        chartData.clear();
        SampleViewState::dispose();
    }

private:
    // Any lift of the finger adds the point under it at the end of the line.
    void _onTouchUp(QPointF position)
    {
        isResetVisible = true;
        if (chartSeriesController) {
            // A position without a matching point adds nothing. Points keep the order of the lifts
            // and are not sorted by x: one at 2.5 is stored after the starting point at 5.
            if (const auto point = chartSeriesController->pixelToPoint(position))
                chartData.push_back({QVariant(point->x()), point->y()});
        }
        setState();
    }
    std::shared_ptr<TouchCallbacks> _touches()
    {
        auto touches = std::make_shared<TouchCallbacks>();
        touches->onTouchUp = [this](QPointF position) {
            // The position is captured by value, so the inner call does not depend on the outer
            // handler's argument still existing.
            runAction([this, position] { _onTouchUp(position); });
        };
        return touches;
    }
    charts::CartesianChartDescription _buildInteractiveChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.enableAxisAnimation = true;
        chart.primaryXAxis.rangePadding = charts::RangePadding::Additional;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.rangePadding = charts::RangePadding::Additional;
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 0;
        auto line = cartesian_sample::series<charts::LineSeries>(QStringLiteral("Germany"));
        line->data.setPoints(chartData);
        line->color = QColor::fromRgba(0xFF4B87B9);
        line->width = 2;
        line->markerSettings = cartesian_sample::shownMarkers();
        line->animationDuration = 1000;
        chart.series = {line};
        return chart;
    }

    std::vector<charts::ChartPoint> chartData;
    bool isResetVisible = false;
    QPointer<FloatingButtonsFrame> _screen;
    QPointer<QToolButton> _reset;
};

} // namespace add_point_on_click

std::unique_ptr<ViewState> InteractiveChart::createState() const
{
    return std::make_unique<add_point_on_click::_InteractiveChartState>();
}
