/*
 * Draws three lines of counts taken every half hour, told apart by the shape of their markers.
 * initState() stores the counts, and build() makes the chart from them together with a new
 * tooltip. The series code computes the common times once, then joins each vehicle's name and
 * marker shape with the row of counts at the same position. Names, shapes and rows must therefore
 * stay in the same order.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_pictures.h"

#include <QDateTime>

namespace {

class _MarkerDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Each row has seven counts, matching the seven times that _getMarkeSeries() computes.
        _chartData = {{60, 49, 70, 56, 66, 50, 55}, {28, 40, 32, 36, 50, 35, 32}, {15, 28, 16, 66, 26, 14, 20}};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return showChart(_buildMarkerDefaultChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

private:
    charts::CartesianChartDescription _buildMarkerDefaultChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        chart.title = QStringLiteral("Vehicles crossed tollgate");
        chart.legend.visible = true;
        // The new axis replaces the one that came with the chart, so its date format and title are
        // set afterwards.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::DateTime);
        chart.primaryXAxis.dateFormat = QStringLiteral("HH:mm");
        chart.primaryXAxis.title = QStringLiteral("Time");
        chart.primaryYAxis.title = QStringLiteral("Count");
        chart.series = _getMarkeSeries();
        return chart;
    }
    charts::SeriesList _getMarkeSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        std::vector<double> times;
        // Steps of 1800 seconds from 8:00 give 8:00, 8:30 and so on up to 11:00 for i = 6. Each
        // time is stored as a number, which the DateTime axis shows as hours and minutes.
        for (int i = 0; i < 7; ++i)
            times.push_back(charts::SeriesData::fromDateTime(QDateTime(QDate(2018, 3, 1), QTime(8, 0)).addSecs(i * 1800)));
        // The truck has to stay first: the picture set after the loop goes to the front of the
        // list, and the first row of _chartData holds the truck counts.
        const std::pair<const char *, charts::MarkerShape> vehicles[] = {
            {"Truck", charts::MarkerShape::Pentagon},
            {"Bike", charts::MarkerShape::Triangle},
            {"Car", charts::MarkerShape::Rectangle}};
        charts::SeriesList list;
        for (size_t i = 0; i < std::size(vehicles); ++i) {
            auto line = look.cartesianSeries<charts::LineSeries>(QString::fromLatin1(vehicles[i].first));
            line->data = sample_data::numbers(times, _chartData[i]);
            line->markerSettings.isVisible = true;
            line->markerSettings.shape = vehicles[i].second;
            list.push_back(line);
        }
        // The truck picture is drawn only for the image shape: the pentagon shows.
        list.front()->markerSettings.image = sample_pictures::load(QStringLiteral("images/truck.png"));
        return list;
    }

    std::vector<std::vector<double>> _chartData; // trucks, bikes, cars
};

} // namespace

std::unique_ptr<ViewState> MarkerDefault::createState() const
{
    return std::make_unique<_MarkerDefaultState>();
}
