/*
 * Shows two line series over the years 2004 to 2013 with the gallery's default tooltip. initState
 * fills the value table, build makes a fresh description and a new tooltip from the current state
 * and hands both to showChart, and dispose empties the table. Names, value rows and years are tied
 * together by position alone, so their orders and lengths must change together.
 */
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _DefaultTooltipState : public CartesianSampleState {
public:
    void initState() override
    {
        // Ten values a row, one for each year counted in _getDefaultTooltipSeries.
        chartData = {{42.63, 43.32, 43.66, 43.54, 43.6, 43.5, 43.35, 43.62, 43.93, 44.2},
                     {34.73, 43.4, 38.09, 44.71, 45.32, 46.2, 46.99, 49.17, 50.64, 51.48}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildDefaultTooltipChart(), ChartSampleDefaults::gallery().makeTooltip());
    }
    void dispose() override
    {
        chartData.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDefaultTooltipChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // This replaces the whole axis, so it has to come before the fields set below, which would
        // otherwise be lost.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        chart.primaryXAxis.minimum = 2004;
        chart.primaryXAxis.maximum = 2013;
        chart.primaryXAxis.interval = 1;
        // The fixed range holds all values, which run from 34.73 to 51.48; a value outside 30 to
        // 60 needs new limits.
        chart.primaryYAxis.minimum = 30;
        chart.primaryYAxis.maximum = 60;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.series = _getDefaultTooltipSeries();
        return chart;
    }
    charts::SeriesList _getDefaultTooltipSeries() const
    {
        std::vector<double> years;
        for (int year = 2004; year <= 2013; ++year)
            years.push_back(year);
        const QStringList names{"Germany", "Mexico"};
        charts::SeriesList list;
        for (int i = 0; i < names.size(); ++i) {
            auto line = ChartSampleDefaults::gallery().cartesianSeries<charts::LineSeries>(names[i]);
            // Row i goes with name i: Germany takes row 0, starting at 42.63, and Mexico row 1,
            // starting at 34.73.
            line->data = sample_data::numbers(years, chartData[size_t(i)]);
            line->markerSettings.isVisible = true;
            list.push_back(line);
        }
        return list;
    }

    std::vector<std::vector<double>> chartData; // Germany, Mexico
};

} // namespace

std::unique_ptr<ViewState> DefaultTooltip::createState() const
{
    return std::make_unique<_DefaultTooltipState>();
}
