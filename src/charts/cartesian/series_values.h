#pragma once

#include "charts/cartesian/cartesian_description.h"

#include <span>
#include <vector>

namespace charts {

// The values a series is plotted at: x in axis units, and the low and high end
// of each point after stacking. The views point into the series' own data where
// nothing changes it (a million-point line is not copied), else into the owned
// vectors. low is empty (or NaN) where a point stands on the base.
struct PlottedValues {
    std::span<const double> x;
    std::span<const double> low;
    std::span<const double> high;
    std::vector<double> ownX;
    std::vector<double> ownLow;
    std::vector<double> ownHigh;

    PlottedValues() = default;
    PlottedValues(PlottedValues &&) = default; // moving keeps the owned buffers the views point at
    PlottedValues &operator=(PlottedValues &&) = default;
    PlottedValues(const PlottedValues &) = delete;
};

// Stacks the values of every visible series; stacked series of one group and
// axis pair pile up, positive values upwards and negative ones downwards, and
// 100% stacks are shares of each x position's total. x must be set.
void stackValues(const CartesianChartDescription &chart, const std::vector<int> &xAxisOf,
                 const std::vector<int> &yAxisOf, const std::vector<std::span<const double>> &y,
                 std::vector<PlottedValues> &values);

} // namespace charts
