/*
 * Turns a path into separate dash pieces by measuring distance along its flattened contours.
 * drawDashedLine decides between a solid and a dashed stroke and, for the latter, gives dashPath a
 * fresh interval list. dashPath takes intervals from that list in turn and copies every other
 * stretch to the output through addStretch, which finds the cut points with pointAt.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/dash_path.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <numeric>

CircularIntervalList::CircularIntervalList(QList<qreal> values) : _values(std::move(values)) {}

qreal CircularIntervalList::next()
{
    // Guards the lookup and the modulo below, which would divide by zero for an empty list.
    if (_values.isEmpty())
        return 0;
    const qreal value = _values.at(_index);
    _index = (_index + 1) % int(_values.size());
    return value;
}

namespace dash_path {

namespace {

// The point at distance along polygon, whose cumulative lengths are given.
QPointF pointAt(const QPolygonF &polygon, const std::vector<double> &lengths, double distance)
{
    for (int i = 1; i < polygon.size(); ++i) {
        // The last edge takes whatever is left, so a distance that rounding pushes past the end
        // still gives the end point.
        if (distance <= lengths[size_t(i)] || i + 1 == polygon.size()) {
            const double piece = lengths[size_t(i)] - lengths[size_t(i - 1)];
            // Repeated points make an edge of length 0; t = 0 avoids dividing by it.
            const double t = piece > 0 ? std::clamp((distance - lengths[size_t(i - 1)]) / piece, 0.0, 1.0) : 0.0;
            return polygon[i - 1] + (polygon[i] - polygon[i - 1]) * t;
        }
    }
    return polygon.isEmpty() ? QPointF() : polygon.first();
}

// Adds the stretch of polygon from distance from to distance to.
void addStretch(QPainterPath &out, const QPolygonF &polygon, const std::vector<double> &lengths, double from,
                double to)
{
    out.moveTo(pointAt(polygon, lengths, from));
    for (int i = 1; i < polygon.size(); ++i) {
        // Strict comparisons leave out corners lying exactly on a cut, as the cut points are added
        // separately.
        if (lengths[size_t(i)] > from && lengths[size_t(i)] < to)
            out.lineTo(polygon[i]);
    }
    out.lineTo(pointAt(polygon, lengths, to));
}

} // namespace

QPainterPath dashPath(const QPainterPath &source, CircularIntervalList &intervals)
{
    // One full round of the list tells whether the walk can move on at all.
    CircularIntervalList probe = intervals;
    qreal round = 0;
    // The probe is a copy, so the caller's position stays put. The i == 0 test forces one step,
    // after which an empty list is back at its start and ends the loop with a sum of 0.
    for (int i = 0, start = probe.position(); i == 0 || probe.position() != start; ++i)
        round += probe.next();
    if (!(round > 0))
        return source;

    QPainterPath out;
    for (const QPolygonF &contour : source.toSubpathPolygons()) {
        std::vector<double> lengths(size_t(contour.size()), 0.0);
        for (int i = 1; i < contour.size(); ++i)
            lengths[size_t(i)] = lengths[size_t(i - 1)] + QLineF(contour[i - 1], contour[i]).length();
        const double length = lengths.empty() ? 0 : lengths.back();
        double distance = 0;
        bool draw = true;
        // A positive sum means at least one positive interval, so the walk ends. With 10, 5 on a
        // length of 32 it draws 0 to 10, 15 to 25 and 30 to 32. A contour of length 0 takes no
        // interval.
        while (distance < length) {
            // A negative entry counts as 0 but still switches between drawn and blank.
            const double interval = std::max<qreal>(0, intervals.next());
            if (draw && interval > 0)
                addStretch(out, contour, lengths, distance, std::min(distance + interval, length));
            distance += interval;
            draw = !draw;
        }
    }
    return out;
}

void drawDashedLine(QPainter &painter, const QList<qreal> &dashArray, const QPen &pen, const QPainterPath &path)
{
    bool solid = dashArray.isEmpty();
    // Odd positions are the blanks. A single entry has none here and is dashed, serving as drawn
    // and blank length by turns.
    for (int i = 1; i < dashArray.size(); i += 2)
        solid = solid || dashArray.at(i) == 0;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (solid) {
        painter.drawPath(path);
        return;
    }
    // Each call starts at the beginning of the pattern.
    CircularIntervalList intervals(dashArray);
    painter.drawPath(dashPath(path, intervals));
}

} // namespace dash_path
