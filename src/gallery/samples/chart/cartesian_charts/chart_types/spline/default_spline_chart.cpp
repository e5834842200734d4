/*
 * Shows two splines, High and Low, over the twelve months on a category axis. initState() fills
 * the month names and both value lists, and build() then turns them into series and hands them
 * with the axis settings to newChart. The lists are empty until initState() has run, so it has to
 * come before build().
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace {

class _SplineDefaultState : public SampleViewState {
public:
    void initState() override
    {
        // The three lists are matched by position: entry 6 is Jul with a high of 72 and a low of
        // 57. A month added to one has to be added to the others.
        _months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        _high = {43, 45, 50, 55, 63, 68, 72, 70, 66, 57, 50, 45};
        _low = {37, 37, 39, 43, 48, 54, 57, 57, 54, 48, 43, 37};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDefaultSplineChart(); }

private:
    charts::CartesianChart *_buildDefaultSplineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.labelPlacement = charts::AxisLabelPlacement::OnTicks;
        // The range is fixed and not taken from the data. Values now run from 37 to 72; one
        // outside 30 to 80 would need new limits.
        d.primaryYAxis.minimum = 30;
        d.primaryYAxis.maximum = 80;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
        d.primaryYAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.series = _getDefaultSplineSeries();
        // The tooltip is made anew on each build and not kept in the state.
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getDefaultSplineSeries() const
    {
        auto high = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("High"));
        high->data = cartesian_sample::categories(_months, _high);
        auto low = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("Low"));
        low->data = cartesian_sample::categories(_months, _low);
        // One chained assignment sets the markers of both series.
        high->markerSettings.isVisible = low->markerSettings.isVisible = true;
        return {high, low};
    }

    QStringList _months;
    std::vector<double> _high;
    std::vector<double> _low;
};

} // namespace

std::unique_ptr<ViewState> SplineDefault::createState() const
{
    return std::make_unique<_SplineDefaultState>();
}
