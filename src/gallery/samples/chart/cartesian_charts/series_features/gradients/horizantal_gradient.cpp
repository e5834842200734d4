/*
 * Draws a spline area whose fill and border change colour from left to right, with markers that
 * follow the same change. initState() prepares the tooltip, and build() passes it to showChart()
 * with a chart description made by static functions. While markers are drawn, a callback picks
 * each one's fill from a fixed colour list by point index, so that list and the yearly values
 * belong together.
 */
#include "charts/cartesian/area_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/series_features/gradients/gradient_parts.h"

// The list is created on the first call and lives until the program ends, so the returned
// reference stays valid. It has eight colours, as many as gradient_samples::years() has entries.
const QList<QColor> &horizontalGradientMarkerColors()
{
    static const QList<QColor> colors{QColor::fromRgba(0xFFCF7CA8), QColor::fromRgba(0xFFD285A7),
                                      QColor::fromRgba(0xFFDB80A1), QColor::fromRgba(0xFFD58F97),
                                      QColor::fromRgba(0xFFE29D7E), QColor::fromRgba(0xFFDCA97A),
                                      QColor::fromRgba(0xFFDDB06C), QColor::fromRgba(0xFFDEBB61)};
    return colors;
}

namespace {

class _HorizantalGradientState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // The marker is turned off here, before build() first hands the tooltip to a chart.
        _tooltipBehavior->canShowMarker = false;
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildHorizantalGradientAreaChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildHorizantalGradientAreaChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = gradient_samples::yearAxis();
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        // The values lie between 17.7 and 19. Starting at 14 instead of 0 makes their small
        // differences visible, but the area's height is then no measure of the full value.
        chart.primaryYAxis.minimum = 14;
        chart.primaryYAxis.maximum = 20;
        chart.primaryYAxis.interval = 2;
        chart.series = _getGradientAreaSeries();
        return chart;
    }
    static charts::SeriesList _getGradientAreaSeries()
    {
        auto area = ChartSampleDefaults::gallery().cartesianSeries<charts::SplineAreaSeries>(QStringLiteral("Investment"));
        area->data = sample_data::categories(gradient_samples::years(), {17.7, 18.2, 18, 19, 18.5, 18, 18.8, 17.9});
        // The ends are in unit coordinates: x goes from 0 to 1 while y stays at 0.5, so the colour
        // changes across the area only. Left of 0.2 and right of 0.9 the end colours continue
        // unchanged.
        QLinearGradient fill(0, 0.5, 1, 0.5);
        // The leading E5 is the alpha, about 90 percent, which lets a little of the background
        // through.
        fill.setColorAt(0.2, QColor::fromRgba(0xE5E08BCF));
        fill.setColorAt(0.9, QColor::fromRgba(0xE5FFE895));
        area->gradient = fill;
        // The border uses the fill's direction and stops, so both change colour at the same
        // places; its colours are opaque.
        QLinearGradient border(0, 0.5, 1, 0.5);
        border.setColorAt(0.2, QColor::fromRgba(0xFFD47EA6));
        border.setColorAt(0.9, QColor::fromRgba(0xFFDEBB68));
        area->borderGradient = border;
        area->borderColor = Qt::transparent;
        area->borderWidth = 2;
        area->markerSettings.isVisible = true;
        area->markerSettings.borderColor = Qt::white;
        // Each marker in the gradient's colour at its point, pink to gold, on a white ring.
        area->onMarkerRender = [](charts::MarkerRenderArgs &args) {
            const QList<QColor> &colors = horizontalGradientMarkerColors();
            args.borderColor = Qt::white;
            // A negative index keeps the colour already in args. The remainder keeps other indices
            // within the list: with eight colours, index 7 takes the last and index 8 would start
            // again at the first.
            if (args.pointIndex >= 0)
                args.color = colors.at(args.pointIndex % colors.size());
        };
        return {area};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> HorizantalGradient::createState() const
{
    return std::make_unique<_HorizantalGradientState>();
}
