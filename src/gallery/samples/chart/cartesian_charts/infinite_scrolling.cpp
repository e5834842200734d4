/*
 * Shows a spline area chart that gains four points each time a load runs. When the chart asks for
 * an indicator in a direction other than Start, building that indicator already schedules the
 * load, which appends the points a second later and rebuilds the indicator to hide its ring.
 * isNeedToUpdateView tells whether a load is pending, isDataUpdated whether its points are still
 * to be added, and isLoadMoreView makes the next range report restore the window seen before.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/swipe_behavior.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/live_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/scrolling_samples.h"
#include "gallery/samples/chart/sample_timer.h"
#include "gallery/samples/sample_random.h"

#include <QPainter>
#include <QPointer>

#include <optional>

namespace infinite_scrolling {

// The view shown over the plot while a load is pending: a ring, or nothing. It is
// built again (rebuild) when the load ends.
class _LoadMoreIndicator : public QWidget {
public:
    explicit _LoadMoreIndicator(std::function<bool()> buildContent) : _buildContent(std::move(buildContent))
    {
        setObjectName(QStringLiteral("loadMoreIndicator"));
        // Runs the callback inside the constructor, so whatever the callback reads must be set
        // before the indicator is created.
        rebuild();
    }
    void rebuild()
    {
        // Not a plain query: while a load is pending, the callback schedules another delayed
        // update each time it is called.
        _loading = _buildContent();
        update();
    }
    bool loading() const { return _loading; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_loading)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 28 by 28 square, centred vertically, that ends 12 short of the right edge.
        const QRectF ring(width() - 40, height() / 2.0 - 14, 28, 28);
        painter.setPen(QPen(QColor::fromRgba(0xFF4B87B9), 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: from
        // twelve o'clock through 270 degrees to nine o'clock.
        painter.drawArc(ring, 90 * 16, -270 * 16);
    }

private:
    std::function<bool()> _buildContent;
    bool _loading = false;
};

class _InfiniteScrollingState : public LiveSampleState {
public:
    void initState() override
    {
        // build uses chartData and _zoomPanBehavior, so both are made before the base class goes
        // on.
        _initializeVariables();
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The swipe behaviour, the panning and the range callback are attached on the first build
        // only; later builds hand over just a new description and a null swipe.
        const bool first = !chart();
        std::shared_ptr<charts::SwipeBehavior> swipe;
        if (first) {
            swipe = std::make_shared<charts::SwipeBehavior>();
            swipe->loadMoreIndicatorBuilder = [this](charts::SwipeDirection direction) {
                return getloadMoreIndicatorBuilder(direction);
            };
        }
        charts::CartesianChart *shown = showLiveChart(_buildInfiniteScrollingChart(), swipe);
        if (first) {
            shown->addBehavior(_zoomPanBehavior);
            shown->onVisibleRangeChanged = [this](charts::CartesianChart::VisibleRangeArgs &args) {
                _onActualRangeChanged(args);
            };
        }
        return shown;
    }
    void dispose() override
    {
        chartSeriesController.reset();
        SampleViewState::dispose();
    }

private:
    void _initializeVariables()
    {
        const int y[] = {326, 416, 290, 70, 500, 416, 290, 120, 500};
        chartData.clear();
        // The points start at x 0 to 8. _updateData counts on from the last one, so chartData must
        // not be empty and its x values must be whole numbers.
        for (int x = 0; x < 9; ++x)
            chartData.push_back({QVariant(x), double(y[x])});
        isLoadMoreView = false;
        isNeedToUpdateView = false;
        isDataUpdated = true;
        globalKey = nullptr;
        _zoomPanBehavior = std::make_shared<charts::ZoomPanBehavior>();
        _zoomPanBehavior->enablePanning = true;
        _zoomPanBehavior->enablePinching = false;
        _zoomPanBehavior->enableDoubleTapZooming = false;
        _zoomPanBehavior->enableSelectionZooming = false;
    }
    // After a load the chart would stretch to show every point; it keeps the window
    // the user had instead, so the new points wait just past the right edge.
    void _onActualRangeChanged(charts::CartesianChart::VisibleRangeArgs &args)
    {
        if (args.axisIndex == 0) {
            // With 0 to 8 remembered, a report of 0 to 12 after a load is set back to 0 to 8.
            // Before the first report there is nothing to restore.
            if (isLoadMoreView && rememberedVisibleMin && rememberedVisibleMax) {
                args.visibleMinimum = *rememberedVisibleMin;
                args.visibleMaximum = *rememberedVisibleMax;
            }
            // Stored after the restore, so the next load keeps the window actually shown and not
            // the stretched one.
            rememberedVisibleMin = args.visibleMinimum;
            rememberedVisibleMax = args.visibleMaximum;
        }
        isLoadMoreView = false;
    }
    QWidget *getloadMoreIndicatorBuilder(charts::SwipeDirection direction)
    {
        if (direction == charts::SwipeDirection::Start) {
            auto *none = new QWidget;
            none->setFixedSize(0, 0);
            return none;
        }
        // Must come before the indicator is created: its constructor runs the callback at once,
        // which would otherwise find no pending load and show nothing.
        isNeedToUpdateView = true;
        auto *indicator = new _LoadMoreIndicator([this] {
            if (!isNeedToUpdateView)
                return false;
            _updateView();
            isDataUpdated = true;
            return true;
        });
        globalKey = indicator;
        // Built again whenever the chart is laid out anew, as a child view would be.
        if (charts::CartesianChart *shown = chart())
            QObject::connect(shown, &charts::ChartView::laidOut, indicator,
                             [indicator] { indicator->rebuild(); });
        return indicator;
    }
    // A load appends its points once, however often the indicator was built meanwhile.
    void _updateView()
    {
        QObject *context = chart();
        if (!context)
            return;
        SampleTimer::singleShot(1000, context, [this] {
            runAction([this] {
                // Cleared before the data changes, so an indicator rebuilt during the update
                // neither draws the ring nor schedules another load.
                isNeedToUpdateView = false;
                // If the indicator is built at 0 ms and rebuilt at 300 ms, two timers are under
                // way: the one at 1000 ms appends and clears the flag, the one at 1300 ms appends
                // nothing.
                if (isDataUpdated) {
                    _updateData();
                    isDataUpdated = false;
                }
                // globalKey is a QPointer and is null here if the indicator was deleted during the
                // wait.
                if (globalKey)
                    globalKey->rebuild();
            });
        });
    }
    void _updateData()
    {
        for (int i = 0; i < 4; ++i) {
            const int lastX = chartData.back().x.toInt();
            int value = SampleRandom::nextInt(600);
            // Low draws are lifted: 30 becomes 95, while 50 stays as it is.
            if (value < 50)
                value = 95;
            chartData.push_back({QVariant(lastX + 1), double(value)});
        }
        // Set before the controller is told, so that a range report caused by the update already
        // finds it.
        isLoadMoreView = true;
        tellController(chartData, getIndexes());
    }
    std::vector<int> getIndexes() const
    {
        // Must match the four points appended in _updateData: with 13 points the indexes are 9 to
        // 12.
        const int length = int(chartData.size());
        return {length - 4, length - 3, length - 2, length - 1};
    }
    charts::CartesianChartDescription _buildInfiniteScrollingChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        charts::ChartAxis &x = chart.primaryXAxis;
        x.name = QStringLiteral("XAxis");
        x.interval = 2;
        x.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Cuts the label at its first dot, so "2.5" reads "2"; text without a dot stays whole.
        x.labelFormatter = [](double, const QString &text) { return text.section(QLatin1Char('.'), 0, 0); };
        x.labelStyle.fontFamily = QStringLiteral("Roboto");
        x.labelStyle.fontSize = 12;
        chart.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        chart.primaryYAxis.labelStyle = x.labelStyle; // both axes' labels in one style
        chart.series = getSeries();
        return chart;
    }
    charts::SeriesList getSeries() const
    {
        auto area = cartesian_sample::series<charts::SplineAreaSeries>();
        area->data.setPoints(chartData);
        area->color = QColor::fromRgba(0x994B87B9);
        area->borderColor = QColor::fromRgba(0xFF4B87B9);
        area->borderWidth = 2;
        return {area};
    }

    std::vector<charts::ChartPoint> chartData;
    bool isLoadMoreView = false;
    bool isNeedToUpdateView = false;
    bool isDataUpdated = true;
    QPointer<_LoadMoreIndicator> globalKey;
    std::shared_ptr<charts::ZoomPanBehavior> _zoomPanBehavior;
    std::optional<double> rememberedVisibleMin;
    std::optional<double> rememberedVisibleMax;
};

} // namespace infinite_scrolling

std::unique_ptr<ViewState> InfiniteScrolling::createState() const
{
    return std::make_unique<infinite_scrolling::_InfiniteScrollingState>();
}
