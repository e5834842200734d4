/*
 * Draws a funnel or pyramid chart and finds the segment under a position. Painting, point lookup
 * and hit testing all start from frameFor, so at the widget's own size they agree on where a
 * segment lies. The frame is not kept: each call lays it out afresh from _series and the base
 * class's points.
 */
#include "charts/circular/triangular_chart.h"

#include "charts/circular/circular_painter.h"

#include <QPainter>

namespace charts {

TriangularChart::TriangularChart(QWidget *parent) : PointChart(parent) {}

void TriangularChart::setSeries(TriangularSeries series)
{
    _series = std::move(series);
    setDrawnPoints(_series.points, _series.explodeIndex, _series.animationMs);
}

QFont TriangularChart::labelFont() const
{
    TextStyle style;
    style.fontSize = _series.dataLabels.fontSize;
    return style.font();
}

TriangularFrame TriangularChart::frameFor(const QSizeF &size) const
{
    const PointChartFrame top = layoutFrame(size);
    TriangularFrame f{top.titleRect, top.legend, top.plotArea, {}, {}};
    std::set<int> hidden;
    for (int i = 0; i < int(points().size()); ++i) {
        // Hidden points are passed on by index instead of being dropped, so a segment's index
        // still matches points() and the painted colours.
        if (!isPointVisible(i))
            hidden.insert(i);
    }
    const TextMeasure measure = labelMeasure(labelFont(), QSizeF(6, 2));
    const auto layoutAt = [&](double scale) {
        TriangularFrame scaled = f;
        TriangularSeries series = _series;
        // Only the width shrinks, on a copy of the series: 80 percent at scale 0.5 becomes 40,
        // which frees room at the sides while the segments keep their heights.
        series.widthPercent *= scale;
        scaled.shape = layoutTriangular(series, points(), f.plotArea, hidden, explodedPoints());
        scaled.labels =
            layoutTriangularLabels(series, scaled.shape, points(), measure, f.plotArea, isRightToLeft());
        return scaled;
    };
    // A shape whose outside labels are cut at the chart's side narrows, down to half its width.
    return largestWithWholeLabels(layoutAt(1), layoutAt);
}

int TriangularChart::pointAt(QPointF position) const
{
    return triangularSegmentAt(frame().shape, position);
}

std::optional<ChartHit> TriangularChart::hitTest(QPointF position) const
{
    const TriangularFrame f = frame();
    const int index = triangularSegmentAt(f.shape, position);
    if (index < 0)
        return std::nullopt;
    // The layout holds one segment per point in point order, so the point's index also finds its
    // segment.
    return pointHit(index, _series.name, f.shape.segments[index].shape.boundingRect().center());
}

void TriangularChart::pointTappedHook(int index)
{
    // A tap on a segment already pulled out passes -1, which names no point.
    if (_series.explode)
        explodePoint(explodedPoints().count(index) ? -1 : index);
}

void TriangularChart::paintChart(QPainter &painter, const QSizeF &size, bool finished) const
{
    const TriangularFrame f = frameFor(size);
    const double progress = finished ? 1.0 : animationProgress();
    painter.setLayoutDirection(layoutDirection());
    const std::vector<QColor> colors = paintedColors();
    painter.save();
    // The segments fade and grow in from the top.
    if (progress < 1.0) {
        QRectF reveal = f.plotArea;
        reveal.setHeight(f.plotArea.height() * progress);
        painter.setClipRect(reveal);
    }
    // A pen of width 0 still draws a one-pixel line in Qt, so a chart without borders needs
    // Qt::NoPen.
    painter.setPen(_series.borderWidth > 0 && _series.borderColor.alpha() > 0
                       ? QPen(_series.borderColor, _series.borderWidth)
                       : QPen(Qt::NoPen));
    for (const TriangularSegment &s : f.shape.segments) {
        if (s.shape.isEmpty())
            continue;
        const CircularPoint &point = points()[s.index];
        painter.setBrush(point.fill ? *point.fill : QBrush(colors[s.index]));
        painter.drawPolygon(s.shape);
    }
    // Lifts the reveal clip, which would otherwise cut what paintFrame draws outside the revealed
    // part.
    painter.restore();
    if (progress >= 1.0)
        paintPointLabels(painter, _series.dataLabels, colors, theme(), labelFont(), f.labels);
    paintFrame(painter, {f.titleRect, f.legend, f.plotArea});
}

} // namespace charts
