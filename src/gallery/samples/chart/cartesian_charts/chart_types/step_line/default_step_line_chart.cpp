/*
 * Compares two yearly figures as step lines over the years 2000 to 2011. initState fills one table
 * whose first row is the years; build describes the chart from it and passes the description with
 * a new tooltip to showChart. Both series share the year row, so each row must have the same
 * length, here twelve.
 */
#include "charts/cartesian/step_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/step_line/step_line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _StepLineDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
                      {416, 490, 470, 500, 449, 470, 437, 458, 500, 473, 520, 509},
                      {180, 240, 370, 200, 229, 210, 337, 258, 300, 173, 220, 309}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildDefaultStepLineChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildDefaultStepLineChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // The years are plain numbers on this axis, so an interval of 1 means one year.
        chart.primaryXAxis.interval = 1;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}B");
        chart.series = _getDefaultStepLineSeries();
        return chart;
    }
    charts::SeriesList _getDefaultStepLineSeries() const
    {
        charts::SeriesList list;
        const QStringList names{"Renewable", "Non-Renewable"};
        for (int i = 0; i < names.size(); ++i) {
            auto line = ChartSampleDefaults::gallery().cartesianSeries<charts::StepLineSeries>(names[i]);
            // Row 0 is the years, so name i takes row i + 1: Renewable reads row 1 and
            // Non-Renewable row 2. A new name needs a new row in the matching place.
            line->data = sample_data::numbers(_chartData[0], _chartData[size_t(i) + 1]);
            line->width = 2;
            list.push_back(line);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // years, renewable, non-renewable
};

} // namespace

std::unique_ptr<ViewState> StepLineDefault::createState() const
{
    return std::make_unique<_StepLineDefaultState>();
}
