#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/core/chart_selection.h"

#include <set>
#include <utility>

namespace charts {

// What a tap selects: the point, its whole series, or the points of every series at its x.
enum class SelectionType { Point, Series, Cluster };

// The selected points of a cartesian chart as (series index, point index) pairs.
class SeriesSelection {
public:
    using Key = std::pair<int, int>;

    SelectionSettings settings;
    SelectionType type = SelectionType::Point;

    const std::set<Key> &selected() const { return _selected; }
    bool isSelected(int seriesIndex, int pointIndex) const
    {
        return _selected.count({seriesIndex, pointIndex});
    }
    // A tap on a point (or the same by program): selects its group, or deselects it when it
    // is selected and toggling is on. True when the selection changed. Works with taps off.
    bool select(const CartesianChartDescription &chart, int seriesIndex, int pointIndex);
    bool clear();
    // Drops keys of points that no longer exist.
    void keepWithin(const CartesianChartDescription &chart);
    // Applies the selection's colours and opacities to the laid-out series.
    void apply(CartesianGeometry &geometry) const;

private:
    std::set<Key> _selected;
};

} // namespace charts
