/*
 * Draws four bars named from the shared first names and measured against a maximum of 15.
 * initState() prepares the tooltip, which each new chart is then handed, while the series is built
 * from fixed data and needs nothing from the state.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace {

class _RadialBarDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        // "m" is a literal letter after the value.
        _tooltip->format = QStringLiteral("point.x : point.ym");
        SampleViewState::initState();
    }

    // Every build makes a new chart, so its entrance animation runs again.
    QWidget *build() override { return _buildDefaultRadialBarChart(); }

private:
    charts::CircularChart *_buildDefaultRadialBarChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->addBehavior(_tooltip);
        chart->setSeries(_getRadialBarDefaultSeries());
        return chart;
    }

    static charts::CircularSeries _getRadialBarDefaultSeries()
    {
        using circular_sample_data::firstName;
        using circular_sample_data::labelled;
        charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
        // A value equal to the maximum would make a full turn, so 10 covers two thirds of it, 240
        // degrees, and 13 covers 312 degrees.
        series.maximumValue = 15;
        series.radiusPercent = 90;
        series.innerRadiusPercent = 50;
        series.gapPercent = 10;
        series.points = {labelled(firstName(0), 10, {}, 0xFFF8B195), labelled(firstName(1), 11, {}, 0xFFF67280),
                         labelled(firstName(2), 12, {}, 0xFF3DCDAB), labelled(firstName(3), 13, {}, 0xFF01AEBE)};
        // The loop takes each point by reference; with a copy the radius would not reach the
        // series.
        for (charts::CircularPoint &point : series.points)
            point.radiusPercent = 100;
        // Replaces all label settings, so the font size and mapper have to follow.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.fontSize = 10;
        // Labels show the name alone; the value appears in the tooltip.
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace

std::unique_ptr<ViewState> RadialBarDefault::createState() const
{
    return std::make_unique<_RadialBarDefaultState>();
}
