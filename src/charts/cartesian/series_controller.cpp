/*
 * Edits one series' data in place from a list of changed indexes, and converts pixels back to axis
 * values. An update copies the series into rows, applies removals, then additions, then updates,
 * and writes the rows back only if all indexes fit; otherwise the series takes the given points
 * whole. Either way the chart is refreshed once, at the end. The chart is held weakly, so calls
 * after its destruction return false or no value.
 */
#include "charts/cartesian/series_controller.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// One point in the series' columns: x as the series keeps it (text, date or number).
struct Column {
    QString category;
    double x = 0;
    double y = kEmpty;
    QColor color;
};

// Dates become numbers through SeriesData::fromDateTime, a plain date counting as the start of its
// day. A missing, infinite or NaN y becomes kEmpty.
Column columnOf(const ChartPoint &p, bool categories)
{
    Column c;
    if (categories)
        c.category = p.x.toString();
    else if (p.x.metaType().id() == QMetaType::QDateTime)
        c.x = SeriesData::fromDateTime(p.x.toDateTime());
    else if (p.x.metaType().id() == QMetaType::QDate)
        c.x = SeriesData::fromDateTime(p.x.toDate().startOfDay());
    else
        c.x = p.x.toDouble();
    c.y = p.y && std::isfinite(*p.y) ? *p.y : kEmpty;
    c.color = p.color;
    return c;
}

} // namespace

SeriesController::SeriesController(CartesianChart *chart, int seriesIndex)
    : _chart(chart), _series(seriesIndex)
{
}

bool SeriesController::updateDataSource(const std::vector<ChartPoint> &points,
                                        const std::vector<int> &addedIndexes,
                                        const std::vector<int> &removedIndexes,
                                        const std::vector<int> &updatedIndexes)
{
    if (!_chart || _series < 0 || _series >= int(_chart->description().series.size()))
        return false;
    // Recorded before the indexes are checked; whole is set later if they turn out not to fit.
    _last = {addedIndexes, removedIndexes, updatedIndexes, false};
    ++_changes;
    SeriesData &d = _chart->description().series[_series]->data;
    // A series that has text categories keeps them. An empty one is decided by the type of the
    // first new point.
    const bool categories = d.hasCategories() || (d.size() == 0 && !points.empty() &&
                                                  points.front().x.metaType().id() == QMetaType::QString);
    // A cheap first test: 5 points with 1 removed and 2 added must give 6, or the indexes cannot
    // describe the change.
    const int expected = d.size() - int(removedIndexes.size()) + int(addedIndexes.size());
    if (expected != int(points.size())) {
        _last.whole = true;
        d.setPoints(points);
        _chart->refreshData();
        return true;
    }
    // Work happens on a copy, so a bad index found halfway leaves the series' data untouched.
    // Points not named keep these old values, even if they differ in points.
    std::vector<Column> columns;
    for (int i = 0; i < d.size(); ++i)
        columns.push_back({categories ? d.categories.value(i) : QString(),
                           i < int(d.x.size()) ? d.x[i] : double(i), d.y[i], d.pointColor(i)});
    std::vector<int> removed = removedIndexes;
    // Highest first, so an erase does not shift the indexes still to come: for 1 and 3, row 3 goes
    // before row 1. A repeated index shortens the list below and marks the change as inconsistent.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    bool consistent = removed.size() == removedIndexes.size();
    for (int i : removed) {
        if (i < 0 || i >= int(columns.size())) {
            consistent = false;
            break;
        }
        columns.erase(columns.begin() + i);
    }
    std::vector<int> added = addedIndexes;
    // Lowest first, since these are positions in the finished list: adding 4 and 3 to three rows
    // appends 3, then 4. An index equal to the row count is an append.
    std::sort(added.begin(), added.end());
    for (int i : added) {
        if (!consistent || i < 0 || i > int(columns.size()) || i >= int(points.size())) {
            consistent = false;
            break;
        }
        columns.insert(columns.begin() + i, columnOf(points[i], categories));
    }
    // Runs last because these indexes also refer to the finished list.
    for (int i : updatedIndexes) {
        if (!consistent || i < 0 || i >= int(columns.size()) || i >= int(points.size())) {
            consistent = false;
            break;
        }
        columns[i] = columnOf(points[i], categories);
    }
    if (!consistent || columns.size() != points.size()) {
        _last.whole = true;
        d.setPoints(points);
    } else {
        d.x.clear();
        d.categories.clear();
        d.y.clear();
        // Colours are stored for all points or for none, so the list stays parallel to y whenever
        // it is filled.
        const bool anyColor =
            std::any_of(columns.begin(), columns.end(), [](const Column &c) { return c.color.isValid(); });
        d.pointColors.clear();
        for (const Column &c : columns) {
            if (categories)
                d.categories.append(c.category);
            else
                d.x.push_back(c.x);
            d.y.push_back(c.y);
            if (anyColor)
                d.pointColors.push_back(c.color);
        }
    }
    _chart->refreshData();
    return true;
}

std::optional<QPointF> SeriesController::pixelToPoint(QPointF position) const
{
    if (!_chart || _series < 0 || _series >= int(_chart->description().series.size()))
        return std::nullopt;
    const CartesianGeometry &g = _chart->chartGeometry();
    // The geometry may not cover this series, for instance if it was laid out with fewer series.
    if (_series >= int(g.seriesXAxis.size()))
        return std::nullopt;
    const AxisGeometry &x = g.axes[g.seriesXAxis[_series]];
    const AxisGeometry &y = g.axes[g.seriesYAxis[_series]];
    // An axis reads the pixel coordinate it runs along, so a vertical x axis takes position.y().
    // The position is not checked against the plot.
    return QPointF(x.map.toValue(x.vertical ? position.y() : position.x()),
                   y.map.toValue(y.vertical ? position.y() : position.x()));
}

} // namespace charts
