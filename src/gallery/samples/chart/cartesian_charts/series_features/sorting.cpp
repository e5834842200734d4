/*
 * Shows five tall buildings as bars that can be sorted by height or by name. initState() sets the
 * sort field and order, and build() makes a new chart description from them, so a changed field
 * takes effect with the next build. The data stay in the order they are written; the series
 * receives a sorting order and a function that returns the value to sort each point by. A label
 * callback adds the unit to the heights.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _SortingDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        _sortList = {QStringLiteral("y"), QStringLiteral("x")};
        _orderList = {QStringLiteral("none"), QStringLiteral("descending"), QStringLiteral("ascending")};
        // None is the starting order, so the bars first appear unsorted although _sortby already
        // names a field.
        _sortingOrder = charts::SortingOrder::None;
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip(QStringLiteral("point.x : point.y m"));
        _sortby = QStringLiteral("y");
        SampleViewState::initState();
    }
    QWidget *build() override { return insetBelow(showChart(_buildDefaultSortingChart(), _tooltipBehavior), 60); }
    void dispose() override
    {
        // The state's own lists are emptied before the base class's dispose() runs.
        _sortList.clear();
        _orderList.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDefaultSortingChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.title = QStringLiteral("World's tallest buildings");
        // Only 500 to 900 is shown, so the bars compare differences and not full heights: of these
        // 400 units the 828 of Burj Khalifa covers 328 and the 597 of Goldin Finance 117 covers
        // 97. A building under 500 would need a lower minimum.
        chart.primaryYAxis.minimum = 500;
        chart.primaryYAxis.maximum = 900;
        chart.primaryYAxis.interval = 100;
        chart.series = _getDefaultSortingSeries();
        return chart;
    }
    charts::SeriesList _getDefaultSortingSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto bar = look.cartesianSeries<charts::BarSeries>();
        // Names and heights pair by position. The line breaks inside the names split the long
        // labels over two lines.
        bar->data = sample_data::categories({"Burj\nKhalifa", "Goldin\nFinance 117", "Makkah Clock\nRoyal Tower",
                                             "Ping An\nFinance Center", "Shanghai\nTower"},
                                            {828, 597, 601, 599, 632});
        bar->sortingOrder = _sortingOrder;
        // Sorted by the field _sortby names; y is the only one offered.
        bar->sortValueMapper = [data = bar->data, sortBy = _sortby](int i) -> QVariant {
            // The function works on its own copies of the data and the field name, so it doesn't
            // refer back to the state, and the data must be set before it is created. For i = 2 it
            // returns 601 when sorting by y and the Makkah name when sorting by x. Any field name
            // other than "x" counts as y.
            return sortBy == QLatin1String("x") ? QVariant(data.categories.value(i)) : QVariant(data.y.at(size_t(i)));
        };
        bar->dataLabelSettings = look.cartesianDataLabels();
        // Each label shows the height of its own bar, sorted or not.
        bar->dataLabelSettings.onRender = [](charts::DataLabelRenderArgs &args) {
            // Replaces the label's text, turning a value of 828 into "828 m".
            args.text = QString::number(args.value) + QStringLiteral(" m");
        };
        return {bar};
    }

    QStringList _sortList;  // choices for _sortby
    QStringList _orderList; // choices for _sortingOrder
    charts::SortingOrder _sortingOrder = charts::SortingOrder::None;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    QString _sortby;
};

} // namespace

std::unique_ptr<ViewState> SortingDefault::createState() const
{
    return std::make_unique<_SortingDefaultState>();
}
