/*
 * Computes where the points of stacked series start and end. A first pass sums the totals that
 * percentage stacks divide by, and a second walks the series in order, so earlier ones lie nearer
 * the base. Unstacked and hidden series just view the raw values, which must outlive the result.
 */
#include "charts/cartesian/series_values.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace charts {

void stackValues(const CartesianChartDescription &chart, const std::vector<int> &xAxisOf,
                 const std::vector<int> &yAxisOf, const std::vector<std::span<const double>> &rawY,
                 std::vector<PlottedValues> &values)
{
    using Key = std::tuple<int, int, QString, bool>;
    struct Pile {
        double up = 0;
        double down = 0;
        double total = 0;
    };
    std::map<Key, std::unordered_map<double, Pile>> piles;
    const auto keyOf = [&](size_t s) {
        const auto &series = *chart.series[s];
        return Key{xAxisOf[s], yAxisOf[s], series.groupName, series.stacking == StackingMode::Stacked100};
    };
    // 100% stacks need each position's total first.
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const auto &series = *chart.series[s];
        if (!series.isVisible || series.stacking != StackingMode::Stacked100)
            continue;
        auto &pile = piles[keyOf(s)];
        // Absolute values keep mixed signs from cancelling: 30 and -10 total 40, giving shares of
        // 75 and -25.
        for (size_t i = 0; i < rawY[s].size(); ++i) {
            if (!std::isnan(rawY[s][i]))
                pile[values[s].x[i]].total += std::abs(rawY[s][i]);
        }
    }
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const auto &series = *chart.series[s];
        auto &v = values[s];
        const auto y = rawY[s];
        v.low = {};
        v.high = y;
        if (!series.isVisible || series.stacking == StackingMode::None)
            continue;
        v.ownLow.assign(y.size(), kEmpty);
        v.ownHigh.assign(y.begin(), y.end());
        // The views are taken after both assigns, which may reallocate; the loop below writes in
        // place.
        v.low = v.ownLow;
        v.high = v.ownHigh;
        auto &pile = piles[keyOf(s)];
        for (size_t i = 0; i < y.size(); ++i) {
            if (std::isnan(y[i]))
                continue;
            Pile &p = pile[v.x[i]];
            double value = y[i];
            if (series.stacking == StackingMode::Stacked100)
                value = p.total == 0 ? 0 : value / p.total * 100;
            // end refers into the pile, so adding to it moves the start for the next series: 3, -2
            // and 4 span 0 to 3, 0 to -2 and 3 to 7.
            double &end = value >= 0 ? p.up : p.down;
            v.ownLow[i] = end;
            end += value;
            v.ownHigh[i] = end;
        }
    }
}

} // namespace charts
