/*
 * Shows a line that grows or shrinks by one point at its right end when a floating button is
 * pressed. A press runs through runAction, changes chartData and then tells the series controller
 * which indexes changed. The points, the counter and the controller are shared between the actions
 * and build, so the data must change before the controller is told.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/sample_random.h"

#include <QPointer>
#include <QToolButton>

namespace add_remove_points {

constexpr QRgb kButtonColour = 0xFF0074E3;

class _LiveVerticalState : public LiveSampleState {
public:
    void initState() override
    {
        // The x value the next added point will get. It equals the number of points, as x starts
        // at 0 and only the end of the line changes.
        count = 11;
        const int y[] = {10, 13, 80, 30, 72, 19, 30, 92, 48, 20, 51};
        for (int x = 0; x < 11; ++x)
            chartData.push_back({QVariant(x), double(y[x])});
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        charts::CartesianChart *shown = showLiveChart(_buildAddRemovePointsChart());
        // The frame and its buttons are made once and reused by later builds. The QPointer turns
        // null if the frame is deleted elsewhere, and the next build then makes a new one.
        if (!_screen) {
            _screen = new FloatingButtonsFrame(QMargins(5, 0, 5, 40));
            const QColor colour = QColor::fromRgba(kButtonColour);
            // Added first, so it takes the corner, and the add button stands beside it. The boxes
            // are 50 high over a bottom inset of 40, so they overlap the chart by 10 pixels.
            _screen->addButton(floatingButton(QStringLiteral("removePointButton"),
                                              QStringLiteral("Remove point"), FloatingGlyph::RemoveCircle, 40,
                                              colour, [this] { runAction([this] { _onRemove(); }); }),
                               QSize(45, 50));
            _screen->addButton(floatingButton(QStringLiteral("addPointButton"), QStringLiteral("Add point"),
                                              FloatingGlyph::AddCircle, 40, colour,
                                              [this] { runAction([this] { _onAdd(); }); }),
                               QSize(45, 50));
        }
        _screen->setBody(shown);
        return _screen;
    }
    void dispose() override
    {
        chartData.clear();
        chartSeriesController.reset();
        SampleViewState::dispose();
    }

private:
    void _onAdd()
    {
        _addDataPoint();
        // The new point is already in the list, so its index is the size less one.
        tellController(chartData, {int(chartData.size()) - 1});
    }
    // The chart keeps at least one point. The index named as removed is the one that
    // was removed (the old last), so the chart drops that very point.
    void _onRemove()
    {
        if (chartData.size() <= 1)
            return;
        _removeDataPoint();
        // Taken after the removal, so it is the old last index. With 12 points, 11 remain: index
        // 11 is named as removed and index 10, the new last point, goes in the final list.
        const int length = int(chartData.size());
        tellController(chartData, {}, {length}, {length - 1});
    }
    void _addDataPoint()
    {
        // The point uses count before it is raised: the first press adds x = 11 and leaves count
        // at 12.
        chartData.push_back({QVariant(count), double(_getRandomInt())});
        count = count + 1;
    }
    void _removeDataPoint()
    {
        if (!chartData.empty())
            chartData.pop_back();
        // Gives the x value back, so removing and then adding a point leaves no gap on the axis.
        count = count - 1;
    }
    static int _getRandomInt() { return 10 + SampleRandom::nextInt(90); }

    charts::CartesianChartDescription _buildAddRemovePointsChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.series = _getAddRemovePointSeries();
        return chart;
    }
    charts::SeriesList _getAddRemovePointSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data.setPoints(chartData);
        line->width = 2;
        // No animation, so an added or removed point shows at once.
        line->animationDuration = 0;
        return {line};
    }

    std::vector<charts::ChartPoint> chartData;
    int count = 0;
    QPointer<FloatingButtonsFrame> _screen;
};

} // namespace add_remove_points

std::unique_ptr<ViewState> AddDataPoints::createState() const
{
    return std::make_unique<add_remove_points::_LiveVerticalState>();
}
