#include "charts/cartesian/column_series.h"

#include "charts/cartesian/series_painters.h"

#include <cmath>

namespace charts {

void ColumnSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const double groupWidth = c.slotWidth * columnWidth;
    const double each = groupWidth / std::max(1, c.sideBySideCount);
    const double inset = each * std::clamp(spacing, 0.0, 1.0) / 2;
    const size_t n = c.x.size();
    g.segments.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double high = c.yHigh[i];
        if (std::isnan(high))
            continue;
        const double left = c.x[i] - groupWidth / 2 + c.sideBySideIndex * each + inset;
        const double right = left + each - 2 * inset;
        const QRectF rect = QRectF(c.toPixel(left, c.low(i)), c.toPixel(right, high)).normalized();
        SegmentGeometry s;
        s.pointIndex = int(i);
        s.rect = rect;
        s.position = c.toPixel((left + right) / 2, high);
        s.color = data.pointColor(int(i));
        g.segments.push_back(s);
    }
}

const SegmentPainter &ColumnSeries::defaultPainter() const
{
    static const ColumnPainter painter;
    return painter;
}

} // namespace charts
