/*
 * Supplies the labels, temperatures and axes that several chart samples share, returning a new
 * value on each call so that a caller can change its own.
 */
#include "gallery/samples/chart/cartesian_charts/series_features/gradients/gradient_parts.h"

namespace gradient_samples {

QStringList years()
{
    return {"1997", "1998", "1999", "2000", "2001", "2002", "2003", "2004"};
}

charts::ChartAxis yearAxis()
{
    charts::ChartAxis axis = charts::ChartAxis::usualX();
    axis.labelPlacement = charts::AxisLabelPlacement::OnTicks;
    axis.labelRotation = -45;
    return axis;
}

QStringList months()
{
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

std::vector<double> londonTemperatures()
{
    // One value for each entry of months(), in the same order; the two lists must keep equal
    // lengths.
    return {4.3, 5.2, 6.7, 9.4, 12.7, 15.7, 17.8, 17, 15, 11.8, 7.8, 5.3};
}

charts::ChartAxis temperatureAxis()
{
    charts::ChartAxis axis = charts::ChartAxis::usualY();
    axis.labelFormat = QStringLiteral("{value}°C");
    axis.minimum = 0;
    axis.maximum = 25;
    // From 0 to 25 this gives labels at 0, 10 and 20.
    axis.interval = 10;
    axis.majorTickSize = 5;
    axis.majorTickColor = Qt::transparent;
    return axis;
}

} // namespace gradient_samples
