#include "charts/cartesian/financial_series.h"

#include "charts/cartesian/series_painters.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace charts {

namespace {

// A point whose values are all equal is still drawn: its hi-lo line of no
// length becomes a short mark across where the line would run, several pixels
// wide beside the other points' strokes, and its body a thin bar.
constexpr double kSameValueMark = 8; // pixels across; never wider than the point's band
constexpr double kSameValueBody = 2; // pixels a body of equal open and close still spans
constexpr double kMinBarHit = 8;     // a thin bar or a point of equal values is still easy to hit

// Turns a line of no length into the same-value mark; band is the point's width
// in pixels.
QLineF visibleMark(QLineF line, bool acrossX, bool show, double band)
{
    if (!show || line.length() >= 1)
        return line;
    const QPointF c = line.center();
    const double half = std::clamp(band, 1.0, kSameValueMark) / 2;
    const QPointF d = acrossX ? QPointF(half, 0) : QPointF(0, half);
    return QLineF(c - d, c + d);
}

// A body of equal open and close is still a thin bar across the candle.
void keepBodyVisible(QRectF &body, bool transposed)
{
    if (transposed && body.width() < kSameValueBody)
        body.adjust(-(kSameValueBody - body.width()) / 2, 0, (kSameValueBody - body.width()) / 2, 0);
    else if (!transposed && body.height() < kSameValueBody)
        body.adjust(0, -(kSameValueBody - body.height()) / 2, 0, (kSameValueBody - body.height()) / 2);
}

// The width of a point's band in pixels.
double bandPixels(const SeriesLayoutContext &c, double left, double right, double value)
{
    return QLineF(c.toPixel(left, value), c.toPixel(right, value)).length();
}

// One price bar with its horizontal extent; absent when any of its four values is empty.
struct PriceBar {
    int idx;
    double high, low, open, close;
    double left, right, mid;
    double center; // values grow out of the middle of the bar while it animates in
    double at(double v, double factor) const { return center + (v - center) * factor; }
};

std::optional<PriceBar> priceBar(const SeriesLayoutContext &c, size_t i, std::pair<double, double> extent)
{
    const int idx = int(i);
    const double high = c.yHigh[i], low = c.low(i);
    const double open = SeriesData::at(c.data->open, idx), close = SeriesData::at(c.data->close, idx);
    if (std::isnan(high) || std::isnan(low) || std::isnan(open) || std::isnan(close))
        return std::nullopt;
    const auto [left, right] = extent;
    return PriceBar{idx, high, low, open, close, left, right, (left + right) / 2, (high + low) / 2};
}

} // namespace

std::pair<double, double> FinancialSeries::pieceExtent(const SeriesLayoutContext &c, size_t i) const
{
    const double groupWidth = c.slotWidth * columnWidth;
    const double each = groupWidth / std::max(1, c.sideBySideCount);
    const double inset = each * std::clamp(spacing, 0.0, 1.0) / 2;
    const double left = c.x[i] - groupWidth / 2 + c.sideBySideIndex * each + inset;
    return {left, left + each - 2 * inset};
}

const SegmentPainter &FinancialSeries::defaultPainter() const
{
    static const CompositePainter painter;
    return painter;
}

std::optional<PriceValues> pricesOf(const CartesianSeries &series, int i)
{
    if (!dynamic_cast<const FinancialSeries *>(&series))
        return std::nullopt;
    const SeriesData &d = series.data;
    PriceValues prices{kEmpty, SeriesData::at(d.y, i), SeriesData::at(d.low, i), kEmpty};
    if (!dynamic_cast<const HiloSeries *>(&series)) {
        prices.open = SeriesData::at(d.open, i);
        prices.close = SeriesData::at(d.close, i);
    }
    return prices;
}

int FinancialSeries::hitTest(const SeriesGeometry &g, QPointF p) const
{
    if (!g.visible)
        return -1;
    // Each bar's bounds: its wick or hi-lo line, its ticks and its body together.
    std::vector<QRectF> bars;
    const auto include = [&bars](int index, const QRectF &r) {
        if (index < 0)
            return;
        if (bars.size() <= size_t(index))
            bars.resize(size_t(index) + 1);
        QRectF &bar = bars[size_t(index)];
        bar = bar.isNull() ? r : bar.united(r);
    };
    for (const SegmentLine &l : g.lines)
        include(l.pointIndex, QRectF(l.line.p1(), l.line.p2()).normalized());
    for (const SegmentGeometry &s : g.segments) {
        if (!s.rect.isNull())
            include(s.pointIndex, s.rect);
    }
    // Later bars are drawn over earlier ones: they answer first.
    for (size_t i = bars.size(); i-- > 0;) {
        if (!bars[i].isNull() && hitArea(bars[i], kMinBarHit).contains(p))
            return int(i);
    }
    return -1;
}

void HiloSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    for (size_t i = 0; i < c.x.size(); ++i) {
        const double high = c.yHigh[i], low = c.low(i);
        if (std::isnan(high) || std::isnan(low))
            continue;
        const int idx = int(i);
        const auto [left, right] = pieceExtent(c, i);
        const double mid = (left + right) / 2;
        const double f = c.animationFactor, center = (high + low) / 2;
        const QLineF line(c.toPixel(mid, center + (low - center) * f),
                          c.toPixel(mid, center + (high - center) * f));
        SegmentGeometry s;
        s.pointIndex = idx;
        s.position = c.toPixel(mid, high);
        s.color = c.data->pointColor(idx);
        g.segments.push_back(s);
        g.lines.push_back(
            {idx, LineRole::HighLow,
             visibleMark(line, !c.transposed, showIndicationForSameValues, bandPixels(c, left, right, high)),
             s.color});
    }
}

void HiloOpenCloseSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const SeriesData &d = *c.data;
    for (size_t i = 0; i < c.x.size(); ++i) {
        const auto bar = priceBar(c, i, pieceExtent(c, i));
        if (!bar)
            continue;
        const auto &[idx, high, low, open, close, left, right, mid, center] = *bar;
        const auto at = [&](double v) { return bar->at(v, c.animationFactor); };
        QColor color = d.pointColor(idx);
        if (!color.isValid())
            color = close > open ? bullColor : bearColor;
        SegmentGeometry s;
        s.pointIndex = idx;
        s.position = c.toPixel(mid, high);
        s.color = color;
        g.segments.push_back(s);
        g.lines.push_back(
            {idx, LineRole::HighLow,
             visibleMark(QLineF(c.toPixel(mid, at(low)), c.toPixel(mid, at(high))), !c.transposed,
                         showIndicationForSameValues, bandPixels(c, left, right, high)),
             color});
        g.lines.push_back(
            {idx, LineRole::Open, QLineF(c.toPixel(left, at(open)), c.toPixel(mid, at(open))), color});
        g.lines.push_back(
            {idx, LineRole::Close, QLineF(c.toPixel(mid, at(close)), c.toPixel(right, at(close))), color});
    }
}

bool CandleSeries::layoutMerged(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const SeriesData &d = *c.data;
    const size_t n = c.x.size();
    const double pixels = c.transposed ? c.plotArea.height() : c.plotArea.width();
    if (double(n) <= pixels || !c.xAscending || c.animationFactor < 1 || !d.pointColors.empty() ||
        dataLabelSettings.isVisible || pointPainter || c.xMap.logarithmic)
        return false;
    // One candle per pixel column: its wick from the lowest low to the highest
    // high, its body from the first open to the last close. The mark answers
    // for the candle with the highest high and takes its colour, as a
    // tooltip on it does.
    struct Look {
        bool bull = true, hollow = false;
    };
    const auto lookOf = [&](double open, double close, double previousClose) {
        if (enableSolidCandles)
            return Look{close > open, false};
        return Look{std::isnan(previousClose) || close >= previousClose, close > open};
    };
    struct Group {
        long key = 0;
        int first = -1, top = -1;
        double high = 0, low = 0, open = 0, close = 0;
        double midFrom = 0, midTo = 0;
        Look look;
    } m;
    const auto flush = [&] {
        if (m.first < 0)
            return;
        const auto [bull, hollow] = m.look;
        const double mid = (m.midFrom + m.midTo) / 2;
        const auto at = [&](double along, double value) {
            const double across = c.yMap.toPixel(value);
            return c.transposed ? QPointF(across, along) : QPointF(along, across);
        };
        SegmentGeometry s;
        s.pointIndex = m.top;
        // Spans the candles' middles here; widened below.
        const QPointF a = at(m.midFrom, m.open), b = at(m.midTo, m.close);
        s.rect = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        if (showIndicationForSameValues)
            keepBodyVisible(s.rect, c.transposed);
        s.position = at(mid, m.high);
        s.color = bull ? bullColor : bearColor;
        s.hollow = hollow;
        g.segments.push_back(s);
        g.lines.push_back(
            {m.top, LineRole::HighLow, QLineF(at(mid, m.high), at(mid, std::max(m.open, m.close))), s.color});
        g.lines.push_back(
            {m.top, LineRole::HighLow, QLineF(at(mid, std::min(m.open, m.close)), at(mid, m.low)), s.color});
    };
    const size_t first = g.segments.size();
    g.segments.reserve(first + size_t(pixels) + 2);
    g.lines.reserve(g.lines.size() + 2 * size_t(pixels) + 4);
    double previousClose = kEmpty;
    for (size_t i = 0; i < n; ++i) {
        const auto bar = priceBar(c, i, pieceExtent(c, i));
        if (!bar)
            continue;
        const double mid = c.xMap.toPixel(bar->mid);
        const long key = long(std::floor(mid));
        if (m.first < 0 || key != m.key) {
            flush();
            m = Group{
                key,       bar->idx,   bar->idx, bar->high, bar->low,
                bar->open, bar->close, mid,      mid,       lookOf(bar->open, bar->close, previousClose)};
        } else {
            if (bar->high > m.high) {
                m.high = bar->high;
                m.top = bar->idx;
                m.look = lookOf(bar->open, bar->close, previousClose);
            }
            m.low = std::min(m.low, bar->low);
            m.close = bar->close;
            m.midFrom = std::min(m.midFrom, mid);
            m.midTo = std::max(m.midTo, mid);
        }
        previousClose = bar->close;
    }
    flush();
    // A candle's wick is drawn as wide as the narrowest body (a pixel at least):
    // every mark is made as wide as the wicks it stands for reach, so that its
    // wick covers them.
    double spread = 0;
    for (size_t k = first; k < g.segments.size(); ++k) {
        const QRectF &r = g.segments[k].rect;
        spread = std::max(spread, c.transposed ? r.height() : r.width());
    }
    const double width = 1 + spread;
    for (size_t k = first; k < g.segments.size(); ++k) {
        SegmentGeometry &s = g.segments[k];
        const double mid = c.transposed ? s.position.y() : s.position.x();
        if (c.transposed)
            s.rect = QRectF(s.rect.left(), mid - width / 2, s.rect.width(), width);
        else
            s.rect = QRectF(mid - width / 2, s.rect.top(), width, s.rect.height());
    }
    return true;
}

void CandleSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    if (layoutMerged(c, g))
        return;
    const SeriesData &d = *c.data;
    g.segments.reserve(g.segments.size() + c.x.size());
    g.lines.reserve(g.lines.size() + 2 * c.x.size());
    double previousClose = kEmpty;
    for (size_t i = 0; i < c.x.size(); ++i) {
        const auto bar = priceBar(c, i, pieceExtent(c, i));
        if (!bar)
            continue;
        const auto &[idx, high, low, open, close, left, right, mid, center] = *bar;
        const auto at = [&](double v) { return bar->at(v, c.animationFactor); };
        bool bull = close > open;
        bool hollow = false;
        if (!enableSolidCandles) {
            bull = std::isnan(previousClose) || close >= previousClose;
            hollow = close > open;
        }
        previousClose = close;
        QColor color = d.pointColor(idx);
        if (!color.isValid())
            color = bull ? bullColor : bearColor;
        SegmentGeometry s;
        s.pointIndex = idx;
        const QPointF a = c.toPixel(left, at(open)), b = c.toPixel(right, at(close));
        s.rect = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        if (showIndicationForSameValues)
            keepBodyVisible(s.rect, c.transposed);
        s.position = c.toPixel(mid, high);
        s.color = color;
        s.hollow = hollow;
        g.segments.push_back(s);
        g.lines.push_back({idx, LineRole::HighLow,
                           QLineF(c.toPixel(mid, at(high)), c.toPixel(mid, at(std::max(open, close)))),
                           color});
        g.lines.push_back({idx, LineRole::HighLow,
                           QLineF(c.toPixel(mid, at(std::min(open, close))), c.toPixel(mid, at(low))),
                           color});
    }
}

} // namespace charts
