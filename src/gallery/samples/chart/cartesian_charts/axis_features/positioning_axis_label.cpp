/*
 * Draws eight daily temperatures as a smooth curve and sets where the labels and ticks of both
 * axes stand. Each build starts from the shared chart description, replaces its y axis with the
 * standard one, and then gives both axes the same placement: labels and ticks outside, labels
 * centred. The tooltip comes from the gallery defaults on each build.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace positioning_axis_label {
namespace {

class _AxisCrossingState : public FeatureSampleState {
public:
    void initState() override
    {
        // Position and alignment choices of the x axis, then of the y axis.
        _xPositions = {QStringLiteral("outside"), QStringLiteral("inside")};
        _xAlignments = {QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("center")};
        _yPositions = {QStringLiteral("outside"), QStringLiteral("inside")};
        _yAlignments = {QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("center")};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildLabelCustomizationSample(), ChartSampleDefaults::gallery().makeTooltip());
    }
    void dispose() override
    {
        _xPositions.clear();
        _xAlignments.clear();
        _yPositions.clear();
        _yAlignments.clear();
        FeatureSampleState::dispose();
    }

private:
    charts::CartesianChartDescription _buildLabelCustomizationSample() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Category);
        chart.plotAreaBorderWidth = 0.7;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // One label for each of the eight categories.
        chart.primaryXAxis.interval = 1;
        // Overwrites the whole axis, so it has to come before the y settings below; placed later
        // it would wipe them out.
        chart.primaryYAxis = feature_sample::standardAxis();
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        // Steps of 5 from 0 to 35 give eight ticks; the data lie between 13 and 26.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 35;
        chart.primaryYAxis.interval = 5;
        // Goes through pointers so that the axes inside this chart are changed and not copies of
        // them. It runs after the y axis has been replaced, or that axis would lose these
        // settings.
        for (charts::ChartAxis *axis : {&chart.primaryXAxis, &chart.primaryYAxis}) {
            axis->labelPosition = charts::AxisLabelPosition::Outside;
            axis->labelAlignment = charts::LabelAlignment::Center;
            axis->tickPosition = charts::TickPosition::Outside;
        }
        chart.series = _getSeries();
        return chart;
    }
    charts::SeriesList _getSeries() const
    {
        auto spline = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("New York"));
        // A natural spline passes through every point and has no curvature at its two ends;
        // between points it can rise above or dip below the values.
        spline->splineType = charts::SplineType::Natural;
        spline->markerSettings.isVisible = true;
        // Days and values are paired by position, eight of each.
        spline->data = cartesian_sample::categories(
            {"May 1", "May 2", "May 3", "May 4", "May 5", "May 6", "May 7", "May 8"},
            {13, 26, 13, 22, 14, 23, 21, 22});
        return {spline};
    }

    QStringList _xPositions, _xAlignments, _yPositions, _yAlignments;
};

} // namespace
} // namespace positioning_axis_label

std::unique_ptr<ViewState> LabelCustomization::createState() const
{
    return std::make_unique<positioning_axis_label::_AxisCrossingState>();
}
