#pragma once

// The notification centre's entries of the current server, keyed by
// messageId; counts see the current user's entries only.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/fcm/app_remote_message_model.h"

class AppRemoteMessageModelBox : public TypedBoxHolder<AppRemoteMessageModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("AppRemoteMessageModelBoxV4_");

    explicit AppRemoteMessageModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    // The current user's entries not yet opened.
    int unViewedCount() const;
};
