/*
 * Plots literacy against growth for all the shared points in a single bubble series. initState
 * creates that series and a tooltip bound to it, and build reuses both, describing only the chart
 * and its axes again. The points come from literacyPoints(), in the order of that table.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BubbleDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Comes first because the tooltip is given this series when it is made.
        _series = _getDefaultBubbleSeries();
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBubbleTooltip(
            QStringLiteral("point.x\nLiteracy rate : point.x%\nGDP growth rate : point.y\nPopulation : point.sizeB"),
            {_series});
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultBubbleChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildDefaultBubbleChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The category-style default gives way to a numeric axis. It is assigned before the
        // limits, which it would otherwise wipe out.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        chart.primaryXAxis.minimum = 60;
        chart.primaryXAxis.maximum = 100;
        chart.series = {_series};
        return chart;
    }
    static std::shared_ptr<charts::BubbleSeries> _getDefaultBubbleSeries()
    {
        auto bubble = sampleBubbleSeries();
        // Slightly transparent, so bubbles that overlap remain visible through one another.
        bubble->opacity = 0.7;
        for (const LiteracyPoint &p : literacyPoints()) {
            // The three lists grow together: the first point gives x 92.2, y 7.8 and size 1.347,
            // all at index 0.
            bubble->data.x.push_back(p.literacy);
            bubble->data.y.push_back(p.growth);
            bubble->data.sizes.push_back(p.population);
        }
        return bubble;
    }

    std::shared_ptr<charts::BubbleSeries> _series;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BubbleDefault::createState() const
{
    return std::make_unique<_BubbleDefaultState>();
}
