/*
 * Turns one widget record into the QWidget that shows it. buildChart first resolves a ChartContext
 * (texts, direction, colours) from the view and then picks a builder by basicWidgetId: row-based
 * kinds go through cartesianFrame, which takes its series from selectChart, and the other kinds go
 * to the HTML, gauge, pie, doughnut, line and bar builders. The remaining functions are shared
 * helpers for look, tooltips and the reading of stored values; the series code relies on
 * chartNumber and chartCategory as well. A chart needs applyCommonLook before attachTooltip,
 * because the tooltip takes over the chart's direction at that moment.
 */
#include "app/ui/widget/charts.h"

#include "app/core/registry.h"
#include "app/data/model/demo_usage/widget_points.h"
#include "app/helpers/string_functions.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/chart_parts.h"
#include "app/ui/widget/localized_texts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/circular/circular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "charts/gauge/radial_gauge.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace charts {

namespace {

// Compared with the record's raw yLabel, so it must stay exactly as the data spells it and must
// not be translated.
const QString kCountsOfInOut = QStringLiteral("Counts of In-Out");

// "This app version does not support this widget ." without a key: nothing to capture.
QWidget *unsupportedText(const ChartContext &context)
{
    auto *label = new QLabel(context.texts->thisAppVersionDoesNotSupportThisWidget() + QStringLiteral(" ."));
    label->setObjectName(QStringLiteral("unsupportedWidgetText"));
    // Plain text keeps Qt from reading markup characters in a translation as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The default branch covers chart3 to chart6 and chart29, whose single column series has no name
// to list in a legend.
LegendSettings frameLegend(BasicWidgetId kind)
{
    switch (kind) {
    case BasicWidgetId::chart7:
    case BasicWidgetId::chart8:
    case BasicWidgetId::chart30:
        return sideLegend(LegendPosition::Bottom);
    case BasicWidgetId::chart1:
    case BasicWidgetId::chart2:
    case BasicWidgetId::chart31:
    case BasicWidgetId::chart33:
        return sideLegend(LegendPosition::Right);
    default:
        return {};
    }
}

// Fills a complete description first and hands it over in one move, so nothing may read d after
// setDescription. The chart is created without a parent, which leaves its ownership to the caller.
CartesianChart *cartesianFrame(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                               const ChartPointList &points, const ChartContext &context,
                               const QString &chartKey, const ChartOptions &options)
{
    const BasicWidgetId kind = widget.basicWidgetId;
    CartesianChartDescription d;
    d.title = widget.title;
    d.titleStyle = TextStyle(10);
    d.titleAlignment = ChartAlignment::Center;
    d.legend = frameLegend(kind);

    d.primaryXAxis = ChartAxis::usualX(AxisKind::Category);
    d.primaryXAxis.axisLineWidth = 1;
    d.primaryXAxis.labelPlacement = AxisLabelPlacement::BetweenTicks;
    d.primaryXAxis.labelStyle = TextStyle(10);
    d.primaryXAxis.titleStyle = TextStyle(12);
    if (widget.yLabel == kCountsOfInOut)
        d.primaryXAxis.title =
            kind == BasicWidgetId::chart33 ? context.texts->hours() : context.texts->days();

    d.primaryYAxis = ChartAxis::usualY(AxisKind::Numeric);
    d.primaryYAxis.labelFormat = QStringLiteral("{value}");
    d.primaryYAxis.majorGridWidth = 0.7;
    d.primaryYAxis.labelStyle = TextStyle(10);
    // The record's own default title ("Value") reads in the interface's language.
    d.primaryYAxis.title = context.texts ? translatedKnownText(*context.texts, widget.yLabel) : widget.yLabel;
    d.primaryYAxis.titleStyle = TextStyle(12);

    // For chart8 and chart33, selectChart rebuilds the stacks from the widget's own rows when
    // points holds another kind of list.
    d.series = selectChart(kind, widget, points, context, options.isDrillDown, options.mapData,
                           options.notificationAlertId);

    auto *chart = new CartesianChart;
    applyCommonLook(*chart, context, chartKey);
    attachTooltip(*chart, tooltip);
    chart->setDescription(std::move(d));
    return chart;
}

} // namespace

// Takes a snapshot: a later change of theme or direction does not reach a context already built.
// The view may be null, in which case direction and palette come from the application. texts is a
// borrowed pointer to what localizedTexts returns.
ChartContext chartContext(QWidget *view)
{
    ChartContext c;
    c.view = view;
    c.texts = &localizedTexts(view);
    c.rightToLeft = view ? view->layoutDirection() == Qt::RightToLeft
                         : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (core::Locator::isRegistered<MyTheme>()) {
        const apptheme::AppTheme theme = apptheme::activeTheme();
        c.dark = theme.isDark();
        c.background = theme.scheme.surface;
        c.onBackground = theme.scheme.onSurface;
        c.primary = theme.scheme.primary;
    } else {
        // No theme state (tools, some tests): the palette the view is shown with.
        const QPalette palette = view ? view->palette() : QApplication::palette();
        c.background = palette.color(QPalette::Window);
        c.onBackground = palette.color(QPalette::WindowText);
        c.primary = palette.color(QPalette::Highlight);
        // Without a theme the window colour decides: #202020 has a lightness of about 0.13 and
        // counts as dark, #F0F0F0 about 0.94 and counts as light.
        c.dark = c.background.lightnessF() < 0.5;
    }
    c.chartTheme = c.dark ? ChartTheme::dark() : ChartTheme::light();
    // These two override the stock dark or light theme, so they have to follow its selection.
    c.chartTheme.background = c.background;
    c.chartTheme.text = c.onBackground;
    return c;
}

// fromRgba honours the alpha byte, so each entry needs its leading FF; with 00 there the colour
// would be fully transparent. The list is built once, on first use, and the returned reference
// stays valid afterwards.
const QList<QColor> &chartPalette()
{
    static const QList<QColor> palette{QColor::fromRgba(0xFF4B87B9), QColor::fromRgba(0xFFC06C84),
                                       QColor::fromRgba(0xFFF67280), QColor::fromRgba(0xFFF8B195),
                                       QColor::fromRgba(0xFF74B49B), QColor::fromRgba(0xFF00A8B5),
                                       QColor::fromRgba(0xFF494CA2), QColor::fromRgba(0xFFFFCD60),
                                       QColor::fromRgba(0xFFFFF0DB), QColor::fromRgba(0xFFEEEEEE)};
    return palette;
}

void applyCommonLook(ChartView &chart, const ChartContext &context, const QString &chartKey)
{
    chart.setTheme(context.chartTheme);
    chart.setLayoutDirection(context.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart.setChartMargins(QMarginsF(10, 10, 10, 10));
    chart.setSeriesPalette(chartPalette());
    chart.setChartKey(chartKey);
}

QString tooltipText(const QString &text, bool rightToLeft)
{
    if (!rightToLeft)
        return string_functions::formatNumberText(text);
    // Right to left the value comes first ("12.5 : Jan"): format it as "Jan:12.5" would be.
    const QStringList pieces = text.split(QLatin1Char(':'));
    // Only a text with exactly one colon can be swapped unambiguously. "12.5 : 10:30" splits into
    // three pieces and is returned unformatted.
    if (pieces.size() != 2)
        return text;
    const QString formatted = string_functions::formatNumberText(pieces[1] + QLatin1Char(':') + pieces[0]);
    // Swaps the halves back around the first colon, which relies on formatNumberText keeping that
    // colon.
    const qsizetype colon = formatted.indexOf(QLatin1Char(':'));
    return formatted.mid(colon + 1) + QLatin1Char(':') + formatted.left(colon);
}

// Copies the caller's settings into a new object that the chart shares, so the caller's own object
// is neither changed nor kept. A null settings leaves the defaults. The copy goes field by field:
// a further TooltipBehavior setting has no effect here until it is added to the list.
void attachTooltip(ChartView &chart, const TooltipBehavior *settings)
{
    auto tooltip = std::make_shared<TooltipBehavior>();
    if (settings) {
        tooltip->enable = settings->enable;
        tooltip->activationMode = settings->activationMode;
        tooltip->showOnHover = settings->showOnHover;
        tooltip->format = settings->format;
        tooltip->header = settings->header;
        tooltip->decimalPlaces = settings->decimalPlaces;
        tooltip->animationDuration = settings->animationDuration;
        tooltip->duration = settings->duration;
        tooltip->canShowMarker = settings->canShowMarker;
        tooltip->textStyle = settings->textStyle;
    }
    auto callerRender = settings ? settings->onTooltipRender : nullptr;
    const bool rightToLeft = chart.isRightToLeft();
    // The caller's callback runs last, so it receives the formatted text and can still replace it.
    // The direction is captured by value and does not follow later changes to the chart.
    tooltip->onTooltipRender = [callerRender, rightToLeft](TooltipRenderArgs &args) {
        args.text = tooltipText(args.text, rightToLeft);
        if (callerRender)
            callerRender(args);
    };
    chart.addBehavior(std::move(tooltip));
}

// Only Int and Real values count as numbers. A text such as "12" is not parsed and yields kEmpty,
// which the series built by seriesOver show as a gap.
double chartNumber(const boxstore::Value &value)
{
    switch (value.kind()) {
    case boxstore::Value::Kind::Int:
        return double(value.toInt());
    case boxstore::Value::Kind::Real:
        return value.toReal();
    default:
        return kEmpty;
    }
}

// Null becomes an empty string, which operatorDrillDown depends on when it falls back from the
// month to the date.
QString chartCategory(const boxstore::Value &value)
{
    return value.isNull() ? QString() : chart_values::text(value);
}

LegendSettings sideLegend(LegendPosition position)
{
    LegendSettings legend;
    legend.visible = true;
    legend.position = position;
    legend.alignment = ChartAlignment::Center;
    legend.overflowMode = LegendOverflowMode::Wrap;
    legend.toggleSeriesVisibility = true;
    legend.textStyle = TextStyle(10);
    return legend;
}

// The context widget may be null. Only the row-based kinds use points; the other builders work
// from the record itself.
QWidget *buildChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                    const ChartPointList &points, QWidget *context, const QString &chartKey,
                    const ChartOptions &options)
{
    const ChartContext c = chartContext(context);
    const BasicWidgetId kind = widget.basicWidgetId;
    // Tested before the switch, which has no cases for the row-based kinds: without this check
    // they would end in the unsupported text.
    if (widget_points::plotsRowPoints(kind))
        return cartesianFrame(tooltip, widget, points, c, chartKey, options);
    switch (kind) {
    case BasicWidgetId::chart9:
    case BasicWidgetId::chart10:
    case BasicWidgetId::chart11:
    case BasicWidgetId::chart12:
    case BasicWidgetId::chart13:
    case BasicWidgetId::chart14:
    case BasicWidgetId::chart15:
    case BasicWidgetId::chart27:
    case BasicWidgetId::chart28:
        return buildHTML(widget, chartKey, options.isFullScreen);
    case BasicWidgetId::chart16:
    case BasicWidgetId::chart17:
    case BasicWidgetId::chart18:
    case BasicWidgetId::chart19:
        return buildRadialGauge(widget, c, chartKey, options.isFullScreen);
    case BasicWidgetId::chart20:
    case BasicWidgetId::chart21:
    case BasicWidgetId::chart22:
    case BasicWidgetId::chart23:
    case BasicWidgetId::chart24:
        return _buildDefaultPieChart(widget, c, chartKey, options.isFullScreen);
    case BasicWidgetId::chart32:
        return _buildDefaultDoughnutChart(tooltip, widget, c, chartKey);
    case BasicWidgetId::chart26:
        return _buildDefaultLineChart(tooltip, widget, c, chartKey, options.isFullScreen);
    case BasicWidgetId::chart25:
        return _buildDefaultBarChart(tooltip, widget, c, chartKey);
    // A kind with no builder still gives the caller a widget to place, not a null pointer.
    default:
        return unsupportedText(c);
    }
}

} // namespace charts
