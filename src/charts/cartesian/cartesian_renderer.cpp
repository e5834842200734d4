/*
 * Paints a cartesian chart from geometry that was computed beforehand, so nothing here moves or
 * sizes a chart element; values become pixels only through each axis's map. The entry point works
 * from back to front: background, grid, first band pass, the caller's hook, series, second band
 * pass, data labels, plot border, axes, legend and title, and later steps cover earlier ones. The
 * helpers above it each draw one part of an axis and set their own pens, while save and restore
 * pairs keep clips, rotations and fonts from leaking into the next step. Colours left invalid in
 * the description come from the theme.
 */
#include "charts/cartesian/cartesian_renderer.h"

#include "charts/cartesian/data_labels.h"
#include "charts/cartesian/plot_bands.h"
#include "charts/cartesian/series_painters.h"

#include <QPainter>
#include <QPainterPath>

namespace charts {

namespace {

QColor orTheme(const QColor &c, const QColor &fallback)
{
    return c.isValid() ? c : fallback;
}

// Grid lines run across the plot at right angles to their axis, so a vertical axis yields
// horizontal lines. Minor lines go first, which lets a major line at the same value cover the
// minor one.
void paintGrid(QPainter &p, const AxisGeometry &a, const QRectF &plot, const ChartTheme &theme)
{
    const auto lineAt = [&](double value) {
        const double px = a.map.toPixel(value);
        return a.vertical ? QLineF(plot.left(), px, plot.right(), px)
                          : QLineF(px, plot.top(), px, plot.bottom());
    };
    if (a.axis.minorGridWidth > 0 && !a.scale.minorTicks.empty()) {
        p.setPen(QPen(theme.minorGrid, a.axis.minorGridWidth));
        for (double v : a.scale.minorTicks)
            p.drawLine(lineAt(v));
    }
    if (a.axis.majorGridWidth > 0) {
        p.setPen(QPen(orTheme(a.axis.majorGridColor, theme.majorGrid), a.axis.majorGridWidth));
        for (double v : a.scale.majorTicks)
            p.drawLine(lineAt(v));
    }
}

// Draws one tick per value, starting on the axis line and running size units away from it or into
// the plot.
void paintTicks(QPainter &p, const AxisGeometry &a, const std::vector<double> &values, double size,
                double width, const QColor &color)
{
    // The width test matters because Qt draws a pen of width 0 as a one-pixel line instead of
    // nothing; the other width checks in these functions guard against the same thing.
    if (size <= 0 || width <= 0)
        return;
    // The sign follows screen coordinates, where y grows downwards. Outside ticks go left (-1) on
    // a near vertical axis and right (+1) on a far one, but down (+1) on a near horizontal axis
    // and up (-1) on a far one. Any other tick position flips the sign.
    const double outward =
        (a.farSide == a.vertical ? 1 : -1) * (a.axis.tickPosition == TickPosition::Outside ? 1 : -1);
    p.setPen(QPen(color, width));
    for (double v : values) {
        const double px = a.map.toPixel(v);
        if (a.vertical) {
            const double x = a.line.x1();
            p.drawLine(QLineF(x, px, x + outward * size, px));
        } else {
            const double y = a.line.y1();
            p.drawLine(QLineF(px, y, px, y + outward * size));
        }
    }
}

// Frames between neighbouring ticks, as deep as the labels.
void paintLabelBorders(QPainter &p, const AxisGeometry &a, const ChartTheme &theme)
{
    if (a.axis.borderWidth <= 0 || a.scale.majorTicks.size() < 2 || a.labels.empty())
        return;
    // The union of the label rectangles gives all frames one common depth; along the axis the
    // ticks alone decide, so five ticks make four frames.
    QRectF labels;
    for (const auto &l : a.labels)
        labels = labels.united(l.rect);
    p.setPen(QPen(orTheme(a.axis.borderColor, theme.axisLine), a.axis.borderWidth));
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i + 1 < a.scale.majorTicks.size(); ++i) {
        // On an inverted axis, or a vertical one whose pixels fall as values rise, the second tick
        // can have the smaller pixel. Ordering the pair keeps the rectangle's width and height
        // from going negative.
        const double from = a.map.toPixel(a.scale.majorTicks[i]), to = a.map.toPixel(a.scale.majorTicks[i + 1]);
        const QRectF r = a.vertical ? QRectF(QPointF(labels.left(), std::min(from, to)), QPointF(labels.right(), std::max(from, to)))
                                    : QRectF(QPointF(std::min(from, to), labels.top()), QPointF(std::max(from, to), labels.bottom()));
        p.drawRect(r);
    }
}

void paintMultiLevelLabels(QPainter &p, const AxisGeometry &a, const ChartTheme &theme)
{
    if (a.multiLevelLabels.empty())
        return;
    p.save();
    p.setFont(a.axis.multiLevelTextStyle.font());
    const QPen border(orTheme(a.axis.multiLevelBorderColor, theme.axisLine), a.axis.multiLevelBorderWidth);
    for (const auto &m : a.multiLevelLabels) {
        // The inset leaves two units between the borders of rectangles that touch, so neighbouring
        // groups stay distinguishable.
        const QRectF r = m.rect.adjusted(1, 1, -1, -1);
        if (a.axis.multiLevelBorderWidth > 0) {
            p.setPen(border);
            p.setBrush(Qt::NoBrush);
            switch (a.axis.multiLevelBorderType) {
            case MultiLevelBorderType::Rectangle:
                p.drawRect(r);
                break;
            case MultiLevelBorderType::WithoutTopAndBottom:
                // The two edges kept are those that separate groups along the axis: left and right
                // on a horizontal axis, top and bottom on a vertical one.
                if (a.vertical) {
                    p.drawLine(r.topLeft(), r.topRight());
                    p.drawLine(r.bottomLeft(), r.bottomRight());
                } else {
                    p.drawLine(r.topLeft(), r.bottomLeft());
                    p.drawLine(r.topRight(), r.bottomRight());
                }
                break;
            case MultiLevelBorderType::SquareBrace:
            case MultiLevelBorderType::CurlyBrace: {
                // A bracket along the near edge with its ends turned towards the axis.
                const double tip = a.axis.multiLevelBorderType == MultiLevelBorderType::CurlyBrace ? 4 : 0;
                QPainterPath path;
                // With tip 0 the three middle points coincide and the bracket's back is straight;
                // with tip 4 they form a point facing away from the axis. For a horizontal axis
                // and a rectangle of 100 by 20 at the origin, the curly path runs (0,0), (0,10),
                // (46,10), (50,14), (54,10), (100,10), (100,0).
                if (a.vertical) {
                    path.moveTo(r.left(), r.top());
                    path.lineTo(r.center().x(), r.top());
                    path.lineTo(r.center().x(), r.center().y() - tip);
                    path.lineTo(r.center().x() + tip, r.center().y());
                    path.lineTo(r.center().x(), r.center().y() + tip);
                    path.lineTo(r.center().x(), r.bottom());
                    path.lineTo(r.left(), r.bottom());
                } else {
                    path.moveTo(r.left(), r.top());
                    path.lineTo(r.left(), r.center().y());
                    path.lineTo(r.center().x() - tip, r.center().y());
                    path.lineTo(r.center().x(), r.center().y() + tip);
                    path.lineTo(r.center().x() + tip, r.center().y());
                    path.lineTo(r.right(), r.center().y());
                    path.lineTo(r.right(), r.top());
                }
                p.drawPath(path);
                break;
            }
            }
        }
        p.setPen(orTheme(a.axis.multiLevelTextStyle.color, theme.text));
        p.drawText(r, Qt::AlignCenter, m.text);
    }
    p.restore();
}

// The caller wraps this in save and restore, since the font, pen and brush set here are left on
// the painter. A hidden axis draws nothing at all, title and multi-level labels included.
void paintAxis(QPainter &p, const AxisGeometry &a, const ChartTheme &theme, bool rtl)
{
    if (!a.axis.isVisible)
        return;
    // Colours fall back in two stages: a tick without its own colour takes the line's, which
    // itself may come from the theme.
    const QColor lineColor = orTheme(a.axis.axisLineColor, theme.axisLine);
    if (a.axis.axisLineWidth > 0) {
        p.setPen(QPen(lineColor, a.axis.axisLineWidth));
        p.drawLine(a.line);
    }
    paintTicks(p, a, a.scale.majorTicks, a.axis.majorTickSize, a.axis.majorTickWidth,
               orTheme(a.axis.majorTickColor, lineColor));
    paintTicks(p, a, a.scale.minorTicks, a.axis.minorTickSize, a.axis.minorTickWidth,
               orTheme(a.axis.minorTickColor, lineColor));
    paintLabelBorders(p, a, theme);
    paintMultiLevelLabels(p, a, theme);

    p.setFont(a.axis.labelStyle.font());
    p.setPen(orTheme(a.axis.labelStyle.color, theme.text));
    const double lineHeight = QFontMetricsF(p.font()).height();
    for (const auto &l : a.labels) {
        if (!l.visible)
            continue;
        const QString text = l.lines.join(QLatin1Char('\n'));
        if (l.angle == 0) {
            // Unrotated labels on a vertical axis align left on the far side and right on the near
            // side; right-to-left swaps the two.
            const Qt::Alignment h =
                a.vertical ? (a.farSide != rtl ? Qt::AlignLeft : Qt::AlignRight) : Qt::AlignHCenter;
            p.drawText(l.rect, h | Qt::AlignVCenter, text);
            continue;
        }
        double w = 0;
        for (const auto &line : l.lines)
            w = std::max(w, QFontMetricsF(p.font()).horizontalAdvance(line));
        const double h = lineHeight * l.lines.size();
        p.save();
        p.translate(l.rect.center());
        p.rotate(l.angle);
        p.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter, text);
        p.restore();
    }
    if (!a.axis.title.isEmpty()) {
        p.setFont(a.axis.titleStyle.font());
        p.setPen(orTheme(a.axis.titleStyle.color, theme.text));
        if (a.vertical) {
            p.save();
            p.translate(a.titleRect.center());
            p.rotate(a.farSide ? 90 : -90);
            // Width and height trade places because the painter is turned by a quarter: a title
            // area 20 wide and 300 high becomes a box 300 wide and 20 high around the origin.
            const QRectF r(-a.titleRect.height() / 2, -a.titleRect.width() / 2, a.titleRect.height(),
                           a.titleRect.width());
            p.drawText(r, Qt::AlignCenter, a.axis.title);
            p.restore();
        } else {
            p.drawText(a.titleRect, Qt::AlignCenter, a.axis.title);
        }
    }
}

} // namespace

// The geometry must come from the same chart, as series are paired with their geometry by index.
void paintCartesianChart(QPainter &p, const CartesianChartDescription &chart, const CartesianGeometry &g,
                         const ChartTheme &theme, bool rtl, const std::function<void()> &behindSeries)
{
    if (chart.plotAreaBackgroundColor.isValid())
        p.fillRect(g.plotArea, chart.plotAreaBackgroundColor);
    p.save();
    // Without antialiasing thin grid lines stay crisp instead of blurring over two pixel rows; the
    // restore below brings the caller's setting back for the series.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &a : g.axes) {
        if (a.axis.isVisible)
            paintGrid(p, a, g.plotArea, theme);
    }
    p.restore();

    paintPlotBands(p, g.axes, theme, false);
    // Calling an empty std::function would throw, and the default argument is an empty one.
    if (behindSeries) {
        p.save();
        behindSeries();
        p.restore();
    }
    for (size_t s = 0; s < chart.series.size() && s < g.series.size(); ++s) {
        const SeriesGeometry &sg = g.series[s];
        if (!sg.visible)
            continue;
        // The clip set below ends with this series, so neither the next series nor the data labels
        // are cut by it.
        p.save();
        // Where an axis range cuts the data off, the series stops at the plot's edge;
        // a line's clip may reach past an edge that no point lies beyond.
        p.setClipRect(g.plotArea.united(sg.clip));
        const CartesianSeries &series = *chart.series[s];
        // A segment painter for the whole series takes precedence over a point painter; with
        // neither set, painter() returns the kind's default.
        if (!series.segmentPainter && series.pointPainter)
            paintPointSegments(p, sg, series, theme);
        else
            series.painter().paint(p, sg, series, theme);
        p.restore();
    }
    paintPlotBands(p, g.axes, theme, true);
    // Labels get a loop of their own so that a later series cannot cover the labels of an earlier
    // one.
    for (size_t s = 0; s < chart.series.size() && s < g.series.size(); ++s) {
        if (g.series[s].visible)
            paintDataLabels(p, *chart.series[s], g.series[s], theme);
    }

    if (chart.plotAreaBorderWidth > 0) {
        p.setPen(QPen(orTheme(chart.plotAreaBorderColor, theme.axisLine), chart.plotAreaBorderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(g.plotArea);
    }
    for (const auto &a : g.axes) {
        p.save();
        paintAxis(p, a, theme, rtl);
        p.restore();
    }
    paintLegend(p, g.legend, chart.legend, theme, rtl);
    if (!chart.title.isEmpty()) {
        p.setFont(chart.titleStyle.font());
        p.setPen(orTheme(chart.titleStyle.color, theme.text));
        // Near and Far follow the reading direction: Near is left normally and right in
        // right-to-left charts. Any other alignment stays centred.
        Qt::Alignment align = Qt::AlignHCenter;
        if (chart.titleAlignment == ChartAlignment::Near)
            align = rtl ? Qt::AlignRight : Qt::AlignLeft;
        else if (chart.titleAlignment == ChartAlignment::Far)
            align = rtl ? Qt::AlignLeft : Qt::AlignRight;
        p.drawText(g.titleRect, align | Qt::AlignVCenter,
                   fittedText(chart.title, chart.titleStyle.font(), g.titleRect.width()));
    }
}

} // namespace charts
