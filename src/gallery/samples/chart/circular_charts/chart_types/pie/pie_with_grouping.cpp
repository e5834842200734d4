/*
 * Draws power sources as a pie in which the small ones merge into a single slice. initState()
 * makes the tooltip that each built chart is given, and the series builder hands over all nine
 * points and leaves the merging to the chart through its threshold.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"

#include "charts/circular/circular_chart.h"

namespace {

class _PieGroupingState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildGroupingPieChart(); }

private:
    charts::CircularChart *_buildGroupingPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->addBehavior(_tooltipBehavior);
        chart->setSeries(_getGroupingPieSeries());
        return chart;
    }

    // Values of 7 and less ("Small\nHydro", "Biomass", "Nuclear", "Gas" and
    // "Diesel") make one slice "Others" of their sum.
    static charts::CircularSeries _getGroupingPieSeries()
    {
        const QColor grey = QColor::fromRgba(0xFFC6C9CF);
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.radiusPercent = 90;
        // Equal angles stand for a full turn, here beginning at 90 degrees.
        series.startAngle = 90;
        series.endAngle = 90;
        // The limit is inclusive: "Gas" at exactly 7 is merged, "Solar\nPower" at 8 is not. The
        // merged slice is 1.3 + 2.6 + 1.9 + 7 + 0.3 = 13.1 out of 100.
        series.groupTo = 7;
        series.points = {{QStringLiteral("Coal"), 56.2},         {QStringLiteral("Large\nHydro"), 12.7},
                         {QStringLiteral("Small\nHydro"), 1.3},  {QStringLiteral("Wind\nPower"), 10},
                         {QStringLiteral("Solar\nPower"), 8},    {QStringLiteral("Biomass"), 2.6},
                         {QStringLiteral("Nuclear"), 1.9},       {QStringLiteral("Gas"), 7},
                         {QStringLiteral("Diesel"), 0.3}};
        // Greys the points from "Biomass" on by position, so reordering or inserting points means
        // adjusting this start index.
        for (std::size_t i = 5; i < series.points.size(); ++i)
            series.points[i].color = grey;
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> PieGrouping::createState() const
{
    return std::make_unique<_PieGroupingState>();
}
