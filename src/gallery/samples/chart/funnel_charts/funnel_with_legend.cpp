/*
 * Builds a funnel chart with a wrapping legend and a tooltip that has its own format. The tooltip
 * is made once in initState() and attached to the chart that each build() creates, so initState()
 * must run before build().
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/funnel_charts/funnel_charts.h"

#include "charts/circular/triangular_chart.h"

namespace {

class _FunnelLegendState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // The percent sign is literal text after the value. It suits this series because its
        // points add up to 100 (10 + 11 + 14 + 17 + 21 + 27).
        _tooltipBehavior->format = QStringLiteral("point.x : point.y%");
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildLegendFunnelChart(); }

private:
    charts::TriangularChart *_buildLegendFunnelChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::TriangularChart>();
        chart->setLegend(look.wrappingLegend());
        chart->addBehavior(_tooltipBehavior);
        chart->setSeries(_getFunnelSeries());
        return chart;
    }

    static charts::TriangularSeries _getFunnelSeries()
    {
        charts::TriangularSeries series = ChartSampleDefaults::gallery().funnelSeries();
        series.points = {{QStringLiteral("Others"), 10},   {QStringLiteral("Medical "), 11},
                         {QStringLiteral("Saving "), 14},  {QStringLiteral("Shopping"), 17},
                         {QStringLiteral("Travel"), 21},   {QStringLiteral("Food"), 27}};
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> FunnelLegend::createState() const
{
    return std::make_unique<_FunnelLegendState>();
}
