/*
 * Compares six countries over three years, with one bar series per year. initState fills a table
 * of years by countries, and build turns its rows into named series on a compact-number axis.
 * Unlike a kept tooltip, the one used here is made again on every build.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

// The order matters: position i here names column i in every row of _chartData.
const QStringList kCountries{"France", "Spain", "US", "Italy", "Mexico", "UK"};

class _BarDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Rows stand for 2015, 2016 and 2017, columns for kCountries. The second row's first
        // value, 82682000, is therefore France in 2016.
        _chartData = {{84452000, 68175000, 77774000, 50732000, 32093000, 34436000},
                      {82682000, 75315000, 76407000, 52372000, 35079000, 35814000},
                      {86861000, 81786000, 76941000, 58253000, 39291000, 37651000}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultBarChart(), ChartSampleDefaults::gallery().makeTooltip()); }

private:
    charts::CartesianChartDescription _buildDefaultBarChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis(5);
        chart.primaryYAxis.numberStyle = charts::NumberStyle::Compact;
        chart.series = _getDefaultBarSeries();
        return chart;
    }
    charts::SeriesList _getDefaultBarSeries() const
    {
        charts::SeriesList list;
        const QStringList names{"2015", "2016", "2017"};
        // The index picks both the year's name and its row. The row access is unchecked, so a
        // fourth name without a fourth row would read past the end of the table.
        for (int i = 0; i < names.size(); ++i) {
            auto bar = ChartSampleDefaults::gallery().cartesianSeries<charts::BarSeries>(names[i]);
            bar->data = sample_data::categories(kCountries, _chartData[size_t(i)]);
            list.push_back(bar);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // per year, one value per country
};

} // namespace

std::unique_ptr<ViewState> BarDefault::createState() const
{
    return std::make_unique<_BarDefaultState>();
}
