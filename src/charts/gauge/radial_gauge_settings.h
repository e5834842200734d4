#pragma once

#include "charts/gauge/radial_axis.h"

#include <QColor>
#include <QGradientStops>
#include <QString>

#include <optional>

namespace charts {

// A needle from the centre to the value: wide at the centre, narrowing towards its tip.
struct NeedlePointer {
    double value = 0;
    double lengthFactor = 0.6; // of the axis radius
    double startWidth = 3;
    double endWidth = 0;
    double knobRadiusFactor = 0.05; // of the axis radius
    QColor color;                   // invalid: the theme's text colour
};

// A band along the arc from the minimum to the value.
struct RangePointer {
    double value = 0;
    double widthFactor = 0.15; // of the axis radius
    QGradientStops gradient;   // sweep gradient over the axis span; empty: `color`
    QColor color;
    int animationMs = 0; // grows to its value with a slight overshoot when above 0
};

// A text placed around the centre: at `angle` (clockwise from three o'clock) and
// `positionFactor` of the axis radius.
struct GaugeAnnotation {
    QString text;
    double angle = 90;
    double positionFactor = 1.0;
    double fontSize = 11;
    bool bold = true;
    QColor color; // invalid: the theme's text colour
};

struct RadialGaugeSettings {
    QString title;
    double titleFontSize = 10;
    RadialAxis axis;
    std::optional<NeedlePointer> needle;
    std::optional<RangePointer> range;
    std::optional<GaugeAnnotation> annotation;
    QColor background; // invalid: none of its own
    QColor textColor = Qt::black;
    int enterAnimationMs = 0; // the whole gauge animates in when first shown
};

} // namespace charts
