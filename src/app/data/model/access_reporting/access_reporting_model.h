#pragma once

// The answers of the card-reader (access) report: the year and month lists,
// the card-reader devices of a complex, property or space, and the month or
// day chart. None is stored. Every reader throws record::JsonError for an
// answer of the wrong shape, naming what was wrong.

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/location/power_usage_filter_items.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <vector>

// Which period list the report asks for.
enum class PeriodFilter { month, year };

// The level whose card-reader devices are listed.
enum class SpaceType { none, complex, property, space };

struct YearPeriodFilterModel {
    std::vector<std::shared_ptr<const YearList>> yearList;

    // body: a list of objects, each with an optional text "id".
    static YearPeriodFilterModel fromJson(const boost::json::value &body);
};

struct MonthPeriodFilterModel {
    std::vector<std::shared_ptr<const MonthList>> monthList;

    // body: a list of objects, each with optional texts "id" and "name".
    static MonthPeriodFilterModel fromJson(const boost::json::value &body);
};

// One card-reader datapoint. The other keys of the server's datapoint are
// checked for their types and dropped; "device_type_id" must hold the
// decimal text of an integer.
struct CardSwipeDevice {
    QString dpId;   // "dp_id": what the report query sends
    QString dpName; // "dp_name": what the device selector shows

    static CardSwipeDevice fromJson(const boost::json::object &json);
};

// The answer of a device-list request.
struct CardSwipeSpaceDevice {
    std::vector<std::shared_ptr<const CardSwipeDevice>> devices;

    // "datapoints" missing, null, "" or no list gives no devices; every
    // element of a list must be a valid datapoint object.
    static CardSwipeSpaceDevice fromJson(const boost::json::object &json);
};

// The answer of a report request: the month chart (chart31, one point per
// day: x the day, y swipes in, y1 swipes out) or the day chart (chart33, one
// grouped point per hour with its in and out lists).
struct AccessReportingModel {
    QString title;
    bool status = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;
    std::vector<std::vector<std::shared_ptr<GroupedChartDynamicSampleData>>> groupedChartSampleData;

    // The month points, or none.
    const std::vector<std::shared_ptr<ChartSampleData>> *monthPoints() const;
    // The hour points, or none.
    const std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> *hourPoints() const;

    static AccessReportingModel fromJson(const boost::json::object &json);
};

namespace access_reporting {

// The sum of the "value" numbers of a list of objects (0 for an empty list);
// an element without a numeric "value" counts 0. Integers stay integers
// while every value is one.
boxstore::Value sumOfValues(const boxstore::Value &list);
// a - b, integer when both are.
boxstore::Value difference(const boxstore::Value &a, const boxstore::Value &b);

} // namespace access_reporting
