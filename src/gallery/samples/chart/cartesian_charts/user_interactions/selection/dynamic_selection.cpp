/*
 * Shows three yearly column series for five countries and lets the user select points. The data
 * and the selection settings are prepared once in initState. Each build gives the chart a new
 * description, but the selection and its signal connection are set up only in the build that
 * creates the chart. From then on a change of the selection calls setState, which leads back into
 * build.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_series.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace dynamic_selection {

class _DefaultSelectionState : public CartesianSampleState {
public:
    void initState() override
    {
        _seriesIndexList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
        _pointIndexList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")};
        _selectionBehavior = ChartSampleDefaults::gallery().pointSelection();
        chartData.data = sample_data::categories({"Mexico", "Italy", "US", "Spain", "France"},
                                                 {32093000, 50732000, 77774000, 68175000, 84452000});
        // The three lists run in step by country: index 2 is the US, with 77774000, 76407000 and
        // 76941000.
        chartData.second = {35079000, 52372000, 76407000, 75315000, 82682000};
        chartData.third = {39291000, 58253000, 76941000, 81786000, 86861000};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // Has to be read before showChart, which leaves a chart in place; read afterwards it would
        // be false and the selection would not be set up.
        const bool first = chart() == nullptr;
        auto *chart = showChart(_buildDefaultSelectionChart());
        // Connecting in each build would add one more handler every time, and a single change
        // would then call setState repeatedly.
        if (first) {
            chart->setSelection(_selectionBehavior, charts::SelectionType::Point);
            // Every change of the selection rebuilds the screen, and nothing else.
            QObject::connect(chart, &charts::CartesianChart::selectionChanged, chart,
                             [this](int, int) { setState(); });
        }
        return chart;
    }
    void dispose() override
    {
        _seriesIndexList.clear();
        _pointIndexList.clear();
        chartData = {};
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDefaultSelectionChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        // The values reach 86861000, too long to write out in full beside the axis.
        chart.primaryYAxis.numberStyle = charts::NumberStyle::Compact;
        chart.series = _getDefaultSelectionSeries();
        return chart;
    }
    charts::SeriesList _getDefaultSelectionSeries() const
    {
        return selection_samples::columnSeries(
            chartData, {QStringLiteral("2015"), QStringLiteral("2016"), QStringLiteral("2017")});
    }

    QStringList _seriesIndexList;
    QStringList _pointIndexList;
    charts::SelectionSettings _selectionBehavior;
    selection_samples::ThreeColumns chartData;
};

} // namespace dynamic_selection

std::unique_ptr<ViewState> SelectionIndex::createState() const
{
    return std::make_unique<dynamic_selection::_DefaultSelectionState>();
}
