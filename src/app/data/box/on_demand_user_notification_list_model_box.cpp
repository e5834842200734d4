#include "app/data/box/on_demand_user_notification_list_model_box.h"

std::vector<std::shared_ptr<OnDemandUserNotificationListModel>>
OnDemandUserNotificationListModelBox::ofKind(int typeId) const
{
    const qint64 user = currentUserId();
    const QString kind = QString::number(typeId);
    std::vector<std::shared_ptr<OnDemandUserNotificationListModel>> rows;
    for (auto &row : box().values()) {
        if (row && row->userId == user && row->typeId == kind)
            rows.push_back(std::move(row));
    }
    return rows;
}

int OnDemandUserNotificationListModelBox::getCounts(int typeId) const
{
    return static_cast<int>(ofKind(typeId).size());
}

qint64 OnDemandUserNotificationListModelBox::getLastNotificationId(int typeId) const
{
    // Rows come in ascending key order, so the last one has the highest id.
    const auto rows = ofKind(typeId);
    return rows.empty() ? 0 : rows.back()->notificationId;
}
