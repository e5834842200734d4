/*
 * Keeps a set of selected points and recolours laid-out series from it. A tap is widened to a
 * group of keys, and that group is then selected or deselected as a whole. The set refers to
 * points by index, so it has to be trimmed when the chart loses series or points.
 */
#include "charts/cartesian/series_selection.h"

#include <algorithm>

namespace charts {

namespace {

QColor dimmed(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

bool SeriesSelection::select(const CartesianChartDescription &chart, int seriesIndex, int pointIndex)
{
    if (seriesIndex < 0 || seriesIndex >= int(chart.series.size()) || pointIndex < 0 ||
        pointIndex >= chart.series[seriesIndex]->data.size())
        return false;
    std::set<Key> group;
    switch (type) {
    case SelectionType::Point:
        group.insert({seriesIndex, pointIndex});
        break;
    case SelectionType::Series:
        for (int i = 0; i < chart.series[seriesIndex]->data.size(); ++i)
            group.insert({seriesIndex, i});
        break;
    case SelectionType::Cluster:
        // The cluster is matched by point index, not by comparing x values; hidden or shorter
        // series contribute nothing.
        for (int s = 0; s < int(chart.series.size()); ++s) {
            if (chart.series[s]->isVisible && pointIndex < chart.series[s]->data.size())
                group.insert({s, pointIndex});
        }
        break;
    }
    // A partly selected group counts as not selected, so a tap completes it: with points 0 and 1
    // of three selected, tapping in Series mode ends with all three selected.
    const bool all =
        std::all_of(group.begin(), group.end(), [this](const Key &k) { return _selected.count(k); });
    if (all) {
        if (!settings.toggleSelection)
            return false;
        for (const Key &k : group)
            _selected.erase(k);
        return true;
    }
    if (!settings.enableMultiSelect)
        _selected.clear();
    _selected.insert(group.begin(), group.end());
    return true;
}

bool SeriesSelection::clear()
{
    if (_selected.empty())
        return false;
    _selected.clear();
    return true;
}

void SeriesSelection::keepWithin(const CartesianChartDescription &chart)
{
    // The series index is tested first because the point test uses it to index chart.series.
    std::erase_if(_selected, [&chart](const Key &k) {
        return k.first >= int(chart.series.size()) || k.second >= chart.series[k.first]->data.size();
    });
}

void SeriesSelection::apply(CartesianGeometry &geometry) const
{
    // With nothing selected the geometry keeps its colours instead of being dimmed as unselected
    // throughout.
    if (_selected.empty())
        return;
    for (SeriesGeometry &g : geometry.series) {
        bool anySelected = false;
        for (SegmentGeometry &segment : g.segments) {
            const bool on = _selected.count({g.seriesIndex, segment.pointIndex});
            anySelected = anySelected || on;
            // The opacity multiplies the colour's existing alpha, so 0.5 on a half transparent
            // colour gives 0.25. Where no selection colour is set, a second call on the same
            // geometry would therefore multiply again.
            const QColor own = segment.color.isValid() ? segment.color : g.color;
            const QColor chosen = on ? settings.selectedColor : settings.unselectedColor;
            segment.color = dimmed(chosen.isValid() ? chosen : own,
                                   on ? settings.selectedOpacity : settings.unselectedOpacity);
        }
        // A reduced line keeps no pieces: any selected point of it counts.
        if (g.segments.empty() && g.reduced)
            anySelected = std::any_of(_selected.begin(), _selected.end(),
                                      [&g](const Key &k) { return k.first == g.seriesIndex; });
        // Lines and areas are one shape: the series dims unless one of its points is selected.
        if (!anySelected)
            g.color = dimmed(settings.unselectedColor.isValid() ? settings.unselectedColor : g.color,
                             settings.unselectedOpacity);
    }
}

} // namespace charts
