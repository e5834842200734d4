/*
 * Paints one sweep gradient across a pie of four slightly separated slices with white two-line
 * labels. initState() loads the gradient settings, build() makes the series' shader from them, and
 * dispose() empties them. The series builder reads that shared state, so it must run after
 * initState() and before dispose().
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"


namespace {

class _PieGradientState : public SampleViewState {
public:
    void initState() override
    {
        _initializeVariables();
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildDefaultPieChart(); }

    // Empties the gradient first and lets the base class finish; building again needs a new
    // initState().
    void dispose() override
    {
        _gradient.stops.clear();
        _gradient.shaderTypes.clear();
        SampleViewState::dispose();
    }

private:
    void _initializeVariables() { _gradient = circular_sample_data::SweepGradientSettings::violetToYellow(); }

    charts::CircularChart *_buildDefaultPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSeries(_getDefaultPieSeries());
        return chart;
    }

    charts::CircularSeries _getDefaultPieSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.shader = _gradient.shader();
        series.explode = true;
        series.explodeAll = true;
        // The same small offset for each slice opens even gaps between them.
        series.explodeOffsetPercent = 3;
        QColor border = Qt::white;
        border.setAlphaF(0.3);
        series.borderColor = border;
        series.borderWidth = 1.5;
        series.animationMs = 0;
        // arg() fills the name and then the value, and the last percent sign stays as text: 17
        // gives the name, a line break and "17%". The values sum to 100, so each label is a true
        // share.
        series.points = circular_sample_data::namesAndOthers({17, 20, 25, 38}, [](const QString &name, double y) {
            return QStringLiteral("%1 \n %2%").arg(name).arg(y);
        });
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.textColor = Qt::white;
        series.dataLabels.fontSize = 13;
        return series;
    }

    circular_sample_data::SweepGradientSettings _gradient;
};

} // namespace

std::unique_ptr<ViewState> PieGradient::createState() const
{
    return std::make_unique<_PieGradientState>();
}
