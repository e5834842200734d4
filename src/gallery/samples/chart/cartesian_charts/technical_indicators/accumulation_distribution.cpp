/*
 * Shows an accumulation/distribution line over the weekly price bars. The build step puts together
 * the shared description, a price series with volumes, and a second axis measured in billions,
 * then hands them to newChart.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _AdIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaultAdIndicator(); }

private:
    void initFields() override
    {
    }

    QWidget *_buildDefaultAdIndicator() const
    {
        auto d = indicator_chart::description();
        // The true argument fills the series' volume column, which stays empty by default; this
        // indicator weighs prices by volume.
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData(), true)};
        ChartAxis volumeAxis = indicator_chart::opposedAxis(QStringLiteral("yaxes"), -5000000000.0, 5000000000.0, 2500000000.0);
        volumeAxis.numberStyle = NumberStyle::Compact;
        d.axes = {volumeAxis};
        // The axis name must equal the one given to volumeAxis above.
        d.indicators = {indicator_chart::indicatorOf(IndicatorKind::AccumulationDistribution, QStringLiteral("yaxes"))};
        return newChart(std::move(d));
    }
};

} // namespace

std::unique_ptr<ViewState> AdIndicator::createState() const
{
    return std::make_unique<_AdIndicatorState>();
}
