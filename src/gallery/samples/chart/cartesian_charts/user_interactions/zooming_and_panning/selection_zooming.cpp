/*
 * Builds a scatter chart of two groups of points that can be zoomed by drawing a rectangle and
 * panned by dragging. The state makes its data and its zoom behaviour in initState; each build
 * then makes a new chart description from that data and shows it together with the same behaviour
 * object. Most points have a random x, but the seeds are fixed. The createState at the end hands a
 * new state to the view.
 */
#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <random>

namespace selection_zooming {
namespace {

// Twelve points for each y from firstY to lastY, x within [lowX, highX], with the
// given points at the start and the end of the list.
charts::SeriesData heights(int firstY, int lastY, int lowX, int highX,
                           const std::vector<std::pair<int, int>> &head,
                           const std::vector<std::pair<int, int>> &tail, unsigned seed)
{
    // One generator, started from the caller's seed, serves the whole list, so a given standard
    // library yields the same points on every run. An extra draw or a changed loop order shifts
    // the x values that follow.
    std::mt19937 random(seed);
    charts::SeriesData data;
    const auto add = [&data](int x, int y) {
        data.x.push_back(x);
        data.y.push_back(y);
    };
    for (const auto &[x, y] : head)
        add(x, y);
    for (int y = firstY; y <= lastY; ++y) {
        // Given points count towards the twelve of their height. In the first list 65 has four in
        // head, so 8 are drawn; 73 has two in tail, so 10 are drawn; 70 has none and gets all 12.
        int count = 12;
        for (const auto &[hx, hy] : head)
            count -= hy == y;
        for (const auto &[tx, ty] : tail)
            count -= ty == y;
        // With more than twelve given points at one height count is negative, and nothing is drawn
        // for it.
        for (int i = 0; i < count; ++i)
            add(std::uniform_int_distribution<int>(lowX, highX)(random), y);
    }
    for (const auto &[x, y] : tail)
        add(x, y);
    return data;
}

class _DefaultZoomingState : public FeatureSampleState {
public:
    void initState() override
    {
        // Made here and not in build, so that each build passes the same object to showChart.
        _zoomingPanBehavior = std::make_shared<charts::ZoomPanBehavior>();
        _zoomingPanBehavior->enableSelectionZooming = true;
        _zoomingPanBehavior->zoomMode = charts::ZoomMode::XY;
        _zoomingPanBehavior->enablePanning = true;
        _zoomingPanBehavior->maximumZoomLevel = 0.01;
        // The men's list opens with heights of 65 and 66; its lower ones come after.
        _zoomData =
            heights(62, 74, 115, 215, {{161, 65}, {150, 65}, {155, 65}, {160, 65}, {148, 66}, {145, 66}},
                    {{189, 73}, {206, 73}, {150, 74}, {187, 74}, {153, 74}, {171, 74}}, 62);
        // Six given points at 57 and six at 68 leave six to draw at each of those heights: 12
        // heights of 12 points, 144 in all.
        _zoomData1 =
            heights(57, 68, 103, 191, {{115, 57}, {138, 57}, {166, 57}, {122, 57}, {126, 57}, {130, 57}},
                    {{150, 68}, {157, 68}, {183, 68}, {144, 68}, {170, 68}, {180, 68}}, 57);
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        auto *chart = showChart(_buildDefaultZoomingChart(), _zoomingPanBehavior);
        return whiteScreen(chart, 5);
    }
    void dispose() override
    {
        _zoomData = {};
        _zoomData1 = {};
        FeatureSampleState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDefaultZoomingChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.legend.opacity = 0.8;
        charts::ChartAxis &x = chart.primaryXAxis;
        x.minimum = 100;
        x.maximum = 220;
        x.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // This replaces the whole axis, so the range has to be set after it. 50 to 80 leaves room
        // around heights of 57 to 74, as 100 to 220 does around x values of 103 to 215.
        chart.primaryYAxis = feature_sample::standardAxis();
        chart.primaryYAxis.minimum = 50;
        chart.primaryYAxis.maximum = 80;
        chart.series = _getZoomScatterSeries();
        return chart;
    }
    charts::SeriesList _getZoomScatterSeries() const
    {
        const auto &palette = ChartSampleDefaults::gallery().palette;
        charts::SeriesList list;
        // Pointers, so that the table itself holds no second copy of the points.
        const std::tuple<QString, const charts::SeriesData *, charts::MarkerShape> groups[] = {
            {QStringLiteral("Male"), &_zoomData, charts::MarkerShape::Circle},
            {QStringLiteral("Female"), &_zoomData1, charts::MarkerShape::Diamond}};
        for (int i = 0; i < 2; ++i) {
            const auto &[name, data, shape] = groups[i];
            auto scatter = cartesian_sample::series<charts::ScatterSeries>(name);
            scatter->data = *data;
            scatter->opacity = 0.8;
            scatter->borderColor = Qt::transparent;
            scatter->borderWidth = 0;
            // The place in groups picks the colour: 0 takes the first palette entry, 1 the second.
            scatter->color = palette.value(i);
            scatter->markerSettings.shape = shape;
            scatter->markerSettings.width = 8;
            scatter->markerSettings.height = 8;
            list.push_back(scatter);
        }
        return list;
    }

    std::shared_ptr<charts::ZoomPanBehavior> _zoomingPanBehavior;
    charts::SeriesData _zoomData;  // "Male"
    charts::SeriesData _zoomData1; // "Female"
};

} // namespace
} // namespace selection_zooming

std::unique_ptr<ViewState> DefaultZooming::createState() const
{
    return std::make_unique<selection_zooming::_DefaultZoomingState>();
}
