#include "charts/cartesian/line_reduction.h"

#include <cmath>

namespace charts {

namespace {

// One pixel column's extremes, in the order they occur.
struct Column {
    bool used = false;
    double along = 0;
    QPointF first, last, low, high;
    size_t lowIndex = 0, highIndex = 0;

    void flushInto(QPolygonF &run) const
    {
        if (!used)
            return;
        run << first;
        if (lowIndex < highIndex) {
            run << low << high;
        } else {
            run << high << low;
        }
        run << last;
    }
};

} // namespace

LineRuns buildLineRuns(std::span<const double> x, std::span<const double> y, const AxisMap &xMap,
                       const AxisMap &yMap, bool transposed, bool xAscending, double pixelColumns)
{
    LineRuns out;
    const size_t n = std::min(x.size(), y.size());
    out.reduced = xAscending && !xMap.logarithmic && double(n) > 2 * pixelColumns;
    QPolygonF run;
    const auto endRun = [&] {
        if (!run.isEmpty())
            out.runs.push_back(std::move(run));
        run = QPolygonF();
    };
    if (!out.reduced) {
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

    // Linear maps, unrolled for speed: pixel = a * value + b.
    const double xa = (xMap.pixelEnd - xMap.pixelStart) / (xMap.maximum - xMap.minimum);
    const double xb = xMap.pixelStart - xa * xMap.minimum;
    const double ya =
        yMap.logarithmic ? 0 : (yMap.pixelEnd - yMap.pixelStart) / (yMap.maximum - yMap.minimum);
    const double yb = yMap.pixelStart - ya * yMap.minimum;
    Column col;
    long current = 0;
    for (size_t i = 0; i < n; ++i) {
        const double yv = y[i];
        if (std::isnan(yv)) {
            col.flushInto(run);
            col.used = false;
            endRun();
            continue;
        }
        const double along = xa * x[i] + xb;
        const double across = yMap.logarithmic ? yMap.toPixel(yv) : ya * yv + yb;
        const QPointF p = transposed ? QPointF(across, along) : QPointF(along, across);
        const long key = long(std::floor(along));
        if (!col.used || key != current) {
            col.flushInto(run);
            col.used = true;
            current = key;
            col.first = col.last = col.low = col.high = p;
            col.lowIndex = col.highIndex = i;
            continue;
        }
        col.last = p;
        const double v = transposed ? p.x() : p.y();
        if (v < (transposed ? col.low.x() : col.low.y())) {
            col.low = p;
            col.lowIndex = i;
        }
        if (v > (transposed ? col.high.x() : col.high.y())) {
            col.high = p;
            col.highIndex = i;
        }
    }
    col.flushInto(run);
    endRun();
    return out;
}

} // namespace charts
