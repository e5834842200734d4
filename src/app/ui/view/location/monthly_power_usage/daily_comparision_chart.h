#pragma once

// The daily comparison chart: one device's power usage over the two compared
// months, over one day of them, or for a usage alert, drawn on the whole
// page by the shared chart builder from the answer's first widget. A close
// button leaves the page; a share button writes the chart as
// "brevalo_chart.png" and offers it. Each turn of the device loads the chart
// again; the page keeps showing what it has until the new answer arrives.
//
// The page draws only the answer of its own load: a day page opened on top
// never changes what this one shows.

#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/service/location/annual_power_usage_service.h"

#include <QWidget>

#include <memory>
#include <optional>

class DailyPowerUsageController;
namespace charts {
class TooltipBehavior;
}
class QToolButton;
class StatusStack;

class DailyComparisionChart : public QWidget {
    Q_OBJECT
public:
    // query: building, month1, year1, month2, year2, notificationAlertId,
    // deviceId and day; 0 means not given.
    explicit DailyComparisionChart(MonthlyPowerUsageQuery query, QWidget *parent = nullptr);

    const MonthlyPowerUsageQuery &query() const { return _query; }
    StatusStack *chartArea() const { return _area; }
    QToolButton *closeButton() const { return _close; }
    QToolButton *shareButton() const { return _share; }
    // The answer on show, or null.
    std::shared_ptr<MonthlyPowerUsageModel> shownModel() const { return _shown; }
    // The key the drawn chart carries, for its image.
    QString chartKey() const { return _chartKey; }
    // How many loads this page started.
    int loads() const { return _loads; }

    // The share action: the drawn chart at pixel ratio 3 as PNG, written and
    // offered; nothing while no chart is drawn. Returns the file's path.
    QString renderChartAsImage();

    // Makes a double tap on a day of a drawn month comparison open that day's
    // page (the chart builder's drill-down target). Set once at start-up.
    static void registerDrillDown();

signals:
    // A load completed (drawn, failed or without chart data).
    void loadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> load();
    void draw(std::shared_ptr<MonthlyPowerUsageModel> model);

    MonthlyPowerUsageQuery _query;
    std::shared_ptr<DailyPowerUsageController> _controller;
    StatusStack *_area;
    QToolButton *_close;
    QToolButton *_share;
    QString _chartKey;
    charts::TooltipBehavior *_tooltip;
    std::shared_ptr<MonthlyPowerUsageModel> _shown;
    std::optional<bool> _landscape;
    int _loads = 0;
    bool _answered = false;
};
