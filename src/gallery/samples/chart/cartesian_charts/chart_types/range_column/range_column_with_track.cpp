/*
 * Draws five days' ranges of hours as floating columns in front of a track. The shared helper
 * makes the series from fixed lists, and this code then adds the colour and the track before the
 * chart is described. The state holds only the tooltip, made in initState before build uses it.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _RangeColumnWithTrackState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildRangeColumnwithTrack(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildRangeColumnwithTrack()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The data runs from 2 to 8, so no column touches either end of the axis.
        chart.primaryYAxis.minimum = 1;
        chart.primaryYAxis.maximum = 10;
        // The values are hours of the afternoon: the labels name whole hours, as a
        // step of half an hour on a tall axis would read "1.5 PM".
        chart.primaryYAxis.interval = 1;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value} PM");
        chart.series = _getRangeColumnSerieswithTrack();
        return chart;
    }
    static charts::SeriesList _getRangeColumnSerieswithTrack()
    {
        // Low and high match the days by position: Day 1 goes from 3 to 5, which the axis labels
        // as 3 PM to 5 PM.
        auto range = sampleRangeColumnSeries({}, {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"},
                                             {3, 4, 4, 2, 5}, {5, 7, 8, 5, 7});
        range->color = ChartSampleDefaults::gallery().palette.first();
        // Has to follow the helper, which sets isTrackVisible to false on the series it returns.
        ChartSampleDefaults::gallery().showTrack(*range, QColor::fromRgba(0xFFF5F5F5));
        return {range};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> RangeColumnWithTrack::createState() const
{
    return std::make_unique<_RangeColumnWithTrackState>();
}
