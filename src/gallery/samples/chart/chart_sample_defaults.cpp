/*
 * Turns one shared set of default values into the settings objects that gallery charts are made
 * from. The set is built on first use and is read-only afterwards; the methods return new objects
 * or write into the chart or series passed in, so a sample can change its own without touching
 * another's. Several methods build on a simpler one and override a few fields, so a change to
 * pieSeries, funnelSeries, legend or makeTooltip also reaches the variants made from it. A small
 * layout helper at the end puts free space below a chart.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/core/chart_view.h"
#include "charts/core/number_format.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

ChartSampleDefaults makeGalleryDefaults()
{
    // Only the palette is filled here; the other fields keep the initial values given in the
    // struct.
    ChartSampleDefaults defaults;
    // Each value is alpha, red, green, blue, one byte each. fromRgba keeps the alpha byte, which
    // the plain QColor constructor for a QRgb ignores.
    for (QRgb rgba : {0xFF4B87B9u, 0xFFC06C84u, 0xFFF67280u, 0xFFF8B195u, 0xFF74B49Bu, 0xFF00A8B5u,
                      0xFF494CA2u, 0xFFFFCD60u, 0xFFFFF0DBu, 0xFFEEEEEEu})
        defaults.palette.append(QColor::fromRgba(rgba));
    return defaults;
}

// Gives fallback when parsePercent yields no value. The fallbacks passed below repeat the struct's
// own texts, such as 80 for a radius of "80%", so an unreadable text ends at the usual size.
double percentOf(const QString &text, double fallback)
{
    return charts::parsePercent(text).value_or(fallback);
}

} // namespace

const ChartSampleDefaults &ChartSampleDefaults::gallery()
{
    // A local static is initialised once, on the first call, even if threads race for it. The
    // reference stays valid while the program runs, so callers may keep it.
    static const ChartSampleDefaults defaults = makeGalleryDefaults();
    return defaults;
}

void ChartSampleDefaults::applyTo(charts::ChartView &chart) const
{
    chart.setSeriesPalette(palette);
    chart.setChartMargins(margin);
    // The chart takes only on or off: 1500 ms turns animations on, 0 turns them off. The length
    // itself goes into each series.
    chart.setAnimationsEnabled(animationDurationMs > 0);
}

charts::LegendSettings ChartSampleDefaults::legend() const
{
    charts::LegendSettings settings;
    // Hidden unless legendVisible is set, but the rest is filled in anyway, so a sample that wants
    // a legend need only set visible.
    settings.visible = legendVisible;
    settings.position = charts::LegendPosition::Auto;
    settings.alignment = charts::ChartAlignment::Center;
    settings.overflowMode = charts::LegendOverflowMode::Scroll;
    settings.toggleSeriesVisibility = true;
    settings.iconSize = QSizeF(12, 12);
    settings.padding = 10;
    settings.itemPadding = 15;
    settings.opacity = 1;
    return settings;
}

charts::LegendSettings ChartSampleDefaults::wrappingLegend() const
{
    charts::LegendSettings settings = legend();
    // Set outright, because legend() takes its visibility from legendVisible, which is false by
    // default.
    settings.visible = true;
    settings.overflowMode = charts::LegendOverflowMode::Wrap;
    return settings;
}

std::shared_ptr<charts::TooltipBehavior> ChartSampleDefaults::makeTooltip() const
{
    // A new object on each call, so a sample may alter its tooltip freely.
    auto tooltip = std::make_shared<charts::TooltipBehavior>();
    tooltip->enable = true;
    tooltip->activationMode = charts::ActivationMode::SingleTap;
    tooltip->animationDuration = tooltipAnimationMs;
    tooltip->duration = tooltipDurationMs;
    tooltip->decimalPlaces = tooltipDecimals;
    tooltip->canShowMarker = true;
    return tooltip;
}

std::shared_ptr<charts::TooltipBehavior> ChartSampleDefaults::makeBareTooltip(const QString &format) const
{
    // Timing, activation and decimals come from makeTooltip(); only the text, header and marker
    // differ.
    auto tooltip = makeTooltip();
    tooltip->format = format;
    tooltip->header = QString();
    tooltip->canShowMarker = false;
    return tooltip;
}

charts::CircularSeries ChartSampleDefaults::pieSeries() const
{
    charts::CircularSeries series;
    series.kind = charts::CircularKind::Pie;
    series.startAngle = startAngle;
    series.endAngle = endAngle;
    series.radiusPercent = percentOf(radius, 80);
    // Filled in for a pie too, so that a doughnut needs only another kind.
    series.innerRadiusPercent = percentOf(innerRadius, 50);
    // The offset is ready although explode is off; a sample that wants a slice pulled out switches
    // that on.
    series.explodeOffsetPercent = percentOf(explodeOffset, 10);
    series.explode = false;
    series.explodeIndex = -1;
    series.corners = charts::CornerStyle::Flat;
    series.borderColor = Qt::transparent;
    series.borderWidth = 0;
    series.outlineFaintSlices = false; // the point border stays transparent
    series.dataLabels.visible = dataLabelsVisible;
    series.dataLabels.margin = dataLabelMargin;
    series.animationMs = animationDurationMs;
    return series;
}

charts::TriangularSeries ChartSampleDefaults::funnelSeries() const
{
    charts::TriangularSeries series;
    series.kind = charts::TriangularKind::Funnel;
    series.heightPercent = percentOf(height, 80);
    series.widthPercent = percentOf(width, 80);
    series.neckHeightPercent = percentOf(neckHeight, 20);
    series.neckWidthPercent = percentOf(neckWidth, 20);
    series.gapRatio = gapRatio;
    series.explode = false;
    series.explodeIndex = -1;
    series.borderColor = Qt::transparent;
    series.borderWidth = 0;
    series.dataLabels.visible = dataLabelsVisible;
    series.dataLabels.margin = dataLabelMargin;
    series.animationMs = animationDurationMs;
    return series;
}

charts::TriangularSeries ChartSampleDefaults::pyramidSeries() const
{
    // Starts as a funnel to share its size, gap, border, label and animation settings. The neck
    // values come along as well.
    charts::TriangularSeries series = funnelSeries();
    series.kind = charts::TriangularKind::Pyramid;
    series.mode = charts::PyramidMode::Linear;
    return series;
}

charts::CircularDataLabels ChartSampleDefaults::pointDataLabels() const
{
    charts::CircularDataLabels labels;
    // Set outright, unlike the series makers above, which follow dataLabelsVisible.
    labels.visible = true;
    labels.position = charts::LabelPosition::Inside;
    labels.connector = charts::ConnectorType::Line;
    labels.connectorWidth = 1;
    labels.margin = dataLabelMargin;
    return labels;
}

charts::SelectionSettings ChartSampleDefaults::pointSelection() const
{
    charts::SelectionSettings selection;
    selection.enable = true;
    selection.selectedOpacity = 1;
    selection.unselectedOpacity = 0.5;
    selection.toggleSelection = true;
    selection.enableMultiSelect = false;
    return selection;
}

charts::CircularSeries ChartSampleDefaults::radialBarSeries() const
{
    // Keeps the pie's angles, radii, labels and animation, then adds the track.
    charts::CircularSeries series = pieSeries();
    series.kind = charts::CircularKind::RadialBar;
    series.trackColor = QColor::fromRgba(0xFFEAECEF);
    series.trackOpacity = 1;
    series.trackBorderColor = Qt::transparent;
    series.trackBorderWidth = 0;
    // Keeps the track in the fixed trackColor set above rather than the colour of its series.
    series.useSeriesColorForTrack = false;
    series.corners = charts::CornerStyle::Rounded;
    return series;
}

charts::CartesianChartDescription ChartSampleDefaults::cartesianChart() const
{
    // The axes are not touched, so they remain as a new description has them.
    charts::CartesianChartDescription chart;
    chart.title = title;
    chart.titleAlignment = titleAlignment;
    chart.legend = legend();
    chart.plotAreaBorderWidth = plotAreaBorderWidth;
    chart.enableSideBySideSeriesPlacement = true;
    chart.isTransposed = false;
    chart.enableAxisAnimation = false;
    return chart;
}

// Overwrites whatever the series held, so it must run before a sample's own settings;
// cartesianSeries() calls it on the new series for that reason. Run later, it would put an opacity
// of 0.8 back to 1.
void ChartSampleDefaults::applyTo(charts::CartesianSeries &series) const
{
    series.animationDuration = animationDurationMs;
    series.opacity = seriesOpacity;
    series.enableTooltip = true;
    series.sortingOrder = charts::SortingOrder::None;
    series.emptyPointSettings.mode = charts::EmptyPointMode::Gap;
    series.emptyPointSettings.color = emptyPointColor;
    series.emptyPointSettings.borderColor = Qt::transparent;
    series.emptyPointSettings.borderWidth = emptyPointBorderWidth;
    series.markerSettings.isVisible = false;
    series.markerSettings.width = markerSize;
    series.markerSettings.height = markerSize;
    series.markerSettings.borderWidth = markerBorderWidth;
    series.dataLabelSettings.isVisible = dataLabelsVisible;
    series.dataLabelSettings.margin = dataLabelMargin;
}

charts::DataLabelSettings ChartSampleDefaults::cartesianDataLabels() const
{
    charts::DataLabelSettings labels;
    labels.isVisible = true;
    labels.labelAlignment = charts::DataLabelAlignment::Auto;
    labels.labelIntersectAction = charts::DataLabelIntersectAction::Shift;
    labels.margin = dataLabelMargin;
    labels.color = QColor(); // no background
    return labels;
}

charts::ChartAxis ChartSampleDefaults::lineValueAxis(double tickSize) const
{
    charts::ChartAxis axis = charts::ChartAxis::usualY();
    axis.axisLineWidth = 1;
    // With the default tickSize of 0 only the axis line is left.
    axis.majorTickSize = tickSize;
    axis.majorGridWidth = 0;
    return axis;
}

void ChartSampleDefaults::showTrack(charts::ColumnSeries &series, const QColor &trackBorder) const
{
    series.isTrackVisible = true;
    series.trackColor = QColor::fromRgba(0xFFC6C9CF);
    series.trackBorderColor = trackBorder;
    // The width is 1 even with the default transparent border; a sample shows the border just by
    // passing a colour.
    series.trackBorderWidth = 1;
    series.trackPadding = 0;
    series.borderRadius = 15;
}

charts::ChartAxis ChartSampleDefaults::fixedValueAxis(double minimum, double maximum) const
{
    charts::ChartAxis axis = charts::ChartAxis::usualY();
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.axisLineWidth = 0;
    axis.majorTickSize = 5;
    axis.majorTickWidth = 1;
    // The ticks are hidden by colour and not by size, so their length of 5 stays in the settings.
    axis.majorTickColor = Qt::transparent;
    return axis;
}

std::shared_ptr<charts::TooltipBehavior> ChartSampleDefaults::makeBubbleTooltip(
    const QString &format, std::vector<std::shared_ptr<const charts::CartesianSeries>> series) const
{
    auto tooltip = makeBareTooltip(format);
    // The callback owns its list of shared pointers, which keeps the series alive as long as the
    // callback exists. The decimals are copied in, so it does not refer back to this object.
    tooltip->onTooltipRender = [series = std::move(series),
                                decimals = tooltipDecimals](charts::TooltipRenderArgs &args) {
        // An index outside the list, such as 2 when two series were passed, or a null entry leaves
        // the text as it is, with "point.size" still in it.
        if (args.seriesIndex < 0 || args.seriesIndex >= int(series.size()) ||
            !series[size_t(args.seriesIndex)])
            return;
        // Read when the tooltip is rendered, so sizes changed in the series after this call are
        // the ones shown.
        const double size =
            charts::SeriesData::at(series[size_t(args.seriesIndex)]->data.sizes, args.pointIndex);
        // Replaces every "point.size" in the text. A size that is NaN becomes empty text, so no
        // "nan" is shown.
        args.text.replace(QStringLiteral("point.size"),
                          std::isnan(size) ? QString() : charts::NumberFormatter().format(size, decimals));
    };
    return tooltip;
}

namespace sample_layout {

namespace {

// The space below a chart shows the chart's own background (in either look),
// not the window's grey.
class SpaceBelowFrame : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // The chart is looked up on each paint, at any depth below the frame, so the fill follows
        // a changed theme or a replaced chart. Without a chart nothing is filled.
        if (const auto *chart = findChild<charts::ChartView *>())
            QPainter(this).fillRect(rect(), chart->theme().background);
    }
};

} // namespace

QWidget *withSpaceBelow(QWidget *content, int inset)
{
    // Made without a parent, so the caller has to place it in a layout or own it. Adding content
    // to the layout makes the frame its parent, and content is then deleted with the frame.
    auto *frame = new SpaceBelowFrame;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, inset);
    layout->addWidget(content);
    return frame;
}

} // namespace sample_layout
