/*
 * Shows six project phases as equal ring segments with rounded ends, named in a wrapping legend.
 * The state keeps no data of its own: each build() creates a chart and a series from the gallery
 * defaults and the fixed list of points.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"

#include "charts/circular/circular_chart.h"

namespace {

class _DoughnutRoundedState : public SampleViewState {
public:
    QWidget *build() override { return _buildRoundedDoughnutChart(); }

private:
    charts::CircularChart *_buildRoundedDoughnutChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        // Changes a local copy of the legend settings, so other samples keep the gallery's
        // overflow mode.
        legend.overflowMode = charts::LegendOverflowMode::Wrap;
        chart->setLegend(legend);
        chart->setSeries(_getRoundedDoughnutSeries());
        return chart;
    }

    static charts::CircularSeries _getRoundedDoughnutSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.innerRadiusPercent = 60;
        series.corners = charts::CornerStyle::Rounded;
        series.animationMs = 0;
        // Only the ratio of the values counts: each 10 out of a total of 60 takes a sixth of the
        // ring, or 60 degrees. They are not percentages.
        series.points = {{QStringLiteral("Planning"), 10},    {QStringLiteral("Analysis"), 10},
                         {QStringLiteral("Design"), 10},      {QStringLiteral("Development"), 10},
                         {QStringLiteral("Testing & Integration"), 10}, {QStringLiteral("Maintainance"), 10}};
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> DoughnutRounded::createState() const
{
    return std::make_unique<_DoughnutRoundedState>();
}
