/*
 * Does the arithmetic of the circular scale with functions that keep no state. Label and tick
 * values are stepped out along the scale, valueToAngle clamps each value and places it on the
 * sweep, and gaugePoint turns the angle into a position.
 */
#include "charts/gauge/radial_axis.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// Tolerance for values that accumulate rounding while stepping through the scale.
double epsilon(const RadialAxis &axis)
{
    return std::abs(axis.maximum - axis.minimum) * 1e-9;
}

// Guards the stepping in labelValues, whose loop ends only once a value passes the maximum; an
// interval of zero or NaN would never get there. It also ensures that the minimum is listed, so
// back() has an element.
bool usableScale(const RadialAxis &axis)
{
    return std::isfinite(axis.minimum) && std::isfinite(axis.maximum) && axis.maximum > axis.minimum &&
           std::isfinite(axis.interval) && axis.interval > 0;
}

} // namespace

double axisSweep(const RadialAxis &axis)
{
    // fmod keeps the sign of the difference, so a negative result needs a full turn added. Zero
    // gets one as well: equal angles mean a whole circle.
    double sweep = std::fmod(axis.endAngle - axis.startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360.0;
    return sweep;
}

double clampToAxis(const RadialAxis &axis, double value)
{
    if (std::isnan(value))
        return axis.minimum;
    // std::clamp requires its lower bound not to exceed the upper one; on a reversed scale both
    // become the minimum.
    return std::clamp(value, axis.minimum, std::max(axis.minimum, axis.maximum));
}

double valueToAngle(const RadialAxis &axis, double value)
{
    const double span = axis.maximum - axis.minimum;
    // Written as a negation so that a NaN span is caught along with zero and negative ones.
    if (!(span > 0))
        return axis.startAngle;
    // On a 0 to 100 scale from 130 to 50 degrees, 50 gives 130 + 280 * 0.5 = 270, straight up.
    return axis.startAngle + axisSweep(axis) * (clampToAxis(axis, value) - axis.minimum) / span;
}

std::vector<double> labelValues(const RadialAxis &axis)
{
    std::vector<double> values;
    if (!usableScale(axis))
        return values;
    const double eps = epsilon(axis);
    for (int i = 0;; ++i) {
        const double v = axis.minimum + i * axis.interval;
        if (v > axis.maximum + eps)
            break;
        values.push_back(v);
    }
    // An interval of 15 up to 100 stops at 90, so 100 is added; with 10 the loop has already
    // listed it.
    if (axis.maximum - values.back() > eps)
        values.push_back(axis.maximum);
    return values;
}

std::vector<double> minorTickValues(const RadialAxis &axis)
{
    std::vector<double> values;
    if (!usableScale(axis) || axis.minorTicksPerInterval <= 0)
        return values;
    const double step = axis.interval / (axis.minorTicksPerInterval + 1);
    const double eps = epsilon(axis);
    for (const double major : labelValues(axis)) {
        for (int k = 1; k <= axis.minorTicksPerInterval; ++k) {
            const double v = major + k * step;
            // With a step of 7.5, the tick after 90 is 97.5 and stays, while the one after 100 is
            // 107.5 and is dropped.
            if (v < axis.maximum - eps)
                values.push_back(v);
        }
    }
    return values;
}

QString axisLabelText(const RadialAxis &axis, double value)
{
    // "#.##": at most two decimals, no trailing zeros, no group separator.
    QString number = QLocale::c().toString(value, 'f', 2);
    // Requiring the point protects whole numbers: "100.00" shrinks to "100" and stops there.
    while (number.contains(QLatin1Char('.')) &&
           (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char('.'))))
        number.chop(1);
    // A small negative such as -0.001 rounds to "-0.00" and is cut to "-0".
    if (number == QLatin1String("-0"))
        number = QStringLiteral("0");
    QString text = axis.labelFormat;
    return text.replace(QLatin1String("{value}"), number);
}

QPointF gaugePoint(QPointF centre, double radius, double angle)
{
    const double rad = angle * 3.14159265358979323846 / 180.0;
    // Screen y grows downwards, so adding the sine makes angles run clockwise.
    return {centre.x() + radius * std::cos(rad), centre.y() + radius * std::sin(rad)};
}

} // namespace charts
