/*
 * Builds four charts over dates: two on a continuous date-time axis and two on a date-time
 * category axis. Each state sets up its axes on the shared description, turns its dates into
 * numeric x values and passes the chart a tooltip or trackball that the state keeps between
 * builds. Plain dates go through the shared dates helper, while rows with a time of day go through
 * ordinalData. Apart from the first state, which is complete once constructed, initState must run
 * before build because it creates the tooltip and, for the category samples, the rows.
 */
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/axis_types/axis_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/scatter_series.h"

#include <QDateTime>

// The date-time and date-time category axis samples.

namespace {

class _DateTimeDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildDefaultDateTimeAxisChart(); }

private:
    charts::CartesianChart *_buildDefaultDateTimeAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        // The dollar sign is ordinary text in front of the {value} placeholder, just as the M or %
        // in other samples follows it.
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
        d.primaryYAxis.minimum = 1.0;
        d.primaryYAxis.maximum = 1.35;
        // From 1.0 to 1.35 this makes seven steps. The rates run from 1.05 to 1.25, so the line
        // keeps clear of both ends.
        d.primaryYAxis.interval = 0.05;
        d.series = {_getDefaultDateTimeSeries()};
        return cartesian_sample::newChart(std::move(d), {_trackballBehavior});
    }

    // The first of each month from January 2015 to December 2018.
    static std::shared_ptr<charts::LineSeries> _getDefaultDateTimeSeries()
    {
        // One rate per month in time order, 48 for four years. The month list takes its length
        // from here, so adding a rate extends the chart by a month.
        const std::vector<double> rates{
            1.13, 1.12, 1.08, 1.12, 1.1,  1.12, 1.1,  1.12, 1.12, 1.1,  1.06, 1.09, 1.09, 1.09, 1.14, 1.14,
            1.12, 1.11, 1.11, 1.11, 1.12, 1.1,  1.08, 1.05, 1.08, 1.06, 1.07, 1.09, 1.12, 1.14, 1.17, 1.18,
            1.18, 1.16, 1.18, 1.2,  1.25, 1.22, 1.23, 1.21, 1.17, 1.17, 1.17, 1.17, 1.16, 1.13, 1.14, 1.15};
        std::vector<QDate> months;
        // Counting from the fixed start keeps every date on the first: index 12 gives 1 January
        // 2016 and index 47 gives 1 December 2018.
        for (size_t i = 0; i < rates.size(); ++i)
            months.push_back(QDate(2015, 1, 1).addMonths(int(i)));
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data = cartesian_sample::dates(months, rates);
        line->color = QColor::fromRgba(0xFFF27507);
        return line;
    }

    // Made when the state starts: a tap shows a line of width 1 and a floating
    // tooltip per series.
    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior = [] {
        // The lambda is called on the spot, so the member holds the finished trackball. The
        // display mode set here replaces the nearest-point mode that makeTrackball chose.
        auto trackball = cartesian_sample::makeTrackball();
        trackball->tooltipDisplayMode = charts::TrackballDisplayMode::FloatAllPoints;
        trackball->lineWidth = 1;
        return trackball;
    }();
};

// The locale's numeric date pattern with the full year ("M/d/yyyy" in American English).
QString numericDatePattern()
{
    QString pattern = sample_formats::sampleLocale().dateFormat(QLocale::ShortFormat);
    // The test is needed because "yy" also matches inside "yyyy": without it a full year would
    // grow to eight letters. "M/d/yy" becomes "M/d/yyyy", and a pattern with neither form passes
    // unchanged.
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

class _DateTimeLabelState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        // The format is set once on the kept tooltip, so build has nothing to repeat.
        _tooltipBehavior->format = QStringLiteral("point.x : point.y Mw");
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildLabelDateTimeAxisChart(); }

private:
    charts::CartesianChart *_buildLabelDateTimeAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = numericDatePattern();
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Months;
        // Counted in the interval type set above, so the step is two months.
        d.primaryXAxis.interval = 2;
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Rotate45;
        // The values run from 4.5 to 7.5, which leaves half a unit free at both ends.
        d.primaryYAxis.minimum = 4;
        d.primaryYAxis.maximum = 8;
        d.series = {_getLabelDateTimeAxisSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // Newest first; two records share 19 August 2018.
    static std::shared_ptr<charts::ScatterSeries> _getLabelDateTimeAxisSeries()
    {
        auto scatter = cartesian_sample::series<charts::ScatterSeries>();
        // Fifteen dates pair with fifteen values by position. Scatter points are not joined, so
        // the descending order does not change the picture, and the two records of 19 August stand
        // one above the other at 6.9 and 6.3.
        scatter->data = cartesian_sample::dates(
            {QDate(2019, 4, 12), QDate(2019, 3, 17), QDate(2018, 11, 14), QDate(2018, 10, 10), QDate(2018, 9, 28),
             QDate(2018, 8, 19), QDate(2018, 8, 19), QDate(2018, 8, 9), QDate(2018, 8, 5), QDate(2018, 7, 29),
             QDate(2018, 7, 21), QDate(2018, 4, 18), QDate(2018, 1, 23), QDate(2017, 12, 15), QDate(2017, 10, 31)},
            {6.8, 5.5, 5.6, 6.0, 7.5, 6.9, 6.3, 5.9, 6.9, 6.4, 5.2, 4.5, 6.0, 6.5, 6.3});
        scatter->color = QColor::fromRgba(0xFFE85454);
        scatter->opacity = 0.8;
        // The whole settings object is replaced here, so the size must be set afterwards or it
        // would fall back to the gallery's marker size.
        scatter->markerSettings = cartesian_sample::shownMarkers();
        scatter->markerSettings.width = scatter->markerSettings.height = 15;
        scatter->borderColor = Qt::transparent;
        scatter->borderWidth = 2;
        return scatter;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

// A full date and time rather than a date, because the down time sample tells its rows apart by
// hour and minute as well.
struct _OrdinalSales {
    QDateTime x;
    double y;
};

// Turns rows into the two parallel columns of a series, in row order and with the time of day
// kept. Both columns grow together, so x and y match in length, and no rows give empty data.
charts::SeriesData ordinalData(const std::vector<_OrdinalSales> &rows)
{
    charts::SeriesData data;
    for (const _OrdinalSales &row : rows) {
        data.x.push_back(charts::SeriesData::fromDateTime(row.x));
        data.y.push_back(row.y);
    }
    return data;
}

class _DateTimeCategoryDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        const QTime midnight(0, 0);
        // Days without a row, such as 28 December to 1 January, simply have no entry; the rows are
        // listed in time order.
        _chartData = {{QDateTime(QDate(2017, 12, 22), midnight), 24}, {QDateTime(QDate(2017, 12, 26), midnight), 70},
                      {QDateTime(QDate(2017, 12, 27), midnight), 75}, {QDateTime(QDate(2018, 1, 2), midnight), 82},
                      {QDateTime(QDate(2018, 1, 3), midnight), 53},   {QDateTime(QDate(2018, 1, 4), midnight), 54}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDefaultDateTimeAxisChart(); }

private:
    charts::CartesianChart *_buildDefaultDateTimeAxisChart() const
    {
        // The gallery theme, when one is set, colours the columns.
        const std::optional<QPalette> &theme = model->themeData();
        auto d = cartesian_sample::description(charts::AxisKind::DateTimeCategory);
        d.primaryXAxis.dateFormat = QStringLiteral("MMM d");
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Rotate45;
        // The fixed range holds the largest value, 82, and divides into five steps of 20.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        d.primaryYAxis.interval = 20;
        auto column = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("Sales"));
        column->data = ordinalData(_chartData);
        // The theme is read during build, so a change of theme reaches the columns at the next
        // build. Without one the column keeps the colour it was created with.
        if (theme)
            column->color = theme->color(QPalette::Highlight);
        d.series = {column};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    std::vector<_OrdinalSales> _chartData;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

class _DateTimeCategoryLabelState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->header = QString();
        // The times are unevenly spaced, from under three days to a week apart, which the category
        // axis below does not show as distance.
        _chartData = {{QDateTime(QDate(2020, 12, 2), QTime(21, 0)), 30},
                      {QDateTime(QDate(2020, 12, 5), QTime(12, 16)), 13},
                      {QDateTime(QDate(2020, 12, 12), QTime(21, 0)), 24},
                      {QDateTime(QDate(2020, 12, 19), QTime(4, 43)), 35},
                      {QDateTime(QDate(2020, 12, 24), QTime(18, 35)), 41}};
        SampleViewState::initState();
    }
    // The date over the time of day, each down time at the same distance.
    QWidget *build() override
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTimeCategory);
        d.primaryXAxis.labelPlacement = charts::AxisLabelPlacement::BetweenTicks;
        // The line break puts the time under the date, and AP makes h count to twelve: the first
        // row reads 12/02/20 over 9:00 PM.
        d.primaryXAxis.dateFormat = QStringLiteral("MM/dd/yy\nh:mm AP");
        d.primaryYAxis.labelFormat = QStringLiteral("{value}m");
        d.primaryYAxis.minimum = 0;
        // The longest down time is 41, so five steps of 10 leave room for the label of the tallest
        // column.
        d.primaryYAxis.maximum = 50;
        d.primaryYAxis.interval = 10;
        auto column = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("Server down time"));
        column->data = ordinalData(_chartData);
        column->dataLabelSettings.isVisible = true;
        column->dataLabelSettings.offset = QPointF(0, -5);
        d.series = {column};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

private:
    std::vector<_OrdinalSales> _chartData;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

// The trackball is already made here, as a member initializer of the new state.
std::unique_ptr<ViewState> DateTimeDefault::createState() const
{
    return std::make_unique<_DateTimeDefaultState>();
}

std::unique_ptr<ViewState> DateTimeLabel::createState() const
{
    return std::make_unique<_DateTimeLabelState>();
}

// The state returned here still has no rows and a null tooltip; its initState provides both.
std::unique_ptr<ViewState> DateTimeCategoryDefault::createState() const
{
    return std::make_unique<_DateTimeCategoryDefaultState>();
}

std::unique_ptr<ViewState> DateTimeCategoryLabel::createState() const
{
    return std::make_unique<_DateTimeCategoryLabelState>();
}
