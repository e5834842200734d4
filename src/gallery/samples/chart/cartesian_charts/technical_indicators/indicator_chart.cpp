/*
 * Supplies the common parts of the indicator charts and the base state that owns their behaviours.
 * A sample takes a description, adds series, axes and an indicator, and passes the result to
 * newChart. The behaviours are made in initState and reused for each chart the state builds, so
 * initState must come before newChart.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_chart.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

namespace indicator_chart {

charts::CartesianChartDescription description(bool dollarLabels)
{
    auto d = cartesian_sample::description(charts::AxisKind::DateTime);
    d.primaryXAxis.dateFormat = QStringLiteral("MMM");
    d.primaryXAxis.minimum = cartesian_sample::dateValue(QDate(2016, 1, 1));
    d.primaryXAxis.maximum = cartesian_sample::dateValue(QDate(2017, 1, 1));
    // With month labels, a step of 3 gives quarterly marks: Jan, Apr, Jul, Oct and Jan again.
    d.primaryXAxis.interval = 3;
    if (dollarLabels)
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
    d.primaryYAxis.minimum = 70;
    d.primaryYAxis.maximum = 130;
    // Labels fall at 70, 90, 110 and 130.
    d.primaryYAxis.interval = 20;
    d.primaryYAxis.axisLineWidth = 0;
    d.primaryYAxis.majorTickSize = 5;
    d.primaryYAxis.majorTickWidth = 1;
    return d;
}

charts::ChartAxis opposedAxis(const QString &name, std::optional<double> minimum, std::optional<double> maximum,
                              double interval)
{
    charts::ChartAxis axis = charts::ChartAxis::usualY();
    axis.name = name;
    axis.opposedPosition = true;
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.interval = interval;
    axis.axisLineWidth = 0;
    axis.majorGridWidth = 0;
    axis.majorTickSize = 5;
    axis.majorTickWidth = 1;
    return axis;
}

charts::TechnicalIndicator indicatorOf(charts::IndicatorKind kind, const QString &yAxisName)
{
    charts::TechnicalIndicator indicator;
    indicator.kind = kind;
    // This has to match the name priceSeries gives its series, since the indicator refers to its
    // source by name.
    indicator.seriesName = QStringLiteral("AAPL");
    indicator.yAxisName = yAxisName;
    return indicator;
}

void setLevels(charts::TechnicalIndicator &indicator, double overBought, double overSold, bool showZones)
{
    indicator.overBought = overBought;
    indicator.overSold = overSold;
    indicator.showZones = showZones;
    indicator.upperLineColor = QColor::fromRgba(0xFFF44336);
    indicator.upperLineWidth = 2;
    indicator.lowerLineColor = QColor::fromRgba(0xFF4CAF50);
    indicator.lowerLineWidth = 2;
}

} // namespace indicator_chart

void IndicatorSampleState::initState()
{
    SampleViewState::initState();
    // Runs after the base initialisation and before the behaviours exist, so an override of
    // initFields can't use _trackballBehavior or _tooltipBehavior on the first run.
    initFields();
    _trackballBehavior = cartesian_sample::makeTrackball();
    _trackballBehavior->enable = false;
    _trackballBehavior->tooltipDisplayMode = charts::TrackballDisplayMode::GroupAllPoints;
    _trackballBehavior->activationMode = charts::ActivationMode::SingleTap;
    _tooltipBehavior = std::make_shared<charts::TooltipBehavior>();
    _tooltipBehavior->enable = true;
}

QWidget *IndicatorSampleState::newChart(charts::CartesianChartDescription description) const
{
    // The shared pointers are passed on, so the chart and this state refer to the same behaviour
    // objects.
    return cartesian_sample::newChart(std::move(description), {_tooltipBehavior, _trackballBehavior});
}
