/*
 * Draws one smooth curve on two numeric axes that cross inside the plot at a stored value. Setup
 * chooses the selected axis and the crossing value, and every build derives the chart from these
 * fields without changing them. Both axes come from one helper, so they share the same range and
 * tick spacing.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

namespace axis_crossing {
namespace {

class _AxisCrossingState : public FeatureSampleState {
public:
    void initState() override
    {
        _axes = {QStringLiteral("x"), QStringLiteral("y")};
        _selectedAxisType = QStringLiteral("x");
        _selectedSeriesType = QStringLiteral("column");
        _crossAt = 0.0;
        _tooltip = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildAxisCrossingSample(), _tooltip); }

private:
    charts::CartesianChartDescription _buildAxisCrossingSample() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.primaryXAxis = crossingAxis();
        chart.primaryYAxis = crossingAxis();
        // The selected axis crosses the other one at _crossAt; the other crosses at 0.
        const bool xSelected = _selectedAxisType == QLatin1String("x");
        // With "x" selected and _crossAt at 0, as initState leaves them, both values are 0 and the
        // axes meet at the origin.
        chart.primaryXAxis.crossesAt = xSelected ? _crossAt : 0.0;
        chart.primaryYAxis.crossesAt = xSelected ? 0.0 : _crossAt;
        chart.series = _getSeries();
        return chart;
    }
    // Major ticks fall every 2 from -8 to 8, and three minor ticks split each gap into steps of
    // 0.5. The symmetric range puts 0 in the middle and leaves room around data that spans -7 to
    // 7.
    static charts::ChartAxis crossingAxis()
    {
        charts::ChartAxis axis = feature_sample::standardAxis();
        axis.minimum = -8;
        axis.maximum = 8;
        axis.interval = 2;
        axis.minorTicksPerInterval = 3;
        axis.minorTickSize = 3;
        axis.minorTickWidth = 0.7;
        axis.minorGridWidth = 0.5;
        axis.placeLabelsNearAxisLine = true;
        return axis;
    }
    charts::SeriesList _getSeries() const
    {
        auto spline = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("Cubic Interpolation"));
        spline->splineType = charts::SplineType::Natural;
        spline->color = QColor::fromRgba(0xFF147A14);
        // Values pair by position, so the two lists need the same length, nine here. The points
        // mirror around x = 0, which has the highest y, 7.
        spline->data = cartesian_sample::numbers({-7, -4.5, -3.5, -3, 0, 3, 3.5, 4.5, 7},
                                                 {-3, -2, 0, 2, 7, 2, 0, -2, -3});
        return {spline};
    }

    QStringList _axes;
    QString _selectedAxisType;
    QString _selectedSeriesType;
    double _crossAt = 0;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace
} // namespace axis_crossing

std::unique_ptr<ViewState> AxisCrossing::createState() const
{
    return std::make_unique<axis_crossing::_AxisCrossingState>();
}
