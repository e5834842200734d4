/*
 * Places, untangles and paints the value labels of series, and finds the label under a position.
 * Layout makes labels from a series' segments, so these must exist first; collision handling then
 * compares the labels of several series and needs them all laid out. Both write into the series
 * geometry, where a label that found no place stays in the list but is marked not visible.
 * Painting and hit testing skip such labels and read the same rectangles.
 */
#include "charts/cartesian/data_labels.h"

#include "charts/cartesian/cartesian_description.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kGap = 4; // between a point (or column end) and its label

// Decides whether the margin counts towards the label's size; bare text gets none and so sits
// closer to its point.
bool hasBackground(const DataLabelSettings &s)
{
    return s.useSeriesColor || s.color.isValid() || s.borderWidth > 0;
}

QColor contrastTo(const QColor &c)
{
    // Green weighs most and blue least: yellow reaches 0.93 and gets black text, pure red 0.21 and
    // gets white.
    const double luminance = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    return luminance > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

// Extent of rect along the unit direction d (d is axis-aligned).
double halfAlong(const QSizeF &size, QPointF d)
{
    return std::abs(d.x()) * size.width() / 2 + std::abs(d.y()) * size.height() / 2;
}

} // namespace

// Appends at most one label per segment to g.dataLabels. Offsets are measured along the direction
// in which the value runs on screen, so the same steps serve vertical and horizontal charts and
// negative values. g.color must be set beforehand, as segments without a colour of their own fall
// back on it.
void layoutDataLabels(const CartesianSeries &series, const SeriesLayoutContext &c, const NumberFormatter &format,
                      SeriesGeometry &g)
{
    const DataLabelSettings &s = series.dataLabelSettings;
    if (!s.isVisible)
        return;
    const QFontMetricsF fm(s.textStyle.font());
    const double padding = hasBackground(s) ? s.margin : 0;
    const double markerHalf = series.markerSettings.isVisible ? series.markerSettings.height / 2 : 0;
    // Upwards on screen for a vertical value axis, rightwards for a horizontal one.
    const QPointF up = c.transposed ? QPointF(1, 0) : QPointF(0, -1);
    for (const auto &seg : g.segments) {
        const auto i = size_t(seg.pointIndex);
        // A point scrolled or zoomed out of the plot takes its label with it.
        const double along = c.transposed ? seg.position.y() : seg.position.x();
        const double from = c.transposed ? c.plotArea.top() : c.plotArea.left();
        const double to = c.transposed ? c.plotArea.bottom() : c.plotArea.right();
        // Half a pixel of tolerance keeps points that rounding puts just past the plot's edge.
        if (along < from - 0.5 || along > to + 0.5)
            continue;
        const double value = series.dataLabelValue(c, i);
        if (std::isnan(value) || (!s.showZeroValue && value == 0))
            continue;
        DataLabelRenderArgs args{c.seriesIndex, seg.pointIndex, value,
                                 applyValueFormat(s.labelFormat, format.format(value, s.decimalPlaces))};
        // Called before the text is measured, so the box fits whatever text args holds afterwards;
        // an empty one drops the label.
        if (s.onRender)
            s.onRender(args);
        if (args.text.isEmpty())
            continue;
        QSizeF text(0, 0);
        const QStringList lines = args.text.split(QLatin1Char('\n'));
        for (const auto &line : lines)
            text.setWidth(std::max(text.width(), fm.horizontalAdvance(line)));
        text.setHeight(fm.height() * lines.size());
        const QSizeF box = s.builder ? s.builderSize : QSizeF(text.width() + 2 * padding, text.height() + 2 * padding);

        // The direction from the point's base to its value, on screen.
        QPointF dir = up;
        if (i < c.yHigh.size() && !std::isnan(c.yHigh[i])) {
            // Comparing pixels instead of values takes inversed axes into account: a column from 0
            // to -5 points down, or up when the axis is inversed. A piece without length has no
            // direction and keeps up.
            const QPointF a = c.toPixel(c.x[i], c.low(i)), b = c.toPixel(c.x[i], c.yHigh[i]);
            const QPointF d = b - a;
            if (std::abs(d.x()) + std::abs(d.y()) > 1e-9)
                dir = c.transposed ? QPointF(d.x() > 0 ? 1 : -1, 0) : QPointF(0, d.y() > 0 ? 1 : -1);
        }
        const double half = halfAlong(box, dir);
        QPointF center;
        bool inside = false; // within its column, so drawn in a colour that reads on it
        // A null rect has neither width nor height, which marks a point-like segment; a column of
        // value zero still has its width and is handled here.
        if (!seg.rect.isNull()) {
            const QRectF &r = seg.rect;
            const QPointF endPoint = dir.y() < 0   ? QPointF(r.center().x(), r.top())
                                     : dir.y() > 0 ? QPointF(r.center().x(), r.bottom())
                                     : dir.x() > 0 ? QPointF(r.right(), r.center().y())
                                                   : QPointF(r.left(), r.center().y());
            const QPointF startPoint = endPoint - QPointF(dir.x() * r.width(), dir.y() * r.height());
            switch (s.labelAlignment) {
            case DataLabelAlignment::Auto: {
                const double length = std::abs(dir.x()) * r.width() + std::abs(dir.y()) * r.height();
                // Room for the label with a gap at both ends: a label 14 px high on a vertical
                // column needs 2 * (4 + 7) = 22 px.
                const bool fitsInside = length >= 2 * (kGap + half);
                if (series.stacking != StackingMode::None) {
                    // Beyond a stacked piece's end lies the next series' piece: the label
                    // stays inside its own, at its end (centred where it is too short).
                    center = fitsInside ? endPoint - dir * (kGap + half) : r.center();
                    inside = true;
                    break;
                }
                // Beyond the column's end while the plot has room for it there,
                // else inside that end: never across the column's edge.
                center = endPoint + dir * (kGap + half);
                const QPointF farEdge = center + dir * half;
                const bool roomOutside = c.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(farEdge);
                // With room neither outside nor inside, the label stays beyond the end.
                if (!roomOutside && fitsInside) {
                    center = endPoint - dir * (kGap + half);
                    inside = true;
                }
                break;
            }
            case DataLabelAlignment::Outer:
                center = endPoint + dir * (kGap + half);
                break;
            case DataLabelAlignment::Top:
                center = endPoint - dir * (kGap + half);
                inside = true;
                break;
            case DataLabelAlignment::Bottom:
                center = startPoint + dir * (kGap + half);
                inside = true;
                break;
            case DataLabelAlignment::Middle:
                center = r.center();
                inside = true;
                break;
            }
        } else {
            const QPointF p = seg.position;
            // up lies on the same screen axis as dir, so this comes out equal to dir: below the
            // point for a column-like direction pointing down.
            const QPointF side = dir.y() > 0 || dir.x() < 0 ? -up : up; // away from the base
            switch (s.labelAlignment) {
            case DataLabelAlignment::Auto:
            case DataLabelAlignment::Outer:
            case DataLabelAlignment::Top:
                center = p + side * (markerHalf + kGap + half);
                break;
            case DataLabelAlignment::Bottom:
                center = p - side * (markerHalf + kGap + half);
                break;
            case DataLabelAlignment::Middle:
                center = p;
                break;
            }
        }
        // Twice half is the label's whole length along dir, so Far and Near move it by exactly one
        // label outwards or inwards.
        if (s.alignment == ChartAlignment::Far)
            center += dir * (2 * half);
        else if (s.alignment == ChartAlignment::Near)
            center -= dir * (2 * half);
        center += s.offset;

        DataLabelGeometry label;
        label.pointIndex = seg.pointIndex;
        label.text = args.text;
        label.value = value;
        label.rect = QRectF(center.x() - box.width() / 2, center.y() - box.height() / 2, box.width(), box.height());
        const QColor pointColor = seg.color.isValid() ? seg.color : g.color;
        if (s.useSeriesColor)
            label.background = pointColor;
        else if (s.color.isValid())
            label.background = s.color;
        // An explicit colour wins, then contrast with the label's background, then with the column
        // it lies on. Otherwise the colour stays invalid and painting takes the theme's.
        if (s.textStyle.color.isValid())
            label.textColor = s.textStyle.color;
        else if (label.background.isValid())
            label.textColor = contrastTo(label.background);
        else if (inside)
            label.textColor = contrastTo(pointColor);
        g.dataLabels.push_back(label);
    }
}

// Goes through the labels from left to right, and one that has been placed is not moved again for
// those that follow. Labels of series with action None take no part: they neither move nor block
// others. Shift looks for a free spot first, while the remaining actions hide a colliding label at
// once.
void resolveDataLabelCollisions(const CartesianChartDescription &chart, std::vector<SeriesGeometry> &series,
                                const QRectF &plot)
{
    struct Ref {
        size_t s, l;
    };
    std::vector<Ref> refs;
    for (size_t s = 0; s < series.size() && s < chart.series.size(); ++s) {
        const auto action = chart.series[s]->dataLabelSettings.labelIntersectAction;
        if (action == DataLabelIntersectAction::None)
            continue;
        for (size_t l = 0; l < series[s].dataLabels.size(); ++l)
            refs.push_back({s, l});
    }
    const auto rectOf = [&](const Ref &r) -> QRectF & { return series[r.s].dataLabels[r.l].rect; };
    // Stable, so among labels with equal left edges the earlier series gets the place.
    std::stable_sort(refs.begin(), refs.end(),
                     [&](const Ref &a, const Ref &b) { return rectOf(a).left() < rectOf(b).left(); });
    std::vector<QRectF> placed;
    const auto collides = [&placed](const QRectF &r) -> const QRectF * {
        // Labels are in left-to-right order: only recent ones can reach this one.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            // The order is by left edge, so a wide label further back may still reach this one;
            // the 1000 px of slack allow for that.
            if (it->right() < r.left() - 1000)
                break;
            if (it->intersects(r))
                return &*it;
        }
        return nullptr;
    };
    for (const Ref &ref : refs) {
        QRectF &r = rectOf(ref);
        DataLabelGeometry &label = series[ref.s].dataLabels[ref.l];
        const auto action = chart.series[ref.s]->dataLabelSettings.labelIntersectAction;
        if (action == DataLabelIntersectAction::Shift) {
            // Kept inside the plot first.
            if (r.top() < plot.top())
                r.moveTop(plot.top());
            if (r.bottom() > plot.bottom())
                r.moveBottom(plot.bottom());
            if (r.left() < plot.left())
                r.moveLeft(plot.left());
            if (r.right() > plot.right())
                r.moveRight(plot.right());
            // Then moved up past what it covers; where the top is reached, down instead.
            const QRectF original = r;
            // The limit ends the search in a crowded spot, where each move can land on another
            // label. A hit with its top at 100 puts this label's bottom at 99.
            for (int tries = 0; tries < 20; ++tries) {
                const QRectF *hit = collides(r);
                if (!hit)
                    break;
                r.moveBottom(hit->top() - 1);
            }
            if (r.top() < plot.top() || collides(r)) {
                // The downward search starts again from the place inside the plot, not from where
                // the upward one ended.
                r = original;
                for (int tries = 0; tries < 20; ++tries) {
                    const QRectF *hit = collides(r);
                    if (!hit)
                        break;
                    r.moveTop(hit->bottom() + 1);
                }
                if (r.bottom() > plot.bottom() || collides(r)) {
                    // A hidden label gets its rect back and is not added to placed, so it blocks
                    // no later label.
                    r = original;
                    label.visible = false;
                    continue;
                }
            }
        } else if (collides(r)) {
            label.visible = false;
            continue;
        }
        placed.push_back(r);
    }
}

void paintDataLabels(QPainter &p, const CartesianSeries &series, const SeriesGeometry &g, const ChartTheme &theme)
{
    const DataLabelSettings &s = series.dataLabelSettings;
    if (g.dataLabels.empty())
        return;
    p.save();
    p.setFont(s.textStyle.font());
    // Multiplied, so an opacity set by the caller still counts: 0.5 with a label opacity of 0.8
    // gives 0.4.
    p.setOpacity(p.opacity() * s.opacity);
    for (const auto &l : g.dataLabels) {
        if (!l.visible)
            continue;
        p.save();
        // The origin moves to the label's centre so that rotation turns it in place; the box, also
        // the one a builder gets, is therefore centred on zero.
        p.translate(l.rect.center());
        if (s.angle != 0)
            p.rotate(s.angle);
        const QRectF box(-l.rect.width() / 2, -l.rect.height() / 2, l.rect.width(), l.rect.height());
        // A builder draws the whole label, so background, border and text are skipped; restore()
        // is needed here too because continue bypasses the one below.
        if (s.builder) {
            const DataLabelRenderArgs args{g.seriesIndex, l.pointIndex, l.value, l.text};
            s.builder(p, box, args);
            p.restore();
            continue;
        }
        if (l.background.isValid() || s.borderWidth > 0) {
            p.setPen(s.borderWidth > 0 ? QPen(s.borderColor.isValid() ? s.borderColor : theme.axisLine, s.borderWidth)
                                       : QPen(Qt::NoPen));
            p.setBrush(l.background.isValid() ? QBrush(l.background) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(box, s.borderRadius, s.borderRadius);
        }
        p.setPen(l.textColor.isValid() ? l.textColor : theme.text);
        p.drawText(box, Qt::AlignCenter, l.text);
        p.restore();
    }
    p.restore();
}

// Searches the series from last to first, so where labels of two series overlap the later one
// answers. Returns the series index and the label's index within dataLabels, which is not the
// point's index, or {-1, -1} when no label is hit.
std::pair<int, int> dataLabelAt(const std::vector<SeriesGeometry> &series, QPointF position)
{
    for (int s = int(series.size()) - 1; s >= 0; --s) {
        if (!series[size_t(s)].visible)
            continue;
        const auto &labels = series[size_t(s)].dataLabels;
        for (int l = 0; l < int(labels.size()); ++l) {
            if (labels[size_t(l)].visible && labels[size_t(l)].rect.contains(position))
                return {s, l};
        }
    }
    return {-1, -1};
}

} // namespace charts
