#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/series_data.h"

// The chart both data source samples show: a date-time axis "Years", a price
// axis "Price" fixed from 70 to 110, the legend hidden (set to wrap), and the
// lines "Product A" and "Product B" over the same dates.
namespace data_source_chart {

struct Columns {
    std::vector<double> dates; // wall-clock milliseconds
    std::vector<double> productA;
    std::vector<double> productB;
};

charts::CartesianChartDescription describe(const Columns &columns);

} // namespace data_source_chart
