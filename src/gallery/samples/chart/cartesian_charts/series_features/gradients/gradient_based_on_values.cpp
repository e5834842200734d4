/*
 * Colours London's monthly temperature columns with one gradient that is laid over the plot. The
 * state keeps no data: build() calls static functions that take the months, temperatures and value
 * axis from gradient_samples. The series callback turns the plot rectangle into a brush, so the
 * link between colour and temperature rests on the axis range as well as on the gradient's stops.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/series_features/gradients/gradient_parts.h"

namespace {

class _GradientComparisonState : public CartesianSampleState {
public:
    QWidget *build() override { return showChart(_buildGradientComparisonChart()); }

private:
    static charts::CartesianChartDescription _buildGradientComparisonChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryYAxis = gradient_samples::temperatureAxis();
        chart.series = _getGradientComparisonSeries();
        return chart;
    }
    static charts::SeriesList _getGradientComparisonSeries()
    {
        auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>(QStringLiteral("London"));
        column->data = sample_data::categories(gradient_samples::months(), gradient_samples::londonTemperatures());
        column->dataLabelSettings.offset = QPointF(0, -5);
        column->enableTooltip = false;
        // One gradient over the whole plot: a column shows the part at its own height.
        column->onCreateShader = [](const QRectF &plot) {
            // The line runs from the top of the plot to its bottom in the plot's own coordinates,
            // so a stop is a share of the height counted from the top. With the axis from 0 to 25,
            // the stop at 0.3 lies at 17.5 degrees, 0.6 at 10 and 0.9 at 2.5. July's 17.8 thus
            // reaches the plain red, while January's 4.3 ends between orange and yellow. Another
            // axis range would move these temperatures.
            QLinearGradient gradient(QPointF(plot.center().x(), plot.top()), QPointF(plot.center().x(), plot.bottom()));
            gradient.setColorAt(0.3, QColor::fromRgba(0xFFF44336));
            gradient.setColorAt(0.6, QColor::fromRgba(0xFFFF9800));
            gradient.setColorAt(0.9, QColor::fromRgba(0xFFFFEB3B));
            return QBrush(gradient);
        };
        return {column};
    }
};

} // namespace

std::unique_ptr<ViewState> GradientComparison::createState() const
{
    return std::make_unique<_GradientComparisonState>();
}
