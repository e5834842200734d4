/*
 * Shows a pie from the shared country data, with a wrapping legend and a tooltip whose text is
 * composed in a callback. The state keeps no fields: chart, series and tooltip are all made anew
 * in each build.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/circular/circular_chart.h"

namespace {

class _PieRadiusState : public SampleViewState {
public:
    QWidget *build() override { return _buildRadiusPieChart(); }

private:
    charts::CircularChart *_buildRadiusPieChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        legend.overflowMode = charts::LegendOverflowMode::Wrap;
        chart->setLegend(legend);
        const charts::CircularSeries series = _getRadiusPieSeries();
        auto tooltip = look.makeTooltip();
        // The callback runs after this method has returned, so it keeps its own copy of the points
        // instead of a reference to the local series.
        tooltip->onTooltipRender = [points = series.points](charts::TooltipRenderArgs &args) {
            // An index outside the copied points, such as -1, leaves the tooltip's text as it was.
            if (args.pointIndex < 0 || args.pointIndex >= int(points.size()))
                return;
            const charts::CircularPoint &point = points[args.pointIndex];
            args.text = point.x + QStringLiteral(" : ") + sample_formats::decimalPattern(point.y);
        };
        chart->addBehavior(tooltip);
        chart->setSeries(series);
        return chart;
    }

    static charts::CircularSeries _getRadiusPieSeries() { return circular_sample_data::countryRadiusPie(); }
};

} // namespace

std::unique_ptr<ViewState> PieRadius::createState() const
{
    return std::make_unique<_PieRadiusState>();
}
