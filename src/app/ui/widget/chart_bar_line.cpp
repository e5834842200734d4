// The bar chart (chart25) and the line chart (chart26): whole charts drawn
// from the widget record's own bar and line data.

#include "app/helpers/colors_funciton.h"
#include "app/helpers/string_functions.h"
#include "app/ui/widget/chart_parts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

#include <algorithm>

namespace charts {

namespace {

template <class Series>
std::shared_ptr<Series> seriesOver(const std::vector<std::shared_ptr<ChartSampleData>> &points,
                                   boxstore::Value ChartSampleData::*field)
{
    auto series = std::make_shared<Series>();
    for (const auto &p : points) {
        series->data.categories << (p ? chartCategory(p->x) : QString());
        series->data.y.push_back(p ? chartNumber((*p).*field) : kEmpty);
    }
    series->animationDuration = 1500;
    return series;
}

// Title, category axis and value axis as both whole charts have them.
CartesianChartDescription baseDescription(const DemoUsageModel &widget)
{
    CartesianChartDescription d;
    d.title = widget.title;
    d.titleStyle = TextStyle(10);
    d.titleAlignment = ChartAlignment::Center;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Category);
    d.primaryXAxis.axisLineWidth = 1;
    d.primaryXAxis.labelStyle = TextStyle(10);
    d.primaryYAxis = ChartAxis::usualY(AxisKind::Numeric);
    d.primaryYAxis.majorGridWidth = 0.7;
    d.primaryYAxis.labelStyle = TextStyle(10);
    return d;
}

CartesianChart *chartOf(CartesianChartDescription description, const TooltipBehavior *tooltip,
                        const ChartContext &context, const QString &chartKey)
{
    auto *chart = new CartesianChart;
    applyCommonLook(*chart, context, chartKey);
    attachTooltip(*chart, tooltip);
    chart->setDescription(std::move(description));
    return chart;
}

} // namespace

CartesianChart *_buildDefaultBarChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                      const ChartContext &context, const QString &chartKey)
{
    CartesianChartDescription d = baseDescription(widget);
    d.primaryYAxis.numberStyle = NumberStyle::Compact;

    auto bars = seriesOver<BarSeries>(widget.barData, &ChartSampleData::y);
    // One more interval past the longest bar, so its value label fits beside it; bars that
    // are all positive still start at 0.
    d.primaryYAxis.rangePadding = RangePadding::Additional;
    if (std::none_of(bars->data.y.begin(), bars->data.y.end(), [](double v) { return v < 0; }))
        d.primaryYAxis.minimum = 0;
    bars->color = kBlue;
    bars->columnWidth = 0.7;
    bars->spacing = 0;
    bars->borderRadius = 0;
    bars->dataLabelSettings.isVisible = true;
    bars->dataLabelSettings.textStyle = TextStyle(10);
    // A label without room is left out: moved up or down it would sit beside another bar's
    // label and read as one number ("2058.162790.45") in a card-sized chart.
    bars->dataLabelSettings.labelIntersectAction = DataLabelIntersectAction::Hide;
    d.series = {bars};
    return chartOf(std::move(d), tooltip, context, chartKey);
}

CartesianChart *_buildDefaultLineChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                       const ChartContext &context, const QString &chartKey,
                                       bool isFullScreen)
{
    CartesianChartDescription d = baseDescription(widget);
    d.primaryYAxis.labelFormat = QStringLiteral("{value}");
    if (isFullScreen)
        d.legend = sideLegend(LegendPosition::Right);

    if (!widget.lineData.empty() && widget.graphs.size() == 3) {
        static constexpr boxstore::Value ChartSampleData::*kFields[] = {
            &ChartSampleData::y, &ChartSampleData::yValue, &ChartSampleData::y1Value};
        for (int i = 0; i < 3; ++i) {
            auto line = seriesOver<LineSeries>(widget.lineData, kFields[i]);
            line->name = widget.graphs[size_t(i)] ? widget.graphs[size_t(i)]->title : QString();
            line->color = colors_funciton::hexToColor(string_functions::colorPalette.at(i));
            line->markerSettings.isVisible = true;
            line->markerSettings.shape = MarkerShape::Circle;
            line->markerSettings.width = 8;
            line->markerSettings.height = 8;
            line->markerSettings.borderWidth = 2;
            d.series.push_back(line);
        }
    }
    return chartOf(std::move(d), tooltip, context, chartKey);
}

} // namespace charts
