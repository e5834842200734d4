/*
 * Turns parsed JSON answers into the report's models and stops with a JsonError at the first value
 * of a wrong type. The year and month readers share listBody and optionalText, while the
 * device-list reader hands its elements to CardSwipeDevice. The chart reader lets DemoUsageModel
 * parse the answer, then sorts its rows into month points or hour points by the widget's id. The
 * functions in access_reporting do arithmetic on boxstore values and keep integers where they can.
 */
#include "app/data/model/access_reporting/access_reporting_model.h"

#include "app/data/record/json_codec.h"

#include <boost/json.hpp>

#include <array>
#include <string_view>

namespace {

using record::json::toQString;

// The record name leads the message, as in: CardSwipeDevice: "device_type_id" is not a text. Being
// noreturn, it lets callers go on to use the checked value without an else branch.
[[noreturn]] void fail(const char *record, const std::string &problem)
{
    throw record::JsonError(std::string(record) + ": " + problem);
}

// A text key that may be missing or null.
std::optional<QString> optionalText(const boost::json::object &json, const char *record, const char *key)
{
    // if_contains gives a null pointer for a missing key, so missing and null both end as nullopt.
    // An empty text is kept as a present, empty value.
    const boost::json::value *value = json.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        fail(record, std::string("\"") + key + "\" is not a text");
    return toQString(value->get_string());
}

// Checks all elements before returning, so callers may use get_object() on each without a test of
// their own. The result refers into body, which must outlive it.
const boost::json::array &listBody(const boost::json::value &body, const char *record)
{
    if (!body.is_array())
        fail(record, "the answer is not a list");
    for (const boost::json::value &element : body.get_array())
        if (!element.is_object())
            fail(record, "an element is not an object");
    return body.get_array();
}

// Keys of the server's datapoint that are checked and not kept.
constexpr std::array<std::string_view, 20> kDatapointTexts{"ids",
                                                           "server_name",
                                                           "dp_type",
                                                           "dp_loc",
                                                           "dp_sensor",
                                                           "dp_sensor_type",
                                                           "bvo_name",
                                                           "space_id",
                                                           "bvo_value_type",
                                                           "value_type_category",
                                                           "value_meter_type",
                                                           "status",
                                                           "tags",
                                                           "percentage",
                                                           "space_datapoint_relation_id",
                                                           "interface_name",
                                                           "value_text",
                                                           "current_status",
                                                           "update_time",
                                                           "purpose_name"};
constexpr std::array<std::string_view, 4> kDatapointIntegers{"total_ticket_count", "open_ticket_count",
                                                             "assigned_ticket_count", "purpose_id"};

} // namespace

YearPeriodFilterModel YearPeriodFilterModel::fromJson(const boost::json::value &body)
{
    YearPeriodFilterModel model;
    // An element without an "id" still adds an entry, so the list keeps the length and order of
    // the answer.
    for (const boost::json::value &element : listBody(body, "YearPeriodFilterModel"))
        model.yearList.push_back(std::make_shared<const YearList>(
            YearList{optionalText(element.get_object(), "YearPeriodFilterModel", "id")}));
    return model;
}

MonthPeriodFilterModel MonthPeriodFilterModel::fromJson(const boost::json::value &body)
{
    MonthPeriodFilterModel model;
    for (const boost::json::value &element : listBody(body, "MonthPeriodFilterModel")) {
        const boost::json::object &item = element.get_object();
        model.monthList.push_back(std::make_shared<const MonthList>(
            MonthList{optionalText(item, "MonthPeriodFilterModel", "id"),
                      optionalText(item, "MonthPeriodFilterModel", "name")}));
    }
    return model;
}

CardSwipeDevice CardSwipeDevice::fromJson(const boost::json::object &json)
{
    static constexpr const char *kRecord = "CardSwipeDevice";
    // Called only for its exception; the text is dropped. The key is copied into a std::string
    // because a string_view does not promise the closing zero that c_str() gives.
    for (std::string_view key : kDatapointTexts)
        optionalText(json, kRecord, std::string(key).c_str());
    for (std::string_view key : kDatapointIntegers) {
        const boost::json::value *value = json.if_contains(key);
        // Boost.JSON holds integers above the int64 range as uint64, so both kinds are accepted. A
        // missing or null key passes; 3 passes, while 3.0 is a double and fails.
        if (value && !value->is_null() && !value->is_int64() && !value->is_uint64())
            fail(kRecord, "\"" + std::string(key) + "\" is not an integer");
    }
    // Unlike the keys checked above, this one is required: missing and null fail as well.
    const boost::json::value *deviceType = json.if_contains("device_type_id");
    if (!deviceType || !deviceType->is_string())
        fail(kRecord, "\"device_type_id\" is not a text");
    bool isInteger = false;
    // Only the success flag is wanted; the number itself is dropped. "12" passes, while "", "1.5"
    // and a number too large for 64 bits fail.
    toQString(deviceType->get_string()).toLongLong(&isInteger, 10);
    if (!isInteger)
        fail(kRecord, "\"device_type_id\" does not hold an integer");
    // A missing or null id or name becomes an empty text and does not fail the device.
    return CardSwipeDevice{optionalText(json, kRecord, "dp_id").value_or(QString()),
                           optionalText(json, kRecord, "dp_name").value_or(QString())};
}

CardSwipeSpaceDevice CardSwipeSpaceDevice::fromJson(const boost::json::object &json)
{
    CardSwipeSpaceDevice model;
    const boost::json::value *datapoints = json.if_contains("datapoints");
    if (!datapoints || !datapoints->is_array())
        return model;
    for (const boost::json::value &element : datapoints->get_array()) {
        if (!element.is_object())
            fail("CardSwipeSpaceDevice", "an element of \"datapoints\" is not an object");
        model.devices.push_back(
            std::make_shared<const CardSwipeDevice>(CardSwipeDevice::fromJson(element.get_object())));
    }
    return model;
}

// Null only when no chart was read. After a day chart it points to an empty list, because fromJson
// adds one entry for each kind, so callers must test for both. The pointer leads into this model
// and is valid only while the model lives and chartSampleData is unchanged.
const std::vector<std::shared_ptr<ChartSampleData>> *AccessReportingModel::monthPoints() const
{
    return chartSampleData.empty() ? nullptr : &chartSampleData.front();
}

// Follows the same rules as monthPoints: after a month chart the result is an empty list, not
// null.
const std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> *AccessReportingModel::hourPoints() const
{
    return groupedChartSampleData.empty() ? nullptr : &groupedChartSampleData.front();
}

AccessReportingModel AccessReportingModel::fromJson(const boost::json::object &json)
{
    static constexpr const char *kRecord = "AccessReportingModel";
    AccessReportingModel model;
    model.title = optionalText(json, kRecord, "title").value_or(QString());
    // A missing or null status leaves the default, false.
    if (const boost::json::value *status = json.if_contains("status"); status && !status->is_null()) {
        if (!status->is_bool())
            fail(kRecord, "\"status\" is not a boolean");
        model.status = status->get_bool();
    }
    const boost::json::value *chartData = json.if_contains("chart_data");
    // A report without data is valid: title and status are kept, the three chart vectors stay
    // empty, and monthPoints and hourPoints give null. An empty text counts as no data; a text
    // with content goes on to the parser below.
    if (!chartData || chartData->is_null() || (chartData->is_string() && chartData->get_string().empty()))
        return model;

    // Gets the whole answer, not just chart_data.
    auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json));
    std::vector<std::shared_ptr<ChartSampleData>> days;
    std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> hours;
    for (const auto &row : widget->data) {
        // The widget's id is the same for all rows, so at most one of the two lists is filled.
        // With an id other than chart31 or chart33 both stay empty, though the widget itself is
        // still kept.
        if (widget->basicWidgetId == BasicWidgetId::chart31) {
            auto point = std::make_shared<ChartSampleData>();
            point->x = row->xaxisTitle();
            point->y = row->value1();
            point->y1 = row->value2();
            days.push_back(std::move(point));
        } else if (widget->basicWidgetId == BasicWidgetId::chart33) {
            hours.push_back(std::make_shared<GroupedChartDynamicSampleData>(GroupedChartDynamicSampleData{
                row->xaxisTitle(), boxstore::Value(row->valueIn()), boxstore::Value(row->valueOut())}));
        }
    }
    // One entry goes into each vector, so index 0 of all three belongs to the same widget. The
    // moves come after the loop, which still reads widget and fills the lists.
    model.chartData.push_back(std::move(widget));
    model.chartSampleData.push_back(std::move(days));
    model.groupedChartSampleData.push_back(std::move(hours));
    return model;
}

namespace access_reporting {

namespace {

bool isNumber(const boxstore::Value &value)
{
    return value.kind() == boxstore::Value::Kind::Int || value.kind() == boxstore::Value::Kind::Real;
}

// The caller makes sure the value is a number: a kind other than Int is read with toReal.
double realOf(const boxstore::Value &value)
{
    return value.kind() == boxstore::Value::Kind::Int ? double(value.toInt()) : value.toReal();
}

} // namespace

// Runs an integer and a real total side by side, since a real may turn up after several integers.
// Values 2 and 3 give the integer 5; 2 and 0.5 give the real 2.5.
boxstore::Value sumOfValues(const boxstore::Value &list)
{
    qint64 whole = 0;
    double real = 0.0;
    bool isReal = false;
    // A null or any other value that is not a list sums to the integer 0.
    if (list.kind() != boxstore::Value::Kind::List)
        return boxstore::Value(qint64(0));
    for (const boxstore::Value &element : list.toList()) {
        if (element.kind() != boxstore::Value::Kind::Map)
            continue;
        for (const boxstore::MapEntry &entry : element.toMap()) {
            // Other keys of the element are passed over, and so is a "value" that is null or a
            // text.
            if (entry.key.toText() != QLatin1String("value") || !isNumber(entry.value))
                continue;
            // A single real is enough to make the result real, even if its fraction is zero.
            if (entry.value.kind() == boxstore::Value::Kind::Real)
                isReal = true;
            whole += entry.value.toInt();
            real += realOf(entry.value);
        }
    }
    // The integer total is used only if no real was met, which keeps large whole sums free of
    // double rounding.
    return isReal ? boxstore::Value(real) : boxstore::Value(whole);
}

// Both values must be numbers, as realOf expects. 7 and 4 give the integer 3; 7 and 4.5 give the
// real 2.5.
boxstore::Value difference(const boxstore::Value &a, const boxstore::Value &b)
{
    if (a.kind() == boxstore::Value::Kind::Int && b.kind() == boxstore::Value::Kind::Int)
        return boxstore::Value(a.toInt() - b.toInt());
    return boxstore::Value(realOf(a) - realOf(b));
}

} // namespace access_reporting
