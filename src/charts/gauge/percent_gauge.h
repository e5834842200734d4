#pragma once

#include "charts/gauge/radial_gauge_settings.h"

namespace charts {

// Colours the percentage gauge takes from the application theme.
struct PercentGaugeColors {
    QColor background;
    QColor onBackground; // axis line, needle, texts
    QColor primary;      // the range pointer's gradient
};

// The dashboard's percentage gauge: a 0 to 100 scale open at the bottom, labelled every
// 15 in a card and every 10 full screen, with a needle and a growing band at the value
// (clamped to the scale) and the value itself, unclamped, written below the centre.
RadialGaugeSettings percentGauge(const QString &title, double value, bool isFullScreen,
                                 const PercentGaugeColors &colors);

} // namespace charts
