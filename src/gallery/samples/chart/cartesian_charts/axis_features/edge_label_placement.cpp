/*
 * Compares two yearly series as splines on a date axis whose first and last labels sit at the ends
 * of the range. Setup creates the tooltip and the label placement once, and each build reads them
 * again. The build fills in both axes first and then asks for the series, which rewrites the
 * stored data on the way, so building changes the state.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace edge_label_placement {
namespace {

class _EdgeLabelState : public FeatureSampleState {
public:
    void initState() override
    {
        _edgeList = {QStringLiteral("hide"), QStringLiteral("none"), QStringLiteral("shift")};
        // The y axis takes this value on each build, while the x axis is set to Shift directly, so
        // changing the field affects the y axis only.
        _edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        _tooltip->format = QStringLiteral("point.x : point.y");
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildEdgeLabelPlacementChart(), _tooltip); }

private:
    charts::CartesianChartDescription _buildEdgeLabelPlacementChart()
    {
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.plotAreaBorderWidth = 1;
        chart.legend.position = charts::LegendPosition::Bottom;
        chart.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        chart.primaryXAxis.interval = 2;
        // From April 2006 to April 2016 in steps of 2 years, the labels run 2006, 2008 and so on
        // to 2016, which puts one on each end of the axis. The 2005 point lies before the minimum.
        chart.primaryXAxis.minimum = cartesian_sample::dateValue(QDate(2006, 4, 1));
        chart.primaryXAxis.maximum = cartesian_sample::dateValue(QDate(2016, 4, 1));
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.labelFormat = QStringLiteral("₹{value}");
        chart.primaryYAxis.minimum = 20;
        chart.primaryYAxis.maximum = 80;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 0.5;
        chart.primaryYAxis.edgeLabelPlacement = _edgeLabelPlacement;
        chart.series = _getEdgeLabelPlacementSeries();
        return chart;
    }
    charts::SeriesList _getEdgeLabelPlacementSeries()
    {
        std::vector<QDate> dates;
        // Twelve dates, 2005 to 2016 with both ends included, to match the twelve values in each
        // list below.
        for (int year = 2005; year <= 2016; ++year)
            dates.emplace_back(year, 4, 1);
        const std::vector<double> petrol{37.99, 43.5, 43,    45.5,  44.7,  48,
                                         58.5,  65.6, 66.09, 72.26, 60.49, 59.68};
        const std::vector<double> diesel{28.22, 30.45, 30.25, 31.76, 30.86, 38.1,
                                         37.75, 40.91, 48.63, 55.48, 49.71, 48.33};
        // Petrol must stay at index 0 and diesel at 1, because the loop picks name and data with
        // the same index. Assigning the whole vector keeps repeated builds from piling up entries.
        _chartData = {cartesian_sample::dates(dates, petrol), cartesian_sample::dates(dates, diesel)};
        charts::SeriesList list;
        const QStringList names{QStringLiteral("Petrol"), QStringLiteral("Diesel")};
        for (int i = 0; i < 2; ++i) {
            auto spline = cartesian_sample::series<charts::SplineSeries>(names[i]);
            spline->splineType = charts::SplineType::Natural;
            spline->markerSettings.isVisible = true;
            spline->markerSettings.shape = charts::MarkerShape::Pentagon;
            spline->data = _chartData[size_t(i)];
            list.push_back(spline);
        }
        return list;
    }

    QStringList _edgeList;
    charts::EdgeLabelPlacement _edgeLabelPlacement = charts::EdgeLabelPlacement::None;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    std::vector<charts::SeriesData> _chartData; // Petrol, Diesel
};

} // namespace
} // namespace edge_label_placement

std::unique_ptr<ViewState> EdgeLabel::createState() const
{
    return std::make_unique<edge_label_placement::_EdgeLabelState>();
}
