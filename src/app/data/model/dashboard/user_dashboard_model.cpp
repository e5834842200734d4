/*
 * Reads the answer to a definition's refresh and carries its snapshot over into the definition.
 * The field table has JSON keys but no box positions, since this record is only a carrier. Control
 * runs in two steps: fromJson builds the answer with its widgets and points, then takeLastSnapshot
 * copies the part the definition shows.
 */
#include "app/data/model/dashboard/user_dashboard_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = UserDashboardModel;

// No key is required, so an answer holding little more than a status still parses. Its ids are
// then 0 and its texts empty, which a caller should rule out before using them.
constexpr auto kFields = describe<M>(
    "UserDashboardModel",
    jsonField(&M::status,             "status",               json::orEmpty()),
    jsonField(&M::userNotificationId, "user_notification_id", json::orEmpty()),
    jsonField(&M::notificationUserId, "notification_user_id", json::orEmpty()),
    jsonField(&M::notificationId,     "notification_id",      json::orEmpty()),
    jsonField(&M::typeId,             "type_id",              json::orEmpty()),
    jsonField(&M::type,               "type",                 json::orEmpty()),
    jsonField(&M::typeName,           "type_name",            json::orEmpty()),
    jsonField(&M::frequencyType,      "frequency_type",       json::orEmpty()),
    jsonField(&M::frequencyTime,      "frequency_time",       json::orEmpty()),
    jsonField(&M::createdTime,        "created_time",         json::orEmpty()),
    jsonField(&M::notificationName,   "notification_name",    json::orEmpty()),
    jsonField(&M::image,              "image",                json::orEmpty()),
    jsonField(&M::lastImage,          "last_image",           json::orEmpty()),
    jsonField(&M::isChartData,        "is_chart_data",        json::orEmpty()));

} // namespace

UserDashboardModel UserDashboardModel::fromJson(const boost::json::object &json)
{
    UserDashboardModel record = kFields.fromJson(json);
    // Uses the snapshot rule, so points taken over by a definition after a refresh are built by
    // the snapshot rule and not by the one its own fromJson uses.
    widget_points::Read widgets = widget_points::read(json, widget_points::Rule::snapshot, kFields.name());
    record.chartData = std::move(widgets.widgets);
    record.chartSampleData = std::move(widgets.points);
    return record;
}

// The ids are not compared and status is not looked at, so the caller must pass a successful
// answer for this very definition. Its name, type, frequency and isRefreshing stay as they were.
void takeLastSnapshot(OnDemandUserNotificationListModel &definition, const UserDashboardModel &answer)
{
    definition.lastNotificationTime = answer.createdTime;
    definition.lastUserNotificationId = answer.userNotificationId;
    // Taken from lastImage, not image: the answer carries both, and only the former is meant for
    // the definition's card.
    definition.lastImage = answer.lastImage;
    definition.isChartData = answer.isChartData;
    // This copies shared pointers, not widgets, so answer and definition then hold the same
    // objects and a change through one shows in the other. Widgets and points are replaced
    // together to stay matched by index.
    definition.chartData = answer.chartData;
    definition.chartSampleData = answer.chartSampleData;
}
