/*
 * Shows seven countries as columns around zero, with the x axis told to cross at a value held in
 * the state. initState sets that value and the tooltip, and build reads them, so initState has to
 * run before the first build. Each build assembles a fresh chart description, adds the series and
 * hands both description and tooltip to showChart.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _AxisCrossingBaseValueState : public CartesianSampleState {
public:
    void initState() override
    {
        // Replaces the field's initial 0, so the chart is built with a crossing at -2, which is
        // also the minimum of the y axis.
        _crossingValue = -2;
        _choices = {QStringLiteral("-2 (modified)"), QStringLiteral("0 (default)")};
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildAxisCrossingBaseValueSample(), _tooltipBehavior); }
    void dispose() override
    {
        _choices.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildAxisCrossingBaseValueSample() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.labelPlacement = charts::AxisLabelPlacement::BetweenTicks;
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Wrap;
        chart.primaryXAxis.crossesAt = _crossingValue;
        // The labels stay at the bottom edge instead of following the moved line.
        chart.primaryXAxis.placeLabelsNearAxisLine = false;
        // The fixed range from -2 to 2 holds all the data, which run from -1.3 to 1.82.
        chart.primaryYAxis.minimum = -2;
        chart.primaryYAxis.maximum = 2;
        chart.series = _getSeries();
        return chart;
    }
    static charts::SeriesList _getSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = sample_data::categories(
            {"Iceland", "Algeria", "Singapore", "Malaysia", "Moldova", "American Samoa", "Latvia"},
            {1.13, 1.7, 1.82, 1.37, -1.05, -1.3, -1.1});
        // Runs after the data are set, since it adds one colour per y value in the same order:
        // 1.13 gets the green 0xFF6BBD62, -1.05 the red 0xFFC75656, and a zero would count as
        // green.
        for (double y : column->data.y)
            column->data.pointColors.push_back(QColor::fromRgba(y < 0 ? 0xFFC75656 : 0xFF6BBD62));
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Middle;
        return {column};
    }

    double _crossingValue = 0;
    QStringList _choices; // the crossing values once offered for choice
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> ColumnAxisCrossingBaseValue::createState() const
{
    return std::make_unique<_AxisCrossingBaseValueState>();
}
