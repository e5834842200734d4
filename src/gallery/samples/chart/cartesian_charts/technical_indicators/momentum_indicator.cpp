/*
 * Shows the momentum of the weekly prices on a second axis beside the price axis. The period set
 * by initFields is read when the chart is built, so initState must run first.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _MomentummIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaulMomentumIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
    }

    QWidget *_buildDefaulMomentumIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // Momentum is a ratio to an earlier price around 100, so the range 50 to 150 is centred on
        // no change; steps of 20 put labels at 50, 70, 90, 110, 130 and 150.
        d.axes = {indicator_chart::opposedAxis(QStringLiteral("yaxes"), 50, 150, 20)};
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::Momentum, QStringLiteral("yaxes"));
        indicator.period = int(_period);
        indicator.upperLineColor = QColor::fromRgba(0xFFF44336);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
};

} // namespace

std::unique_ptr<ViewState> MomentummIndicator::createState() const
{
    return std::make_unique<_MomentummIndicatorState>();
}
