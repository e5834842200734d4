/*
 * Draws two countries' percentages at five-year steps with the chart turned on its side, so that
 * the dates run up and the values across. initState sets the figures, and build combines them with
 * years listed in the series method. Each country's row therefore has to hold as many values as
 * there are years in that list, eight.
 */
#include "charts/cartesian/step_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/step_line/step_line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _StepLineVerticalState : public CartesianSampleState {
public:
    void initState() override
    {
        _chartData = {{16, 12.5, 19, 14.4, 11.5, 14, 10, 16}, {10, 7.5, 11, 7, 8, 6, 3.5, 7}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildVerticalStepLineChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildVerticalStepLineChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Swaps only the directions of the axes; the x settings below still concern the dates and
        // the y settings the percentages.
        chart.isTransposed = true;
        chart.plotAreaBorderWidth = 0.7;
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::DateTime);
        // Read together with the interval type: a label every five years, matching the spacing of
        // the data.
        chart.primaryXAxis.interval = 5;
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        chart.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        chart.primaryYAxis.interval = 5;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.primaryYAxis.axisLineWidth = 1;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.series = _getVerticalStepLineSeries();
        return chart;
    }
    charts::SeriesList _getVerticalStepLineSeries() const
    {
        charts::SeriesList list;
        const QStringList names{"China", "Australia"};
        for (int i = 0; i < names.size(); ++i) {
            auto line = ChartSampleDefaults::gallery().cartesianSeries<charts::StepLineSeries>(names[i]);
            // The table has no row of years and starts with China, so the name's index is used as
            // it is, without adding 1.
            line->data = sample_data::years({1975, 1980, 1985, 1990, 1995, 2000, 2005, 2010}, _chartData[size_t(i)]);
            line->width = 2;
            line->markerSettings.isVisible = true;
            list.push_back(line);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // China, Australia
};

} // namespace

std::unique_ptr<ViewState> StepLineVertical::createState() const
{
    return std::make_unique<_StepLineVerticalState>();
}
