/*
 * Fills the gauge settings with a fixed look and puts one value in three places: needle, range
 * pointer and text. The value is stored as given and clamped only when layoutGauge turns it into
 * an angle, so 120 points at 100 while the text reads "120.0%".
 */
#include "charts/gauge/percent_gauge.h"

#include "charts/gauge/gauge_layout.h"

namespace charts {

RadialGaugeSettings percentGauge(const QString &title, double value, bool isFullScreen,
                                 const PercentGaugeColors &colors)
{
    RadialGaugeSettings s;
    s.title = title;
    s.titleFontSize = 10;
    s.background = colors.background;
    s.textColor = colors.onBackground;
    s.enterAnimationMs = 2000;

    RadialAxis &axis = s.axis;
    axis.startAngle = 130;
    // The end angle is smaller than the start, so axisSweep wraps it: 50 - 130 = -80, plus 360
    // gives 280 degrees. The remaining 80 degree gap is centred on 90, the bottom.
    axis.endAngle = 50;
    axis.minimum = 0;
    axis.maximum = 100;
    axis.interval = isFullScreen ? 10 : 15;
    axis.minorTicksPerInterval = 1;
    axis.radiusFactor = 0.8;
    axis.labelFormat = QStringLiteral("{value}%");
    axis.labelFontSize = 9;
    axis.labelOffset = 12;
    axis.majorTickLength = 7;
    axis.minorTickLength = 5;
    axis.tickThickness = 1.5;
    axis.lineThicknessFactor = 0.1;
    axis.lineColor = colors.onBackground;

    NeedlePointer needle;
    needle.value = value;
    needle.lengthFactor = 0.6;
    needle.startWidth = 3;
    needle.endWidth = 0;
    needle.knobRadiusFactor = 0.05;
    needle.color = colors.onBackground;
    s.needle = needle;

    RangePointer range;
    range.value = value;
    range.widthFactor = 0.15;
    QColor faded = colors.primary;
    faded.setAlphaF(0.6f);
    range.gradient = {{0.25, faded}, {0.75, colors.primary}};
    range.color = colors.primary;
    range.animationMs = 1300;
    s.range = range;

    GaugeAnnotation text;
    text.text = decimalText(value) + QLatin1Char('%');
    text.angle = 90;
    text.positionFactor = 1.0;
    text.fontSize = 11;
    text.bold = true;
    text.color = colors.onBackground;
    s.annotation = text;
    return s;
}

} // namespace charts
