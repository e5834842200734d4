#pragma once

#include "charts/cartesian/cartesian_series.h"

#include <vector>

namespace charts {

// A series' data as it is plotted: empty points filled or dropped, points
// sorted, or the kind's derived data. Nothing is copied when nothing changes.
struct PreparedSeries {
    const SeriesData *source = nullptr;
    SeriesData own;
    bool ownsData = false;
    std::vector<double> pointValues; // derived kinds: what a tooltip shows per point
    std::vector<double> labelValues; // derived kinds: what data labels show per point
    std::vector<int> sourceIndex;    // plotted index -> data index; empty: the same
    std::vector<bool> filledEmpty;   // per plotted index: an empty point plotted at zero or the average

    const SeriesData &data() const { return ownsData ? own : *source; }
};

void prepareSeries(const CartesianSeries &series, PreparedSeries &out);

// The points of data at indices, in that order.
SeriesData pickPoints(const SeriesData &data, const std::vector<int> &indices);

} // namespace charts
