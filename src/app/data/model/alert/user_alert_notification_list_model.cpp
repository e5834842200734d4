/*
 * Builds an alert from the server's JSON and describes its stored form. One field table covers the
 * plain members for both; the charts are stored through it but read from JSON by hand. For them
 * fromJson() parses each widget, turns its rows into points through alert_charts::pointOf(), and
 * appends to two parallel lists, where index i of one belongs to index i of the other. A malformed
 * chart throws, so the caller gets a complete alert or none.
 */
#include "app/data/model/alert/user_alert_notification_list_model.h"

#include "app/data/model/demo_usage/widget_points.h"

#include "app/data/record/record_description.h"
#include "app/helpers/time_functions.h"

namespace {

using namespace record;
using M = UserAlertNotificationListModel;

// Fields 0 to 28 have no stored default (the measures 11 to 18 read as null
// when missing); 29 to 41 came later and read as their defaults. The two chart
// lists are built from "chart_data" after the other fields (see fromJson).
constexpr auto kFields = describe<M>(
    "UserAlertNotificationListModel",
    field(&M::notificationAlertId,             "notification_alert_id",              0,   json::orEmpty(),        box::required()),
    field(&M::alertTimeStamp,                  "alert_time_stamp",                   1,   json::orEmpty(),        box::required()),
    field(&M::alertType,                       "alert_type",                         2,   json::orEmpty(),        box::required()),
    field(&M::alertPriority,                   "alert_priority",                     3,   json::orEmpty(),        box::required()),
    field(&M::alertSource,                     "alert_source",                       4,   json::orEmpty(),        box::required()),
    field(&M::alertContent,                    "alert_content",                      5,   json::orEmpty(),        box::required()),
    field(&M::alertReadStatus,                 "alert_read_status",                  6,   json::orEmpty(),        box::required()),
    field(&M::alertText,                       "alert_text",                         7,   json::orEmpty(),        box::required()),
    field(&M::alertColor,                      "alert_color",                        8,   json::orEmpty(),        box::required()),
    field(&M::textColor,                       "text_color",                         9,   json::orEmpty(),        box::required()),
    field(&M::locationName,                    "location_name",                      10,  json::orEmpty(),        box::required()),
    field(&M::spaceActualDeviation,            "space_actual_deviation",             11,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceAdjustedDeviation,          "space_adjusted_deviation",           12,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceAdjustedPercentage,         "space_adjusted_percentage",          13,  json::orDefault(0),     box::orEmpty()),
    field(&M::currentUsage,                    "current_usage",                      14,  json::orDefault(0),     box::orEmpty()),
    field(&M::alertUsageTiming,                "alert_usage_timing",                 15,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceMean,                       "space_mean",                         16,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceUpperLimit,                 "space_upper_limit",                  17,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceLowerLimit,                 "space_lower_limit",                  18,  json::orDefault(0),     box::orEmpty()),
    field(&M::spaceName,                       "space_name",                         19,  json::orEmpty(),        box::required()),
    field(&M::buildingName,                    "building_name",                      20,  json::orEmpty(),        box::required()),
    field(&M::deviceName,                      "device_name",                        21,  json::orEmpty(),        box::required()),
    field(&M::datapointType,                   "datapoint_type",                     22,  json::orEmpty(),        box::required()),
    field(&M::alertSourceId,                   "alert_source_id",                    23,  json::orEmpty(),        box::required()),
    field(&M::isUnread,                        "is_unread",                          24,  json::orDefault(true),  box::required()),
    field(&M::isDeleted,                       "is_deleted",                         25,  json::orDefault(true),  box::required()),
    field(&M::lastAttachment,                  "last_attachment",                    26,  json::orEmpty(),        box::required()),
    field(&M::userId,                          "user_id",                            27,  json::orEmpty(),        box::required()),
    field(&M::attachments,                     "attachments",                        28,  json::orEmpty(),        box::required()),
    field(&M::isChartData,                     "is_chart_data",                      29,  json::orEmpty(),        box::orEmpty()),
    boxField(&M::chartData,                                                          30,                          box::orEmpty()),
    boxField(&M::chartSampleData,                                                    31,                          box::orEmpty()),
    field(&M::isTicket,                        "is_ticket",                          32,  json::orEmpty(),        box::orEmpty()),
    field(&M::isTicketModule,                  "is_ticket_module",                   33,  json::orEmpty(),        box::orEmpty()),
    field(&M::isTicketDatapointAccess,         "is_ticket_datapoint_access",         34,  json::orEmpty(),        box::orEmpty()),
    field(&M::datapointId,                     "datapoint_id",                       35,  json::orEmpty(),        box::orEmpty()),
    field(&M::datapointTypeId,                 "datapoint_type_id",                  36,  json::orEmpty(),        box::orEmpty()),
    field(&M::serverId,                        "server_id",                          37,  json::orEmpty(),        box::orEmpty()),
    field(&M::measurementNotificationTypeName, "measurement_notification_type_name", 38,  json::orEmpty(),        box::orEmpty()),
    field(&M::measurementNotificationTypeId,   "measurement_notification_type_id",   39,  json::orEmpty(),        box::orEmpty()),
    field(&M::interfaceName,                   "interface_name",                     40,  json::orEmpty(),        box::orEmpty()),
    field(&M::notificationType,                "notification_type",                  41,  json::orDefault(1),     box::orDefault(1)));

// Throws in every case, and being marked noreturn lets callers carry on below it as if the
// condition they tested were settled. The text passed in completes the sentence begun here, so it
// starts with a verb such as "holds".
[[noreturn]] void fail(const std::string &problem)
{
    throw JsonError("UserAlertNotificationListModel: \"chart_data\" " + problem);
}

// A plotted value goes into a point as sent, but only as a number.
void requireNumber(const boxstore::Value &value)
{
    // Null passes because a point need not fill every plotted field. Integers and reals are both
    // let through unconverted, so 72 stays an integer and 72.5 a real, while the text "72" fails
    // the alert.
    if (value.kind() != boxstore::Value::Kind::Int && value.kind() != boxstore::Value::Kind::Real &&
        !value.isNull())
        fail("holds a row with a plotted value that is not a number");
}

} // namespace

// Maps the row by the widget's kind first and checks afterwards, so the test applies to what will
// be plotted and not to row values the mapping leaves out.
ChartSampleData alert_charts::pointOf(const DemoUsageModelData &row, BasicWidgetId kind)
{
    ChartSampleData point = widget_points::rowPoint(row, kind);
    // Pointers avoid copying the values. Only these five fields are tested; x, xValue and the
    // remaining fields pass as the mapping left them, so a mapping that plots another field needs
    // it added here.
    for (const boxstore::Value *value : {&point.y, &point.yValue, &point.secondSeriesYValue, &point.y1, &point.y2})
        requireNumber(*value);
    return point;
}

UserAlertNotificationListModel UserAlertNotificationListModel::fromJson(const boost::json::object &json)
{
    // This has to come first: it sets isChartData, which decides below whether "chart_data" is
    // looked at.
    UserAlertNotificationListModel alert = kFields.fromJson(json);
    const boost::json::value *charts = json.if_contains("chart_data");
    // The order matters, since charts must be known to be non-null before it is dereferenced. With
    // the flag false even a malformed "chart_data" is ignored; with it true, a missing key, null
    // or "" means an alert without charts, but a text such as "abc" goes on and fails below as an
    // element that is not an object.
    if (!alert.isChartData || !charts || charts->is_null() ||
        (charts->is_string() && charts->get_string().empty()))
        return alert;
    // One widget instead of a list counts as a list of that one widget.
    boost::json::array single;
    // Null when the value is not an array. An empty array gives a valid pointer, so the loop runs
    // zero times and both lists stay empty.
    const boost::json::array *widgets = charts->if_array();
    if (!widgets) {
        // Copies the value into an array declared outside this block, because widgets still points
        // to that array throughout the loop.
        single.push_back(*charts);
        widgets = &single;
    }
    for (const boost::json::value &element : *widgets) {
        // This also catches a lone value wrapped above: a "chart_data" of 5 becomes [5] and fails
        // here.
        if (!element.is_object())
            fail("holds an element that is not an object");
        // Shared ownership matches the list's element type and lets copies of the alert share one
        // widget. A widget that cannot be parsed throws from here and ends the whole alert.
        auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(element.get_object()));
        std::vector<std::shared_ptr<ChartSampleData>> points;
        points.reserve(widget->data.size());
        // Each row gives exactly one point, in row order, so point n of a widget always comes from
        // its row n.
        for (const auto &row : widget->data)
            points.push_back(std::make_shared<ChartSampleData>(alert_charts::pointOf(*row, widget->basicWidgetId)));
        // The widget may be moved only now, since the loop above still reads its rows and kind;
        // afterwards the local pointer is null.
        alert.chartData.push_back(std::move(widget));
        // Appended even when empty, to keep the positions aligned: widgets with 3 and 0 rows give
        // point lists of sizes 3 and 0, and a third widget still lands at index 2 in both.
        alert.chartSampleData.push_back(std::move(points));
    }
    return alert;
}

UserAlertNotificationListModelAdapter::UserAlertNotificationListModelAdapter() : RecordAdapter(8, kFields) {}
