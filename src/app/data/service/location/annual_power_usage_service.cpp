/*
 * Sends the power usage requests: the filter lists are plain GETs under the standard answer limit,
 * the reports are POSTs under the report limit. The annual body is built in place and carries its
 * values even when they are 0, while the monthly one comes from MonthlyPowerUsageQuery::body,
 * which skips zeros.
 */
#include "app/data/service/location/annual_power_usage_service.h"

// With building 5, month1 3, year1 2024 and the rest 0, the body is {"building": 5, "month1": 3,
// "year1": 2024}. The order of the add calls sets the order of the keys, not that of the fields.
boost::json::object MonthlyPowerUsageQuery::body() const
{
    boost::json::object body;
    const auto add = [&body](const char *key, qint64 value) {
        if (value != 0)
            body[key] = value;
    };
    add("building", building);
    add("month1", month1);
    add("year1", year1);
    add("month2", month2);
    add("year2", year2);
    add("notification_alert_id", notificationAlertId);
    add("device_id", deviceId);
    add("day", day);
    return body;
}

QCoro::Task<ApiResponse> AnnualPowerUsageService::getAnnualPowerUsageFilterProvider()
{
    return getData(QStringLiteral("/annual-power-usage-filter"));
}

QCoro::Task<ApiResponse> AnnualPowerUsageService::getAnnualPowerUsageProvider(qint64 building, qint64 valueType,
                                                                               qint64 year)
{
    boost::json::object body;
    body["building"] = building;
    body["bvo_value_type"] = valueType;
    body["year"] = year;
    return postData(QStringLiteral("/annual-power-usage"), std::move(body), answer_limits::reports);
}

QCoro::Task<ApiResponse> AnnualPowerUsageService::getMonthlyPowerUsageFilterProvider()
{
    return getData(QStringLiteral("/monthly-power-usage-filter"));
}

QCoro::Task<ApiResponse> AnnualPowerUsageService::getMonthlyPowerUsageProvider(MonthlyPowerUsageQuery query)
{
    return postData(QStringLiteral("/monthly-power-usage"), query.body(), answer_limits::reports);
}
