/*
 * Chooses the path and the query for each card-reader request and passes them to getData. The
 * methods are plain functions that return its task, not coroutines.
 */
#include "app/data/service/access_reporting/access_reporting_service.h"

#include <boost/json.hpp>

#include <stdexcept>

boost::json::object CardReaderQuery::toQuery() const
{
    boost::json::object query{{"building", building}, {"year", year}, {"month", month}};
    if (day != 0)
        query["day"] = day;
    if (property != 0)
        query["property"] = property;
    // The narrowest choice wins, as the query has one "space" only: tower 3 with floor 12 and no
    // room sends 12, and room 40 on top of them sends 40.
    if (room != 0)
        query["space"] = room;
    else if (floor != 0)
        query["space"] = floor;
    else if (tower != 0)
        query["space"] = tower;
    if (!datapoints.isEmpty())
        query["datapoints"] = datapoints.toStdString();
    return query;
}

QCoro::Task<ApiResponse> AccessReportingService::getPeriodFilter(PeriodFilter filter)
{
    if (filter == PeriodFilter::month)
        return getData(QStringLiteral("/month-period-filter"));
    return getData(QStringLiteral("/year-period-filter"));
}

QCoro::Task<ApiResponse> AccessReportingService::getCardSwipeDeviceList(qint64 id, SpaceType level)
{
    switch (level) {
    case SpaceType::complex:
        return getData(QStringLiteral("/card-swipe-complex-device-list"), {{"complex_id", id}});
    case SpaceType::property:
        return getData(QStringLiteral("/card-swipe-property-device-list"), {{"property_id", id}});
    case SpaceType::space:
        return getData(QStringLiteral("/card-swipe-space-device-list"), {{"space_id", id}, {"is_total", 0}});
    case SpaceType::none:
        break;
    }
    // Thrown during the call itself, before a task exists, so a caller must have the call, not
    // just the co_await, inside its try.
    throw std::logic_error("No device list for a level of none");
}

QCoro::Task<ApiResponse> AccessReportingService::getCardReaderChart(CardReaderQuery query)
{
    // The same test on day adds "day" in toQuery, so path and parameters agree.
    if (query.day != 0)
        return getData(QStringLiteral("/card-reader-day-drilldown-report"), query.toQuery(),
                       answer_limits::reports);
    return getData(QStringLiteral("/card-reader-report"), query.toQuery(), answer_limits::reports);
}
