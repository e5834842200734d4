// The kinds without axes: the pie (chart20 to chart24), the doughnut (chart32)
// and the radial gauge (chart16 to chart19), each drawn from the widget record.

#include "app/ui/widget/chart_parts.h"

#include "charts/circular/circular_chart.h"
#include "charts/gauge/radial_gauge.h"

#include <QLocale>

#include <cmath>

namespace charts {

namespace {

// Null points are dropped, but a point without a usable number stays as a slice of 0, keeping its
// label and colour: 30, empty, 70 becomes 30, 0, 70. A missing colour is passed on as an invalid
// QColor, which is not the same as black.
std::vector<CircularPoint> slices(const DemoUsageModel &widget)
{
    std::vector<CircularPoint> points;
    for (const auto &p : widget.pieData) {
        if (!p)
            continue;
        CircularPoint point(chartCategory(p->x), chartNumber(p->y));
        if (!std::isfinite(point.y))
            point.y = 0;
        point.color = p->pointColor.value_or(QColor());
        point.text = p->text.value_or(QString());
        points.push_back(point);
    }
    return points;
}

// Callers pair this with setLegendItemsStacked(true), because the stacking is set on the chart and
// not in these settings.
LegendSettings stackedBottomLegend()
{
    LegendSettings legend = sideLegend(LegendPosition::Bottom);
    legend.toggleSeriesVisibility = true;
    return legend;
}

// The common start of the pie and the doughnut. The chart is created without a parent, so whoever
// receives it from the builders must give it one or delete it.
CircularChart *circularChart(const DemoUsageModel &widget, const ChartContext &context, const QString &chartKey)
{
    auto *chart = new CircularChart;
    applyCommonLook(*chart, context, chartKey);
    chart->setTitle(widget.title, TextStyle(10));
    chart->setCentre({0.5, 0.5});
    return chart;
}

// The gauge value as text: a whole number keeps one decimal ("45.0"), any
// other the shortest form that reads back the same ("45.25").
QString gaugeValueText(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    // The bound keeps very large whole numbers from being written out digit by digit; from 1e15 on
    // they take the shortest form below.
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(v, 'f', 1);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Text is parsed here because chartNumber accepts only integers and reals. " 45.5 " gives 45.5,
// while "45%" and "45,5" do not parse and give 0, as do a missing gauge and an empty value.
double gaugeValue(const DemoUsageModel &widget)
{
    if (!widget.gauge)
        return 0;
    const boxstore::Value &value = widget.gauge->gaugeValue;
    if (value.kind() == boxstore::Value::Kind::Text) {
        bool ok = false;
        const double v = value.toText().trimmed().toDouble(&ok);
        return ok ? v : 0;
    }
    const double v = chartNumber(value);
    return std::isnan(v) ? 0 : v;
}

} // namespace

CircularChart *_buildDefaultPieChart(const DemoUsageModel &widget, const ChartContext &context,
                                     const QString &chartKey, bool isFullScreen)
{
    auto *chart = circularChart(widget, context, chartKey);
    // On a card the pie has no legend set here and relies on its data labels; the full screen adds
    // the legend.
    if (isFullScreen) {
        chart->setLegend(stackedBottomLegend());
        chart->setLegendItemsStacked(true);
    }
    CircularSeries series;
    series.kind = CircularKind::Pie;
    series.points = slices(widget);
    series.startAngle = 0;
    series.endAngle = 360;
    series.radiusPercent = 80;
    series.explode = false;
    series.borderWidth = 0;
    series.dataLabels.visible = true;
    series.dataLabels.fontSize = 8;
    // "Label:value" rarely fits inside a slice of a card-sized pie: the labels
    // stand outside, joined to their slices, in the theme's text colour.
    series.dataLabels.position = LabelPosition::Outside;
    series.dataLabels.connector = ConnectorType::Line;
    chart->setSeries(std::move(series));
    return chart;
}

CircularChart *_buildDefaultDoughnutChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                          const ChartContext &context, const QString &chartKey)
{
    // A copy, so that the caller's context keeps its theme background. circularChart hands the
    // copy to applyCommonLook; only chartTheme.background differs, the separate background field
    // does not.
    ChartContext transparent = context;
    transparent.chartTheme.background = Qt::transparent;
    auto *chart = circularChart(widget, transparent, chartKey);
    // The doughnut's data labels are off, so the legend is set at every size to name the slices.
    chart->setLegend(stackedBottomLegend());
    chart->setLegendItemsStacked(true);
    attachTooltip(*chart, tooltip);
    CircularSeries series;
    series.kind = CircularKind::Doughnut;
    series.points = slices(widget);
    series.radiusPercent = 80;
    series.innerRadiusPercent = 80;
    series.explode = false;
    series.borderWidth = 0;
    series.dataLabels.visible = false;
    chart->setSeries(std::move(series));
    return chart;
}

RadialGauge *buildRadialGauge(const DemoUsageModel &widget, const ChartContext &context, const QString &chartKey,
                              bool isFullScreen)
{
    // Read once and shared by the needle, the range pointer and the text, so the three cannot
    // disagree.
    const double v = gaugeValue(widget);
    RadialGaugeSettings s;
    s.title = widget.title;
    s.titleFontSize = 10;
    s.background = context.background;
    s.textColor = context.onBackground;
    s.enterAnimationMs = 2000;

    // Read in rising degrees, the axis runs from 130 through 360 to 50, a sweep of 280. That
    // leaves a gap of 80 degrees centred on 90, the angle the annotation uses below.
    s.axis.startAngle = 130;
    s.axis.endAngle = 50;
    s.axis.minimum = 0;
    s.axis.maximum = 100;
    // Steps of 10 from 0 land on the maximum of 100; the wider card steps of 15 make fewer labels
    // and their last multiple is 90.
    s.axis.interval = isFullScreen ? 10 : 15;
    s.axis.minorTicksPerInterval = 1;
    s.axis.radiusFactor = 0.8;
    s.axis.labelFormat = QStringLiteral("{value}%");
    s.axis.labelFontSize = 9;
    s.axis.labelOffset = 12;
    s.axis.majorTickLength = 7;
    s.axis.minorTickLength = 5;
    s.axis.tickThickness = 1.5;
    s.axis.lineThicknessFactor = 0.1;
    s.axis.lineColor = context.onBackground;
    s.axis.labelColor = context.onBackground;

    NeedlePointer needle;
    needle.value = v;
    needle.lengthFactor = 0.6;
    needle.startWidth = 3;
    needle.endWidth = 0;
    needle.knobRadiusFactor = 0.05;
    needle.color = context.onBackground;
    s.needle = needle;

    RangePointer range;
    range.value = v;
    range.widthFactor = 0.15;
    // The alpha is changed on a copy, since the solid primary colour is still needed for the
    // second gradient stop and for range.color.
    QColor faded = context.primary;
    faded.setAlphaF(0.6);
    range.gradient = {{0.25, faded}, {0.75, context.primary}};
    range.color = context.primary;
    range.animationMs = 1300;
    s.range = range;

    GaugeAnnotation annotation;
    // The percent sign is added here, apart from the axis label format, so 45 reads "45.0%".
    annotation.text = gaugeValueText(v) + QLatin1Char('%');
    annotation.angle = 90;
    annotation.positionFactor = 1.0;
    annotation.fontSize = 11;
    annotation.bold = true;
    annotation.color = context.onBackground;
    s.annotation = annotation;

    auto *gauge = new RadialGauge;
    applyCommonLook(*gauge, context, chartKey);
    // The settings are moved into the gauge, so every part of them must be filled in before this
    // call.
    gauge->setSettings(std::move(s));
    return gauge;
}

} // namespace charts
