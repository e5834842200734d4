/*
 * Shows the marks of five subjects as columns with a track, on a scale from 0 to 100. initState
 * makes the tooltip that every build passes on, and build composes the description and the series
 * from the gallery defaults. The two builder methods are static because they use nothing from the
 * state.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnTrackerState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip(QStringLiteral("point.y marks in point.x"));
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildTrackerColumnChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildTrackerColumnChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryYAxis.minimum = 0;
        // The full scale of the marks, so a column's height reads as a share of the plot: 84
        // reaches 84 percent of the way up.
        chart.primaryYAxis.maximum = 100;
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 0;
        chart.primaryYAxis.majorGridWidth = 0;
        chart.series = _getTracker();
        return chart;
    }
    static charts::SeriesList _getTracker()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>(QStringLiteral("Marks"));
        column->data = sample_data::categories({"Subject 1", "Subject 2", "Subject 3", "Subject 4", "Subject 5"},
                                               {71, 84, 48, 80, 76});
        // Changes the series in place through the reference, so the same object is returned below.
        ChartSampleDefaults::gallery().showTrack(*column);
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        // Replaces the whole text style, colour included, which is why white is set after it and
        // not before.
        column->dataLabelSettings.textStyle = charts::TextStyle(10);
        column->dataLabelSettings.textStyle.color = Qt::white;
        return {column};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> ColumnTracker::createState() const
{
    return std::make_unique<_ColumnTrackerState>();
}
