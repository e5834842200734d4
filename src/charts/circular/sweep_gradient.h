#pragma once

#include <QConicalGradient>
#include <QGradientStops>
#include <QPointF>

namespace charts {

// A gradient that sweeps clockwise around `centre`, starting at `startAngle` (degrees,
// clockwise from three o'clock) and reaching its last stop after `sweep` degrees.
// Stops are fractions of that sweep; before the first stop and past the last one the
// end colours hold. Qt's conical gradient turns the other way, hence this helper.
QConicalGradient sweepGradient(QPointF centre, double startAngle, double sweep, const QGradientStops &stops);

} // namespace charts
