/*
 * Shows the stochastic oscillator of the weekly prices with its two smoothing periods and its
 * levels. Settings are stored by initFields and read at build time, where they are copied into a
 * single indicator bound to the second axis by name.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _StochasticcIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaultStochasticIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
        _kPeriod = 3;
        _dPeriod = 5;
        _overBought = 80;
        _overSold = 20;
        _showZones = true;
    }

    QWidget *_buildDefaultStochasticIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // The oscillator runs from 0 to 100, so both levels, 80 and 20, lie inside this range.
        d.axes = {indicator_chart::opposedAxis(QStringLiteral("yaxes"), 10, 110, 20)};
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::Stochastic, QStringLiteral("yaxes"));
        indicator.period = int(_period);
        // Sets the level line colours and widths as well as the levels; a different colour for
        // those lines has to be assigned after this call.
        indicator_chart::setLevels(indicator, _overBought, _overSold, _showZones);
        indicator.kPeriod = int(_kPeriod);
        indicator.dPeriod = int(_dPeriod);
        indicator.periodLineColor = QColor::fromRgba(0xFFFFEB3B);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
    double _kPeriod = 0;
    double _dPeriod = 0;
    double _overBought = 0;
    double _overSold = 0;
    bool _showZones = false;
};

} // namespace

std::unique_ptr<ViewState> StochasticcIndicator::createState() const
{
    return std::make_unique<_StochasticcIndicatorState>();
}
