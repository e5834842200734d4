#pragma once

// The dashboard, frame and slide definitions of the current server, keyed by
// notificationId; reads see the current user's definitions only.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include <vector>

class OnDemandUserNotificationListModelBox : public TypedBoxHolder<OnDemandUserNotificationListModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_");

    explicit OnDemandUserNotificationListModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    // The current user's definitions of the kind (1 dashboards, 2 frames, 3 slides).
    int getCounts(int typeId) const;
    // The highest notificationId among them; 0 when there is none.
    qint64 getLastNotificationId(int typeId) const;

private:
    std::vector<std::shared_ptr<OnDemandUserNotificationListModel>> ofKind(int typeId) const;
};
