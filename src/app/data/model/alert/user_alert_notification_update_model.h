#pragma once

// The small records of the alert requests: the answer of the sync check, the
// answer of an update (read, delete, multi-delete) and the update's body.

#include "app/data/model/userauth/logout_response_model.h"

#include <QList>

#include <boost/json/object.hpp>

// "sync" (false when absent); a value that is not a boolean fails the record.
struct UserAlertNotificationSyncModel {
    bool sync = false;

    static UserAlertNotificationSyncModel fromJson(const boost::json::object &json);
};

// "status" (false when absent) and "message" ("Internal Error!" when absent).
using UserAlertNotificationResponseModel = LogoutResponseModel;

struct UserAlertNotificationUpdateModel {
    qint64 notificationAlertId = 0;
    bool isUnread = false; // always sent as false
    bool isDeleted = false;
    bool isMultipleDelete = false;
    QList<qint64> multiNotificationAlertIds;

    // "notification_alert_id", "is_unread", "is_deleted", "is_multiple_delete",
    // "multi_notification_alert_ids", in this order.
    boost::json::object toJson() const;
};
