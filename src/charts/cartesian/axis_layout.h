#pragma once

#include "charts/cartesian/axis_map.h"
#include "charts/cartesian/axis_scale.h"
#include "charts/cartesian/chart_axis.h"

#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace charts {

struct AxisLabelGeometry {
    double value = 0;
    QString text;      // as formatted
    QStringList lines; // as drawn (wrapped or trimmed)
    QRectF rect;       // widget coordinates, the bounding box after rotation
    double angle = 0;  // degrees
    int row = 0;       // multiple rows: 0 is nearest the axis
    bool visible = true;
};

// One axis laid out: its scale, where it lies and its labels.
struct AxisGeometry {
    ChartAxis axis;
    bool xRole = true;     // carries series x values
    bool vertical = false; // drawn up the side of the plot
    bool farSide = false;  // top or right of the plot
    AxisScale scale;
    AxisMap map;
    QLineF line;
    std::vector<AxisLabelGeometry> labels;
    QRectF titleRect;
    double thickness = 0; // room the axis takes beside the plot

    QString name() const { return axis.name; }
    int visibleLabelCount() const;
};

// Label measuring, collision handling and placement of one axis.
class AxisLayout {
public:
    // Labels in axis-local form and the thickness; g.map and g.scale must be set.
    static void measure(AxisGeometry &g);
    // Puts the axis line at linePosition (x of a vertical axis, y of a horizontal
    // one) with the plot spanning along; moves labels and title to widget coordinates.
    static void place(AxisGeometry &g, double linePosition, double alongStart, double alongEnd);
};

} // namespace charts
