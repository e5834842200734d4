/*
 * Draws two bar series over five years, with width and spacing set explicitly to show their
 * effect. The data is a table whose first row holds the shared years and whose later rows hold one
 * series each. Each build makes a new description from it and passes that to showChart, which
 * keeps the same chart between builds.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BarSpacingState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{2006, 2007, 2008, 2009, 2010},
                      {16.219, 16.461, 17.427, 13.754, 15.743},
                      {10.655, 11.498, 12.514, 11.012, 12.315}};
        SampleViewState::initState();
    }
    // A tooltip is made at every build, but showChart attaches only the one that comes with the
    // chart's creation.
    QWidget *build() override { return showChart(_buildSpacingBarChart(), ChartSampleDefaults::gallery().makeTooltip()); }

private:
    charts::CartesianChartDescription _buildSpacingBarChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // The years run from 2006 to 2010; one extra unit on either side leaves room for the first
        // and last groups of bars.
        chart.primaryXAxis.minimum = 2005;
        chart.primaryXAxis.maximum = 2011;
        chart.primaryXAxis.interval = 1;
        // The y axis keeps its line, ticks and grid.
        chart.primaryYAxis = charts::ChartAxis{};
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.series = _getSpacingBarSeries();
        return chart;
    }
    charts::SeriesList _getSpacingBarSeries() const
    {
        charts::SeriesList list;
        const QStringList names{"Import", "Export"};
        for (int i = 0; i < names.size(); ++i) {
            auto bar = ChartSampleDefaults::gallery().cartesianSeries<charts::BarSeries>(names[i]);
            // Row 0 holds the years, so series i reads row i + 1: Import takes row 1 and Export
            // row 2. A further name needs a further row, or the index runs past the table.
            bar->data = sample_data::numbers(_chartData[0], _chartData[size_t(i) + 1]);
            bar->columnWidth = 0.8;
            bar->spacing = 0.2;
            list.push_back(bar);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // years, import, export
};

} // namespace

std::unique_ptr<ViewState> BarSpacing::createState() const
{
    return std::make_unique<_BarSpacingState>();
}
