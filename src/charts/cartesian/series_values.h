#pragma once

#include "charts/cartesian/cartesian_description.h"

#include <vector>

namespace charts {

// The values a series is plotted at: x in axis units, and the low and high end
// of each point after stacking (low is NaN where the point stands on the base).
struct PlottedValues {
    std::vector<double> x;
    std::vector<double> low;
    std::vector<double> high;
};

// Stacks the raw values of every visible series; stacked series of one group and
// axis pair pile up, positive values upwards and negative ones downwards, and
// 100% stacks are shares of each x position's total.
void stackValues(const CartesianChartDescription &chart, const std::vector<int> &xAxisOf,
                 const std::vector<int> &yAxisOf, const std::vector<std::vector<double>> &rawY,
                 std::vector<PlottedValues> &values);

} // namespace charts
