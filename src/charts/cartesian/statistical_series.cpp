/*
 * Computes and lays out histograms, box plots and error bars. For the first two, derive() reduces
 * raw values to plain chart data, and layout() works from the raw values again to add what that
 * data lacks: the normal curve, or quartiles, whiskers and outliers. Error bars have no derive
 * step; extendRanges() and layout() share errorAmounts(), so the axis ranges and the drawn bars
 * follow the same rule. The layouts only fill a SeriesGeometry, which the painters then draw.
 * Non-finite values are dropped before any statistic is taken.
 */
#include "charts/cartesian/statistical_series.h"

#include "charts/cartesian/series_painters.h"
#include "charts/core/chart_theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace charts {

namespace {

// Drops NaN and infinities, which would otherwise spoil sums and break the ordering that sort and
// minmax_element rely on.
std::vector<double> finite(std::span<const double> values)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values) {
        if (std::isfinite(v))
            out.push_back(v);
    }
    return out;
}

double meanOf(const std::vector<double> &v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// Sample standard deviation.
double deviationOf(const std::vector<double> &v)
{
    // The divisor is n - 1, so a single value has no deviation to compute and gives 0.
    if (v.size() < 2)
        return 0;
    const double m = meanOf(v);
    double sum = 0;
    for (double x : v)
        sum += (x - m) * (x - m);
    return std::sqrt(sum / double(v.size() - 1));
}

// Value at 1-based position p of sorted v, interpolating and clamping.
double atPosition(const std::vector<double> &v, double p)
{
    // v must not be empty, because clamp needs an upper bound of at least 1. Position 2.25 in {10,
    // 20, 40} has lower index 1 and fraction 0.25, giving 20 + 0.25 * 20 = 25.
    const double clamped = std::clamp(p, 1.0, double(v.size()));
    const auto lower = size_t(std::floor(clamped)) - 1;
    const double fraction = clamped - std::floor(clamped);
    // At the last position there is no next value to interpolate towards, and reading it would run
    // past the end.
    if (lower + 1 >= v.size())
        return v.back();
    return v[lower] + fraction * (v[lower + 1] - v[lower]);
}

double medianOf(const std::vector<double> &sorted, size_t from, size_t to) // [from, to)
{
    const size_t n = to - from;
    if (n == 0)
        return 0;
    // An odd count has one middle value; an even count averages the two around the middle. The
    // range must already be sorted.
    return n % 2 ? sorted[from + n / 2] : (sorted[from + n / 2 - 1] + sorted[from + n / 2]) / 2;
}

} // namespace

HistogramSeries::HistogramSeries()
{
    columnWidth = 1;
}

double HistogramSeries::binWidthFor(std::span<const double> raw) const
{
    // A zero, negative or non-finite interval counts as unset, since derive() divides by the
    // result.
    if (binInterval && *binInterval > 0 && std::isfinite(*binInterval))
        return *binInterval;
    const std::vector<double> v = finite(raw);
    if (v.size() < 2)
        return 1;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const double span = *hi - *lo;
    // Nine values spanning 12 give 12 / ceil(3) = 4 per bin. Equal values have no span, so the
    // width falls back to 1 to stay above zero.
    return span > 0 ? span / std::ceil(std::sqrt(double(v.size()))) : 1;
}

std::optional<DerivedData> HistogramSeries::derive(const SeriesData &d) const
{
    DerivedData out;
    const std::vector<double> v = finite(d.y);
    if (v.empty())
        return out;
    const double bin = binWidthFor(d.y);
    const double start = *std::min_element(v.begin(), v.end());
    const double last = *std::max_element(v.begin(), v.end());
    // The extra bin holds the greatest value when it falls exactly on an edge: from 0 to 12 in
    // steps of 4 there are 4 bins, the last starting at 12. The 1e-9 keeps a quotient such as
    // 2.9999999999 from being floored into the bin below.
    const auto bins = size_t(std::floor((last - start) / bin + 1e-9)) + 1;
    std::vector<double> counts(bins, 0);
    // Uses the same rounding as the bin count, with min() as a guard against an index past the
    // last bin.
    for (double x : v)
        counts[std::min(bins - 1, size_t(std::floor((x - start) / bin + 1e-9)))] += 1;
    for (size_t k = 0; k < bins; ++k) {
        // Each column's x is the centre of its bin: with start 0 and width 4, the first is at 2.
        out.data.x.push_back(start + (double(k) + 0.5) * bin);
        out.data.y.push_back(counts[k]);
    }
    out.pointValues = counts;
    return out;
}

void HistogramSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    layoutColumns(*this, c, columnWidth, spacing, g);
    if (!showNormalDistributionCurve)
        return;
    const std::vector<double> v = finite(data.y);
    const double sd = deviationOf(v);
    // Equal values have no spread, and the curve formula divides by sd.
    if (v.size() < 2 || sd <= 0)
        return;
    // The normal curve of the values, scaled to counts per bin.
    const double mean = meanOf(v), bin = binWidthFor(data.y);
    // Four deviations either side cover practically the whole curve; cutting to the x map's range
    // spends the 101 samples on the part within it.
    const double from = std::max(c.xMap.minimum, mean - 4 * sd), to = std::min(c.xMap.maximum, mean + 4 * sd);
    QPainterPath curve;
    constexpr int kSteps = 100;
    for (int k = 0; k <= kSteps; ++k) {
        const double x = from + (to - from) * k / kSteps;
        const double z = (x - mean) / sd;
        // The density has area 1, while the columns have an area of count times bin width, so the
        // density is multiplied by that. For 100 values, a bin of 2 and sd 5 the peak is 200 / (5
        // * 2.507), about 16.
        const double y = double(v.size()) * bin * std::exp(-z * z / 2) / (sd * std::sqrt(2 * std::numbers::pi));
        // The curve rises from the base line by the animation factor.
        const QPointF p = c.toPixel(x, c.base + (y - c.base) * c.animationFactor);
        if (k == 0)
            curve.moveTo(p);
        else
            curve.lineTo(p);
    }
    g.paths.push_back(curve);
}

namespace {

// Draws the columns first and the normal curve over them. The cast in paint() requires a
// HistogramSeries, which holds because only HistogramSeries::defaultPainter() hands this painter
// out.
class HistogramPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
               const ChartTheme &theme) const override
    {
        static const ColumnPainter columns;
        columns.paint(painter, g, series, theme);
        const auto &h = static_cast<const HistogramSeries &>(series);
        QPen pen(h.curveColor.isValid() ? h.curveColor : theme.text, h.curveWidth);
        if (!h.curveDashArray.isEmpty() && h.curveWidth > 0) {
            QList<qreal> dashes;
            // QPen measures dashes in pen widths, so dividing keeps the given lengths: {6, 3} at
            // width 2 becomes {3, 1.5}. A zero width is excluded above because of this division.
            for (qreal d : h.curveDashArray)
                dashes << d / h.curveWidth;
            pen.setDashPattern(dashes);
        }
        painter.setPen(pen);
        // Without this, a brush left by the column painter would fill the area enclosed by the
        // curve.
        painter.setBrush(Qt::NoBrush);
        for (const auto &path : g.paths)
            painter.drawPath(path);
    }
};

} // namespace

const SegmentPainter &HistogramSeries::defaultPainter() const
{
    static const HistogramPainter painter;
    return painter;
}

// Sorts the finite values, finds the quartiles by the chosen mode, then splits the values at the
// fences into whisker range and outliers. With no finite value, valid stays false, and callers
// must check it before using the numbers.
BoxStatistics boxStatistics(std::vector<double> values, BoxPlotMode mode)
{
    BoxStatistics s;
    values = finite(values);
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    s.valid = true;
    s.minimum = values.front();
    s.maximum = values.back();
    s.mean = meanOf(values);
    switch (mode) {
    case BoxPlotMode::Exclusive:
        // For {1, 2, 3, 4} the positions are 1.25, 2.5 and 3.75, so the quartiles are 1.25 and
        // 3.75. For very small n the positions fall outside the data and atPosition() clamps them.
        s.lowerQuartile = atPosition(values, 0.25 * double(n + 1));
        s.median = atPosition(values, 0.5 * double(n + 1));
        s.upperQuartile = atPosition(values, 0.75 * double(n + 1));
        break;
    case BoxPlotMode::Inclusive:
        // Positions run from 1 to n, so the same {1, 2, 3, 4} gives the narrower quartiles 1.75
        // and 3.25.
        s.lowerQuartile = atPosition(values, 0.25 * double(n - 1) + 1);
        s.median = atPosition(values, 0.5 * double(n - 1) + 1);
        s.upperQuartile = atPosition(values, 0.75 * double(n - 1) + 1);
        break;
    case BoxPlotMode::Normal:
        s.median = medianOf(values, 0, n);
        // With an odd count the middle value belongs to neither half: five values use indexes 0-1
        // and 3-4. A single value has empty halves, for which medianOf() would return 0, so the
        // value itself is used.
        s.lowerQuartile = n < 2 ? values[0] : medianOf(values, 0, n / 2);
        s.upperQuartile = n < 2 ? values[0] : medianOf(values, (n + 1) / 2, n);
        break;
    }
    const double box = s.upperQuartile - s.lowerQuartile;
    const double lowFence = s.lowerQuartile - 1.5 * box, highFence = s.upperQuartile + 1.5 * box;
    // Each whisker starts at the opposite quartile so that the loop can settle it on a real value,
    // even one inside an interpolated box. In Normal mode {1, 2, 3, 4, 5, 6, 7, 30} has quartiles
    // 2.5 and 6.5 and fences -3.5 and 12.5, so 30 is an outlier and the whiskers end at 1 and 7.
    s.lowerWhisker = s.upperQuartile;
    s.upperWhisker = s.lowerQuartile;
    for (double v : values) {
        if (v < lowFence || v > highFence) {
            s.outliers.push_back(v);
            continue;
        }
        s.lowerWhisker = std::min(s.lowerWhisker, v);
        s.upperWhisker = std::max(s.upperWhisker, v);
    }
    return s;
}

BoxAndWhiskerSeries::BoxAndWhiskerSeries()
{
    borderWidth = 1;
    markerSettings.width = markerSettings.height = 8;
}

std::optional<DerivedData> BoxAndWhiskerSeries::derive(const SeriesData &d) const
{
    DerivedData out;
    out.data = d;
    // Covers both the points in data and the entries in values; a point without usable values
    // stays kEmpty.
    const size_t n = std::max<size_t>(size_t(d.size()), values.size());
    out.data.y.assign(n, kEmpty);
    out.data.low.assign(n, kEmpty);
    // With neither x values nor categories, the points sit at 0, 1, 2 and so on.
    if (d.x.empty() && !d.hasCategories()) {
        for (size_t i = 0; i < n; ++i)
            out.data.x.push_back(double(i));
    }
    out.pointValues.assign(n, kEmpty);
    for (size_t i = 0; i < values.size(); ++i) {
        const BoxStatistics s = boxStatistics(values[i], boxPlotMode);
        if (!s.valid)
            continue;
        // The extent comes from all finite values, so it includes the outliers beyond the
        // whiskers.
        out.data.y[i] = s.maximum;
        out.data.low[i] = s.minimum;
        out.pointValues[i] = s.median;
    }
    return out;
}

void BoxAndWhiskerSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const double groupWidth = c.slotWidth * columnWidth;
    const double each = groupWidth / std::max(1, c.sideBySideCount);
    const double inset = each * std::clamp(spacing, 0.0, 1.0) / 2;
    const double grow = c.animationFactor;
    for (size_t i = 0; i < values.size() && i < c.x.size(); ++i) {
        const BoxStatistics s = boxStatistics(values[i], boxPlotMode);
        if (!s.valid)
            continue;
        // The slot's group width is shared among the side-by-side series. With slot width 1,
        // columnWidth 0.7, two series and no spacing, the first box at x = 3 runs from 2.65 to 3.
        const double left = c.x[i] - groupWidth / 2 + c.sideBySideIndex * each + inset;
        const double right = left + each - 2 * inset;
        const double mid = (left + right) / 2;
        // While animating, everything grows out of the median.
        const auto at = [&](double v) { return s.median + (v - s.median) * grow; };
        SegmentGeometry seg;
        seg.pointIndex = int(i);
        // Pixel y usually runs opposite to the values, so the corners may come out swapped;
        // normalized() keeps width and height positive.
        seg.rect = QRectF(c.toPixel(left, at(s.lowerQuartile)), c.toPixel(right, at(s.upperQuartile))).normalized();
        seg.position = c.toPixel(mid, at(s.upperWhisker));
        seg.color = c.data->pointColor(int(i));
        g.segments.push_back(seg);
        const int idx = int(i);
        g.lines.push_back({idx, LineRole::Median, QLineF(c.toPixel(left, s.median), c.toPixel(right, s.median)), {}});
        g.lines.push_back({idx, LineRole::Whisker,
                           QLineF(c.toPixel(mid, at(s.upperQuartile)), c.toPixel(mid, at(s.upperWhisker))), {}});
        g.lines.push_back({idx, LineRole::Whisker,
                           QLineF(c.toPixel(mid, at(s.lowerQuartile)), c.toPixel(mid, at(s.lowerWhisker))), {}});
        // A quarter to each side makes the caps half as wide as the box.
        const double capHalf = (right - left) / 4;
        g.lines.push_back({idx, LineRole::WhiskerEnd,
                           QLineF(c.toPixel(mid - capHalf, at(s.upperWhisker)), c.toPixel(mid + capHalf, at(s.upperWhisker))),
                           {}});
        g.lines.push_back({idx, LineRole::WhiskerEnd,
                           QLineF(c.toPixel(mid - capHalf, at(s.lowerWhisker)), c.toPixel(mid + capHalf, at(s.lowerWhisker))),
                           {}});
        if (showMean)
            g.marks.push_back({idx, PointMarkRole::Mean, c.toPixel(mid, at(s.mean))});
        for (double o : s.outliers)
            g.marks.push_back({idx, PointMarkRole::Outlier, c.toPixel(mid, at(o))});
    }
}

const SegmentPainter &BoxAndWhiskerSeries::defaultPainter() const
{
    static const CompositePainter painter;
    return painter;
}

ErrorBarSeries::ErrorBarSeries()
{
    width = 1;
}

// Works out symmetric amounts by type, or separate ones for Custom, and applies the direction
// last, so it can cancel a side of any type.
std::pair<double, double> ErrorBarSeries::errorAmounts(double v, std::span<const double> values, bool vertical) const
{
    const double amount = vertical ? verticalErrorValue : horizontalErrorValue;
    double below = 0, above = 0;
    switch (type) {
    case ErrorBarType::Fixed:
        below = above = amount;
        break;
    case ErrorBarType::Percentage:
        // The absolute value keeps the amount positive for negative points: 10 percent of -50 is
        // 5.
        below = above = std::abs(v) * amount / 100;
        break;
    case ErrorBarType::StandardDeviation:
        below = above = amount * deviationOf(finite(values));
        break;
    case ErrorBarType::StandardError: {
        const std::vector<double> f = finite(values);
        // The deviation divided by the root of the finite count; the check avoids dividing by
        // zero.
        below = above = f.empty() ? 0 : amount * deviationOf(f) / std::sqrt(double(f.size()));
        break;
    }
    case ErrorBarType::Custom:
        below = vertical ? verticalNegativeErrorValue : horizontalNegativeErrorValue;
        above = vertical ? verticalPositiveErrorValue : horizontalPositiveErrorValue;
        break;
    }
    if (direction == ErrorBarDirection::Plus)
        below = 0;
    else if (direction == ErrorBarDirection::Minus)
        above = 0;
    return {below, above};
}

void ErrorBarSeries::extendRanges(std::span<const double> x, std::span<const double> y, DataRange &xRange,
                                  DataRange &yRange) const
{
    // Includes the full error amounts, without the animation factor, so the ranges do not depend
    // on how far the bars have grown.
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (std::isnan(y[i]))
            continue;
        if (mode != ErrorBarMode::Horizontal) {
            const auto [below, above] = errorAmounts(y[i], y, true);
            yRange.include(y[i] - below);
            yRange.include(y[i] + above);
        }
        if (mode != ErrorBarMode::Vertical) {
            const auto [below, above] = errorAmounts(x[i], x, false);
            xRange.include(x[i] - below);
            xRange.include(x[i] + above);
        }
    }
}

void ErrorBarSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    const double cap = capLength / 2;
    for (size_t i = 0; i < c.x.size(); ++i) {
        const double y = c.yHigh[i];
        if (std::isnan(y))
            continue;
        const int idx = int(i);
        const QPointF p = c.toPixel(c.x[i], y);
        SegmentGeometry seg;
        seg.pointIndex = idx;
        seg.position = p;
        seg.color = c.data->pointColor(idx);
        g.segments.push_back(seg);
        const auto addBar = [&](QPointF from, QPointF to, bool capAcrossX) {
            g.lines.push_back({idx, LineRole::ErrorBar, QLineF(from, to), seg.color});
            // A bar of no length, as at animation factor 0, gets no cap.
            if (from == to)
                return;
            // The cap is offset in pixels, so its size does not depend on the axis scale.
            const QPointF d = capAcrossX ? QPointF(cap, 0) : QPointF(0, cap);
            g.lines.push_back({idx, LineRole::ErrorCap, QLineF(to - d, to + d), seg.color});
        };
        if (mode != ErrorBarMode::Horizontal) {
            // The amount comes from the raw y values, while the bar itself starts at yHigh.
            const auto [below, above] = errorAmounts(c.rawY[i], c.rawY, true);
            const double f = c.animationFactor;
            // Amounts of zero or less draw nothing. In a transposed chart a vertical error runs
            // sideways on screen, so its cap direction flips too.
            if (above > 0)
                addBar(p, c.toPixel(c.x[i], y + above * f), !c.transposed);
            if (below > 0)
                addBar(p, c.toPixel(c.x[i], y - below * f), !c.transposed);
        }
        if (mode != ErrorBarMode::Vertical) {
            const auto [below, above] = errorAmounts(c.x[i], c.x, false);
            const double f = c.animationFactor;
            if (above > 0)
                addBar(p, c.toPixel(c.x[i] + above * f, y), c.transposed);
            if (below > 0)
                addBar(p, c.toPixel(c.x[i] - below * f, y), c.transposed);
        }
    }
}

const SegmentPainter &ErrorBarSeries::defaultPainter() const
{
    static const CompositePainter painter;
    return painter;
}

} // namespace charts
