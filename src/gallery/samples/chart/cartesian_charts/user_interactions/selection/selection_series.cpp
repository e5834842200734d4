/*
 * Builds three column series over the same x data by copying the first series' data whole and then
 * replacing y with each column's own values.
 */
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_series.h"

#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace selection_samples {

charts::SeriesList columnSeries(const ThreeColumns &data, const QStringList &names)
{
    charts::SeriesList series;
    const std::vector<double> *values[] = {&data.data.y, &data.second, &data.third};
    for (int i = 0; i < 3; ++i) {
        // value(i) gives an empty name when the list holds fewer than three, where operator[]
        // would read out of range.
        auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>(names.value(i));
        column->data = data.data;
        column->data.y = *values[i];
        series.push_back(column);
    }
    return series;
}

} // namespace selection_samples
