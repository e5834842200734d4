#pragma once

// The alerts of the current server, keyed by notificationAlertId.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"

class UserAlertNotificationModelBox : public TypedBoxHolder<UserAlertNotificationListModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("UserAlertNotificationModelBoxV3_");

    explicit UserAlertNotificationModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};
