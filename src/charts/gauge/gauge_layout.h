#pragma once

#include "charts/gauge/radial_gauge_settings.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

namespace charts {

struct GaugeLabel {
    double value = 0;
    QString text;
    QRectF rect;
};

// Where every part of a radial gauge lies inside its plot area.
struct GaugeGeometry {
    QPointF centre;
    double radius = 0;
    double lineThickness = 0;
    double bandRadius = 0; // the middle of the axis line, which the range pointer shares
    std::vector<GaugeLabel> labels;
    std::vector<QLineF> majorTicks;
    std::vector<QLineF> minorTicks;
    double needleAngle = 0;
    QPolygonF needle;
    double knobRadius = 0;
    double rangeStartAngle = 0;
    double rangeSweep = 0; // degrees from the start to the clamped value
    double rangeWidth = 0;
    QRectF annotationRect;
};

using GaugeTextMeasure = std::function<QSizeF(const QString &)>;

GaugeGeometry layoutGauge(const RadialGaugeSettings &settings, const QRectF &area,
                          const GaugeTextMeasure &labelSize, const GaugeTextMeasure &annotationSize);

// A band along the circle of radius `middle`, `width` wide, from `startAngle` over `sweep`
// degrees clockwise from three o'clock, with flat ends.
QPainterPath arcBand(QPointF centre, double middle, double width, double startAngle, double sweep);

// A decimal number as the gauge's value text writes it: 45 -> "45.0", 45.25 -> "45.25".
QString decimalText(double value);

} // namespace charts
