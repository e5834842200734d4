/*
 * Shows a MACD indicator over the weekly prices, on a second axis. initFields sets the three
 * periods and the display type as text; the build step converts them to the indicator's own types
 * and passes the finished description to newChart.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"

using namespace charts;

namespace {

class _MACDIndicatorState : public IndicatorSampleState {
public:
    QWidget *build() override { return _buildDefaultMACDIndicator(); }
    void dispose() override
    {
        // The list is released before the base class disposes of its part, and initFields fills it
        // again if the state is initialised anew.
        _macdTypes.clear();
        IndicatorSampleState::dispose();
    }

private:
    void initFields() override
    {
        _period = 14;
        _longPeriod = 5;
        _shortPeriod = 2;
        _macdType = QStringLiteral("both");
        _macdTypes = {QStringLiteral("both"), QStringLiteral("line"), QStringLiteral("histogram")};
    }

    QWidget *_buildDefaultMACDIndicator() const
    {
        // False leaves out the "$" format on the price labels.
        auto d = indicator_chart::description(false);
        d.series = {indicator_data_source::priceSeries(indicator_data_source::getChartData())};
        // Without a minimum and maximum the axis has no fixed range here; just the step of 2 is
        // set.
        d.axes = {indicator_chart::opposedAxis(QStringLiteral("agybrd"), std::nullopt, std::nullopt, 2)};
        TechnicalIndicator indicator = indicator_chart::indicatorOf(IndicatorKind::Macd, QStringLiteral("agybrd"));
        indicator.period = int(_period);
        indicator.shortPeriod = int(_shortPeriod);
        indicator.longPeriod = int(_longPeriod);
        // Text other than "line" or "histogram" ends up as Both, so "both" needs no test of its
        // own and an unknown value still gives a full chart.
        indicator.macdType = _macdType == QLatin1String("line")        ? MacdType::Line
                             : _macdType == QLatin1String("histogram") ? MacdType::Histogram
                                                                         : MacdType::Both;
        indicator.macdLineColor = QColor::fromRgba(0xFFFF9800);
        indicator.macdHistogramPositiveColor = QColor::fromRgba(0xFF4CAF50);
        indicator.macdHistogramNegativeColor = QColor::fromRgba(0xFFF44336);
        d.indicators = {indicator};
        return newChart(std::move(d));
    }

    double _period = 0;
    double _longPeriod = 0;
    double _shortPeriod = 0;
    QString _macdType = QStringLiteral("both");
    QStringList _macdTypes;
};

} // namespace

std::unique_ptr<ViewState> MACDIndicator::createState() const
{
    return std::make_unique<_MACDIndicatorState>();
}
