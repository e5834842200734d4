/*
 * Shows the relative strength index of the weekly prices with its overbought and oversold levels.
 * initFields holds the settings, and the build step applies them to one indicator on an axis of
 * its own; until initState has run, the period and levels are 0 and the zones are off.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _RSIIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaultRSIIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
        _overBought = 80;
        _overSold = 20;
        _showZones = true;
    }

    QWidget *_buildDefaultRSIIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = _getDataLabelHilotSeries();
        // The index runs from 0 to 100. Labels fall at 10, 30, 50, 70, 90 and 110, so the levels
        // 80 and 20 lie midway between two labels.
        d.axes = {indicator_chart::opposedAxis(QStringLiteral("yaxes"), 10, 110, 20)};
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::RelativeStrengthIndex, QStringLiteral("yaxes"));
        indicator.period = int(_period);
        indicator_chart::setLevels(indicator, _overBought, _overSold, _showZones);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    static SeriesList _getDataLabelHilotSeries()
    {
        return {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
    }

    double _period = 0;
    double _overBought = 0;
    double _overSold = 0;
    bool _showZones = false;
};

} // namespace

std::unique_ptr<ViewState> RSIIndicator::createState() const
{
    return std::make_unique<_RSIIndicatorState>();
}
