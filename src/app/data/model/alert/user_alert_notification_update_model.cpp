/*
 * Handles two small alert messages with one field table each: the sync answer is only read here
 * and the update body only written. Neither is stored, so their rows are made with jsonField and
 * carry no stored position.
 */
#include "app/data/model/alert/user_alert_notification_update_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

constexpr auto kSyncFields = describe<UserAlertNotificationSyncModel>(
    "UserAlertNotificationSyncModel",
    jsonField(&UserAlertNotificationSyncModel::sync, "sync", json::orEmpty()));

using U = UserAlertNotificationUpdateModel;
// The request lists its keys in the order of these rows, so moving a row changes the body that is
// sent.
constexpr auto kUpdateFields = describe<U>(
    "UserAlertNotificationUpdateModel",
    jsonField(&U::notificationAlertId,       "notification_alert_id",        json::orEmpty()),
    jsonField(&U::isUnread,                  "is_unread",                    json::orEmpty()),
    jsonField(&U::isDeleted,                 "is_deleted",                   json::orEmpty()),
    jsonField(&U::isMultipleDelete,          "is_multiple_delete",           json::orEmpty()),
    jsonField(&U::multiNotificationAlertIds, "multi_notification_alert_ids", json::orEmpty()));

} // namespace

UserAlertNotificationSyncModel UserAlertNotificationSyncModel::fromJson(const boost::json::object &json)
{
    // A missing "sync" reads as false, so the caller cannot tell it from an explicit false.
    return kSyncFields.fromJson(json);
}

boost::json::object UserAlertNotificationUpdateModel::toJson() const
{
    return kUpdateFields.toJson(*this);
}
