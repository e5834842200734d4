/*
 * Groups 100 fixed examination scores into columns of 20 marks, with a dashed distribution curve
 * over them. scores supplies the raw list, and the series is given the bin interval rather than
 * ready-made counts. The state holds only the curve switch and the tooltip, set in initState and
 * read in build, which leaves room below the chart.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/statistical/statistical_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/statistical_series.h"


namespace histogram_chart {

// Sits outside the unnamed namespace so that other source files can call it through the header.
// The header's counts put a score on a bin edge in the bin it opens: 20, 40 and 80 belong to the
// second, third and fifth bins, giving 19, 41 and 11.
std::vector<double> scores()
{
    return {5.25,  7.75,  0,     8.275, 9.75,  7.75,  8.275, 6.25,   5.75,  5.25,  20,    29.25, 38.5,  27.75, 37,
            26.25, 35.5,  24.75, 34,    23.25, 32.5,  21.75, 31,     20.25, 29.5,  38.75, 28,    37.25, 26.5,  40,
            54.75, 48.25, 41.75, 55,    48.5,  42,    55.25, 48.75,  42.25, 55.5,  49,    42.5,  55.75, 49.25, 42.75,
            56,    49.5,  43,    56.25, 49.75, 43.25, 56.5,  50,     43.5,  56.75, 50.25, 43.75, 57,    50.5,  44,
            57.25, 50.75, 44.25, 57.5,  51,    44.5,  57.75, 51.25,  44.75, 58,    61.5,  68.75, 76,    63.175, 69,
            76.25, 63.5,  70.75, 78,    65.25, 72.5,  79.75, 67,     74.25, 61.5,  68.75, 76,    63.25, 70.5,  80,
            87.75, 95.5,  85.75, 93.5,  83.75, 97.75, 98.275, 96.25, 95.75, 95.25};
}

} // namespace histogram_chart

namespace {

class _HistogramDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _showDistributionCurve = true;
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    // The chart with 60 left free below it.
    QWidget *build() override
    {
        return sample_layout::withSpaceBelow(_buildDefaultHistogramChart(), 60);
    }

private:
    charts::CartesianChart *_buildDefaultHistogramChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.title = QStringLiteral("Examination Result");
        d.primaryXAxis.minimum = 0;
        d.primaryXAxis.maximum = 100;
        d.primaryYAxis.minimum = 0;
        // The fullest bin, 40 to 60, holds 41 scores, so 50 leaves room above it.
        d.primaryYAxis.maximum = 50;
        d.primaryYAxis.name = QStringLiteral("Number of Students");
        d.series = {_getHistogramSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // The scores are made anew on every build.
    std::shared_ptr<charts::HistogramSeries> _getHistogramSeries() const
    {
        auto series = cartesian_sample::series<charts::HistogramSeries>(QStringLiteral("Score"));
        const std::vector<double> values = histogram_chart::scores();
        series->data.y = values;
        // The scores go in y; x gets a zero for each so that both lists have the same length.
        series->data.x.assign(values.size(), 0);
        // Splits the axis of 0 to 100 into five bins.
        series->binInterval = 20;
        series->columnWidth = 0.99;
        series->spacing = 0;
        series->borderWidth = 0;
        series->showNormalDistributionCurve = _showDistributionCurve;
        series->curveColor = QColor::fromRgba(0xFFC06C84);
        // A long dash of 12 and a short one of 3, with gaps of 3.
        series->curveDashArray = {12, 3, 3, 3};
        series->dataLabelSettings.isVisible = true;
        series->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        series->dataLabelSettings.textStyle.color = Qt::white;
        series->dataLabelSettings.textStyle.bold = true;
        return series;
    }

    bool _showDistributionCurve = false;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> HistogramDefault::createState() const
{
    return std::make_unique<_HistogramDefaultState>();
}
