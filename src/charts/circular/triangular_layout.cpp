#include "charts/circular/triangular_layout.h"

#include <algorithm>

namespace charts {

namespace {

constexpr double kConnector = 20;   // from the shape's edge to an outside label
constexpr double kMinConnector = 6; // the least of it left to a label moved back inside the chart

// Half the shape's width where it is narrowest beside rect (at its top or its bottom edge).
double narrowestHalfWidth(const TriangularSeries &series, const QRectF &bounds, const QRectF &rect)
{
    return std::min(triangularHalfWidth(series, bounds, rect.top()),
                    triangularHalfWidth(series, bounds, rect.bottom()));
}

// Half the shape's width where it is widest beside rect.
double widestHalfWidth(const TriangularSeries &series, const QRectF &bounds, const QRectF &rect)
{
    return std::max(triangularHalfWidth(series, bounds, rect.top()),
                    triangularHalfWidth(series, bounds, rect.bottom()));
}

// An outside label stays clear of the shape beside it and inside bounds: one that runs
// past the side of the chart moves back towards the shape, down to the shortest
// connector, and is cut at the side where it still does not fit.
void keepBesideTheShape(LabelPlacement &label, double centreX, double halfWidth, double margin,
                        const QRectF &bounds, bool rightToLeft)
{
    const double reach = halfWidth + kMinConnector + margin; // from the centre to the label's near side
    if (rightToLeft) {
        const double nearest = centreX - reach;
        label.rect.moveRight(std::min(label.rect.right(), nearest));
        if (label.rect.left() < bounds.left())
            label.rect.moveRight(std::min(nearest, bounds.left() + label.rect.width()));
    } else {
        const double nearest = centreX + reach;
        label.rect.moveLeft(std::max(label.rect.left(), nearest));
        if (label.rect.right() > bounds.right())
            label.rect.moveLeft(std::max(nearest, bounds.right() - label.rect.width()));
    }
    fitHorizontally(label, bounds);
}

} // namespace

double triangularHalfWidth(const TriangularSeries &series, const QRectF &bounds, double y)
{
    const double w = bounds.width();
    const double h = bounds.height();
    if (h <= 0)
        return 0;
    const double depth = std::clamp(y - bounds.top(), 0.0, h);
    if (series.kind == TriangularKind::Pyramid)
        return w * depth / h / 2;
    const double neckWidth = w * series.neckWidthPercent / 100;
    const double taper = h * (1 - series.neckHeightPercent / 100);
    if (depth >= taper || taper <= 0)
        return neckWidth / 2;
    return (w - (w - neckWidth) * depth / taper) / 2;
}

TriangularLayout layoutTriangular(const TriangularSeries &series, const std::vector<CircularPoint> &points,
                                  const QRectF &plotArea, const std::set<int> &hidden,
                                  const std::set<int> &exploded)
{
    TriangularLayout layout;
    const double w = std::max(0.0, plotArea.width() * series.widthPercent / 100);
    const double h = std::max(0.0, plotArea.height() * series.heightPercent / 100);
    layout.bounds = QRectF(plotArea.center().x() - w / 2, plotArea.center().y() - h / 2, w, h);
    layout.segments.resize(points.size());

    std::vector<int> fromTop; // visible points, the top segment first
    double sum = 0;
    for (int i = int(points.size()); i-- > 0;) {
        layout.segments[i].index = i;
        if (hidden.count(i))
            continue;
        fromTop.push_back(i);
        sum += sliceValue(points[i]);
    }
    const int n = int(fromTop.size());
    const double gap = n > 1 ? h * std::clamp(series.gapRatio, 0.0, 1.0) / (n - 1) : 0.0;
    const double usable = h - gap * std::max(0, n - 1);
    const bool surface = series.kind == TriangularKind::Pyramid && series.mode == PyramidMode::Surface;
    double share = 0; // of the values above this segment
    for (int k = 0; k < n; ++k) {
        TriangularSegment &s = layout.segments[fromTop[k]];
        const double part = sum > 0 ? sliceValue(points[fromTop[k]]) / sum : 0.0;
        // A surface pyramid's area down to depth d grows with d squared.
        const double top = surface ? usable * std::sqrt(share) : usable * share;
        share = std::min(1.0, share + part);
        const double bottom = surface ? usable * std::sqrt(share) : usable * share;
        s.top = layout.bounds.top() + top + k * gap;
        s.bottom = layout.bounds.top() + bottom + k * gap;
        if (bottom - top <= 0)
            continue;
        s.exploded = series.explode && exploded.count(s.index);
        const double cx =
            layout.bounds.center().x() + (s.exploded ? w * series.explodeOffsetPercent / 100 : 0);
        std::vector<double> ys{s.top};
        if (series.kind == TriangularKind::Funnel) {
            const double bend = layout.bounds.top() + h * (1 - series.neckHeightPercent / 100);
            if (bend > s.top && bend < s.bottom)
                ys.push_back(bend);
        }
        ys.push_back(s.bottom);
        for (double y : ys)
            s.shape << QPointF(cx - triangularHalfWidth(series, layout.bounds, y), y);
        for (auto it = ys.rbegin(); it != ys.rend(); ++it)
            s.shape << QPointF(cx + triangularHalfWidth(series, layout.bounds, *it), *it);
    }
    return layout;
}

std::vector<LabelPlacement> layoutTriangularLabels(const TriangularSeries &series,
                                                   const TriangularLayout &layout,
                                                   const std::vector<CircularPoint> &points,
                                                   const TextMeasure &measure, const QRectF &bounds,
                                                   bool rightToLeft)
{
    std::vector<LabelPlacement> labels;
    const CircularDataLabels &settings = series.dataLabels;
    if (!settings.visible)
        return labels;
    for (const TriangularSegment &s : layout.segments) {
        if (s.shape.isEmpty())
            continue;
        LabelPlacement label;
        label.index = s.index;
        label.text = labelText(settings, points[s.index]);
        const QSizeF size = measure(label.text);
        const QPointF centre(s.shape.boundingRect().center().x(), (s.top + s.bottom) / 2);
        label.rect = QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                            size.height());
        // An inside label must fit its segment both ways: a pyramid's top layer is
        // tall enough but narrows to a point, where a wide label would spill out.
        const bool tooTall = size.height() > s.bottom - s.top;
        const bool tooWide = size.width() > 2 * narrowestHalfWidth(series, layout.bounds, label.rect);
        label.outside = settings.position == LabelPosition::Outside ||
                        ((tooTall || tooWide) && settings.collision == LabelCollision::Shift);
        if (label.outside) {
            const double edge = triangularHalfWidth(series, layout.bounds, centre.y());
            const double x = rightToLeft ? centre.x() - edge - kConnector - settings.margin - size.width()
                                         : centre.x() + edge + kConnector + settings.margin;
            label.rect.moveLeft(x);
        }
        labels.push_back(label);
    }
    std::vector<LabelPlacement *> outside;
    for (auto &label : labels) {
        if (label.outside)
            outside.push_back(&label);
    }
    if (settings.collision == LabelCollision::Shift)
        spreadLabels(outside, bounds);
    for (LabelPlacement *label : outside) {
        const TriangularSegment &s = layout.segments[label->index];
        const double y = (s.top + s.bottom) / 2;
        const double cx = s.shape.boundingRect().center().x();
        keepBesideTheShape(*label, cx, widestHalfWidth(series, layout.bounds, label->rect), settings.margin,
                           bounds, rightToLeft);
        const double edge = triangularHalfWidth(series, layout.bounds, y);
        const QPointF start(rightToLeft ? cx - edge : cx + edge, y);
        const QPointF end(rightToLeft ? label->rect.right() + settings.margin
                                      : label->rect.left() - settings.margin,
                          label->rect.center().y());
        QPainterPath path(start);
        path.lineTo(end);
        label->connector = path;
    }
    return labels;
}

int triangularSegmentAt(const TriangularLayout &layout, QPointF position)
{
    for (const TriangularSegment &s : layout.segments) {
        if (!s.shape.isEmpty() && s.shape.containsPoint(position, Qt::OddEvenFill))
            return s.index;
    }
    return -1;
}

} // namespace charts
