#pragma once

#include "charts/cartesian/series_data.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

// Demo data of the cartesian samples, in the columns a series plots.
//
//     series->data = sample_data::categories({"Jan", "Feb"}, {3, 6});
//     series->data.low = {1, 2};
namespace sample_data {

// One point per category text.
charts::SeriesData categories(const QStringList &x, std::vector<double> y);
// Numeric x values.
charts::SeriesData numbers(std::vector<double> x, std::vector<double> y);
// x is January 1 of each year, at midnight local time.
charts::SeriesData years(std::initializer_list<int> x, std::vector<double> y);
// x is 1, 2, ... as category texts ("1" to "n"), one per value.
charts::SeriesData counted(std::vector<double> y);

} // namespace sample_data
