/*
 * Paints one sweep gradient across a ring of four slightly separated slices, with outside labels
 * on curved connectors. The gradient settings are loaded in initState(), turned into a shader for
 * the series at each build(), and emptied in dispose(). A build therefore has to fall between
 * those two calls.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"


namespace {

class _DoughnutGradientState : public SampleViewState {
public:
    void initState() override
    {
        _initializeVariables();
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildGradientDoughnutChart(); }

    // Empties the gradient before the base class is disposed; a later initState() would load a
    // complete one again.
    void dispose() override
    {
        _gradient.stops.clear();
        _gradient.shaderTypes.clear();
        SampleViewState::dispose();
    }

private:
    void _initializeVariables() { _gradient = circular_sample_data::SweepGradientSettings::violetToYellow(); }

    charts::CircularChart *_buildGradientDoughnutChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSeries(_getGradientDoughnutSeries());
        return chart;
    }

    charts::CircularSeries _getGradientDoughnutSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.radiusPercent = 85;
        // One sweep for the whole ring, turned to begin at the top.
        series.shader = _gradient.shader();
        series.explode = true;
        // Moves every slice out by the same 3 percent, so the gaps around the ring are even.
        series.explodeAll = true;
        series.explodeOffsetPercent = 3;
        QColor border = Qt::white;
        // At 30 percent opacity the white border lets what lies beneath show through.
        border.setAlphaF(0.3);
        series.borderColor = border;
        series.borderWidth = 1.5;
        series.animationMs = 0;
        // The callback ignores the name and writes the value with a percent sign, so 14 becomes
        // "14%". That is a true share because 14 + 15 + 30 + 41 is 100; other values need the same
        // sum.
        series.points = circular_sample_data::namesAndOthers(
            {14, 15, 30, 41}, [](const QString &, double y) { return QStringLiteral("%1%").arg(y); });
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.connector = charts::ConnectorType::Curve;
        series.dataLabels.connectorColor = Qt::white;
        series.dataLabels.connectorLengthPercent = 7;
        series.dataLabels.connectorWidth = 1.5;
        return series;
    }

    circular_sample_data::SweepGradientSettings _gradient;
};

} // namespace

std::unique_ptr<ViewState> DoughnutGradient::createState() const
{
    return std::make_unique<_DoughnutGradientState>();
}
