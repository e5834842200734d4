/*
 * Draws three countries' values at five-year steps, telling the countries apart by marker shape as
 * well as colour. initState stores a row of values per country; the series builder computes the
 * years once, then joins them with each row and the shape at the same position. The years are
 * plain numbers here, not dates, so the x axis is numeric.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/scatter/scatter_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ScatterShapesState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        // Each row needs eleven values to match the years 1950 to 2000 in steps of five.
        _chartData = {{0.8, 1.2, 0.9, 1, 0.8, 1, 1, 1.2, 1.1, 1.2, 1.4},
                      {1.4, 1.7, 1.5, 1.6, 1.4, 1.8, 1.7, 1.9, 1.4, 1.8, 2},
                      {2, 2.4, 2.2, 2.5, 2.2, 2.4, 2, 2.3, 2, 2.2, 2.4}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildShapesScatterChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildShapesScatterChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Replaces the whole axis, so the range and label settings have to follow it.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // The range reaches five years beyond the data on both sides, which keeps the first and
        // last markers off the plot's edges.
        chart.primaryXAxis.minimum = 1945;
        chart.primaryXAxis.maximum = 2005;
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.series = _getScatterShapesSeries();
        return chart;
    }
    charts::SeriesList _getScatterShapesSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        std::vector<double> years;
        for (int year = 1950; year <= 2000; year += 5)
            years.push_back(year);
        const std::pair<const char *, charts::MarkerShape> countries[] = {
            {"India", charts::MarkerShape::Diamond},
            {"China", charts::MarkerShape::Triangle},
            {"Japan", charts::MarkerShape::Pentagon}};
        charts::SeriesList list;
        // One index picks the name, the shape, the row and the palette colour, so the palette
        // needs at least three entries. For i = 2 this is Japan with pentagons, whose value for
        // 1965 is 2.5.
        for (size_t i = 0; i < std::size(countries); ++i) {
            auto scatter = sampleScatterSeries(QString::fromLatin1(countries[i].first), countries[i].second);
            scatter->data = sample_data::numbers(years, _chartData[i]);
            scatter->color = look.palette.at(int(i));
            list.push_back(scatter);
        }
        return list;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::vector<std::vector<double>> _chartData; // India, China, Japan; one value per five years
};

} // namespace

std::unique_ptr<ViewState> ScatterShapes::createState() const
{
    return std::make_unique<_ScatterShapesState>();
}
