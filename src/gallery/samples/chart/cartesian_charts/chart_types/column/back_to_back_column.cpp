/*
 * Draws three years of figures for three countries as columns that overlap at the same place.
 * initState fills the table, build turns it into series and makes a new tooltip each time, and
 * dispose empties the table. The effect rests on two things working together: side-by-side
 * placement is off, and the series go from wide to narrow.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnBackState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{63621381, 60846820, 58143979}, {65027507, 62766365, 59277417}, {66316092, 64613160, 60789140}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildBackColumnChart(), ChartSampleDefaults::gallery().makeTooltip()); }
    // Once the table is empty, the at() call in _getBackToBackColumn would throw, so no chart may
    // be built after this.
    void dispose() override
    {
        SampleViewState::dispose();
        _chartData.clear();
    }

private:
    charts::CartesianChartDescription _buildBackColumnChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Drawn over one another, the later series in front.
        chart.enableSideBySideSeriesPlacement = false;
        // Assigned before the number style and padding, which are fields of the axis being
        // replaced.
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis();
        chart.primaryYAxis.numberStyle = charts::NumberStyle::Compact;
        chart.primaryYAxis.rangePadding = charts::RangePadding::Additional;
        chart.series = _getBackToBackColumn();
        return chart;
    }
    charts::SeriesList _getBackToBackColumn() const
    {
        const QStringList countries{"France", "United Kingdom", "Italy"};
        // Widest (latest year) first, so the narrower earlier years stand in front.
        const struct {
            const char *name;
            // Row of _chartData for this year. The table runs from oldest to newest while the
            // drawing order is the reverse, so the row is named explicitly: "2014" uses row 2,
            // whose first value, 66316092, belongs to France.
            size_t values;
            double width;
        } columns[] = {{"2014", 2, 0.7}, {"2010", 1, 0.5}, {"2006", 0, 0.3}};
        charts::SeriesList list;
        for (const auto &c : columns) {
            auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>(QString::fromLatin1(c.name));
            column->data = sample_data::categories(countries, _chartData.at(c.values));
            // The widths 0.7, 0.5 and 0.3 leave a strip of each wider column showing on both sides
            // of the next.
            column->columnWidth = c.width;
            list.push_back(column);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // 2006, 2010, 2014; one value per country
};

} // namespace

std::unique_ptr<ViewState> ColumnBack::createState() const
{
    return std::make_unique<_ColumnBackState>();
}
