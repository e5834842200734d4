#pragma once

#include <QList>
#include <QPainterPath>

class QPainter;
class QPen;

// Dashing a path by walking along it, so that a pattern can run on from one
// piece of a curve to the next or start afresh on each.

// Dash intervals read round and round: next() gives the value at the position and
// moves on, back to the first after the last.
class CircularIntervalList {
public:
    explicit CircularIntervalList(QList<qreal> values);
    qreal next();
    int position() const { return _index; }

private:
    QList<qreal> _values;
    int _index = 0;
};

namespace dash_path {

// A new path of the drawn pieces of every contour of source: walking from 0 along
// each contour, each interval in turn is drawn and skipped alternately, drawing on
// at the start of every contour; the list's position carries on from one contour
// to the next. A list whose intervals sum to 0 or less gives source unchanged.
QPainterPath dashPath(const QPainterPath &source, CircularIntervalList &intervals);

// Draws path with pen, dashed by dashArray (drawn, blank, drawn, ...) from the
// pattern's start; solid when the pattern is empty or any blank entry is 0.
void drawDashedLine(QPainter &painter, const QList<qreal> &dashArray, const QPen &pen, const QPainterPath &path);

} // namespace dash_path
