/*
 * Draws the triangular moving average of the weekly closes over the price bars. The period comes
 * from initFields, so initState must run before build.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _TMAIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaulTMAIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
    }

    QWidget *_buildDefaulTMAIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // An average of prices lies on the same scale as the prices, so no axis name is given and
        // the line uses the price axis.
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::TriangularMovingAverage);
        indicator.period = int(_period);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
};

} // namespace

std::unique_ptr<ViewState> TMAIndicator::createState() const
{
    return std::make_unique<_TMAIndicatorState>();
}
