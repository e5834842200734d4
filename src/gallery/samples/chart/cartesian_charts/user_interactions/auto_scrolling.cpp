/*
 * Shows a column chart that gains a random value every second, with a ten-second window and
 * panning. The timer drives it: _tick either parks a record in chartDataTemp while isPointerMoved
 * is set, or moves the parked records into chartData, appends a new one and passes its index to
 * the controller. The touch handlers only flip that flag. initState has to create the data and the
 * timer before it starts the timer.
 */
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/scrolling_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/touch_callbacks.h"
#include "gallery/samples/sample_random.h"

#include <QDateTime>

namespace auto_scrolling {

constexpr double kVisibleMs = 10 * 1000.0; // the newest ten seconds

class _AutoScrollingChartState : public LiveSampleState {
public:
    void initState() override
    {
        _initializeVariables();
        SampleViewState::initState();
        timer->start();
    }
    QWidget *build() override
    {
        const bool first = !chart();
        charts::CartesianChart *shown = showLiveChart(_buildLiveLineChart(), first ? _touches() : nullptr);
        // Panning and the auto-scroll window are set up once, with the first chart, so later ticks
        // do not add another behavior to it.
        if (first) {
            auto zoom = std::make_shared<charts::ZoomPanBehavior>();
            zoom->enablePanning = true;
            zoom->enablePinching = false;
            zoom->enableDoubleTapZooming = false;
            zoom->enableSelectionZooming = false;
            zoom->zoomMode = charts::ZoomMode::XY;
            shown->addBehavior(zoom);
            shown->setAutoScrolling(0, kVisibleMs);
        }
        return shown;
    }
    void dispose() override
    {
        // The timer goes first because a tick reads chartData.back(), which is undefined on a
        // vector that has been emptied.
        cancelTimer();
        chartData.clear();
        chartDataTemp.clear();
        chartSeriesController.reset();
        SampleViewState::dispose();
    }

private:
    void _initializeVariables()
    {
        palette.clear();
        for (QRgb c : {0xFF4B87B9u, 0xFFC06C84u, 0xFFF67280u, 0xFFF8B195u, 0xFF74B49Bu, 0xFF00A8B5u,
                       0xFF494CA2u, 0xFFFFCD60u, 0xFFFFF0DBu, 0xFFEEEEEEu})
            palette.push_back(QColor::fromRgba(c));
        isPointerMoved = false;
        const QDateTime start(QDate(2020, 1, 1), QTime(0, 0, 0));
        // At least one record must exist before the first tick, since the time of a new record is
        // taken from the last one.
        chartData = {{QVariant(start), 42.0, palette[0]}, {QVariant(start.addSecs(1)), 47.0, palette[1]}};
        chartDataTemp.clear();
        makeTimer(1000, [this] { _tick(); });
    }
    // While the chart is dragged new records wait; the first tick after it is let go
    // adds them with the next one, so the time line has no gap.
    void _tick()
    {
        // No setState is called on this path, so a tick does not rebuild the chart under the
        // dragging finger.
        if (isPointerMoved) {
            _updateTempDataSource();
            return;
        }
        // Merging has to come before the new record: with 00:00:05 last in the chart and 06 and 07
        // parked, the new one becomes 08.
        if (!chartDataTemp.empty()) {
            chartData.insert(chartData.end(), chartDataTemp.begin(), chartDataTemp.end());
            chartDataTemp.clear();
        }
        setState([this] { _updateDataSource(); });
    }
    void _updateTempDataSource()
    {
        const QDateTime base =
            (chartDataTemp.empty() ? chartData.back() : chartDataTemp.back()).x.toDateTime();
        // Counts both lists, which gives the position the record will have after merging: 5 in the
        // chart and 2 parked give colour 7.
        const QColor colour = palette[(chartData.size() + chartDataTemp.size()) % 10];
        chartDataTemp.push_back({QVariant(base.addSecs(1)), double(_getRandomInt()), colour});
    }
    void _updateDataSource()
    {
        const QDateTime base = chartData.back().x.toDateTime();
        // The size is read before the record is added, so it equals the new index: the third
        // record gets palette[2].
        chartData.push_back(
            {QVariant(base.addSecs(1)), double(_getRandomInt()), palette[chartData.size() % 10]});
        tellController(chartData, {int(chartData.size()) - 1});
    }
    static int _getRandomInt() { return 30 + SampleRandom::nextInt(30); }

    std::shared_ptr<TouchCallbacks> _touches()
    {
        auto touches = std::make_shared<TouchCallbacks>();
        // Only a move sets the flag, so a plain tap does not hold records back.
        touches->onTouchMove = [this](QPointF) { isPointerMoved = true; };
        touches->onTouchUp = [this](QPointF) { isPointerMoved = false; };
        return touches;
    }
    charts::CartesianChartDescription _buildLiveLineChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.primaryXAxis.dateFormat = QStringLiteral("HH:mm:ss");
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Seconds;
        chart.primaryXAxis.majorGridWidth = 0;
        auto columns = cartesian_sample::series<charts::ColumnSeries>();
        columns->data.setPoints(chartData);
        columns->color = QColor::fromRgba(0xFFC06C84);
        columns->animationDuration = 0;
        chart.series = {columns};
        return chart;
    }

    // Needs at least ten entries, because colours are picked by index modulo 10.
    std::vector<QColor> palette;
    std::vector<charts::ChartPoint> chartData;
    std::vector<charts::ChartPoint> chartDataTemp;
    bool isPointerMoved = false;
};

} // namespace auto_scrolling

std::unique_ptr<ViewState> AutoScrollingChart::createState() const
{
    return std::make_unique<auto_scrolling::_AutoScrollingChartState>();
}
