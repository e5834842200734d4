/*
 * Draws three bars that share one sweep gradient instead of having a colour each. initState() sets
 * the gradient's colours and stops and the tooltip; each build then turns the colours and stops
 * into the series' shader, so it depends on initState() having run. The bars' rows are local to
 * the series method and are converted into points there.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace radial_bar_with_gradient {

// A row of source data, with the radius as percent text that is parsed when the point is made.
struct _ChartShaderData {
    QString x;
    int y = 0;
    QString text; // the bar's radius
};

namespace {

class _RadialBarGradientState : public SampleViewState {
public:
    void initState() override
    {
        _colors = {QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFFFFEB3B), QColor::fromRgba(0xFF4CAF50)};
        // Each stop belongs to the colour at the same index, so both lists need the same length
        // and the stops must rise.
        _stops = {0.3, 0.6, 0.9};
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        // The final "m" is literal text after the value.
        _tooltip->format = QStringLiteral("point.x : point.ym");
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildDefaultRadialBarChart(); }

    void dispose() override
    {
        _stops.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildDefaultRadialBarChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        legend.iconSize = QSizeF(20, 20);
        legend.textStyle.fontSize = 15;
        chart->setLegend(legend);
        chart->addBehavior(_tooltip);
        chart->setSeries(_getRadialBarGradientSeries());
        return chart;
    }

    charts::CircularSeries _getRadialBarGradientSeries() const
    {
        using circular_sample_data::firstName;
        const std::vector<_ChartShaderData> data{{firstName(0), 10, QStringLiteral("100%")},
                                                 {firstName(1), 11, QStringLiteral("100%")},
                                                 {firstName(2), 12, QStringLiteral("100%")}};
        charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
        series.shader = circular_sample_data::sweepFromTop(_colors, _stops);
        // With 15 as a full turn, the values 10, 11 and 12 end at about 0.67, 0.73 and 0.8 of it,
        // between the second and third stops.
        series.maximumValue = 15;
        series.radiusPercent = 90;
        series.innerRadiusPercent = 50;
        series.gapPercent = 10;
        for (const _ChartShaderData &row : data) {
            // No colour is set on the point, since the series' shader does the painting.
            charts::CircularPoint point(row.x, row.y);
            point.radiusPercent = charts::parsePercent(row.text);
            series.points.push_back(point);
        }
        // Comes before the font size and mapper because it overwrites both.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.fontSize = 10;
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        return series;
    }

    QList<QColor> _colors;
    QList<double> _stops;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace

} // namespace radial_bar_with_gradient

std::unique_ptr<ViewState> RadialBarGradient::createState() const
{
    return std::make_unique<radial_bar_with_gradient::_RadialBarGradientState>();
}
