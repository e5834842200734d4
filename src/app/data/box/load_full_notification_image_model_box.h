#pragma once

// The full-screen snapshots of the current server, keyed by userNotificationId.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"

class LoadFullNotificationImageModelBox : public TypedBoxHolder<LoadFullNotificationImageModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("LoadFullNotificationImageModelBoxV3_");

    explicit LoadFullNotificationImageModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};
