/*
 * Colours each month's column by the temperature band it falls in. initState() copies London's
 * temperatures into the state, and build() makes a chart from them with an inset of 60 and the
 * stored tooltip. For each value the series code calls temperatureColor() and appends the result
 * to the point colours. That function depends on its argument alone, so it can be called without a
 * chart.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/series_features/gradients/gradient_parts.h"

// The bands in the order they are tried; the first that holds wins. The bounds
// are strict but for the 5.5 of the third, so values on a bound (4.5, 9.5, 12.5,
// 13.5, 16.5, 17.5) and from 18.5 on take the series colour. The overlapping
// band from 13.5 to 16.5 is reached only by exactly 15.5.
QColor temperatureColor(double value)
{
    // This band has no lower bound, so negative temperatures get the palest colour too.
    if (value < 4.5)
        return QColor::fromRgba(0xFFFCEEA0);
    if (value > 4.5 && value < 5.5)
        return QColor::fromRgba(0xFFFAE678);
    // The closed lower bound gives exactly 5.5 to this band; the one before stops just short of
    // it.
    if (value >= 5.5 && value < 9.5)
        return QColor::fromRgba(0xFFF7CB5A);
    if (value > 9.5 && value < 12.5)
        return QColor::fromRgba(0xFFEDA200);
    if (value > 12.5 && value < 13.5)
        return QColor::fromRgba(0xFFDD9200);
    if (value > 13.5 && value < 15.5)
        return QColor::fromRgba(0xFFE48516);
    if (value > 15.5 && value < 16.5)
        return QColor::fromRgba(0xFFD46600);
    // This test must stay behind the two before it. Placed ahead of them it would also catch 15
    // and 15.7, the temperatures of September and June, and their separate colours would be lost.
    if (value > 13.5 && value < 16.5)
        return QColor::fromRgba(0xFFB65700);
    if (value > 16.5 && value < 17.5)
        return QColor::fromRgba(0xFFB65700);
    if (value > 17.5 && value < 18.5)
        return QColor::fromRgba(0xFFAD4210);
    // An invalid colour stands for no band. NaN ends here as well, since every comparison with it
    // is false.
    return {};
}

namespace {

class _PointColorMapperState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _chartData = gradient_samples::londonTemperatures();
        SampleViewState::initState();
    }
    QWidget *build() override { return insetBelow(showChart(_buildPointColorMapperChart(), _tooltipBehavior), 60); }

private:
    charts::CartesianChartDescription _buildPointColorMapperChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.title = QStringLiteral("Average monthly temperature of London");
        // The shared axis replaces the chart's own and runs from 0 to 25, which holds all twelve
        // temperatures, 4.3 to 17.8.
        chart.primaryYAxis = gradient_samples::temperatureAxis();
        chart.series = _getPointColorMapperSeries();
        return chart;
    }
    charts::SeriesList _getPointColorMapperSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>(QStringLiteral("London"));
        column->data = sample_data::categories(gradient_samples::months(), _chartData);
        // One colour is added per value, in the order of the data, so colours and columns share an
        // index. January's 4.3 gets the first band's colour and July's 17.8 the last one's. The
        // data are assigned before this, as a later assignment would discard the colours.
        for (double value : _chartData)
            column->data.pointColors.push_back(temperatureColor(value));
        column->dataLabelSettings = look.cartesianDataLabels();
        return {column};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> PointColorMapper::createState() const
{
    return std::make_unique<_PointColorMapperState>();
}
