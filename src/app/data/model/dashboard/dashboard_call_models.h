#pragma once

// The small answers and bodies of the dashboard calls.

#include <QString>

#include <boost/json/object.hpp>

// A sync check of one kind of definitions: true when the server holds
// definitions newer than the highest one stored.
struct OnDemandUserNotificationSyncModel {
    bool sync = false;
    static OnDemandUserNotificationSyncModel fromJson(const boost::json::object &json);
};

// A sync check of one definition's history: true when the server holds
// snapshots newer than the last one stored.
struct UserNotificationSyncModel {
    bool sync = false;
    static UserNotificationSyncModel fromJson(const boost::json::object &json);
};

// The answer of a snapshot deletion.
struct UserNotificationResponseModel {
    bool status = false;
    QString message = QStringLiteral("Internal Error!");
    static UserNotificationResponseModel fromJson(const boost::json::object &json);
};

// The body of a snapshot deletion.
struct UserNotificationDeleteModel {
    qint64 userNotificationId = 0;
    qint64 isDeleted = 1;
    // {"user_notification_id": id, "is_deleted": 1}
    boost::json::object toJson() const;
};
