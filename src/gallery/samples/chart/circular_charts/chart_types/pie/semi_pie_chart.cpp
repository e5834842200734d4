/*
 * Draws a pie squeezed into half a turn, with country names as labels and values left to the
 * tooltip. The angles live in the state and are copied into the series on each build, so a change
 * to them needs a rebuild to show.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"

#include "charts/circular/circular_chart.h"

namespace {

class _SemiPieChartState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->format = QStringLiteral("point.x : point.y%");
        // From 270 up to 360 is 90 degrees, and from 0 on to 90 is another 90, so the slices share
        // 180 degrees.
        startAngle = 270;
        endAngle = 90;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildSemiPieChartChart(); }

    int startAngle = 270;
    int endAngle = 90;

private:
    charts::CircularChart *_buildSemiPieChartChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        legend.overflowMode = charts::LegendOverflowMode::Wrap;
        chart->setLegend(legend);
        // The centre sits lower than the middle, at 0.6 instead of 0.5.
        chart->setCentre({0.5, 0.6});
        chart->addBehavior(_tooltipBehavior);
        chart->setSeries(_getSemiPieChartSeries());
        return chart;
    }

    charts::CircularSeries _getSemiPieChartSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.startAngle = startAngle;
        series.endAngle = endAngle;
        // The values total 169, so Cambodia's 77 takes about 82 of the 180 degrees.
        series.points = {{QStringLiteral("Algeria"), 28},  {QStringLiteral("Australia"), 14},
                         {QStringLiteral("Bolivia"), 31},  {QStringLiteral("Cambodia"), 77},
                         {QStringLiteral("Canada"), 19}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> SemiPieChart::createState() const
{
    return std::make_unique<_SemiPieChartState>();
}
