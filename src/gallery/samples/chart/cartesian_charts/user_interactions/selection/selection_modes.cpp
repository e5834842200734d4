/*
 * Shows three age groups for five countries as columns, with a selection governed by the fields
 * _mode, _toggleSelection and _enableMultiSelect. initState starts them at point selection, with
 * toggling on and multiple selection off. Each build copies the fields into new settings and hands
 * these to the chart that showChart returns, so a changed field takes effect at the next build.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_series.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace selection_modes {

class _DefaultSelectionState : public CartesianSampleState {
public:
    void initState() override
    {
        _modeList = {QStringLiteral("point"), QStringLiteral("series"), QStringLiteral("cluster")};
        _mode = charts::SelectionType::Point;
        _enableMultiSelect = false;
        _toggleSelection = true;
        // The three lists run in step by country: index 1 is USA, with 19, 67 and 14.
        chartData.data = sample_data::categories({"CHN", "USA", "IDN", "JAP", "BRZ"}, {17, 19, 29, 13, 24});
        chartData.second = {54, 67, 65, 61, 68};
        chartData.third = {9, 14, 6, 26, 8};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // A new behaviour each build; the chart keeps what is selected.
        _selectionBehavior = ChartSampleDefaults::gallery().pointSelection();
        // These two are written over the settings just fetched, so they have to come after the
        // assignment, which would otherwise replace them.
        _selectionBehavior.toggleSelection = _toggleSelection;
        _selectionBehavior.enableMultiSelect = _enableMultiSelect;
        auto *chart = showChart(_buildDefaultSelectionChart());
        // Called in every build and not just the first, so that a new _mode also reaches a chart
        // that already exists.
        chart->setSelection(_selectionBehavior, _mode);
        return chart;
    }
    void dispose() override
    {
        chartData = {};
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDefaultSelectionChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.series = _getDefaultSelectionSeries();
        return chart;
    }
    charts::SeriesList _getDefaultSelectionSeries() const
    {
        return selection_samples::columnSeries(
            chartData,
            {QStringLiteral("Age 0-14"), QStringLiteral("Age 15-64"), QStringLiteral("Age 65 & Above")});
    }

    QStringList _modeList;
    // initState assigns this and the two flags below again, so a different starting choice has to
    // be made there.
    charts::SelectionType _mode = charts::SelectionType::Point;
    bool _enableMultiSelect = false;
    bool _toggleSelection = true;
    charts::SelectionSettings _selectionBehavior;
    selection_samples::ThreeColumns chartData;
};

} // namespace selection_modes

std::unique_ptr<ViewState> DefaultSelection::createState() const
{
    return std::make_unique<selection_modes::_DefaultSelectionState>();
}
