/*
 * Draws four shares as a half ring with outside labels and a tooltip. initState() sets the two
 * angles, and each build() reads them again while it assembles the series, so the state's fields
 * decide how far the ring reaches.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace {

class _SemiDoughnutChartState : public SampleViewState {
public:
    void initState() override
    {
        // Puts back the half ring even if the public fields were changed before; changes made
        // after this take effect at the next build().
        startAngle = 270;
        endAngle = 90;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildSemiDoughnutChart(); }

    int startAngle = 270;
    int endAngle = 90;

private:
    charts::CircularChart *_buildSemiDoughnutChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        chart->setCentre({0.5, 0.65});
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getSemiDoughnutSeries());
        return chart;
    }

    charts::CircularSeries _getSemiDoughnutSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        // From 270 through 0 to 90 is a sweep of 180 degrees, so the value 45 out of 100 takes 81
        // of them.
        series.startAngle = startAngle;
        series.endAngle = endAngle;
        series.radiusPercent = 100;
        series.innerRadiusPercent = 70;
        series.points = circular_sample_data::namesAndOthers({45, 15, 21, 19}, [](const QString &name, double y) {
            return QStringLiteral("%1 %2%").arg(name).arg(y);
        });
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> SemiDoughnutChart::createState() const
{
    return std::make_unique<_SemiDoughnutChartState>();
}
