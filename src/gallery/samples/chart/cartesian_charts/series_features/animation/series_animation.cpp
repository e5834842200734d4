/*
 * Shows columns and a line with entrance animations of different lengths on one chart. The two
 * series share the month categories but differ widely in size, up to 140 against up to 7000, so
 * each has its own value axis, both made by _valueAxis. The data is set in initState and does not
 * change afterwards; build turns it into a description and shows it with a tooltip.
 */
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _AnimationDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Row 0 feeds the columns and row 1 the line; each needs six values, one for each month
        // name.
        _chartData = {{45, 100, 25, 100, 85, 140}, {1000, 3000, 1000, 7000, 5000, 7000}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildDefaultAnimationChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    static charts::ChartAxis _valueAxis(double maximum, double interval)
    {
        charts::ChartAxis axis = charts::ChartAxis::usualY();
        axis.minimum = 0;
        axis.maximum = maximum;
        axis.interval = interval;
        axis.axisLineWidth = 1;
        axis.majorTickSize = 5;
        axis.majorTickWidth = 1;
        // The two axes step differently, 3 intervals against 7, so their grid lines would not line
        // up; width 0 draws none.
        axis.majorGridWidth = 0;
        return axis;
    }
    charts::CartesianChartDescription _buildDefaultAnimationChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis = _valueAxis(150, 50);
        charts::ChartAxis transactions = _valueAxis(7000, 1000);
        // The line names this axis in its yAxisName, so the two texts must stay equal.
        transactions.name = QStringLiteral("yAxis1");
        transactions.opposedPosition = true;
        transactions.numberStyle = charts::NumberStyle::Compact;
        chart.axes = {transactions};
        chart.series = _getDefaultAnimationSeries();
        return chart;
    }
    charts::SeriesList _getDefaultAnimationSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        const QStringList months{"Jan", "Feb", "March", "April", "May", "June"};
        auto units = look.cartesianSeries<charts::ColumnSeries>(QStringLiteral("Unit Sold"));
        units->data = sample_data::categories(months, _chartData[0]);
        units->animationDuration = 2000;
        auto total = look.cartesianSeries<charts::LineSeries>(QStringLiteral("Total Transaction"));
        total->data = sample_data::categories(months, _chartData[1]);
        total->yAxisName = QStringLiteral("yAxis1");
        total->width = 2;
        total->markerSettings.isVisible = true;
        // 2500 ms longer than the columns' animation, so the line is the slower of the two
        // entrances.
        total->animationDuration = 4500;
        return {units, total};
    }

    std::vector<std::vector<double>> _chartData; // units sold, total transactions
};

} // namespace

std::unique_ptr<ViewState> AnimationDefault::createState() const
{
    return std::make_unique<_AnimationDefaultState>();
}
