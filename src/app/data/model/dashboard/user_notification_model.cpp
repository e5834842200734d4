#include "app/data/model/dashboard/user_notification_model.h"

using namespace record_layout;
using M = UserNotificationModel;

UserNotificationModelAdapter::UserNotificationModelAdapter()
    : RecordAdapter(4, "UserNotificationModel",
                    {
                        required(0, &M::userNotificationId),
                        required(1, &M::notificationId),
                        required(2, &M::type),
                        required(3, &M::typeName),
                        required(4, &M::notificationName),
                        required(5, &M::frequencyType),
                        required(6, &M::frequencyTime),
                        required(7, &M::image),
                        required(8, &M::createdTime),
                        required(9, &M::shortMessage),
                        required(10, &M::message),
                        required(11, &M::isUnread),
                        required(12, &M::isDeleted),
                        absentable(13, &M::userId),
                        orDefault(14, &M::frequencySpecialType, FrequencySpecialType::none),
                        orDefault(15, &M::frequencyTypeId, FrequencyTypeId::none),
                        absentable(16, &M::moduleId),
                        absentable(17, &M::isChartData),
                        absentable(18, &M::chartData),
                        absentable(19, &M::chartSampleData),
                    })
{
}
