/*
 * Shows one line series that can be zoomed by double taps, pinching and a drawn rectangle, in both
 * directions, and panned by dragging. The state fills its points and its zoom behaviour in
 * initState, and each build describes the chart anew from them.
 */
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_samples.h"

namespace zooming_with_custom_buttons {
namespace {

class _ButtonZoomingState : public FeatureSampleState {
public:
    void initState() override
    {
        _zoomPan = std::make_shared<charts::ZoomPanBehavior>();
        _zoomPan->enableDoubleTapZooming = true;
        _zoomPan->enablePinching = true;
        _zoomPan->enableSelectionZooming = true;
        _zoomPan->zoomMode = charts::ZoomMode::XY;
        _zoomPan->enablePanning = true;
        _zoomPan->maximumZoomLevel = 0.01;
        // Points 28 and 29 step back to the left.
        zoomData = cartesian_sample::numbers(
            {1.5,   2.2,  3.32, 4.56, 5.87,  6.8,   8.5,   9.5,   10.2, 11.32, 14.56, 15.87,
             16.8,  18.5, 21.5, 22.2, 23.32, 24.56, 25.87, 26.8,  28.5, 30.2,  31.32, 34.56,
             35.87, 36.8, 38.5, 41.5, 41.2,  43.32, 44.56, 45.87, 46.8, 48.5,  49.56, 49.87,
             51.8,  54.5, 55.5, 57.2, 59.32, 60.56, 62.87, 63.8,  65.5},
            {21, 24, 36, 38, 54, 57, 70, 21, 24, 36, 38, 54, 57, 23, 21, 24, 36, 32, 54, 12, 54, 24, 36,
             38, 14, 57, 70, 21, 24, 36, 21, 54, 57, 54, 38, 14, 57, 32, 21, 24, 36, 21, 54, 23, 54});
        // Runs last, once the behaviour and the points that build reads are in place.
        SampleViewState::initState();
    }
    // The description is new in each build, while _zoomPan is the one object made in initState.
    QWidget *build() override { return whiteScreen(showChart(_buildButtonZoomingChart(), _zoomPan), 5); }
    void dispose() override
    {
        // Drops the points before the base class ends its own part.
        zoomData = {};
        FeatureSampleState::dispose();
    }

private:
    charts::CartesianChartDescription _buildButtonZoomingChart() const
    {
        // No axis range is set here, so both axes stay as the shared description gives them.
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.series = getButtonZoomingSeries();
        return chart;
    }
    charts::SeriesList getButtonZoomingSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data = zoomData;
        line->width = 2;
        return {line};
    }

    std::shared_ptr<charts::ZoomPanBehavior> _zoomPan;
    // The x and y lists hold 45 values each; a point added or removed must change both, or later
    // values pair up wrongly.
    charts::SeriesData zoomData;
};

} // namespace
} // namespace zooming_with_custom_buttons

std::unique_ptr<ViewState> ButtonZooming::createState() const
{
    return std::make_unique<zooming_with_custom_buttons::_ButtonZoomingState>();
}
