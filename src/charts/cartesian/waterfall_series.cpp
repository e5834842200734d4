/*
 * Turns a list of changes into floating bars joined by connector lines. derive() replaces each
 * value by a low and a high end taken from a running total, layout() places the bars as columns
 * and adds the connectors between them, and the painter draws the connectors first so that the
 * bars cover their ends.
 */
#include "charts/cartesian/waterfall_series.h"

#include "charts/cartesian/series_painters.h"
#include "charts/core/chart_theme.h"

#include <QPainter>

#include <cmath>

namespace charts {

// Values 10, -3, an intermediate sum, 5 and a total sum give bars 0 to 10, 10 to 7, 0 to 7, 7 to
// 12 and 0 to 12.
std::optional<DerivedData> WaterfallSeries::derive(const SeriesData &d) const
{
    DerivedData out;
    out.data = d;
    const size_t n = size_t(d.size());
    out.data.low.assign(n, kEmpty);
    out.data.pointColors.assign(n, QColor());
    out.pointValues.assign(n, kEmpty);
    out.labelValues.assign(n, kEmpty);
    double running = 0, lastSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const int idx = int(i);
        QColor color = d.pointColor(idx);
        // Tested first, so a point marked as both kinds of sum is drawn as a total.
        if (isTotalSum(idx)) {
            out.data.low[i] = 0;
            out.data.y[i] = running;
            // A total also moves the start of the next intermediate sum.
            lastSum = running;
            if (!color.isValid())
                color = totalSumColor;
        } else if (isIntermediateSum(idx)) {
            out.data.low[i] = lastSum;
            out.data.y[i] = running;
            lastSum = running;
            if (!color.isValid())
                color = intermediateSumColor;
        } else {
            const double v = d.y[i];
            // A missing value keeps its empty entries and leaves the running total alone, so the
            // next bar starts where the last one ended.
            if (std::isnan(v))
                continue;
            out.data.low[i] = running;
            running += v;
            out.data.y[i] = running;
            if (!color.isValid() && v < 0)
                color = negativePointsColor;
        }
        out.data.pointColors[i] = color;
        out.pointValues[i] = running;
        out.labelValues[i] = isTotalSum(idx) || isIntermediateSum(idx) ? running - out.data.low[i] : d.y[i];
    }
    return out;
}

void WaterfallSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    // Has to come first: it fills the segments that the connectors are measured from.
    layoutColumns(*this, c, columnWidth, spacing, g);
    // Connectors: level with each bar's running total, from its far side to the next bar.
    const SegmentGeometry *previous = nullptr;
    double previousTotal = 0;
    for (const auto &s : g.segments) {
        const auto i = size_t(s.pointIndex);
        // The first bar has nothing before it, so n bars get n - 1 connectors.
        if (previous) {
            const QPointF from = c.transposed ? QPointF(c.yMap.toPixel(previousTotal), previous->rect.bottom())
                                              : QPointF(previous->rect.right(), c.yMap.toPixel(previousTotal));
            const QPointF to = c.transposed ? QPointF(from.x(), s.rect.top()) : QPointF(s.rect.left(), from.y());
            g.lines.push_back({previous->pointIndex, LineRole::Connector, QLineF(from, to), connectorLineSettings.color});
        }
        previous = &s;
        previousTotal = c.yHigh[i];
    }
}

namespace {

class WaterfallPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
               const ChartTheme &theme) const override
    {
        const auto &w = static_cast<const WaterfallSeries &>(series);
        QPen pen(w.connectorLineSettings.color.isValid() ? w.connectorLineSettings.color : theme.axisLine,
                 w.connectorLineSettings.width);
        if (!w.connectorLineSettings.dashArray.isEmpty() && w.connectorLineSettings.width > 0) {
            QList<qreal> dashes;
            for (qreal d : w.connectorLineSettings.dashArray)
                dashes << d / w.connectorLineSettings.width;
            pen.setDashPattern(dashes);
        }
        // A pen of width 0 would still paint a hairline, so such connectors are skipped
        // altogether.
        if (w.connectorLineSettings.width > 0) {
            painter.setPen(pen);
            for (const auto &l : g.lines)
                painter.drawLine(l.line);
        }
        static const ColumnPainter columns;
        columns.paint(painter, g, series, theme);
    }
};

} // namespace

const SegmentPainter &WaterfallSeries::defaultPainter() const
{
    // Shared by all waterfall series, which works because the painter holds no state; being
    // static, it outlives the returned reference.
    static const WaterfallPainter painter;
    return painter;
}

} // namespace charts
