/*
 * Paints columns as pointed shapes that rise into place. paint gets the outline from shape and the
 * fill from colorAt, both of which are static and depend only on their arguments.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"

#include <QPainter>

const QList<QColor> &ColumnCustomPainter::colors()
{
    static const QList<QColor> list{QColor::fromRgba(0xFF355C7D), QColor::fromRgba(0xFFC06C84),
                                    QColor::fromRgba(0xFFF67280), QColor::fromRgba(0xFFF8B195),
                                    QColor::fromRgba(0xFF74B49B)};
    return list;
}

QColor ColumnCustomPainter::colorAt(int pointIndex)
{
    const QList<QColor> &list = colors();
    // The list holds five colours, so index 7 gives 7 % 5 = 2, the third one. A negative index
    // takes the first colour, as it would yield a negative remainder.
    return pointIndex < 0 ? list.first() : list.at(pointIndex % list.size());
}

QPainterPath ColumnCustomPainter::shape(const QRectF &rect, double animationFactor)
{
    QPainterPath path;
    if (rect.isNull())
        return path;
    const double cx = rect.center().x();
    const double h = rect.width() / 2;
    // Distance the shape still has to rise. For a height of 100 and a factor of 0.25 it is 75; at
    // 1 it is 0. Clamping stops factors beyond 1 from lifting the shape too far.
    const double d = (rect.bottom() - rect.top()) * (1 - std::clamp(animationFactor, 0.0, 1.0));
    path.moveTo(cx - h, rect.top() + d + 20);
    path.lineTo(cx, rect.top() + d);
    path.lineTo(cx + h, rect.top() + d + 20);
    path.lineTo(cx + h, rect.bottom() + d);
    path.lineTo(cx - h, rect.bottom() + d);
    path.closeSubpath();
    return path;
}

void ColumnCustomPainter::paint(QPainter &painter, const charts::SegmentPaintArgs &args) const
{
    const QPainterPath path = shape(args.rect, args.animationFactor);
    if (path.isEmpty())
        return;
    // Below the plot the sliding shape is cut off.
    if (args.geometry)
        painter.setClipRect(args.geometry->plotArea, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, colorAt(args.index));
}
