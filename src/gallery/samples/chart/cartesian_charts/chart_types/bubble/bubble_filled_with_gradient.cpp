/*
 * Shows six cricket-style region names as bubbles filled with a blue gradient. The tooltip is made
 * in initState and kept; the chart and series are described again on each build. The series starts
 * from sampleBubbleSeries, whose radii are then narrowed for this chart.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BubbleGradientState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildGradientBubbleChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildGradientBubbleChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        // The values run from 1 to 3, so a range of 0 to 4 leaves one full interval free below and
        // above the bubble centres.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 4;
        chart.primaryYAxis.interval = 1;
        chart.series = _getGradientBubbleSeries();
        return chart;
    }
    static charts::SeriesList _getGradientBubbleSeries()
    {
        auto bubble = sampleBubbleSeries();
        // Raises the shared minimum radius of 3 to 5, which keeps the smallest bubbles large
        // enough to show the gradient.
        bubble->minimumRadius = 5;
        bubble->maximumRadius = 10;
        bubble->opacity = 1;
        // The gradient runs from (0, 0.5) to (1, 0.5). Since y stays the same the colour changes
        // only from left to right, from light blue through a middle tone at 0.5 to the strongest
        // blue.
        QLinearGradient fill(0, 0.5, 1, 0.5);
        fill.setColorAt(0, QColor::fromRgba(0xFFE3F2FD));
        fill.setColorAt(0.5, QColor::fromRgba(0xFF90CAF9));
        fill.setColorAt(1, QColor::fromRgba(0xFF2196F3));
        bubble->gradient = fill;
        // The line breaks inside the longer names split their labels over two lines.
        bubble->data = sample_data::categories({"England", "India", "Pakistan", "West\nIndies", "Sri\nLanka", "New\nZealand"},
                                               {3, 3, 2, 3, 3, 1});
        // Set after data, which the assignment above replaces as a whole. Sizes follow the order
        // of the names, so India, in second place, has size 2.
        bubble->data.sizes = {0, 2, 1, 2, 1, 0};
        return {bubble};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BubbleGradient::createState() const
{
    return std::make_unique<_BubbleGradientState>();
}
