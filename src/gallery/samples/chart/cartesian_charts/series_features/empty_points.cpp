/*
 * Plots six countries as columns, two of which have no value, and sets how those gaps are drawn.
 * initState() chooses the empty point mode and makes the tooltip; build() then creates the chart
 * description from the current mode and shows it with an inset of 60. The missing values stay in
 * the data as markers, and the series settings decide what becomes of them.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _EmptyPointsState : public CartesianSampleState {
public:
    void initState() override
    {
        _selectedEmptyPointMode = charts::EmptyPointMode::Zero;
        _modeList = {QStringLiteral("gap"), QStringLiteral("zero"), QStringLiteral("average"), QStringLiteral("drop")};
        // Made once and kept in the state, so repeated builds pass the same tooltip object to
        // showChart().
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return insetBelow(showChart(_buildEmptyPointChart(), _tooltipBehavior), 60); }

private:
    charts::CartesianChartDescription _buildEmptyPointChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.title = QStringLiteral("Population growth of various countries");
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.series = _getEmptyPointSeries();
        return chart;
    }
    charts::SeriesList _getEmptyPointSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        // Names and values pair by position. charts::kEmpty holds the places of Brazil and Egypt;
        // leaving it out would shift the later values, giving Brazil the 1.51 that belongs to
        // Bolivia.
        column->data = sample_data::categories({"China", "Brazil", "Bolivia", "Mexico", "Egypt", "Mongolia"},
                                               {0.541, charts::kEmpty, 1.51, 1.302, charts::kEmpty, 1.683});
        column->dataLabelSettings = look.cartesianDataLabels();
        // The text style is set after the shared settings are assigned, since that assignment
        // replaces the whole settings object.
        column->dataLabelSettings.textStyle = charts::TextStyle(10);
        // With the starting mode, Zero, Brazil and Egypt are plotted at 0 in the grey set below.
        column->emptyPointSettings.mode = _selectedEmptyPointMode;
        column->emptyPointSettings.color = QColor::fromRgba(0xFF9E9E9E);
        // A transparent colour keeps the border of 2 from being seen.
        column->emptyPointSettings.borderColor = Qt::transparent;
        column->emptyPointSettings.borderWidth = 2;
        return {column};
    }

    charts::EmptyPointMode _selectedEmptyPointMode = charts::EmptyPointMode::Zero;
    QStringList _modeList; // choices for _selectedEmptyPointMode
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> EmptyPoints::createState() const
{
    return std::make_unique<_EmptyPointsState>();
}
