/*
 * Shows three dashed splines, one per country, over the years 1997 to 2004. initState() fills the
 * shared years and one value list per country; build() sets up the axes and lets seriesPerColumn
 * combine years, names and values into series, with a callback for the settings they have in
 * common. The data must be filled before the first build.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace {

class _SplineDashedState : public SampleViewState {
public:
    void initState() override
    {
        // Kept as doubles because the x axis is numeric.
        _years = {1997, 1998, 1999, 2000, 2001, 2002, 2003, 2004};
        // One inner list per name, in the order Brazil, Sweden, Greece, each with eight values
        // matching the eight years. A new country needs both a name below and a list here.
        _values = {{17.79, 18.2, 17.44, 19, 18.93, 17.58, 16.83, 17.93},
                   {20.32, 21.46, 21.72, 22.86, 22.87, 21.87, 21.67, 21.65},
                   {22.44, 25.18, 24.15, 25.83, 25.69, 24.75, 27.38, 25.31}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDashedSplineChart(); }

private:
    charts::CartesianChart *_buildDashedSplineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        // Whole years: an automatic step could fall on half years ("1997.5").
        d.primaryXAxis.interval = 1;
        // The values run from 16.83 to 27.38, and 16 to 28 in steps of 4 divides evenly into three
        // intervals.
        d.primaryYAxis.minimum = 16;
        d.primaryYAxis.maximum = 28;
        d.primaryYAxis.interval = 4;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.primaryYAxis.majorTickSize = 5;
        d.primaryYAxis.majorTickWidth = 1;
        d.series = _getDashedSplineSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getDashedSplineSeries() const
    {
        return cartesian_sample::seriesPerColumn<charts::SplineSeries>(
            _years, {QStringLiteral("Brazil"), QStringLiteral("Sweden"), QStringLiteral("Greece")}, _values,
            [](charts::SplineSeries &spline) {
                // Long dash 12, blank 3, short dash 3, blank 3: the pattern repeats after 21.
                spline.dashArray = {12, 3, 3, 3};
                spline.markerSettings.isVisible = true;
            });
    }

    std::vector<double> _years;
    std::vector<std::vector<double>> _values;
};

} // namespace

std::unique_ptr<ViewState> SplineDashed::createState() const
{
    return std::make_unique<_SplineDashedState>();
}
