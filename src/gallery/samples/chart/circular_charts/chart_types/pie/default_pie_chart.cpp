/*
 * Draws a full pie of four shares with the first slice pulled out. Each build() assembles chart
 * and series from scratch, and the state keeps nothing between builds.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace {

class _PieDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildDefaultPieChart(); }

private:
    charts::CircularChart *_buildDefaultPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSeries(_getDefaultPieSeries());
        return chart;
    }

    static charts::CircularSeries _getDefaultPieSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        // Equal angles stand for a full turn that begins at 90 degrees. The first value, 13 out of
        // 100, takes 46.8 degrees and so ends at 136.8.
        series.startAngle = 90;
        series.endAngle = 90;
        series.explode = true;
        series.explodeIndex = 0;
        // The name goes on the first line and the share on the second. The values sum to 100, so
        // the added percent sign is true.
        series.points = circular_sample_data::namesAndOthers({13, 24, 25, 38}, [](const QString &name, double y) {
            return QStringLiteral("%1 \n %2%").arg(name).arg(y);
        });
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> PieDefault::createState() const
{
    return std::make_unique<_PieDefaultState>();
}
