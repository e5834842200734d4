/*
 * Turns a series' raw data into the points that get plotted. Empty points, those whose y is NaN,
 * are filled or dropped first, then the points are sorted, and the kind's own derivation runs last
 * on that result. Filtering and sorting work on a list of data indices, and one pick at the end
 * applies it to the columns together so they stay in step.
 */
#include "charts/cartesian/series_preparation.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// An empty column stays empty, so absent data does not become a column of default values. An index
// past the end of a shorter column yields T().
template <typename T>
std::vector<T> pickColumn(const std::vector<T> &column, const std::vector<int> &indices)
{
    if (column.empty())
        return {};
    std::vector<T> out;
    out.reserve(indices.size());
    for (int i : indices)
        out.push_back(i < int(column.size()) ? column[size_t(i)] : T());
    return out;
}

bool anyEmpty(const SeriesData &d)
{
    return std::any_of(d.y.begin(), d.y.end(), [](double v) { return std::isnan(v); });
}

// Compares sort keys: numbers as numbers, anything else by its text.
bool keyLess(const QVariant &a, const QVariant &b)
{
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    const auto type = a.metaType().id();
    if (okA && okB && type != QMetaType::QString)
        return da < db;
    return a.toString().localeAwareCompare(b.toString()) < 0;
}

} // namespace

SeriesData pickPoints(const SeriesData &d, const std::vector<int> &indices)
{
    SeriesData out;
    // A point past the end of x gets its index as its position: index 7 with five x values gives
    // 7.
    if (!d.x.empty()) {
        out.x.reserve(indices.size());
        for (int i : indices)
            out.x.push_back(i < int(d.x.size()) ? d.x[size_t(i)] : double(i));
    }
    for (int i : indices) {
        if (d.hasCategories())
            out.categories.append(d.categories.value(i));
    }
    out.y = pickColumn(d.y, indices);
    out.pointColors = pickColumn(d.pointColors, indices);
    out.low = pickColumn(d.low, indices);
    out.open = pickColumn(d.open, indices);
    out.close = pickColumn(d.close, indices);
    out.sizes = pickColumn(d.sizes, indices);
    return out;
}

void prepareSeries(const CartesianSeries &series, PreparedSeries &out)
{
    out.source = &series.data;
    const SeriesData &d = series.data;
    const EmptyPointMode mode = series.emptyPointSettings.mode;
    const bool fillEmpty = mode != EmptyPointMode::Gap && anyEmpty(d);
    const bool sort = series.sortingOrder != SortingOrder::None && d.size() > 1;

    if (fillEmpty || sort) {
        std::vector<int> order;
        order.reserve(size_t(d.size()));
        for (int i = 0; i < d.size(); ++i) {
            if (mode == EmptyPointMode::Drop && std::isnan(d.y[size_t(i)]))
                continue;
            order.push_back(i);
        }
        SeriesData own = d;
        std::vector<bool> filled(size_t(d.size()), false);
        if (fillEmpty && mode != EmptyPointMode::Drop) {
            const size_t n = d.y.size();
            for (size_t i = 0; i < n; ++i) {
                if (!std::isnan(d.y[i]))
                    continue;
                double value = 0;
                // Neighbours are read from d, not from the copy being filled, so filled values
                // don't feed later ones: 2, NaN, NaN, 6 becomes 2, 2, 6, 6, while 2, NaN, 6
                // becomes 2, 4, 6. With no neighbouring value the result is 0.
                if (mode == EmptyPointMode::Average) {
                    // The mean of the neighbouring values that exist.
                    double sum = 0;
                    int count = 0;
                    if (i > 0 && !std::isnan(d.y[i - 1])) {
                        sum += d.y[i - 1];
                        ++count;
                    }
                    if (i + 1 < n && !std::isnan(d.y[i + 1])) {
                        sum += d.y[i + 1];
                        ++count;
                    }
                    value = count ? sum / count : 0;
                }
                own.y[i] = value;
                filled[i] = true;
            }
        }
        if (sort) {
            // Keys are stored by data index, so the comparator can look them up while order is
            // rearranged. Without a mapper the key is y after filling.
            std::vector<QVariant> keys(size_t(d.size()));
            for (int i : order)
                keys[size_t(i)] = series.sortValueMapper ? series.sortValueMapper(i) : QVariant(own.y[size_t(i)]);
            const bool ascending = series.sortingOrder == SortingOrder::Ascending;
            // Descending swaps the arguments rather than negating the result, which leaves points
            // with equal keys in data order.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return ascending ? keyLess(keys[size_t(a)], keys[size_t(b)])
                                 : keyLess(keys[size_t(b)], keys[size_t(a)]);
            });
        }
        out.own = pickPoints(own, order);
        out.ownsData = true;
        out.sourceIndex = order;
        out.filledEmpty.clear();
        for (int i : order)
            out.filledEmpty.push_back(filled[size_t(i)]);
    }

    // derive sees the filled and sorted points; its result replaces them, so the index lists built
    // for them are cleared.
    if (auto derived = series.derive(out.data())) {
        out.own = std::move(derived->data);
        out.pointValues = std::move(derived->pointValues);
        out.labelValues = std::move(derived->labelValues);
        out.ownsData = true;
        out.sourceIndex.clear();
        out.filledEmpty.clear();
    }
}

} // namespace charts
