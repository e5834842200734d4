#include "charts/cartesian/area_series.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_samples.h"

#include <QStackedLayout>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace pinch_zooming {
namespace {

// The months without a record, as (year, month).
const std::set<std::pair<int, int>> skippedMonths{{1950, 4},  {1952, 11}, {1955, 7},  {1958, 2},
                                                  {1960, 11}, {1963, 4},  {1966, 2},  {1968, 8},
                                                  {1971, 3},  {1973, 10}, {1973, 12}, {1976, 6}};

// The months of the records in order: every month from March 1950 to March 1978
// but the skipped ones, with November 1973 twice.
std::vector<std::pair<int, int>> recordMonths()
{
    std::vector<std::pair<int, int>> months;
    for (int year = 1950, month = 3; year < 1978 || (year == 1978 && month <= 3);) {
        if (!skippedMonths.count({year, month}))
            months.emplace_back(year, month);
        if (year == 1973 && month == 11)
            months.emplace_back(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

// Dates one a month, 29 to 32 days apart, through the given ones: a walk
// over the days of each record's month, searched backwards from the last date,
// that keeps the day of the month rising by one where it can.
std::vector<QDate> recordDates()
{
    const auto months = recordMonths();
    std::map<size_t, QDate> fixed{{0, {1950, 3, 31}}, {1, {1950, 5, 1}}, {2, {1950, 6, 2}},
                                  {3, {1950, 7, 3}},  {4, {1950, 8, 4}}, {5, {1950, 9, 5}}};
    const QDate tail[] = {{1977, 10, 16}, {1977, 11, 17}, {1977, 12, 19},
                          {1978, 1, 17},  {1978, 2, 18},  {1978, 3, 21}};
    for (size_t i = 0; i < 6; ++i)
        fixed[months.size() - 6 + i] = tail[i];
    // reachable[i]: the dates record i can take, given the records before it.
    std::vector<std::set<QDate>> reachable(months.size());
    for (size_t i = 0; i < months.size(); ++i) {
        const QDate first(months[i].first, months[i].second, 1);
        for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
            if (fixed.count(i) && fixed[i] != d)
                continue;
            if (i == 0)
                reachable[i].insert(d);
            else if (std::any_of(reachable[i - 1].begin(), reachable[i - 1].end(), [&d](const QDate &before) {
                         const qint64 gap = before.daysTo(d);
                         return gap >= 29 && gap <= 32;
                     }))
                reachable[i].insert(d);
        }
    }
    std::vector<QDate> dates(months.size());
    dates.back() = *reachable.back().begin();
    for (size_t i = months.size() - 1; i > 0; --i) {
        const QDate after = dates[i];
        QDate best;
        for (const QDate &d : reachable[i - 1]) {
            const qint64 gap = d.daysTo(after);
            if (gap < 29 || gap > 32)
                continue;
            if (!best.isValid() ||
                std::abs(d.day() + 1 - after.day()) < std::abs(best.day() + 1 - after.day()))
                best = d;
        }
        dates[i - 1] = best;
    }
    return dates;
}

// Values in tenths from 741 to 831 that move by at most 10 a step, through the given ones.
std::vector<double> recordValues(size_t count)
{
    const std::vector<int> head{807, 802, 793, 786, 795, 789};
    const std::vector<int> tail{831, 829, 830, 821, 820, 820};
    std::vector<int> tenths(head);
    std::mt19937 random(1950);
    const size_t tailStart = count - tail.size();
    while (tenths.size() < tailStart) {
        const int now = tenths.back();
        // Keep within reach of the first tail value: 10 a step.
        const int stepsLeft = int(tailStart - tenths.size());
        const int low = std::max({741, now - 10, tail.front() - 10 * stepsLeft});
        const int high = std::min({831, now + 10, tail.front() + 10 * stepsLeft});
        tenths.push_back(std::uniform_int_distribution<int>(low, high)(random));
    }
    tenths.insert(tenths.end(), tail.begin(), tail.end());
    std::vector<double> values;
    for (int t : tenths)
        values.push_back(t / 10.0);
    return values;
}

class _DefaultPanningState : public FeatureSampleState {
public:
    void initState() override
    {
        // The zoom mode's choices ("x", "y", "xy") belong to the option panel; x is kept.
        _zoomModeType = charts::ZoomMode::X;
        chartKey = QStringLiteral("pinch_zooming_chart");
        _enableAnchor = true;
        getDateTimeData();
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The behaviour is made anew for every build; the chart keeps the first one,
        // and its key keeps the zoom across rebuilds.
        auto *chart = showChart(_buildDefaultPanningChart(), makeBehavior());
        if (!_stack) {
            chart->setChartKey(chartKey);
            chart->setDescription(chart->description()); // before the first show: no replay
            _stack = new QWidget;
            (new QStackedLayout(_stack))->addWidget(chart);
        }
        return _stack;
    }

    void getDateTimeData()
    {
        const std::vector<QDate> dates = recordDates();
        randomData = cartesian_sample::dates(dates, recordValues(dates.size()));
    }

private:
    std::shared_ptr<charts::ZoomPanBehavior> makeBehavior() const
    {
        auto zoom = std::make_shared<charts::ZoomPanBehavior>();
        zoom->enablePinching = true;
        zoom->zoomMode = _zoomModeType;
        zoom->enablePanning = true;
        zoom->maximumZoomLevel = 0.01;
        return zoom;
    }
    charts::CartesianChartDescription _buildDefaultPanningChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.primaryXAxis.name = QStringLiteral("X-Axis");
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Auto;
        chart.series = getDefaultPanningSeries();
        return chart;
    }
    charts::SeriesList getDefaultPanningSeries() const
    {
        auto area = cartesian_sample::series<charts::AreaSeries>();
        area->data = randomData;
        QLinearGradient gradient(QPointF(0, 1), QPointF(0, 0));
        gradient.setColorAt(0.0, QColor::fromRgba(0xFFE0F2F1));
        gradient.setColorAt(0.4, QColor::fromRgba(0xFF80CBC4));
        gradient.setColorAt(1.0, QColor::fromRgba(0xFF009688));
        area->gradient = gradient;
        area->borderColor = Qt::transparent;
        return {area};
    }

    charts::ZoomMode _zoomModeType = charts::ZoomMode::X;
    // Anchoring keeps the component's default: the y axis shows its full range
    // while the x axis is zoomed.
    bool _enableAnchor = false;
    QString chartKey;
    charts::SeriesData randomData;
    QPointer<QWidget> _stack;
};

} // namespace
} // namespace pinch_zooming

std::unique_ptr<ViewState> DefaultPanning::createState() const
{
    return std::make_unique<pinch_zooming::_DefaultPanningState>();
}
