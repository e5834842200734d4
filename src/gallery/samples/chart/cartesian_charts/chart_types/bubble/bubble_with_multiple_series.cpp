/*
 * Splits the shared literacy points into one bubble series per continent. initState builds the
 * series first and then a tooltip that is given those same series. Each build places the kept
 * series in a new chart description, so the tooltip and the chart go on working with the same
 * objects.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BubbleMultiSeriesState : public CartesianSampleState {
public:
    void initState() override
    {
        // Must come before the tooltip, which takes its series from _series; in the other order it
        // would receive an empty list.
        _series = _getMultipleBubbleSeries();
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBubbleTooltip(
            QStringLiteral("Literacy rate : point.x%\nGDP growth rate : point.y\nPopulation : point.sizeB"),
            {_series.begin(), _series.end()});
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildMultipleSeriesBubbleChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildMultipleSeriesBubbleChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Replaces the default x axis with a numeric one, as literacy is a number and not a
        // category. The limits must follow, because this assignment would overwrite them.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // Literacy in the shared points runs from 61.3 to 99.6, so all of them lie between these
        // limits.
        chart.primaryXAxis.minimum = 60;
        chart.primaryXAxis.maximum = 100;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 0;
        chart.series = _series;
        return chart;
    }
    // The default sample's points by continent (indices into literacyPoints()).
    static charts::SeriesList _getMultipleBubbleSeries()
    {
        // Each index from 0 to 16 appears exactly once, so no point is lost or drawn twice. North
        // America, for example, takes points 3 and 8: (99.4, 2.2) and (86.1, 4.0).
        const std::pair<const char *, std::vector<int>> continents[] = {
            {"North America", {3, 8}},
            {"Europe", {4, 6, 12}},
            {"Asia", {0, 1, 2, 7, 9, 11, 13, 14, 15, 16}},
            {"Africa", {5, 10}}};
        const auto &look = ChartSampleDefaults::gallery();
        charts::SeriesList list;
        for (size_t c = 0; c < std::size(continents); ++c) {
            auto bubble = sampleBubbleSeries(QString::fromLatin1(continents[c].first));
            bubble->opacity = 0.7;
            bubble->color = look.palette.at(int(c));
            for (int i : continents[c].second) {
                // at() throws on an index outside the table, so a wrong entry above fails at once
                // instead of reading stray memory.
                const LiteracyPoint &p = literacyPoints().at(size_t(i));
                bubble->data.x.push_back(p.literacy);
                bubble->data.y.push_back(p.growth);
                bubble->data.sizes.push_back(p.population);
            }
            list.push_back(bubble);
        }
        return list;
    }

    charts::SeriesList _series;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BubbleMultiSeries::createState() const
{
    return std::make_unique<_BubbleMultiSeriesState>();
}
