#pragma once

// The snapshots of dashboards, frames and slides of the current server, keyed by userNotificationId.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/user_notification_model.h"

class UserNotificationModelBox : public TypedBoxHolder<UserNotificationModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("UserNotificationModelBoxV3_");

    explicit UserNotificationModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};
