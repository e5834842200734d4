#pragma once

// The card-reader report's requests, all GET with the bearer header: the
// year and month lists, the card-reader devices of a complex, property or
// space, and the month or day chart.

#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/service/base_service.h"

// The selections a chart request is made of; 0 is "not chosen".
struct CardReaderQuery {
    qint64 building = 0;
    qint64 day = 0;
    QString datapoints; // dp ids joined by ","
    qint64 floor = 0;
    qint64 month = 0;
    qint64 property = 0;
    qint64 room = 0;
    qint64 tower = 0;
    qint64 year = 0;

    // The query parameters: "building", "year", "month" always; "day",
    // "property" and "datapoints" when set; one "space": the room, else the
    // floor, else the tower, when any is chosen.
    boost::json::object toQuery() const;
};

class AccessReportingService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/month-period-filter" or "/year-period-filter".
    QCoro::Task<ApiResponse> getPeriodFilter(PeriodFilter filter);
    // GET "/card-swipe-complex-device-list" ("complex_id"),
    // "/card-swipe-property-device-list" ("property_id") or
    // "/card-swipe-space-device-list" ("space_id", "is_total" 0). Level none
    // fails with std::logic_error without a request.
    QCoro::Task<ApiResponse> getCardSwipeDeviceList(qint64 id, SpaceType level);
    // "/card-reader-day-drilldown-report" for a day, else "/card-reader-report".
    QCoro::Task<ApiResponse> getCardReaderChart(CardReaderQuery query);
};
