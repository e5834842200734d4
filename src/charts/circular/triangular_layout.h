#pragma once

#include "charts/circular/circular_label_layout.h"
#include "charts/circular/circular_types.h"

#include <QPolygonF>
#include <QRectF>

#include <set>
#include <vector>

namespace charts {

enum class TriangularKind { Funnel, Pyramid };
// Linear: each layer's height follows its value; Surface: each layer's area does.
enum class PyramidMode { Linear, Surface };

// Settings of one funnel or pyramid series. Points are stacked from the bottom up:
// the first point is the bottom segment. Percentages are of the plot area.
struct TriangularSeries {
    TriangularKind kind = TriangularKind::Funnel;
    QString name;
    std::vector<CircularPoint> points;
    double heightPercent = 80;
    double widthPercent = 80;
    double neckHeightPercent = 20; // funnel: the straight part at the bottom, percent of the height
    double neckWidthPercent = 20;  // funnel: percent of the width
    PyramidMode mode = PyramidMode::Linear;
    double gapRatio = 0; // share of the height left free between segments, 0..1
    bool explode = false;
    int explodeIndex = -1;
    double explodeOffsetPercent = 10; // of the shape's width, sideways
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    CircularDataLabels dataLabels;
    int animationMs = 1500;
};

struct TriangularSegment {
    int index = -1;
    double top = 0; // y range of the segment, in widget coordinates
    double bottom = 0;
    QPolygonF shape; // empty for hidden points and points of value 0
    bool exploded = false;
};

struct TriangularLayout {
    QRectF bounds;                           // the whole funnel or pyramid, without pulled-out segments
    std::vector<TriangularSegment> segments; // one per point, in point order
};

// Half the shape's width at y (widget coordinates) inside bounds.
double triangularHalfWidth(const TriangularSeries &series, const QRectF &bounds, double y);

TriangularLayout layoutTriangular(const TriangularSeries &series, const std::vector<CircularPoint> &points,
                                  const QRectF &plotArea, const std::set<int> &hidden,
                                  const std::set<int> &exploded);

// Labels inside their segment, or to the side joined by a connector. With Shift, an inside
// label taller than its segment goes outside, and outside labels are moved apart. Outside
// labels stay clear of the shape and inside bounds: one that runs past the side moves back
// towards the shape and is cut there (LabelPlacement::cut) where it still lacks room.
std::vector<LabelPlacement> layoutTriangularLabels(const TriangularSeries &series,
                                                   const TriangularLayout &layout,
                                                   const std::vector<CircularPoint> &points,
                                                   const TextMeasure &measure, const QRectF &bounds,
                                                   bool rightToLeft);

int triangularSegmentAt(const TriangularLayout &layout, QPointF position);

} // namespace charts
