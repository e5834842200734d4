#pragma once

// The daily comparison chart's data: the chart of one device over the two
// compared months, over one day of them, or for a usage alert; and the share
// of the drawn chart as "brevalo_chart.png".
//
// Each page keeps the answer of its own load (loadChart's result), so a day
// page opened on top never changes what the month page below draws. The
// controller lives for the rest of the process once created.

#include "app/controller/base_controller.h"
#include "app/core/observable.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/service/location/annual_power_usage_service.h"

#include <QByteArray>
#include <QSize>

#include <memory>

class AnnualPowerUsageRepository;

class DailyPowerUsageController : public BaseController {
    Q_OBJECT
public:
    explicit DailyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository);

    // The answer when it carries chart data (status true, "is_chart_data" true,
    // at least one widget and one point list), which also becomes
    // monthlyPowerUsageModel; null when it carries none. A failed request
    // throws (ApiExceptions, or record::JsonError for an unreadable answer).
    QCoro::Task<std::shared_ptr<MonthlyPowerUsageModel>> loadChart(MonthlyPowerUsageQuery query);

    // Writes the PNG as "brevalo_chart.png" into the share folder and offers
    // it, anchored at the top half of a screen of the given size. Returns the
    // file's path, empty when it could not be written. Never throws.
    QString shareFilePlusChart(QSize screen, const QByteArray &png);

    // The last answer that carried chart data, whichever page asked for it.
    core::Observable<std::shared_ptr<MonthlyPowerUsageModel>> monthlyPowerUsageModel;

private:
    std::shared_ptr<AnnualPowerUsageRepository> _repository;
};

// Registered by the binding and looked up by nothing; kept for the registry.
class MonthlyPowerUsageComparisionController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;
};
