/*
 * Builds a funnel chart of six fixed points with a tooltip and data labels, starting from the
 * gallery's shared defaults. The state created for the sample assembles a new chart on each
 * build() and fills in the series before handing it over.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/funnel_charts/funnel_charts.h"

#include "charts/circular/triangular_chart.h"

namespace {

class _FunnelDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildDefaultFunnelChart(); }

private:
    charts::TriangularChart *_buildDefaultFunnelChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::TriangularChart>();
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getFunnelSeries());
        return chart;
    }

    charts::TriangularSeries _getFunnelSeries() const
    {
        charts::TriangularSeries series = ChartSampleDefaults::gallery().funnelSeries();
        // The values run upwards from 150 to 3000; nothing here sorts them, so this order is what
        // the chart receives.
        series.points = {{QStringLiteral("Purchased "), 150},          {QStringLiteral("Requested price list"), 300},
                         {QStringLiteral("Downloaded trail"), 600},    {QStringLiteral("Visit download page"), 1500},
                         {QStringLiteral("Watched demo"), 2600},       {QStringLiteral("Website visitors"), 3000}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> FunnelDefault::createState() const
{
    return std::make_unique<_FunnelDefaultState>();
}
