/*
 * Draws Bollinger bands around the weekly price bars. The period and the deviation count are set
 * in initFields, which initState calls, and are read when the chart is built; before that both are
 * 0.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _BollingerIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaulBollingerIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
        _standardDeviation = 1;
    }

    QWidget *_buildDefaulBollingerIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // No axis name is passed, so the bands share the price axis; they are prices themselves
        // and need no second scale.
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::BollingerBands);
        indicator.period = int(_period);
        indicator.standardDeviation = int(_standardDeviation);
        indicator.upperLineColor = QColor::fromRgba(0xFFF44336);
        indicator.lowerLineColor = QColor::fromRgba(0xFF4CAF50);
        // The leading 0x40 is the alpha, 64 of 255 or about a quarter opaque, so the bars stay
        // visible through the band.
        indicator.bandColor = QColor::fromRgba(0x409E9E9E);
        indicator.animationDuration = 0;
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
    double _standardDeviation = 0;
};

} // namespace

std::unique_ptr<ViewState> BollingerIndicator::createState() const
{
    return std::make_unique<_BollingerIndicatorState>();
}
