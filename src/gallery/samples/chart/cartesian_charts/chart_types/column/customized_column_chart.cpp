/*
 * Shows five companies as columns that are drawn by a custom point painter. initState makes the
 * tooltip, and build passes it to showChart along with a newly assembled description. Data, point
 * colours and painter are all attached to the one series before it goes into the description.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnVerticalState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildCustomizedColumnChart(), _tooltipBehavior); }

private:
    static charts::CartesianChartDescription _buildCustomizedColumnChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        chart.plotAreaBorderWidth = 0.7;
        // Swaps in a complete axis, so the label format has to be set after this line or it would
        // be lost.
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis();
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = sample_data::categories({"HP Inc", "Lenovo", "Dell", "Apple", "Asus"},
                                               {12.54, 13.46, 9.18, 4.56, 5.29});
        // One colour per point by position, taken from the painter class's own list so that the
        // series and the painter draw on the same source.
        column->data.pointColors.assign(ColumnCustomPainter::colors().begin(), ColumnCustomPainter::colors().end());
        column->columnWidth = 0.8;
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Middle;
        // Each build makes a new painter, and the series shares ownership of it.
        column->pointPainter = std::make_shared<ColumnCustomPainter>();
        chart.series = {column};
        return chart;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> ColumnVertical::createState() const
{
    return std::make_unique<_ColumnVerticalState>();
}
