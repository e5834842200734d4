/*
 * Draws a line chart on a date-time axis that counts in a chosen unit. Seven point lists, one for
 * each unit from years down to milliseconds, are filled with fixed times and random heights when
 * the state starts. Building then picks one list and pairs it with the matching axis unit. The
 * heights are drawn once in initState, so a rebuild shows the same points until the state is
 * created anew.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/sample_random.h"

#include <array>
#include <stdexcept>

namespace interval_type {
namespace {

// min plus a whole number from 0 to max - min - 1.
int _getRandomInt(int min, int max)
{
    return SampleRandom::nextInt(min, max);
}

// A local time; hours, minutes and seconds count on past their ends.
double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return cartesian_sample::overflowingTime(year, month, day, hour, minute, second, ms);
}

class _IntervalTypeState : public FeatureSampleState {
public:
    void initState() override
    {
        // Six times but four ranges: the last two points fall back to the default range in
        // dated().
        _lists[0] = dated(
            {at(2015, 1, 1), at(2016, 1, 1), at(2017, 1, 1), at(2018, 1, 1), at(2019, 1, 1), at(2020, 1, 1)},
            {{15, 95}, {5, 75}, {5, 95}, {5, 85}});
        _lists[1] = dated(
            {at(2015, 1, 1), at(2015, 5, 1), at(2015, 9, 1), at(2016, 1, 1), at(2016, 5, 1), at(2016, 9, 1)});
        _lists[2] = dated({at(2015, 1, 30), at(2015, 1, 31), at(2015, 2, 1), at(2015, 2, 2), at(2015, 2, 3),
                           at(2015, 2, 4)});
        // Hour 24 runs over into the next day: 24:59 on 1 January is 00:59 on 2 January, which
        // keeps the list in ascending order before 01:00.
        _lists[3] = dated({at(2015, 1, 1, 23), at(2015, 1, 1, 24, 59), at(2015, 1, 2, 1), at(2015, 1, 2, 2),
                           at(2015, 1, 2, 3), at(2015, 1, 2, 4)});
        _lists[4] = dated({at(2015, 1, 1, 10, 58), at(2015, 1, 1, 10, 59), at(2015, 1, 1, 11, 0),
                           at(2015, 1, 1, 11, 1), at(2015, 1, 1, 11, 2), at(2015, 1, 1, 11, 3)});
        _lists[5] = dated({at(2015, 1, 1, 14, 58, 58), at(2015, 1, 1, 14, 58, 59), at(2015, 1, 1, 14, 59, 0),
                           at(2015, 1, 1, 14, 59, 1), at(2015, 1, 1, 14, 59, 2), at(2015, 1, 1, 14, 59, 3)});
        _lists[6] =
            dated({at(2015, 1, 1, 1, 1, 58, 998), at(2015, 1, 1, 1, 1, 58, 999), at(2015, 1, 1, 1, 1, 59, 0),
                   at(2015, 1, 1, 1, 1, 59, 1), at(2015, 1, 1, 1, 1, 59, 2), at(2015, 1, 1, 1, 1, 59, 3)});
        // These three values describe one choice and have to change together: slot 0 of _lists
        // holds the yearly points. Changing the index alone would put, say, millisecond points on
        // an axis counted in years.
        _intervalType = charts::DateTimeIntervalType::Years;
        _selectedIntervalType = QStringLiteral("years");
        _current = 0;
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultDateTimeAxisChart()); }
    void dispose() override
    {
        // The reference matters: the array keeps its seven slots and each one is reset to an empty
        // series in place.
        for (auto &list : _lists)
            list = {};
        FeatureSampleState::dispose();
    }

private:
    // Six points at x, each y drawn from its range (5 to 94 where none is given).
    static charts::SeriesData dated(const std::vector<double> &x,
                                    const std::vector<std::pair<int, int>> &ranges = {})
    {
        charts::SeriesData data;
        data.x = x;
        for (size_t i = 0; i < x.size(); ++i) {
            // Ranges are matched to points by position and may run out early. In the yearly list
            // point 0 takes {15, 95}, so 15 to 94, while points 4 and 5 find no entry and take {5,
            // 95}.
            const auto [min, max] = i < ranges.size() ? ranges[i] : std::pair{5, 95};
            data.y.push_back(_getRandomInt(min, max));
        }
        return data;
    }
    charts::CartesianChartDescription _buildDefaultDateTimeAxisChart() const
    {
        // The string is empty until initState has run, so building too early throws instead of
        // showing an empty list.
        if (_selectedIntervalType.isEmpty())
            throw std::logic_error("the interval type is not chosen");
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.primaryXAxis.intervalType = _intervalType;
        chart.primaryXAxis.interval = 1;
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.series = _getDefaultDateTimeSeries();
        return chart;
    }
    charts::SeriesList _getDefaultDateTimeSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        // The index is not checked here, so _current has to stay between 0 and 6.
        line->data = _lists[_current];
        return {line};
    }

    // years, months, days, hours, minutes, seconds, milliseconds
    std::array<charts::SeriesData, 7> _lists;
    size_t _current = 0; // the list shown
    charts::DateTimeIntervalType _intervalType = charts::DateTimeIntervalType::Auto;
    // Only tested for being empty; the axis takes its unit from _intervalType.
    QString _selectedIntervalType;
};

} // namespace
} // namespace interval_type

std::unique_ptr<ViewState> IntervalType::createState() const
{
    return std::make_unique<interval_type::_IntervalTypeState>();
}
