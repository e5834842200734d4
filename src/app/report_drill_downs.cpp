/*
 * Fills the chart builder's shared set of drill-down targets with functions that each create a new
 * report view when called, so no view exists until one is asked for.
 */
#include "app/report_drill_downs.h"

#include "app/ui/view/access_reporting/day_chart/access_reporting_day_drilldown_view.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/widget/charts.h"

namespace report_drill_downs {

void install()
{
    // Must stay a reference: assignments to a copy would never reach the shared targets.
    charts::ChartDrillDownTargets &targets = charts::drillDownTargets();
    targets.cardReaderDayView = [](qint64 day, const QString &title) -> QWidget * {
        return new AccessReportingDrillDownReportView(day, title);
    };
    targets.operatorMonthView = [](const QString &yearMonth) -> QWidget * {
        return new OperatorDrillDownMonthReportView(yearMonth);
    };
    targets.operatorDateView = [](const QString &date, const QString &title) -> QWidget * {
        return new OperatorDrillDownDateReportView(date, title);
    };
}

} // namespace report_drill_downs
