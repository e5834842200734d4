/*
 * Draws pie, doughnut and radial bar series with QPainter from a CircularLayout worked out
 * beforehand: the layout gives the shapes, CircularPaintInput the colours and settings. The index
 * of a slice or label picks its colour and point, so those lists must cover every index in the
 * layout. growToProgress returns a scaled copy of a layout, which the paint functions take like a
 * finished one. Tracks have to be painted before the bars, and labels after the shapes they sit
 * on. The painter's state is restored at the end of each paint function.
 */
#include "charts/circular/circular_painter.h"

#include "charts/circular/sweep_gradient.h"
#include "charts/core/chart_palette.h"
#include "charts/core/chart_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace charts {

namespace {

QRectF circleRect(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// One gradient through the point colours, each at the middle of its slice.
QBrush blendedBrush(const CircularPaintInput &input, const CircularLayout &layout)
{
    QGradientStops stops;
    for (const SliceGeometry &s : layout.slices) {
        // A slice without sweep would put its colour on the border between its neighbours, so it
        // gets no stop. Two equal slices on a full circle from angle 0 have their middles at 90
        // and 270 degrees, which gives stops at 0.25 and 0.75.
        if (s.sweep > 0)
            stops.append({(s.midAngle() - layout.startAngle) / 360.0, input.colors[s.index]});
    }
    // The circle's twelve o'clock is three o'clock minus 90 degrees.
    return sweepGradient(layout.centre, layout.startAngle - 90, 360, stops);
}

QBrush sliceBrush(const CircularPaintInput &input, const SliceGeometry &s, const QBrush &shared)
{
    // A default QBrush has the style NoBrush, which stands here for "no common fill". A common
    // fill wins over the point's own fill, and that wins over the resolved colour.
    if (shared.style() != Qt::NoBrush)
        return shared;
    const CircularPoint &point = input.points[s.index];
    if (point.fill)
        return *point.fill;
    return input.colors[s.index];
}

// Labels cut at the side of the chart lose the end of each line. Trailing
// spaces take no room in a laid-out line (nor in the label's measure), so they
// are dropped first rather than counted against the width.
QString elided(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line = elidedLine(line.left(end), fm, width);
    }
    return lines.join(QLatin1Char('\n'));
}

QColor readableOn(const QColor &fill)
{
    // qGray weighs the three channels by brightness; alpha plays no part. Yellow (255, 255, 0)
    // gives 215 and so black text, pure blue gives 39 and so white text.
    return qGray(fill.rgb()) > 150 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

CircularLayout growToProgress(CircularLayout layout, double progress)
{
    if (progress >= 1.0)
        return layout;
    for (SliceGeometry &s : layout.slices) {
        // Start and sweep shrink by the same factor, so neighbours stay joined: at progress 0.5
        // with a layout start of 0, a slice from 180 to 270 degrees runs from 90 to 135. Centres
        // are left alone, so a pulled-out slice keeps its final offset.
        s.startAngle = layout.startAngle + (s.startAngle - layout.startAngle) * progress;
        s.sweep *= progress;
    }
    return layout;
}

void paintSlices(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout)
{
    QBrush shared;
    // Gradient mode takes precedence over a shader; with neither, shared stays NoBrush and each
    // slice finds its own fill.
    if (input.series.renderMode == PointRenderMode::Gradient)
        shared = blendedBrush(input, layout);
    else if (input.series.shader)
        shared = input.series.shader(circleRect(layout.centre, layout.radius));
    // A pen of width 0 is a one-pixel line in Qt, not an absent one, so a missing border needs an
    // explicit NoPen.
    const QPen border = input.series.borderWidth > 0 && input.series.borderColor.alpha() > 0
                            ? QPen(input.series.borderColor, input.series.borderWidth)
                            : QPen(Qt::NoPen);
    painter.save();
    painter.setPen(border);
    const bool partSlices = std::all_of(layout.slices.begin(), layout.slices.end(),
                                        [](const SliceGeometry &s) { return s.sweep < 360.0 - 1e-9; });
    if (shared.style() != Qt::NoBrush && border.style() == Qt::NoPen && partSlices) {
        // One brush over every slice: filled as one shape, so that the smoothed
        // edges of neighbouring slices leave no hairline of background between them.
        // (A whole ring is left to the loop below: its hole needs its own fill rule.)
        QPainterPath all;
        // With odd-even filling, an area covered by two slices would be left blank.
        all.setFillRule(Qt::WindingFill);
        for (const SliceGeometry &s : layout.slices)
            all.addPath(slicePath(s, input.series.corners));
        painter.setBrush(shared);
        painter.drawPath(all);
        painter.restore();
        return;
    }
    for (const SliceGeometry &s : layout.slices) {
        const QPainterPath path = slicePath(s, input.series.corners);
        if (path.isEmpty())
            continue;
        const QBrush brush = sliceBrush(input, s, shared);
        painter.setBrush(brush);
        // The pen is set anew for each slice, even to NoPen, so that the outline of one slice does
        // not carry over to the next. Only a solid brush has a single colour to compare with the
        // background.
        if (border.style() == Qt::NoPen) {
            const QColor outline = brush.style() == Qt::SolidPattern && input.series.outlineFaintSlices
                                       ? faintFillOutline(brush.color(), input.theme.background)
                                       : QColor();
            painter.setPen(outline.isValid() ? QPen(outline, 1) : QPen(Qt::NoPen));
        }
        painter.drawPath(path);
    }
    painter.restore();
}

void paintTracks(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout)
{
    const CircularSeries &series = input.series;
    painter.save();
    painter.setPen(series.trackBorderWidth > 0 && series.trackBorderColor.alpha() > 0
                       ? QPen(series.trackBorderColor, series.trackBorderWidth)
                       : QPen(Qt::NoPen));
    for (const SliceGeometry &s : layout.slices) {
        // The sweep is not tested, so a bar with the value 0 still shows its empty track.
        if (s.outerRadius <= 0)
            continue;
        SliceGeometry track = s;
        // The track takes the whole sweep of the series, so it stands complete while the bars are
        // still growing.
        track.sweep = layout.totalSweep;
        QColor fill = series.useSeriesColorForTrack ? input.colors[s.index] : series.trackColor;
        fill.setAlphaF(fill.alphaF() * series.trackOpacity);
        painter.setBrush(fill);
        painter.drawPath(slicePath(track, series.corners));
    }
    painter.restore();
}

void paintRadialBars(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout)
{
    QBrush shared;
    if (input.series.shader)
        shared = input.series.shader(circleRect(layout.centre, layout.radius));
    painter.save();
    painter.setPen(input.series.borderWidth > 0 && input.series.borderColor.alpha() > 0
                       ? QPen(input.series.borderColor, input.series.borderWidth)
                       : QPen(Qt::NoPen));
    for (const SliceGeometry &s : layout.slices) {
        if (s.sweep <= 0 || s.outerRadius <= 0)
            continue;
        painter.setBrush(sliceBrush(input, s, shared));
        if (s.sweep <= 360.0) {
            painter.drawPath(slicePath(s, input.series.corners));
            continue;
        }
        // Past the full turn: the ring, then the overlap with a soft shadow at its head.
        SliceGeometry ring = s;
        ring.sweep = 360.0;
        painter.drawPath(slicePath(ring, CornerStyle::Flat));
        SliceGeometry rest = s;
        // A sweep of 450 degrees gives the full ring and a head of 90. From two turns on, the head
        // is a full ring itself, so 800 and 1000 degrees look alike.
        rest.sweep = std::min(s.sweep - 360.0, 360.0);
        const QPainterPath head = slicePath(rest, input.series.corners);
        // The inner save and restore confine the shift to the shadow. The head drawn afterwards
        // covers all but its shifted rim.
        painter.save();
        painter.translate(1.5, 1.5);
        painter.fillPath(head, QColor(0, 0, 0, 60));
        painter.restore();
        painter.drawPath(head);
    }
    painter.restore();
}

void paintDataLabels(QPainter &painter, const CircularPaintInput &input,
                     const std::vector<LabelPlacement> &labels)
{
    const bool sharedFill = input.series.renderMode == PointRenderMode::Gradient || bool(input.series.shader);
    paintPointLabels(painter, input.series.dataLabels, input.colors, input.theme, input.labelFont, labels,
                     sharedFill);
}

void paintPointLabels(QPainter &painter, const CircularDataLabels &settings,
                      const std::vector<QColor> &colors, const ChartTheme &theme, const QFont &font,
                      const std::vector<LabelPlacement> &labels, bool sharedFill)
{
    painter.save();
    painter.setFont(font);
    for (const LabelPlacement &label : labels) {
        if (!label.visible)
            continue;
        const QColor sliceColor = colors[label.index];
        if (!label.connector.isEmpty()) {
            const QColor line = settings.connectorColor.isValid() ? settings.connectorColor : sliceColor;
            painter.setPen(QPen(line, settings.connectorWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(label.connector);
        }
        if (settings.useSeriesColor)
            painter.fillRect(label.rect, sliceColor);
        QColor text = settings.textColor;
        // An unset colour is chosen by what lies behind the text: the label's own background, the
        // page, or the slice. A set colour is kept as it is, except for an outside label without a
        // background.
        if (!text.isValid() && settings.useSeriesColor)
            text = readableOn(sliceColor);
        else if (!text.isValid())
            text = label.outside ? theme.text : (sharedFill ? QColor(Qt::white) : readableOn(sliceColor));
        else if (label.outside && !settings.useSeriesColor &&
                 charts::readableOn(text, theme.background, theme.background) != text)
            // A colour chosen for the inside of the slices (white on a dark pie) melts
            // into the page once the label has moved out.
            text = theme.text;
        painter.setPen(text);
        painter.drawText(label.rect, Qt::AlignCenter, elided(label.text, font, label.rect.width()));
    }
    painter.restore();
}

} // namespace charts
