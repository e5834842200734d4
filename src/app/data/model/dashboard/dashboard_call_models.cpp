/*
 * Maps the small dashboard answers and the deletion body to and from JSON, each through its own
 * compile-time field table. The answers are only read and the body is only written.
 */
#include "app/data/model/dashboard/dashboard_call_models.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

// The two sync tables describe the same JSON but stay separate, because a table is bound to the
// member pointers of one record type.
constexpr auto kDefinitionSync = describe<OnDemandUserNotificationSyncModel>(
    "OnDemandUserNotificationSyncModel", jsonField(&OnDemandUserNotificationSyncModel::sync, "sync", json::orEmpty()));

constexpr auto kHistorySync = describe<UserNotificationSyncModel>(
    "UserNotificationSyncModel", jsonField(&UserNotificationSyncModel::sync, "sync", json::orEmpty()));

using R = UserNotificationResponseModel;
// The fallback text matches the member's initial value in the header. It applies whenever
// "message" is missing, even if "status" is true, so callers should judge success by status.
constexpr auto kResponse = describe<R>("UserNotificationResponseModel",
                                       jsonField(&R::status, "status", json::orEmpty()),
                                       jsonField(&R::message, "message", json::orDefault("Internal Error!")));

using D = UserNotificationDeleteModel;
// Used only by toJson. isDeleted is an integer member, so deleting snapshot 42 sends
// {"user_notification_id": 42, "is_deleted": 1} with a number, not true.
constexpr auto kDelete = describe<D>("UserNotificationDeleteModel",
                                     jsonField(&D::userNotificationId, "user_notification_id", json::required()),
                                     jsonField(&D::isDeleted, "is_deleted", json::required()));

} // namespace

OnDemandUserNotificationSyncModel OnDemandUserNotificationSyncModel::fromJson(const boost::json::object &json)
{
    return kDefinitionSync.fromJson(json);
}

UserNotificationSyncModel UserNotificationSyncModel::fromJson(const boost::json::object &json)
{
    return kHistorySync.fromJson(json);
}

UserNotificationResponseModel UserNotificationResponseModel::fromJson(const boost::json::object &json)
{
    return kResponse.fromJson(json);
}

boost::json::object UserNotificationDeleteModel::toJson() const
{
    return kDelete.toJson(*this);
}
