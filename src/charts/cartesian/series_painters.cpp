#include "charts/cartesian/series_painters.h"

#include "charts/cartesian/column_series.h"
#include "charts/core/chart_theme.h"

#include <QPainter>

#include <climits>
#include <cmath>

namespace charts {

namespace {

QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QPen linePen(const CartesianSeries &series, const QColor &color)
{
    QPen pen(withOpacity(color, series.opacity), series.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!series.dashArray.isEmpty() && series.width > 0) {
        QList<qreal> dashes;
        for (qreal d : series.dashArray)
            dashes << d / series.width; // Qt counts dashes in pen widths
        pen.setDashPattern(dashes);
    }
    return pen;
}

} // namespace

void ColumnPainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                          const ChartTheme &) const
{
    const auto *column = dynamic_cast<const ColumnSeries *>(&series);
    const double radius = column ? column->borderRadius : 0;
    painter.setPen(
        series.borderWidth > 0
            ? QPen(withOpacity(series.borderColor.isValid() ? series.borderColor : g.color, series.opacity),
                   series.borderWidth)
            : QPen(Qt::NoPen));
    // Columns thinner than a pixel: one rectangle per pixel column is all that shows.
    const bool dense =
        g.segments.size() > size_t(std::max(1.0, g.plotArea.width() + g.plotArea.height()) / 2);
    if (dense) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QRectF merged;
        QColor mergedColor;
        long key = LONG_MIN;
        for (const auto &s : g.segments) {
            const QColor c = s.color.isValid() ? s.color : g.color;
            const long k = long(std::floor(g.transposed ? s.rect.top() : s.rect.left()));
            if (k == key && c == mergedColor) {
                merged = merged.united(s.rect);
                continue;
            }
            if (key != LONG_MIN)
                painter.fillRect(merged, withOpacity(mergedColor, series.opacity));
            merged = s.rect;
            mergedColor = c;
            key = k;
        }
        if (key != LONG_MIN)
            painter.fillRect(merged, withOpacity(mergedColor, series.opacity));
        return;
    }
    for (const auto &s : g.segments) {
        painter.setBrush(withOpacity(s.color.isValid() ? s.color : g.color, series.opacity));
        if (radius > 0)
            painter.drawRoundedRect(s.rect, radius, radius);
        else
            painter.drawRect(s.rect);
    }
}

void LinePainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                        const ChartTheme &theme) const
{
    painter.setClipRect(g.clip, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(series, g.color));
    if (g.reduced) {
        // A reduced line zigzags inside each pixel column: stroked as one polyline
        // it becomes a huge self-crossing outline; separate segments stay cheap.
        QList<QLineF> lines;
        for (const auto &run : g.polylines) {
            for (qsizetype i = 1; i < run.size(); ++i)
                lines.append(QLineF(run[i - 1], run[i]));
        }
        painter.drawLines(lines);
    } else {
        for (const auto &run : g.polylines)
            painter.drawPolyline(run);
    }
    for (const auto &path : g.paths)
        painter.drawPath(path);
    paintMarkers(painter, g, series, theme);
}

void AreaPainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                        const ChartTheme &theme) const
{
    painter.setClipRect(g.clip, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    for (const auto &path : g.paths)
        painter.fillPath(path, withOpacity(g.color, series.opacity));
    if (series.borderWidth > 0) {
        QPen pen(withOpacity(series.borderColor.isValid() ? series.borderColor : g.color, series.opacity),
                 series.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const auto &outline : g.outlines)
            painter.drawPath(outline);
    }
    paintMarkers(painter, g, series, theme);
}

void paintMarkers(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                  const ChartTheme &theme)
{
    const MarkerSettings &m = series.markerSettings;
    if (!m.isVisible || g.reduced)
        return;
    painter.setPen(m.borderWidth > 0 ? QPen(m.borderColor.isValid() ? m.borderColor : g.color, m.borderWidth)
                                     : QPen(Qt::NoPen));
    for (const auto &s : g.segments) {
        if (!g.clip.contains(s.position))
            continue;
        painter.setBrush(m.color.isValid() ? m.color : (s.color.isValid() ? s.color : theme.markerFill));
        const QRectF r(s.position.x() - m.width / 2, s.position.y() - m.height / 2, m.width, m.height);
        switch (m.shape) {
        case MarkerShape::Circle:
            painter.drawEllipse(r);
            break;
        case MarkerShape::Rectangle:
            painter.drawRect(r);
            break;
        case MarkerShape::Diamond:
            painter.drawPolygon(
                QPolygonF{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                          QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())});
            break;
        case MarkerShape::Triangle:
            painter.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()});
            break;
        }
    }
}

} // namespace charts
