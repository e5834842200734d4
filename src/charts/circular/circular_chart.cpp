#include "charts/circular/circular_chart.h"

#include "charts/circular/circular_painter.h"

#include <QPainter>

#include <algorithm>

namespace charts {

QRectF CircularAnnotation::boxIn(QPointF centre, double radius, const QRectF &plotArea) const
{
    const QPointF at = pointOnCircle(centre, radius * radiusPercent / 100, angle);
    const double unit = sizeUnit == SizeUnit::HalfShorterSide
                            ? std::min(plotArea.width(), plotArea.height()) / 2
                            : 2 * radius;
    const QSizeF size(unit * widthPercent / 100, unit * heightPercent / 100);
    return {at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()};
}

CircularChart::CircularChart(QWidget *parent) : PointChart(parent) {}

void CircularChart::setSeries(CircularSeries series)
{
    _series = std::move(series);
    setDrawnPoints(drawnPoints(_series), _series.explodeIndex, _series.animationMs);
}

void CircularChart::setCentre(CircularCentre centre)
{
    _centre = centre;
    update();
}

void CircularChart::setCircularAnnotations(std::vector<CircularAnnotation> annotations)
{
    _annotations = std::move(annotations);
    update();
}

QFont CircularChart::labelFont() const
{
    TextStyle style;
    style.fontSize = _series.dataLabels.fontSize;
    return style.font();
}

CircularFrame CircularChart::frameFor(const QSizeF &size) const
{
    const PointChartFrame top = layoutFrame(size);
    CircularFrame f;
    f.titleRect = top.titleRect;
    f.legend = top.legend;
    f.plotArea = top.plotArea;
    std::set<int> hidden;
    for (int i = 0; i < int(points().size()); ++i) {
        if (!isPointVisible(i))
            hidden.insert(i);
    }
    f.circle = _series.kind == CircularKind::RadialBar
                   ? layoutRadialBars(_series, points(), f.plotArea, _centre, hidden)
                   : layoutSlices(_series, points(), f.plotArea, _centre, hidden, explodedPoints());
    const TextMeasure measure = labelMeasure(labelFont(), QSizeF(4, 2));
    if (_series.kind == CircularKind::RadialBar) {
        f.labels = layoutBarLabels(f.circle, points(), _series.dataLabels, measure);
        return f;
    }
    f.labels = layoutLabels(f.circle, points(), _series.dataLabels, measure, f.plotArea, false);
    if (f.circle.radius <= 0)
        return f;
    const auto layoutAt = [&](double scale, bool wrap) {
        CircularFrame smaller = f;
        CircularSeries series = _series;
        series.radiusPercent *= scale;
        smaller.circle = layoutSlices(series, points(), f.plotArea, _centre, hidden, explodedPoints());
        smaller.labels =
            layoutLabels(smaller.circle, points(), _series.dataLabels, measure, f.plotArea, wrap);
        return smaller;
    };
    // A circle whose outside labels are cut gives way, down to half its size. Where it
    // would lose more than a quarter (a narrow window), the labels may wrap instead: the
    // wrapped layout (whose circle gives way as far as it must, down to a quarter) is
    // taken when it keeps the circle clearly larger, or when unwrapped labels are cut
    // even at half.
    CircularFrame best = largestWithWholeLabels(f, [&](double scale) { return layoutAt(scale, false); });
    if (!cutsALabel(f.labels) || best.circle.radius >= 0.75 * f.circle.radius)
        return best;
    CircularFrame wrapped = largestWithWholeLabels(
        layoutAt(1, true), [&](double scale) { return layoutAt(scale, true); }, 0.25);
    const bool bestIsWhole = !cutsALabel(best.labels);
    if (bestIsWhole && (cutsALabel(wrapped.labels) || wrapped.circle.radius < 1.2 * best.circle.radius))
        return best;
    return wrapped;
}

int CircularChart::pointAt(QPointF position) const
{
    return sliceAt(frame().circle, _series.corners, position);
}

std::optional<ChartHit> CircularChart::hitTest(QPointF position) const
{
    const CircularFrame f = frame();
    const int index = sliceAt(f.circle, _series.corners, position);
    if (index < 0)
        return std::nullopt;
    const SliceGeometry &s = f.circle.slices[index];
    const double r = s.innerRadius > 0 ? (s.innerRadius + s.outerRadius) / 2 : s.outerRadius * 0.6;
    const double angle = s.startAngle + std::min(s.sweep, 360.0) / 2;
    return pointHit(index, _series.name, pointOnCircle(s.centre, r, angle));
}

void CircularChart::pointTappedHook(int index)
{
    if (_series.explode && !_series.explodeAll)
        explodePoint(explodedPoints().count(index) ? -1 : index);
}

void CircularChart::paintChart(QPainter &painter, const QSizeF &size, bool finished) const
{
    const CircularFrame f = frameFor(size);
    const double progress = finished ? 1.0 : animationProgress();
    // Exports paint on an image, which knows nothing of the widget's direction.
    painter.setLayoutDirection(layoutDirection());
    const std::vector<QColor> colors = paintedColors();
    CircularPaintInput input{_series, points(), colors, theme(), labelFont()};
    paintAnnotations(painter, f, true);
    if (_series.kind == CircularKind::RadialBar) {
        paintTracks(painter, input, f.circle);
        paintRadialBars(painter, input, growToProgress(f.circle, progress));
    } else {
        paintSlices(painter, input, growToProgress(f.circle, progress));
    }
    // Labels appear once the slices stand where they point to.
    if (progress >= 1.0)
        paintDataLabels(painter, input, f.labels);
    paintAnnotations(painter, f, false);
    paintFrame(painter, {f.titleRect, f.legend, f.plotArea});
}

void CircularChart::paintAnnotations(QPainter &painter, const CircularFrame &f, bool behindSeries) const
{
    for (const CircularAnnotation &a : _annotations) {
        if (!a.paint || a.behindSeries != behindSeries)
            continue;
        painter.save();
        // A text an annotation draws reads in its own direction, as the chart's
        // labels do: "Goal -" in a right-to-left chart would show as "- Goal".
        painter.setLayoutDirection(Qt::LayoutDirectionAuto);
        a.paint(painter, a.boxIn(f.circle.centre, f.circle.radius, f.plotArea));
        painter.restore();
    }
}

} // namespace charts
