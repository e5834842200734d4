/*
 * Builds the range column series shared by these samples, with the high values as the main data
 * and the low ones beside them.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

std::shared_ptr<charts::RangeColumnSeries> sampleRangeColumnSeries(const QString &name, const QStringList &x,
                                                                   std::vector<double> low, std::vector<double> high)
{
    auto range = ChartSampleDefaults::gallery().cartesianSeries<charts::RangeColumnSeries>(name);
    range->data = sample_data::categories(x, std::move(high));
    // Set after the line above, which replaces the whole data and would drop it.
    range->data.low = std::move(low);
    range->borderColor = Qt::transparent;
    range->isTrackVisible = false;
    return range;
}
