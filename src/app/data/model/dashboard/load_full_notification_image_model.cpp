#include "app/data/model/dashboard/load_full_notification_image_model.h"

using namespace record_layout;
using M = LoadFullNotificationImageModel;

LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter()
    : RecordAdapter(6, "LoadFullNotificationImageModel",
                    {
                        required(0, &M::userNotificationId),
                        required(1, &M::status),
                        required(2, &M::notificationName),
                        required(3, &M::image),
                        absentable(4, &M::type),
                        absentable(5, &M::typeName),
                        absentable(6, &M::frequencyType),
                        absentable(7, &M::frequencyTime),
                        absentable(8, &M::isChartData),
                        absentable(9, &M::chartData),
                        absentable(10, &M::chartSampleData),
                    })
{
}
