/*
 * Shows the composition of ocean water as a ring with labels, a wrapping legend and a tooltip.
 * initState() makes the tooltip, and build() then creates a chart, hands it the legend and that
 * tooltip, and gives it a newly assembled series. The tooltip is the one object the state keeps
 * from build to build, so initState() has to run before build().
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace default_doughnut_chart {

// Other doughnut samples give their state this same class name, so the enclosing named namespace
// is what keeps the definitions apart when the program is linked.
class _DoughnutDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildDefaultDoughnutChart(); }

private:
    charts::CircularChart *_buildDefaultDoughnutChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        // The settings were copied into a local value, so the wrap mode applies to this chart and
        // leaves the gallery's defaults as they are.
        legend.overflowMode = charts::LegendOverflowMode::Wrap;
        chart->setLegend(legend);
        chart->addBehavior(_tooltip);
        chart->setSeries(_getDefaultDoughnutSeries());
        return chart;
    }

    static charts::CircularSeries _getDefaultDoughnutSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.explode = true;
        series.points = circular_sample_data::oceanWater(
            {QStringLiteral("Chlorine"), QStringLiteral("Sodium"), QStringLiteral("Magnesium"),
             QStringLiteral("Sulfur"), QStringLiteral("Calcium"), QStringLiteral("Others")});
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace default_doughnut_chart

std::unique_ptr<ViewState> DoughnutDefault::createState() const
{
    return std::make_unique<default_doughnut_chart::_DoughnutDefaultState>();
}
