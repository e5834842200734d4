#include "charts/cartesian/line_reduction.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace charts {

namespace {

// A reduced point, along and across the line's direction; band: the segment
// that ends here belongs to a column drawn as a band.
struct RunPoint {
    double along, across;
    bool band;
};

// One pixel column's extremes, in the order they occur.
struct Column {
    bool used = false;
    long key = 0;
    double firstA = 0, firstC = 0, lastA = 0, lastC = 0, lowA = 0, lowC = 0, highA = 0, highC = 0;
    size_t lowIndex = 0, highIndex = 0;

    void flushInto(std::vector<RunPoint> &run, double penWidth) const
    {
        if (!used)
            return;
        const bool band = penWidth > 0 && (highC - lowC) - std::abs(lastC - firstC) >= penWidth;
        run.push_back({firstA, firstC, band});
        if (lowIndex < highIndex) {
            run.push_back({lowA, lowC, band});
            run.push_back({highA, highC, band});
        } else {
            run.push_back({highA, highC, band});
            run.push_back({lowA, lowC, band});
        }
        run.push_back({lastA, lastC, band});
    }
};

struct Span {
    double from = INFINITY, to = -INFINITY;
    void add(double a, double b)
    {
        from = std::min({from, a, b});
        to = std::max({to, a, b});
    }
    bool isEmpty() const { return from > to; }
};

// Per pixel column: what the pen covers at the pixel's centre, and what it
// touches beside it (at most half the pixel's width).
struct ColumnSpans {
    Span core, edge;
    double edgeCoverage = 0;
};

// Adds the spans and strokes of one reduced run. A pixel column gets what the
// band segments cover within half a pen width of its centre, widened by half a
// pen width across: a superset of the stroke there, and the same for the
// near-upright segments of a zigzag.
void bandRun(const std::vector<RunPoint> &run, double w, bool transposed, double shownFrom, double shownTo,
             LineRuns &out)
{
    const auto point = [&](const RunPoint &p) {
        return transposed ? QPointF(p.across, p.along) : QPointF(p.along, p.across);
    };
    // Spans are kept for the pixels shown (a zoomed view's points reach far beyond them).
    double lo = INFINITY, hi = -INFINITY;
    for (const RunPoint &p : run) {
        lo = std::min(lo, p.along);
        hi = std::max(hi, p.along);
    }
    lo = std::max(lo, shownFrom);
    hi = std::min(hi, shownTo);
    if (lo > hi)
        lo = hi = shownFrom;
    const double half = w / 2;
    const long base = long(std::floor(lo - half)) - 1;
    std::vector<ColumnSpans> spans(size_t(long(std::ceil(hi + half)) - base + 2));
    bool any = false;
    for (size_t i = 1; i < run.size(); ++i) {
        const RunPoint &a = run[i - 1], &b = run[i];
        if (!b.band) {
            out.strokes.emplace_back(point(a), point(b));
            continue;
        }
        any = true;
        const double s0 = std::min(a.along, b.along), s1 = std::max(a.along, b.along);
        const double slope = s1 > s0 ? (b.across - a.across) / (b.along - a.along) : 0;
        // The segment's part between u0 and u1 along, widened by the pen.
        const auto piece = [&](Span &span, double u0, double u1) {
            if (s1 > s0)
                span.add(a.across + (u0 - a.along) * slope - half, a.across + (u1 - a.along) * slope - half);
            else
                span.add(a.across - half, b.across - half);
            if (s1 > s0)
                span.add(a.across + (u0 - a.along) * slope + half, a.across + (u1 - a.along) * slope + half);
            else
                span.add(a.across + half, b.across + half);
        };
        // Every pixel the pen reaches into.
        const long j0 = std::max(long(std::floor(s0 - half)), base + 1);
        const long j1 = std::min(long(std::ceil(s1 + half)) - 1, base + long(spans.size()) - 2);
        for (long j = j0; j <= j1; ++j) {
            ColumnSpans &col = spans[size_t(j - base)];
            const double centre = j + 0.5;
            if (centre >= s0 - half && centre <= s1 + half)
                piece(col.core, std::max(s0, centre - half), std::min(s1, centre + half));
            const double share = std::min(s1 + half, double(j + 1)) - std::max(s0 - half, double(j));
            if (share <= 0)
                continue;
            piece(col.edge, std::max(s0, j - half), std::min(s1, j + 1 + half));
            // Beside the centre the pen covers less than half the pixel's width.
            col.edgeCoverage = std::max(col.edgeCoverage, std::min(share, 0.5));
        }
    }
    if (!any)
        return;
    out.banded = true;
    for (size_t k = 0; k < spans.size(); ++k) {
        const ColumnSpans &s = spans[k];
        const double at = double(base + long(k));
        if (s.core.isEmpty()) {
            if (!s.edge.isEmpty())
                out.spans.push_back({at, s.edge.from, s.edge.to, s.edgeCoverage});
            continue;
        }
        out.spans.push_back({at, s.core.from, s.core.to, 1});
        // What the pen only touches, beyond what it covers.
        if (!s.edge.isEmpty() && s.edge.from < s.core.from)
            out.spans.push_back({at, s.edge.from, std::min(s.edge.to, s.core.from), s.edgeCoverage});
        if (!s.edge.isEmpty() && s.edge.to > s.core.to)
            out.spans.push_back({at, std::max(s.edge.from, s.core.to), s.edge.to, s.edgeCoverage});
    }
}

} // namespace

LineRuns buildLineRuns(std::span<const double> x, std::span<const double> y, const AxisMap &xMap,
                       const AxisMap &yMap, bool transposed, bool xAscending, double pixelColumns,
                       double bandPenWidth)
{
    LineRuns out;
    const size_t n = std::min(x.size(), y.size());
    out.reduced = xAscending && !xMap.logarithmic && double(n) > 2 * pixelColumns;
    if (!out.reduced) {
        QPolygonF run;
        const auto endRun = [&] {
            if (!run.isEmpty())
                out.runs.push_back(std::move(run));
            run = QPolygonF();
        };
        run.reserve(int(n));
        for (size_t i = 0; i < n; ++i) {
            if (std::isnan(y[i])) {
                endRun();
                continue;
            }
            const double px = xMap.toPixel(x[i]), py = yMap.toPixel(y[i]);
            run << (transposed ? QPointF(py, px) : QPointF(px, py));
        }
        endRun();
        return out;
    }

    const double margin = 16 + bandPenWidth; // beyond the plot's clip
    const double shownFrom = std::min(xMap.pixelStart, xMap.pixelEnd) - margin;
    const double shownTo = std::max(xMap.pixelStart, xMap.pixelEnd) + margin;
    std::vector<RunPoint> run;
    run.reserve(size_t(4 * pixelColumns) + 8);
    const auto endRun = [&] {
        if (run.empty())
            return;
        QPolygonF poly(qsizetype(run.size()));
        for (size_t i = 0; i < run.size(); ++i)
            poly[qsizetype(i)] =
                transposed ? QPointF(run[i].across, run[i].along) : QPointF(run[i].along, run[i].across);
        out.runs.push_back(std::move(poly));
        if (bandPenWidth > 0)
            bandRun(run, bandPenWidth, transposed, shownFrom, shownTo, out);
        run.clear();
    };

    // Linear maps, unrolled for speed: pixel = a * value + b.
    const double xa = (xMap.pixelEnd - xMap.pixelStart) / (xMap.maximum - xMap.minimum);
    const double xb = xMap.pixelStart - xa * xMap.minimum;
    const double ya =
        yMap.logarithmic ? 0 : (yMap.pixelEnd - yMap.pixelStart) / (yMap.maximum - yMap.minimum);
    const double yb = yMap.pixelStart - ya * yMap.minimum;
    const bool logY = yMap.logarithmic;
    const double *xs = x.data(), *ys = y.data();
    Column col;
    for (size_t i = 0; i < n; ++i) {
        const double yv = ys[i];
        if (std::isnan(yv)) {
            col.flushInto(run, bandPenWidth);
            col.used = false;
            endRun();
            continue;
        }
        const double along = xa * xs[i] + xb;
        const double across = logY ? yMap.toPixel(yv) : ya * yv + yb;
        // floor() without a library call: this loop runs once per point.
        long key = long(along);
        key -= along < double(key);
        if (!col.used || key != col.key) {
            col.flushInto(run, bandPenWidth);
            col.used = true;
            col.key = key;
            col.firstA = col.lastA = col.lowA = col.highA = along;
            col.firstC = col.lastC = col.lowC = col.highC = across;
            col.lowIndex = col.highIndex = i;
            continue;
        }
        col.lastA = along;
        col.lastC = across;
        if (across < col.lowC) {
            col.lowA = along;
            col.lowC = across;
            col.lowIndex = i;
        }
        if (across > col.highC) {
            col.highA = along;
            col.highC = across;
            col.highIndex = i;
        }
    }
    col.flushInto(run, bandPenWidth);
    endRun();
    return out;
}

} // namespace charts
