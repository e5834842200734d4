#pragma once

// The four power usage requests: the annual and monthly filter lists and
// reports. Every call goes to the server; nothing is cached.

#include "app/data/service/base_service.h"

// The values of a monthly report, daily chart or usage alert request; 0
// means "not given" and is left out of the body.
struct MonthlyPowerUsageQuery {
    qint64 building = 0;
    qint64 day = 0;
    qint64 deviceId = 0;
    qint64 month1 = 0;
    qint64 month2 = 0;
    qint64 notificationAlertId = 0;
    qint64 year1 = 0;
    qint64 year2 = 0;

    // The keys "building", "month1", "year1", "month2", "year2",
    // "notification_alert_id", "device_id", "day", in that order, each only
    // when its value is not 0 (negative values are sent).
    boost::json::object body() const;
};

class AnnualPowerUsageService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/annual-power-usage-filter".
    QCoro::Task<ApiResponse> getAnnualPowerUsageFilterProvider();
    // POST "/annual-power-usage" {"building", "bvo_value_type", "year"}, always all three.
    QCoro::Task<ApiResponse> getAnnualPowerUsageProvider(qint64 building, qint64 valueType, qint64 year);
    // GET "/monthly-power-usage-filter".
    QCoro::Task<ApiResponse> getMonthlyPowerUsageFilterProvider();
    // POST "/monthly-power-usage" with MonthlyPowerUsageQuery::body().
    QCoro::Task<ApiResponse> getMonthlyPowerUsageProvider(MonthlyPowerUsageQuery query);
};
