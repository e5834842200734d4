/*
 * Shows one percentage for each of six countries as plain columns, close to the gallery defaults.
 * The state keeps the tooltip made in initState and passes it on with every build, whereas the
 * description and the series are created afresh each time.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultColumnChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildDefaultColumnChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The data are already percentages, such as 2.017 for Egypt, so the format needs to add no
        // more than the sign.
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.series = _getDefaultColumnSeries();
        return chart;
    }
    static charts::SeriesList _getDefaultColumnSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        // Names and values pair up by position, so both lists must keep the same length and order.
        column->data = sample_data::categories({"China", "Brazil", "Bolivia", "Mexico", "Egypt", "Mongolia"},
                                               {0.541, 0.818, 1.51, 1.302, 2.017, 1.683});
        column->dataLabelSettings = look.cartesianDataLabels();
        // Set after the default label settings are copied in, as that copy would replace the
        // style.
        column->dataLabelSettings.textStyle = charts::TextStyle(10);
        return {column};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> ColumnDefault::createState() const
{
    return std::make_unique<_ColumnDefaultState>();
}
