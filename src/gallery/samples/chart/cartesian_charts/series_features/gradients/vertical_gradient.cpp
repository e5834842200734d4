/*
 * Draws two spline areas over the same years, each filled with its own gradient from the bottom
 * upwards. initState() creates and enables a trackball, which build() passes to showChart() along
 * with the chart description. Everything that differs between the areas stands in one local table,
 * and a loop turns each row into a series, so another country needs only another row.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/series_features/gradients/gradient_parts.h"

namespace {

class _VerticalGradientState : public CartesianSampleState {
public:
    void initState() override
    {
        // Created once, so each build passes the same trackball to showChart().
        _trackballBehavior = std::make_shared<charts::TrackballBehavior>();
        _trackballBehavior->enable = true;
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildVerticalGradientAreaChart(), _trackballBehavior); }

private:
    static charts::CartesianChartDescription _buildVerticalGradientAreaChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = gradient_samples::yearAxis();
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        // The values of both countries, 17.5 to 27.38, fit between 16 and 28; an interval of 4
        // puts labels at 16, 20, 24 and 28.
        chart.primaryYAxis.minimum = 16;
        chart.primaryYAxis.maximum = 28;
        chart.primaryYAxis.interval = 4;
        // The axis line gets no width, while the ticks set below keep a length of 5.
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.series = _getGradientAreaSeries();
        return chart;
    }
    static charts::SeriesList _getGradientAreaSeries()
    {
        const struct {
            const char *name;
            // Needs one value for each of the eight entries of gradient_samples::years(), in that
            // order.
            std::vector<double> values;
            QRgb border, from, to;
            // Positions along the gradient from 0 to 1, with fromStop below toStop.
            double fromStop, toStop;
        } countries[] = {
            {"Country 1", {22.44, 25.18, 24.15, 25.83, 25.69, 24.75, 27.38, 25.31}, 0xFF009C90, 0xFF0DD2FF, 0xFF8FEC9A, 0.2, 0.6},
            {"Country 2", {17.5, 21.5, 19.5, 22.5, 21.5, 20.5, 23.5, 19.5}, 0xFF003F88, 0xFF8C6CF5, 0xFF7DB9FD, 0.3, 0.7}};
        charts::SeriesList list;
        for (const auto &c : countries) {
            auto area = ChartSampleDefaults::gallery().cartesianSeries<charts::SplineAreaSeries>(QString::fromLatin1(c.name));
            area->data = sample_data::categories(gradient_samples::years(), c.values);
            area->borderWidth = 2;
            area->borderColor = QColor::fromRgba(c.border);
            // From the bottom of the area upwards.
            QLinearGradient fill(0.5, 1, 0.5, 0);
            // The gradient starts at y = 1, the bottom, so the stops count upwards. Country 1
            // keeps its first colour over the lowest 20 percent, blends up to 60 percent and has
            // the second colour above that; Country 2 blends between 30 and 70 percent.
            fill.setColorAt(c.fromStop, QColor::fromRgba(c.from));
            fill.setColorAt(c.toStop, QColor::fromRgba(c.to));
            area->gradient = fill;
            list.push_back(area);
        }
        return list;
    }

    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace

std::unique_ptr<ViewState> VerticalGradient::createState() const
{
    return std::make_unique<_VerticalGradientState>();
}
