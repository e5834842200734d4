#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

using namespace record_layout;
using M = OnDemandUserNotificationListModel;

OnDemandUserNotificationListModelAdapter::OnDemandUserNotificationListModelAdapter()
    : RecordAdapter(5, "OnDemandUserNotificationListModel",
                    {
                        required(0, &M::notificationId),
                        required(1, &M::notificationUserId),
                        required(2, &M::type),
                        required(3, &M::typeId),
                        required(4, &M::typeName),
                        required(5, &M::notificationName),
                        required(6, &M::frequencyType),
                        required(7, &M::frequencyTime),
                        required(8, &M::createdTime),
                        required(9, &M::lastNotificationTime),
                        required(10, &M::shortMessage),
                        required(11, &M::message),
                        required(12, &M::lastImage),
                        absentable(13, &M::lastUserNotificationId),
                        absentable(14, &M::isRefreshing),
                        absentable(15, &M::countUserNotifications),
                        absentable(16, &M::userId),
                        absentable(17, &M::isChartData),
                        absentable(18, &M::chartData),
                        absentable(19, &M::chartSampleData),
                    })
{
}
