#pragma once

#include "charts/cartesian/chart_axis.h"

#include <QStringList>

#include <vector>

// What the gradient and point colour samples share.
namespace gradient_samples {

// "1997" to "2004", the years of the two area gradient samples.
QStringList years();
// The category axis of the area gradient samples: labels on the ticks, turned by -45 degrees.
charts::ChartAxis yearAxis();
// "Jan" to "Dec" and London's average temperature in each.
QStringList months();
std::vector<double> londonTemperatures();
// The value axis of the temperature samples: "{value}°C" from 0 to 25 every 10,
// its ticks transparent.
charts::ChartAxis temperatureAxis();

} // namespace gradient_samples
