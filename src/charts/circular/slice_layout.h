#pragma once

#include "charts/circular/circular_types.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <set>
#include <vector>

namespace charts {

// Where one slice lies. Angles in degrees, clockwise from twelve o'clock.
struct SliceGeometry {
    int index = -1; // position in the drawn point list
    double startAngle = 0;
    double sweep = 0;
    QPointF centre; // moved outwards when the slice is pulled out
    double outerRadius = 0;
    double innerRadius = 0;
    bool exploded = false;

    double midAngle() const { return startAngle + sweep / 2; }
};

struct CircularLayout {
    QPointF centre;
    double radius = 0; // the series radius, before each slice's own radius
    double startAngle = 0;
    double totalSweep = 360;
    std::vector<SliceGeometry> slices; // one per point, hidden points included with sweep 0
};

// Points whose value is at most the threshold become one point named `name`, last,
// carrying their sum. Nothing changes when fewer than one point qualifies.
std::vector<CircularPoint> groupPoints(const std::vector<CircularPoint> &points, double threshold,
                                       const QString &name);

// The points the series draws: grouped when the series asks for it.
std::vector<CircularPoint> drawnPoints(const CircularSeries &series);

// Degrees that the series spans from its start to its end angle (360 when they are equal).
double totalSweep(double startAngle, double endAngle);

// The value a slice is sized by: negative and non-finite values count as 0.
double sliceValue(const CircularPoint &point);

// Lays the slices out inside the plot area. `hidden` holds the points switched off in
// the legend, `exploded` those pulled out.
CircularLayout layoutSlices(const CircularSeries &series, const std::vector<CircularPoint> &points,
                            const QRectF &plotArea, CircularCentre centre, const std::set<int> &hidden,
                            const std::set<int> &exploded);

// Lays the bars of a radial bar series out: one ring track per visible point, the first
// outermost, each bar sweeping value / maximum of the series' span (past it when the
// value exceeds the maximum). Hidden points get no track (radius and sweep 0).
CircularLayout layoutRadialBars(const CircularSeries &series, const std::vector<CircularPoint> &points,
                                const QRectF &plotArea, CircularCentre centre, const std::set<int> &hidden);

// A point at `radius` from `centre` in the direction `angle` (clockwise from twelve o'clock).
QPointF pointOnCircle(QPointF centre, double radius, double angle);

// The outline of a slice; rounded corners put half-round caps on both ends of a ring segment.
QPainterPath slicePath(const SliceGeometry &slice, CornerStyle corners);

// The drawn slice under `pos`, or -1.
int sliceAt(const CircularLayout &layout, CornerStyle corners, QPointF pos);

} // namespace charts
