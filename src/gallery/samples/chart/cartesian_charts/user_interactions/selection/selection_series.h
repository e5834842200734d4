#pragma once

#include "charts/cartesian/cartesian_series.h"

#include <QStringList>

// The three column series of the selection samples, side by side over data: y,
// then second and third, named
// names in order; markers and labels hidden.
namespace selection_samples {

struct ThreeColumns {
    charts::SeriesData data; // x and y of the first series
    std::vector<double> second;
    std::vector<double> third;
};

charts::SeriesList columnSeries(const ThreeColumns &data, const QStringList &names);

} // namespace selection_samples
