/*
 * Draws the monthly temperature ranges of two cities as transposed range columns, one series per
 * city. initState stores four rows of numbers, and the series builder pairs them into a low and a
 * high row for each city. The row order is the only thing that tells cities and bounds apart, so
 * both places must change together.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _RangeBarChartState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{46, 48, 54, 57, 61, 64}, {63, 64, 68, 72, 75, 79}, {43, 45, 48, 50, 54, 57}, {57, 59, 63, 68, 72, 75}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildRangeBarChart(), ChartSampleDefaults::gallery().makeTooltip()); }

private:
    charts::CartesianChartDescription _buildRangeBarChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Transposing swaps the directions of the axes; the value settings below still belong on
        // primaryYAxis.
        chart.isTransposed = true;
        chart.plotAreaBorderWidth = 1;
        // The values run from 43 to 79, just inside this range.
        chart.primaryYAxis.minimum = 40;
        chart.primaryYAxis.maximum = 80;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.series = _getVerticalRangeColumnSeries();
        return chart;
    }
    charts::SeriesList _getVerticalRangeColumnSeries() const
    {
        const QStringList months{"Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const auto &look = ChartSampleDefaults::gallery();
        // July for Sydney runs from 46 to 63. The rows are copied into the helper's by-value
        // parameters, so _chartData stays whole for the next build. Each row needs one value per
        // month.
        auto sydney = sampleRangeColumnSeries(QStringLiteral("Sydney"), months, _chartData[0], _chartData[1]);
        auto melbourne = sampleRangeColumnSeries(QStringLiteral("Melbourne"), months, _chartData[2], _chartData[3]);
        sydney->color = look.palette.at(0);
        melbourne->color = look.palette.at(1);
        return {sydney, melbourne};
    }

    std::vector<std::vector<double>> _chartData; // Sydney low, high, Melbourne low, high
};

} // namespace

std::unique_ptr<ViewState> RangeBarChart::createState() const
{
    return std::make_unique<_RangeBarChartState>();
}
