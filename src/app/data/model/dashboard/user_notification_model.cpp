/*
 * Reads one snapshot from JSON and lays it out for its box through a single field table. The
 * widgets are added by a second step in fromJson, because the table lists them for the box only.
 * Points are computed from the widgets on demand, by the same function that supplies the derived
 * stored field, so there is no second copy in the record to keep in step.
 */
#include "app/data/model/dashboard/user_notification_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = UserNotificationModel;

// Has to stand before kFields, which takes its address for box 19. It depends on chartData alone,
// so no other member can affect the points.
widget_points::PointLists pointsOfRows(const M &record)
{
    return widget_points::pointsOf(record.chartData, widget_points::Rule::snapshot);
}

// "chart_data" is read by hand after the list (widget_points).
constexpr auto kFields = describe<M>(
    "UserNotificationModel",
    field(&M::userNotificationId,    "user_notification_id",    0,   json::orEmpty(),                               box::required()),
    field(&M::notificationId,        "notification_id",         1,   json::orEmpty(),                               box::required()),
    field(&M::type,                  "type",                    2,   json::orEmpty(),                               box::required()),
    field(&M::typeName,              "type_name",               3,   json::orEmpty(),                               box::required()),
    field(&M::notificationName,      "notification_name",       4,   json::orEmpty(),                               box::required()),
    field(&M::frequencyType,         "frequency_type",          5,   json::orEmpty(),                               box::required()),
    field(&M::frequencyTime,         "frequency_time",          6,   json::orEmpty(),                               box::required()),
    field(&M::image,                 "image",                   7,   json::orEmpty(),                               box::required()),
    field(&M::createdTime,           "created_time",            8,   json::orEmpty(),                               box::required()),
    field(&M::shortMessage,          "short_message",           9,   json::orEmpty(),                               box::required()),
    field(&M::message,               "message",                 10,  json::orEmpty(),                               box::required()),
    field(&M::isUnread,              "is_unread",               11,  json::orEmpty(),                               box::required()),
    field(&M::isDeleted,             "is_deleted",              12,  json::orEmpty(),                               box::required()),
    field(&M::userId,                "user_id",                 13,  json::orEmpty(),                               box::orEmpty()),
    field(&M::frequencySpecialType,  "frequency_special_type",  14,  json::orDefault(FrequencySpecialType::none),   box::orDefault(FrequencySpecialType::none)),
    field(&M::frequencyTypeId,       "frequency_type_id",       15,  json::orDefault(FrequencyTypeId::none),        box::orDefault(FrequencyTypeId::none)),
    field(&M::moduleId,              "module_id",               16,  json::orEmpty(),                               box::orEmpty()),
    field(&M::isChartData,           "is_chart_data",           17,  json::orEmpty(),                               box::orEmpty()),
    boxField(&M::chartData,       18,  box::orEmpty()),
    derivedBoxField(&pointsOfRows, 19));

} // namespace

// The table pass handles everything but the widgets and throws on the first wrong value. Missing
// frequency enumerations become none instead of failing.
UserNotificationModel UserNotificationModel::fromJson(const boost::json::object &json)
{
    UserNotificationModel record = kFields.fromJson(json);
    // Set after the table pass, which returns a new record. Only the widgets are read here, so no
    // point rule is passed; the rule comes in when the points are built.
    record.chartData = widget_points::readWidgets(json, kFields.name());
    return record;
}

// Builds new lists on every call, so a change to chartData shows in the next result but not in one
// already returned. A caller that needs the points repeatedly, for instance inside a loop, should
// hold on to the result.
widget_points::PointLists UserNotificationModel::chartSampleData() const
{
    return pointsOfRows(*this);
}

// kFields is constexpr and therefore ready even if an adapter is created during static
// initialisation. A stored snapshot must hold boxes 0 to 12; 13 to 18 have fallbacks, with none
// for the two enumerations at 14 and 15. Box 19 has no member behind it, as its content follows
// from box 18. These positions must not be reused for other fields.
UserNotificationModelAdapter::UserNotificationModelAdapter() : RecordAdapter(4, kFields) {}
