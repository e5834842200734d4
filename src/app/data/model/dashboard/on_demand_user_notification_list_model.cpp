/*
 * Reads a definition with its latest snapshot from JSON and lays it out for its box, using one
 * field table for both. The plain fields come from the table; widgets and their points come from a
 * second pass over the same JSON object. Unlike the snapshot records, this one keeps its points as
 * a member and stores them as a field of their own, so whoever replaces the widgets must replace
 * the points too.
 */
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = OnDemandUserNotificationListModel;

// "chart_data" is read by hand after the list (widget_points).
constexpr auto kFields = describe<M>(
    "OnDemandUserNotificationListModel",
    //    member                   JSON key                      box  JSON rule          stored rule
    field(&M::notificationId,         "notification_id",           0,   json::orEmpty(),   box::required()),
    field(&M::notificationUserId,     "notification_user_id",      1,   json::orEmpty(),   box::required()),
    field(&M::type,                   "type",                      2,   json::orEmpty(),   box::required()),
    field(&M::typeId,                 "type_id",                   3,   json::required(),  box::required()),
    field(&M::typeName,               "type_name",                 4,   json::orEmpty(),   box::required()),
    field(&M::notificationName,       "notification_name",         5,   json::orEmpty(),   box::required()),
    field(&M::frequencyType,          "frequency_type",            6,   json::orEmpty(),   box::required()),
    field(&M::frequencyTime,          "frequency_time",            7,   json::orEmpty(),   box::required()),
    field(&M::createdTime,            "created_time",              8,   json::orEmpty(),   box::required()),
    field(&M::lastNotificationTime,   "last_notification_time",    9,   json::orEmpty(),   box::required()),
    field(&M::shortMessage,           "short_message",             10,  json::orEmpty(),   box::required()),
    field(&M::message,                "message",                   11,  json::orEmpty(),   box::required()),
    field(&M::lastImage,              "last_image",                12,  json::orEmpty(),   box::required()),
    field(&M::lastUserNotificationId, "last_user_notification_id", 13,  json::orEmpty(),   box::orEmpty()),
    field(&M::isRefreshing,           "is_refreshing",             14,  json::orEmpty(),   box::orEmpty()),
    field(&M::countUserNotifications, "count_user_notifications",  15,  json::orEmpty(),   box::orEmpty()),
    field(&M::userId,                 "user_id",                   16,  json::orEmpty(),   box::orEmpty()),
    field(&M::isChartData,            "is_chart_data",             17,  json::orEmpty(),   box::orEmpty()),
    boxField(&M::chartData,                                        18,                     box::orEmpty()),
    boxField(&M::chartSampleData,                                  19,                     box::orEmpty()));

} // namespace

// "type_id" is the only key the table requires, so an answer without it throws before any widget
// is read. The other table keys fall back to an empty value.
OnDemandUserNotificationListModel OnDemandUserNotificationListModel::fromJson(const boost::json::object &json)
{
    OnDemandUserNotificationListModel record = kFields.fromJson(json);
    // One call yields widgets and points together, which keeps the two lists matched by index. The
    // definition rule is used here, whereas snapshots and refresh answers use the snapshot rule.
    widget_points::Read widgets = widget_points::read(json, widget_points::Rule::definition, kFields.name());
    // Both parts are moved to avoid copying the lists. They are separate members, so emptying one
    // does not disturb the other, but widgets must not be used after these two lines.
    record.chartData = std::move(widgets.widgets);
    record.chartSampleData = std::move(widgets.points);
    return record;
}

// Boxes 0 to 12 must be present in a stored record; 13 to 19 may be missing and then read as
// empty. A new field needs an unused position, such as 20, and a stored rule that accepts its
// absence, or definitions already in the box stop loading.
OnDemandUserNotificationListModelAdapter::OnDemandUserNotificationListModelAdapter() : RecordAdapter(5, kFields) {}
