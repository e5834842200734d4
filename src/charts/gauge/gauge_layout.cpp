/*
 * Turns gauge settings and a plot rectangle into geometry, without painting. layoutGauge fixes the
 * centre and radius first, because the band, needle and annotation are scaled from the radius; it
 * then maps values to angles with valueToAngle and angles to points with gaugePoint. Text sizes
 * come from the two callbacks, so no font is handled here. The painter later passes the stored
 * radii and angles to arcBand.
 */
#include "charts/gauge/gauge_layout.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kPi = 3.14159265358979323846;

QRectF circleRect(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Half the extent of a box of this size along the direction `angle`.
double halfExtentAlong(QSizeF size, double angle)
{
    const double rad = angle * kPi / 180;
    // The box's half sides projected onto the direction: a 20 by 10 box gives 10 at 0 degrees, 5
    // at 90 and about 10.6 at 45.
    return std::abs(std::cos(rad)) * size.width() / 2 + std::abs(std::sin(rad)) * size.height() / 2;
}

QRectF centredRect(QPointF centre, QSizeF size)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

QPolygonF needlePolygon(QPointF centre, double length, double angle, double startWidth, double endWidth)
{
    const QPointF tip = gaugePoint(centre, length, angle);
    const double rad = angle * kPi / 180;
    // Unit vector at right angles to the needle. Half of each width goes to either side, so an end
    // width of 0 makes both tip corners meet and the shape a triangle.
    const QPointF across(-std::sin(rad), std::cos(rad));
    return QPolygonF{centre + across * startWidth / 2, tip + across * endWidth / 2,
                     tip - across * endWidth / 2, centre - across * startWidth / 2};
}

} // namespace

QPainterPath arcBand(QPointF centre, double middle, double width, double startAngle, double sweep)
{
    QPainterPath path;
    if (sweep <= 0 || width <= 0)
        return path;
    const QRectF outer = circleRect(centre, middle + width / 2);
    // A band wider than twice its middle radius would need a negative inner radius; held at 0, it
    // reaches the centre instead.
    const QRectF inner = circleRect(centre, std::max(0.0, middle - width / 2));
    // QPainterPath angles run counter-clockwise.
    path.arcMoveTo(outer, -startAngle);
    path.arcTo(outer, -startAngle, -sweep);
    // The inner arc runs back the other way. arcTo joins it to the outer arc with a straight line,
    // which forms one flat end, and closing the path forms the other.
    path.arcTo(inner, -(startAngle + sweep), sweep);
    path.closeSubpath();
    return path;
}

QString decimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest form would write 45 without decimals, so whole numbers take a fixed single
    // decimal. From 1e15 on they use the shortest form too.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QLocale::c().toString(value, 'f', 1);
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

GaugeGeometry layoutGauge(const RadialGaugeSettings &settings, const QRectF &area,
                          const GaugeTextMeasure &labelSize, const GaugeTextMeasure &annotationSize)
{
    const RadialAxis &axis = settings.axis;
    GaugeGeometry g;
    g.centre = area.center();
    // The shorter side decides: 400 by 300 with a factor of 0.8 gives 120. A negative size ends as
    // radius 0.
    g.radius = std::max(0.0, std::min(area.width(), area.height()) / 2 * axis.radiusFactor);
    g.lineThickness = g.radius * axis.lineThicknessFactor;
    // Half a thickness inwards, so the line's outer edge lies on the radius: 120 with a thickness
    // of 12 gives 114.
    g.bandRadius = g.radius - g.lineThickness / 2;
    g.rangeWidth = settings.range ? g.radius * settings.range->widthFactor : 0.0;

    // Ticks and labels start inside whichever band is wider.
    const double inner = g.bandRadius - std::max(g.lineThickness, g.rangeWidth) / 2;
    for (const double v : labelValues(axis)) {
        const double a = valueToAngle(axis, v);
        g.majorTicks.emplace_back(gaugePoint(g.centre, inner, a),
                                  gaugePoint(g.centre, inner - axis.majorTickLength, a));
        GaugeLabel label;
        label.value = v;
        label.text = axisLabelText(axis, v);
        const QSizeF size = labelSize(label.text);
        // Moving the label's centre in by its own half extent keeps the gap to the arc equal for
        // wide and tall labels.
        const double r = inner - axis.labelOffset - halfExtentAlong(size, a);
        label.rect = centredRect(gaugePoint(g.centre, r, a), size);
        g.labels.push_back(label);
    }
    for (const double v : minorTickValues(axis)) {
        const double a = valueToAngle(axis, v);
        g.minorTicks.emplace_back(gaugePoint(g.centre, inner, a),
                                  gaugePoint(g.centre, inner - axis.minorTickLength, a));
    }

    if (settings.needle) {
        const NeedlePointer &n = *settings.needle;
        g.needleAngle = valueToAngle(axis, n.value);
        g.needle =
            needlePolygon(g.centre, g.radius * n.lengthFactor, g.needleAngle, n.startWidth, n.endWidth);
        g.knobRadius = g.radius * n.knobRadiusFactor;
    }
    g.rangeStartAngle = axis.startAngle;
    // A value at or below the minimum gives a sweep of 0, for which arcBand returns an empty path.
    if (settings.range)
        g.rangeSweep = valueToAngle(axis, settings.range->value) - axis.startAngle;
    if (settings.annotation) {
        const GaugeAnnotation &a = *settings.annotation;
        g.annotationRect =
            centredRect(gaugePoint(g.centre, g.radius * a.positionFactor, a.angle), annotationSize(a.text));
    }
    return g;
}

} // namespace charts
