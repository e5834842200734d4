/*
 * Picks the points that match the answer's first widget record and passes both to the shared chart
 * builder; an answer without records gets the empty month chart.
 */
#include "app/ui/view/access_reporting/report_chart.h"

#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/ui/widget/report_chart_draw.h"

namespace access_reporting {

QWidget *reportChart(const AccessReportingModel &report, QWidget *context, const QString &chartKey,
                     bool isDrillDown)
{
    if (report.chartData.empty())
        return emptyMonthChart(context, chartKey);
    report_chart::Points points;
    const auto *days = report.monthPoints();
    const auto *hours = report.hourPoints();
    // Hour points need both a chart33 record and hours in the answer; otherwise the month points
    // are taken. With neither, points keeps its default state.
    if (report.chartData.front()->basicWidgetId == BasicWidgetId::chart33 && hours)
        points = *hours;
    else if (days)
        points = *days;
    return report_chart::draw(*report.chartData.front(), points, context, chartKey, isDrillDown);
}

QWidget *emptyMonthChart(QWidget *context, const QString &chartKey)
{
    // A month widget without points: its axes and no series.
    DemoUsageModel empty;
    empty.basicWidgetId = BasicWidgetId::chart31;
    return report_chart::draw(empty, std::monostate{}, context, chartKey);
}

} // namespace access_reporting
