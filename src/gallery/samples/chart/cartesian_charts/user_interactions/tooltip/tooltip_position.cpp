/*
 * Shows one column series over five categories with a tooltip whose position follows an option
 * held in the state. initState sets the option to Auto and fills the data, and build translates
 * the option into the chart library's own enum on a new tooltip before passing it to showChart
 * with a new description. Because the tooltip is made in build, a changed option takes effect at
 * the next build and not before.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

// Where the tooltip stands: by the data point, or where the user tapped.
enum class _TooltipPosition { Auto, Pointer };

class _TooltipPositionState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipPositionList = {QStringLiteral("auto"), QStringLiteral("pointer")};
        _tooltipPosition = _TooltipPosition::Auto;
        chartData = sample_data::categories({"<5", "5-15", "15-24", "25-64", ">65"}, {5.55, 11.61, 12.87, 69.59, 28.92});
        // One colour per category, matched by position, so 0xFFC06C84 belongs to "5-15". The form
        // is 0xAARRGGBB; the leading FF makes each colour opaque.
        chartData.pointColors = {QColor::fromRgba(0xFF355C7D), QColor::fromRgba(0xFFC06C84), QColor::fromRgba(0xFFF67280),
                                 QColor::fromRgba(0xFFF8B195), QColor::fromRgba(0xFF74B49B)};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        auto tooltip = ChartSampleDefaults::gallery().makeTooltip();
        tooltip->canShowMarker = false;
        // Everything but Pointer ends up as Auto, so a further value in _TooltipPosition needs its
        // own case here.
        tooltip->tooltipPosition = _tooltipPosition == _TooltipPosition::Pointer
                                       ? charts::TooltipPosition::Pointer
                                       : charts::TooltipPosition::Auto;
        return showChart(_buildCartesianTooltipPositionChart(), tooltip);
    }
    void dispose() override
    {
        _tooltipPositionList.clear();
        chartData = {};
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildCartesianTooltipPositionChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        chart.series = _getCartesianSeries();
        return chart;
    }
    charts::SeriesList _getCartesianSeries() const
    {
        auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>(QStringLiteral("Japan - 2010"));
        // The series gets a copy, which leaves chartData whole for the next build.
        column->data = chartData;
        return {column};
    }

    QStringList _tooltipPositionList;
    _TooltipPosition _tooltipPosition = _TooltipPosition::Auto;
    charts::SeriesData chartData;
};

} // namespace

std::unique_ptr<ViewState> CartesianTooltipPosition::createState() const
{
    return std::make_unique<_TooltipPositionState>();
}
