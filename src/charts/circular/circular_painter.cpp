#include "charts/circular/circular_painter.h"

#include "charts/circular/sweep_gradient.h"

#include <QFontMetricsF>
#include <QPainter>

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
        if (s.sweep > 0)
            stops.append({(s.midAngle() - layout.startAngle) / 360.0, input.colors[s.index]});
    }
    // The circle's twelve o'clock is three o'clock minus 90 degrees.
    return sweepGradient(layout.centre, layout.startAngle - 90, 360, stops);
}

QBrush sliceBrush(const CircularPaintInput &input, const SliceGeometry &s, const QBrush &shared)
{
    if (shared.style() != Qt::NoBrush)
        return shared;
    const CircularPoint &point = input.points[s.index];
    if (point.fill)
        return *point.fill;
    return input.colors[s.index];
}

// Labels cut at the side of the chart lose the end of each line.
QString elided(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = fm.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

QColor readableOn(const QColor &fill)
{
    return qGray(fill.rgb()) > 150 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

CircularLayout growToProgress(CircularLayout layout, double progress)
{
    if (progress >= 1.0)
        return layout;
    for (SliceGeometry &s : layout.slices) {
        s.startAngle = layout.startAngle + (s.startAngle - layout.startAngle) * progress;
        s.sweep *= progress;
    }
    return layout;
}

void paintSlices(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout)
{
    QBrush shared;
    if (input.series.renderMode == PointRenderMode::Gradient)
        shared = blendedBrush(input, layout);
    else if (input.series.shader)
        shared = input.series.shader(circleRect(layout.centre, layout.radius));
    const QPen border = input.series.borderWidth > 0 && input.series.borderColor.alpha() > 0
                            ? QPen(input.series.borderColor, input.series.borderWidth)
                            : QPen(Qt::NoPen);
    painter.save();
    painter.setPen(border);
    for (const SliceGeometry &s : layout.slices) {
        const QPainterPath path = slicePath(s, input.series.corners);
        if (path.isEmpty())
            continue;
        painter.setBrush(sliceBrush(input, s, shared));
        painter.drawPath(path);
    }
    painter.restore();
}

void paintDataLabels(QPainter &painter, const CircularPaintInput &input,
                     const std::vector<LabelPlacement> &labels)
{
    const CircularDataLabels &settings = input.series.dataLabels;
    const bool sharedFill = input.series.renderMode == PointRenderMode::Gradient || bool(input.series.shader);
    painter.save();
    painter.setFont(input.labelFont);
    for (const LabelPlacement &label : labels) {
        if (!label.visible)
            continue;
        const QColor sliceColor = input.colors[label.index];
        if (!label.connector.isEmpty()) {
            const QColor line = settings.connectorColor.isValid() ? settings.connectorColor : sliceColor;
            painter.setPen(QPen(line, settings.connectorWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(label.connector);
        }
        QColor text = settings.textColor;
        if (!text.isValid())
            text =
                label.outside ? input.theme.text : (sharedFill ? QColor(Qt::white) : readableOn(sliceColor));
        painter.setPen(text);
        painter.drawText(label.rect, Qt::AlignCenter,
                         elided(label.text, input.labelFont, label.rect.width()));
    }
    painter.restore();
}

} // namespace charts
