/*
 * Turns column data into pixel rectangles, one per point or, for dense data, one per pixel step
 * along the x axis. The series class only hands its own width and spacing to the free layout
 * function. That function reads positions, axis maps and the side-by-side place from the layout
 * context and appends to the geometry's segments, which the data label layout reads afterwards.
 */
#include "charts/cartesian/column_series.h"

#include "charts/cartesian/series_painters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace charts {

void layoutColumns(const CartesianSeries &series, const SeriesLayoutContext &c, double columnWidth, double spacing,
                   SeriesGeometry &g)
{
    // A slot 1 wide with columnWidth 0.7 and two series gives each 0.35; spacing 0.2 takes 0.035
    // from either side, so the first series' column at x = 3 runs from 2.685 to 2.965.
    const double groupWidth = c.slotWidth * columnWidth;
    const double each = groupWidth / std::max(1, c.sideBySideCount);
    const double inset = each * std::clamp(spacing, 0.0, 1.0) / 2;
    const size_t n = c.x.size();
    const double pixels = c.transposed ? c.plotArea.height() : c.plotArea.width();
    // A 500 px plot merges from 1001 points on. Ascending x keeps the points of one pixel
    // consecutive; linear axes and columns that start at the base are needed because the loop
    // replaces toPixel by a scale and an offset.
    const bool merge = double(n) > 2 * pixels && c.xAscending && c.data->pointColors.empty() &&
                       !series.dataLabelSettings.isVisible && !series.pointPainter && !c.xMap.logarithmic &&
                       !c.yMap.logarithmic && c.yLow.empty();
    if (merge) {
        // Linear maps, unrolled: pixel = a * value + b.
        const double xa = (c.xMap.pixelEnd - c.xMap.pixelStart) / (c.xMap.maximum - c.xMap.minimum);
        const double xb = c.xMap.pixelStart - xa * c.xMap.minimum;
        const double ya = (c.yMap.pixelEnd - c.yMap.pixelStart) / (c.yMap.maximum - c.yMap.minimum);
        const double yb = c.yMap.pixelStart - ya * c.yMap.minimum;
        const double offset = -groupWidth / 2 + c.sideBySideIndex * each + inset;
        const double width = each - 2 * inset;
        const double basePx = ya * c.base + yb;
        SegmentGeometry cur;
        long key = std::numeric_limits<long>::min();
        double lo = 0, hi = 0, best = -1, a0 = 0, a1 = 0;
        // Emits the pixel step gathered so far; the key's starting value means there is none yet.
        // The last step needs the extra call after the loop.
        const auto flush = [&] {
            if (key == std::numeric_limits<long>::min())
                return;
            cur.rect = c.transposed ? QRectF(QPointF(lo, a0), QPointF(hi, a1)).normalized()
                                    : QRectF(QPointF(a0, lo), QPointF(a1, hi)).normalized();
            g.segments.push_back(cur);
        };
        g.segments.reserve(size_t(pixels) + 2);
        for (size_t i = 0; i < n; ++i) {
            const double high = c.yHigh[i];
            if (std::isnan(high))
                continue;
            const double left = xa * (c.x[i] + offset) + xb;
            const double right = xa * (c.x[i] + offset + width) + xb;
            const double top = ya * high + yb;
            // floor() without a library call: this loop runs once per point.
            const double edge = std::min(left, right);
            // The cast truncates toward zero, so negatives need the next line: 2.7 gives 2, while
            // -2.3 gives -2 and is then lowered to -3.
            long k = long(edge);
            k -= edge < double(k);
            if (k != key) {
                flush();
                key = k;
                lo = std::min(top, basePx);
                hi = std::max(top, basePx);
                a0 = std::min(left, right);
                a1 = std::max(left, right);
                // Less than any height, so the step's first point replaces the previous step's
                // pointIndex and position even when its column is flat.
                best = -1;
            } else {
                lo = std::min(lo, top);
                hi = std::max(hi, top);
                a0 = std::min(a0, std::min(left, right));
                a1 = std::max(a1, std::max(left, right));
            }
            const double height = std::abs(top - basePx);
            if (height > best) {
                best = height;
                cur.pointIndex = int(i);
                const double mid = (left + right) / 2;
                cur.position = c.transposed ? QPointF(top, mid) : QPointF(mid, top);
            }
        }
        flush();
        return;
    }
    g.segments.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double high = c.yHigh[i];
        if (std::isnan(high))
            continue;
        const double low = c.low(i);
        if (std::isnan(low))
            continue;
        const double left = c.x[i] - groupWidth / 2 + c.sideBySideIndex * each + inset;
        const double right = left + each - 2 * inset;
        // Screen y grows downwards and an axis may be inversed, so the corners can arrive swapped;
        // normalized() makes width and height positive again.
        const QRectF rect = QRectF(c.toPixel(left, low), c.toPixel(right, high)).normalized();
        SegmentGeometry s;
        s.pointIndex = int(i);
        s.rect = rect;
        s.position = c.toPixel((left + right) / 2, high);
        s.color = c.data->pointColor(int(i));
        g.segments.push_back(s);
    }
}

void ColumnSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    layoutColumns(*this, c, columnWidth, spacing, g);
}

const SegmentPainter &ColumnSeries::defaultPainter() const
{
    static const ColumnPainter painter;
    return painter;
}

} // namespace charts
