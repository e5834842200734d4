/*
 * Shows a pie whose legend takes its position, overflow mode, toggling and floating from fields of
 * the state. initState() gives these fields their starting values, and build() copies them into
 * the legend settings of a new chart. A field changed later therefore shows in the chart of the
 * next build(), not in one already made. dispose() empties the string lists that initState()
 * fills.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/legend/circular_legend_samples.h"

#include "charts/circular/circular_chart.h"

#include <QStringList>

namespace {

class _LegendOptionsState : public SampleViewState {
public:
    void initState() override
    {
        // Repeats the member initialisers, so a changed default has to be changed in both places.
        _overflowMode = charts::LegendOverflowMode::Wrap;
        _position = charts::LegendPosition::Auto;
        toggleVisibility = true;
        enableFloatingLegend = false;
        _positionList = {QStringLiteral("auto"), QStringLiteral("bottom"), QStringLiteral("left"),
                         QStringLiteral("right"), QStringLiteral("top")};
        _overflowModeList = {QStringLiteral("wrap"), QStringLiteral("scroll"), QStringLiteral("none")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildLegendOptionsChart(); }

    void dispose() override
    {
        _positionList.clear();
        _overflowModeList.clear();
        // The reverse of initState(): the state's own data goes first, the base class comes last.
        SampleViewState::dispose();
    }

    // Public, so that code holding the state can set them; they are read in build().
    bool toggleVisibility = true;
    bool enableFloatingLegend = false;

private:
    charts::CircularChart *_buildLegendOptionsChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        // A copy, so the options set below do not reach the gallery's shared defaults.
        charts::LegendSettings legend = look.legend();
        legend.visible = true;
        legend.position = _position;
        legend.overflowMode = _overflowMode;
        legend.toggleSeriesVisibility = toggleVisibility;
        legend.isFloating = enableFloatingLegend;
        chart->setLegend(legend);
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getLegendOptionsSeries());
        return chart;
    }

    static charts::CircularSeries _getLegendOptionsSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.startAngle = 90;
        series.endAngle = 90;
        // The values add up to 95, not 100, so they are not percentages of the circle: 21 takes 21
        // / 95, about 22%.
        series.points = {{QStringLiteral("Tution Fees"), 21},   {QStringLiteral("Entertainment"), 21},
                         {QStringLiteral("Private Gifts"), 8},  {QStringLiteral("Local Revenue"), 21},
                         {QStringLiteral("Federal Revenue"), 16}, {QStringLiteral("Others"), 8}};
        // The label position is left as pointDataLabels() gives it.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    charts::LegendOverflowMode _overflowMode = charts::LegendOverflowMode::Wrap;
    charts::LegendPosition _position = charts::LegendPosition::Auto;
    QStringList _positionList;
    QStringList _overflowModeList;
};

} // namespace

std::unique_ptr<ViewState> LegendOptions::createState() const
{
    return std::make_unique<_LegendOptionsState>();
}
