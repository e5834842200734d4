#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

namespace charts {

// The circular scale of a radial gauge. Angles in degrees, clockwise from three o'clock.
struct RadialAxis {
    double startAngle = 130;
    double endAngle = 50;
    double minimum = 0;
    double maximum = 100;
    double interval = 10;
    int minorTicksPerInterval = 1;
    double radiusFactor = 0.8; // of the largest radius that fits
    QString labelFormat = QStringLiteral("{value}");
    double labelFontSize = 9;
    double labelOffset = 12; // from the arc, towards the centre
    double majorTickLength = 7;
    double minorTickLength = 5;
    double tickThickness = 1.5;
    double lineThicknessFactor = 0.1; // of the radius
    QColor lineColor;                 // invalid: the theme's text colour
    QColor tickColor;                 // invalid: the line colour
    QColor labelColor;                // invalid: the theme's text colour
};

// Degrees the axis spans clockwise from its start to its end angle.
double axisSweep(const RadialAxis &axis);

// The value held within the scale; a value that is no number sits at the minimum.
double clampToAxis(const RadialAxis &axis, double value);

// The angle of a value on the arc, clamped to the scale.
double valueToAngle(const RadialAxis &axis, double value);

// Values that carry a label and a major tick: every interval from the minimum, and always the maximum.
std::vector<double> labelValues(const RadialAxis &axis);

// Values of the minor ticks between the labelled ones.
std::vector<double> minorTickValues(const RadialAxis &axis);

// The label of a value: the format with "{value}" replaced by the value in the pattern "#.##".
QString axisLabelText(const RadialAxis &axis, double value);

// A point at `radius` from `centre` at `angle` (clockwise from three o'clock).
QPointF gaugePoint(QPointF centre, double radius, double angle);

} // namespace charts
