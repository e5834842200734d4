/*
 * Shows a doughnut of nine energy sources with a visible legend. createState() hands out the
 * state, initState() sets the legend's position and overflow mode, and build() makes a new chart
 * and copies both into its legend settings. The series is built by a static method, so it depends
 * on none of the state's fields.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/legend/circular_legend_samples.h"

#include "charts/circular/circular_chart.h"

namespace {

class _LegendDefaultState : public SampleViewState {
public:
    void initState() override
    {
        // Same values as the member initialisers below; these assignments win once initState() has
        // run, so change both.
        _position = charts::LegendPosition::Auto;
        _overflowMode = charts::LegendOverflowMode::Wrap;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildLegendDefaultChart(); }

private:
    charts::CircularChart *_buildLegendDefaultChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        // A copy of the gallery's legend settings: the changes below stay with this chart.
        charts::LegendSettings legend = look.legend();
        legend.visible = true;
        legend.position = _position;
        legend.overflowMode = _overflowMode;
        chart->setLegend(legend);
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getLegendDefaultSeries());
        return chart;
    }

    static charts::CircularSeries _getLegendDefaultSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        // The kind turns the pie defaults into a doughnut; the inner radius stays as pieSeries()
        // gives it.
        series.kind = charts::CircularKind::Doughnut;
        series.startAngle = 90;
        series.endAngle = 90;
        // The values add up to 99.9, so each slice's share nearly equals its value: coal takes
        // 56.2 / 99.9.
        series.points = {{QStringLiteral("Coal"), 56.2},       {QStringLiteral("Large Hydro"), 12.7},
                         {QStringLiteral("Small Hydro"), 1.3}, {QStringLiteral("Wind Power"), 10},
                         {QStringLiteral("Solar Power"), 8},   {QStringLiteral("Biomass"), 2.6},
                         {QStringLiteral("Nuclear"), 1.9},     {QStringLiteral("Gas"), 7},
                         {QStringLiteral("Diesel"), 0.2}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }

    charts::LegendPosition _position = charts::LegendPosition::Auto;
    charts::LegendOverflowMode _overflowMode = charts::LegendOverflowMode::Wrap;
};

} // namespace

std::unique_ptr<ViewState> LegendDefault::createState() const
{
    return std::make_unique<_LegendDefaultState>();
}
