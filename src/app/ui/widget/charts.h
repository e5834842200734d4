#pragma once

// The chart builder: draws one widget record of a dashboard, frame, slide,
// report or alert as a chart, gauge, HTML block or picture. It keeps no state
// of its own; every call builds a new element from its arguments and reads the
// theme, the direction and the interface texts of the view it is given.
//
// \code
//   // in a view that keeps its tooltip settings across rebuilds:
//   QWidget *chart = charts::buildChart(&_tooltip, *model.chartData[0], model.chartSampleData[0],
//                                       this, QStringLiteral("chart_0"), {.isDrillDown = true});
//   layout->addWidget(chart);
//   // later, to share it:
//   if (const auto png = renderChartAsPng(QStringLiteral("chart_0"))) ...
// \endcode
//
// Never throws: a kind the build does not know draws the "unsupported widget"
// text, a missing point list draws the frame without series, and server HTML
// runs no script and loads nothing from local files.

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace charts {

class TooltipBehavior;

// The points a caller's record built from the widget's rows, or none.
using ChartPointList = std::variant<std::monostate, std::vector<std::shared_ptr<ChartSampleData>>,
                                    std::vector<std::shared_ptr<ChartDynamicSampleData>>,
                                    std::vector<std::shared_ptr<GroupedChartDynamicSampleData>>>;

// The named arguments of buildChart.
struct ChartOptions {
    // Turns on the double-tap drill-downs of chart8 and chart31.
    bool isDrillDown = false;
    // The element fills a whole screen: legends of the line chart and the pie,
    // the gauge's denser labels, and an HTML block that does not scroll.
    bool isFullScreen = false;
    // The daily comparison's context for the tap on a chart30 point: "building",
    // "month1", "year1", "month2", "year2", "deviceId", "day".
    std::optional<QMap<QString, qint64>> mapData;
    // The alert whose chart is drawn; handed on to the daily comparison.
    qint64 notificationAlertId = 0;
};

// Draws the widget record by its kind. tooltip holds the caller's tooltip
// settings (null: the default tooltip); each drawn chart gets its own tooltip
// made from them. context is the view the element is shown in: its interface
// texts and direction, and the page over which drill-downs open. The chart key
// is attached to the drawn chart, gauge or HTML block (not to the unsupported
// text), so that the caller can capture it as PNG
// (app/ui/widget/chart_image.h). The caller owns the returned element.
QWidget *buildChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget, const ChartPointList &points,
                    QWidget *context, const QString &chartKey, const ChartOptions &options = {});

// The property under which the HTML block (which is no chart) carries its key.
inline constexpr const char *kChartKeyProperty = "chartKey";

// What a tap on a chart30 point opens: the daily comparison of one day.
struct DailyComparisonArgs {
    qint64 building = 0;
    qint64 month1 = 0;
    qint64 year1 = 0;
    qint64 month2 = 0;
    qint64 year2 = 0;
    qint64 deviceId = 0;
    qint64 notificationAlertId = 0;
    qint64 day = 0;
};

// The views that drill-down double taps open. They belong to the features
// that own them: each feature sets its entry once at start-up; tests replace
// them. An entry that is not set makes its double tap do nothing. The builder
// pushes the page (even when the same page is already on top) or shows the view
// in the drill-down dialog (rounded corners, no inset) through the navigator.
struct ChartDrillDownTargets {
    // chart30: the daily comparison page, pushed on the page stack.
    std::function<QWidget *(const DailyComparisonArgs &)> dailyComparisonPage;
    // chart31: the card-reader report of one day, in a dialog.
    std::function<QWidget *(qint64 day, const QString &title)> cardReaderDayView;
    // chart8: the operator report of one month, in a dialog.
    std::function<QWidget *(const QString &yearMonth)> operatorMonthView;
    // chart8: the operator drill-down of one date, in a dialog.
    std::function<QWidget *(const QString &date, const QString &title)> operatorDateView;
};

// The process-wide drill-down targets.
ChartDrillDownTargets &drillDownTargets();

} // namespace charts
