/*
 * Draws three activity rings whose names, values and captions are all fixed in the series method.
 * The state holds only the tooltip, which initState() must create before build() passes it to the
 * new chart.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

namespace {

class _RadialBarAngleState : public SampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        // The name alone is enough here, because it already contains the percentage and the
        // amounts.
        _tooltip->format = QStringLiteral("point.x");
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildAngleRadialBarChart(); }

private:
    charts::CircularChart *_buildAngleRadialBarChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.wrappingLegend();
        legend.iconSize = QSizeF(20, 20);
        chart->setLegend(legend);
        chart->addBehavior(_tooltip);
        chart->setSeries(_getRadialBarSeries());
        return chart;
    }

    // The label texts keep their two trailing spaces.
    static charts::CircularSeries _getRadialBarSeries()
    {
        using circular_sample_data::labelled;
        charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
        series.maximumValue = 100;
        series.radiusPercent = 100;
        series.innerRadiusPercent = 30;
        series.gapPercent = 2;
        series.animationMs = 0;
        // The percentages are typed into the names and must agree with the values beside them:
        // 338/520 is 65 percent, 13/30 about 43 and 7/12 about 58. Against the maximum of 100, the
        // first ring covers 234 degrees.
        series.points = {
            labelled(QStringLiteral("Move 65%\n338/520 CAL"), 65, QStringLiteral("Move  "), 0xFF00C9E6),
            labelled(QStringLiteral("Exercise 43%\n13/30 MIN"), 43, QStringLiteral("Exercise  "), 0xFF3FE000),
            labelled(QStringLiteral("Stand 58%\n7/12 HR"), 58, QStringLiteral("Stand  "), 0xFFE2011A)};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace

std::unique_ptr<ViewState> RadialBarAngle::createState() const
{
    return std::make_unique<_RadialBarAngleState>();
}
