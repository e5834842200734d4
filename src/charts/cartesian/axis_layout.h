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

struct MultiLevelLabelGeometry {
    QString text;
    int level = 0;
    QRectF rect; // widget coordinates
};

struct PlotBandGeometry {
    int band = -1; // index into the axis' plotBands
    QRectF rect;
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
    std::vector<MultiLevelLabelGeometry> multiLevelLabels;
    std::vector<PlotBandGeometry> plotBands;
    double labelsDepth = 0; // room of the labels across the axis
    // How far the series draw past the plot's edge beside this axis (half a marker
    // on the edge): its outside labels keep clear of that.
    double edgeReach = 0;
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
    // labelsPosition is where the labels stand (the plot edge when a crossing axis
    // keeps its labels there; else the line).
    static void place(AxisGeometry &g, double linePosition, double alongStart, double alongEnd);
    static void place(AxisGeometry &g, double linePosition, double labelsPosition, double alongStart,
                      double alongEnd);
    // The room labels and ticks take beside the plot: none for labels inside the
    // plot or following a crossing line.
    static bool takesRoom(const AxisGeometry &g);
};

} // namespace charts
