/*
 * Shows three line series over thirteen dates with the library's own trackball boxes. initState
 * sets the options and fills the data; build shows the chart first and then exchanges its
 * trackball for one made from the current options, so a changed option takes effect with the next
 * build. _trackballBehavior remembers which trackball is on the chart, which is how the next build
 * can take it off again. The three value lists run parallel to the dates by index.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_look.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QDateTime>

namespace chart_with_trackball {

class _DefaultTrackballState : public CartesianSampleState {
public:
    void initState() override
    {
        _modeList = {QStringLiteral("floatAllPoints"), QStringLiteral("groupAllPoints"),
                     QStringLiteral("nearestPoint")};
        _alignmentList = {QStringLiteral("center"), QStringLiteral("far"), QStringLiteral("near")};
        duration = 2.0;
        showAlways = false;
        canShowMarker = true;
        _mode = charts::TrackballDisplayMode::FloatAllPoints;
        _showMarker = true;
        _alignment = charts::ChartAlignment::Center;
        // Year, month and day, with months counted from 1 as QDate does: {2000, 2, 11} is 11
        // February 2000.
        const int dates[13][3] = {{2000, 2, 11}, {2000, 9, 14}, {2001, 2, 11}, {2001, 9, 16}, {2002, 2, 7},
                                  {2002, 9, 7},  {2003, 2, 11}, {2003, 9, 14}, {2004, 2, 6},  {2004, 9, 6},
                                  {2005, 2, 11}, {2005, 9, 11}, {2006, 2, 11}};
        // The dates are appended while the y values below are assigned, so x has to be empty here,
        // as it is in a new state and after dispose.
        for (const auto &d : dates)
            chartData.x.push_back(
                charts::SeriesData::fromDateTime(QDateTime(QDate(d[0], d[1], d[2]), QTime(0, 0))));
        // Each of the three value lists has thirteen entries, one per date; a date added above
        // needs a value in all of them.
        chartData.y = {15, 20, 25, 21, 13, 18, 24, 23, 19, 31, 39, 50, 24};
        _secondSeriesYValue = {39, 30, 28, 35, 39, 41, 45, 48, 54, 55, 57, 60, 60};
        _thirdSeriesYValue = {60, 55, 48, 57, 62, 64, 57, 53, 63, 50, 66, 65, 79};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The chart has to come first, since replaceTrackball works on the chart that showChart
        // returns.
        auto *chart = showChart(_buildDefaultTrackballChart());
        // A new trackball with every build, from the current options.
        trackball_samples::replaceTrackball(*chart, _trackballBehavior, _buildTrackball());
        return chart;
    }
    void dispose() override
    {
        chartData = {};
        _alignmentList.clear();
        _modeList.clear();
        SampleViewState::dispose();
    }

private:
    std::shared_ptr<charts::TrackballBehavior> _buildTrackball() const
    {
        // The option is in seconds and the trackball takes milliseconds, so 2.0 becomes 2000;
        // int() drops any fraction of a millisecond.
        auto trackball = trackball_samples::trackball(_mode, int(duration * 1000));
        // markerVisible and canShowMarker are separate switches, each fed from its own member.
        trackball->markerVisible = _showMarker;
        trackball->canShowMarker = canShowMarker;
        trackball->format = QStringLiteral("series.name : point.y");
        trackball->shouldAlwaysShow = showAlways;
        return trackball;
    }

    charts::CartesianChartDescription _buildDefaultTrackballChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The whole axis is replaced here, so the axis fields must be set after this line, not
        // before it.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::DateTime);
        // The interval of 1 below counts in this unit, so the axis steps by one year across data
        // from 2000 to 2006.
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        chart.primaryXAxis.interval = 1;
        chart.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 0;
        chart.series = _getDefaultTrackballSeries();
        return chart;
    }

    charts::SeriesList _getDefaultTrackballSeries() const
    {
        charts::SeriesList series;
        // The table points at the members instead of copying them; the pointers are used only
        // within this call. A further line needs an entry here and a value list as long as the
        // dates.
        const std::pair<const char *, const std::vector<double> *> lines[] = {
            {"John", &chartData.y}, {"Andrew", &_secondSeriesYValue}, {"Thomas", &_thirdSeriesYValue}};
        for (const auto &[name, values] : lines) {
            auto line =
                ChartSampleDefaults::gallery().cartesianSeries<charts::LineSeries>(QString::fromLatin1(name));
            // Copying all of chartData brings the dates along; the next line then swaps in this
            // line's values. For John that writes the same values again.
            line->data = chartData;
            line->data.y = *values;
            line->markerSettings.isVisible = true;
            series.push_back(line);
        }
        return series;
    }

    QStringList _modeList;
    QStringList _alignmentList;
    double duration = 2.0; // seconds
    bool showAlways = false;
    bool canShowMarker = true;
    charts::TrackballDisplayMode _mode = charts::TrackballDisplayMode::FloatAllPoints;
    bool _showMarker = true;
    charts::ChartAlignment _alignment = charts::ChartAlignment::Center;
    charts::SeriesData chartData; // dates and the first series' values
    std::vector<double> _secondSeriesYValue;
    std::vector<double> _thirdSeriesYValue;
    // Null until the first build, then the trackball that is on the chart. Only replaceTrackball
    // should change it, or the old one can no longer be removed.
    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace chart_with_trackball

std::unique_ptr<ViewState> DefaultTrackball::createState() const
{
    return std::make_unique<chart_with_trackball::_DefaultTrackballState>();
}
