/*
 * Shows the average true range of the weekly prices on an axis of its own. initFields sets the
 * period, and the build step copies it into the indicator, so initState has to run before build or
 * the period is still 0.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _ATRIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaultATRIndicator(); }

private:
    void initFields() override
    {
        _period = 14;
    }

    QWidget *_buildDefaultATRIndicator() const
    {
        auto d = indicator_chart::description();
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // The range is a few dollars wide while prices run from 70 to 130, hence a separate axis
        // from 2 to 10.
        d.axes = {indicator_chart::opposedAxis(QStringLiteral("yaxes"), 2, 10, 2)};
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::AverageTrueRange, QStringLiteral("yaxes"));
        indicator.period = int(_period);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
};

} // namespace

std::unique_ptr<ViewState> ATRIndicator::createState() const
{
    return std::make_unique<_ATRIndicatorState>();
}
