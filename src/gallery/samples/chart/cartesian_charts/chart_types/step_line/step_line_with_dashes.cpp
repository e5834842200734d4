/*
 * Draws four countries' yearly figures from 2006 to 2011 as dashed step lines. The table set in
 * initState has the years first and one row per country after it; build turns it into a chart
 * description and hands that to showChart with a fresh tooltip. The names live apart from the
 * table, in the method that makes the series, and are matched by position.
 */
#include "charts/cartesian/step_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/step_line/step_line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _StepLineDashedState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{2006, 2007, 2008, 2009, 2010, 2011},
                      {378, 416, 404, 390, 376, 365},
                      {463, 449, 458, 450, 425, 430},
                      {519, 508, 502, 495, 485, 470},
                      {570, 579, 563, 550, 545, 525}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildDashedStepLineChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildDashedStepLineChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        chart.primaryXAxis.interval = 1;
        // The figures run from 365 to 579, so the axis starts at 360 rather than zero, and 600
        // closes it after eight intervals of 30.
        chart.primaryYAxis.minimum = 360;
        chart.primaryYAxis.maximum = 600;
        chart.primaryYAxis.interval = 30;
        chart.series = _getDashedStepLineSeries();
        return chart;
    }
    charts::SeriesList _getDashedStepLineSeries() const
    {
        charts::SeriesList list;
        const QStringList names{"USA", "UK", "Korea", "Japan"};
        for (int i = 0; i < names.size(); ++i) {
            auto line = ChartSampleDefaults::gallery().cartesianSeries<charts::StepLineSeries>(names[i]);
            // USA, at i = 0, takes row 1; Japan, at i = 3, takes row 4.
            line->data = sample_data::numbers(_chartData[0], _chartData[size_t(i) + 1]);
            line->width = 2;
            // Dashes of 10 with gaps of 5.
            line->dashArray = {10, 5};
            list.push_back(line);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // years, then one row per country
};

} // namespace

std::unique_ptr<ViewState> StepLineDashed::createState() const
{
    return std::make_unique<_StepLineDashedState>();
}
