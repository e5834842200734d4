/*
 * Builds the scatter series shared by these samples, starting from the gallery's usual series and
 * setting the marker's shape and size and a border that does not show.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/scatter/scatter_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

std::shared_ptr<charts::ScatterSeries> sampleScatterSeries(const QString &name, charts::MarkerShape shape)
{
    auto scatter = ChartSampleDefaults::gallery().cartesianSeries<charts::ScatterSeries>(name);
    scatter->markerSettings.shape = shape;
    scatter->markerSettings.width = 15;
    scatter->markerSettings.height = 15;
    scatter->borderColor = Qt::transparent;
    scatter->borderWidth = 0;
    return scatter;
}
