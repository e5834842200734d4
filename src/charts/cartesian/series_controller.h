#pragma once

#include "charts/cartesian/series_data.h"

#include <QPointer>

#include <vector>

namespace charts {

class CartesianChart;

// Live changes to one series of a chart without a new description: the caller keeps its
// own list of points, changes it, and names the indexes it added, removed or updated.
//
// \code
// SeriesController controller(chart, 0);
// points.push_back({QVariant(count), 42.0});
// points.erase(points.begin());
// controller.updateDataSource(points, {int(points.size()) - 1}, {0});
// \endcode
class SeriesController {
public:
    SeriesController(CartesianChart *chart, int seriesIndex);

    // Applies the changes in one step: removed indexes (of the list before the change),
    // then added and updated ones (of the list after it), all read from points. Should the
    // indexes not account for the change, the series takes points whole. Returns false
    // when the chart or series is gone.
    bool updateDataSource(const std::vector<ChartPoint> &points, const std::vector<int> &addedIndexes = {},
                          const std::vector<int> &removedIndexes = {},
                          const std::vector<int> &updatedIndexes = {});

    // The indexes named by the last updateDataSource, as given.
    struct Change {
        std::vector<int> added;
        std::vector<int> removed;
        std::vector<int> updated;
        bool whole = false; // the indexes did not account for the change: points taken whole
    };
    const Change &lastChange() const { return _last; }
    int changeCount() const { return _changes; }

    // The data point (x, y in axis units) at a pixel position of the chart.
    std::optional<QPointF> pixelToPoint(QPointF position) const;

private:
    QPointer<CartesianChart> _chart;
    int _series = -1;
    Change _last;
    int _changes = 0;
};

} // namespace charts
