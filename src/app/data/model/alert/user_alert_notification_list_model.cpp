#include "app/data/model/alert/user_alert_notification_list_model.h"

using namespace record_layout;
using M = UserAlertNotificationListModel;

// Fields 0 to 28 have no stored default (the measures 11 to 18 read as null
// when missing); 29 to 41 came later and read as their defaults.
UserAlertNotificationListModelAdapter::UserAlertNotificationListModelAdapter()
    : RecordAdapter(8, "UserAlertNotificationListModel",
                    {
                        required(0, &M::notificationAlertId),
                        required(1, &M::alertTimeStamp),
                        required(2, &M::alertType),
                        required(3, &M::alertPriority),
                        required(4, &M::alertSource),
                        required(5, &M::alertContent),
                        required(6, &M::alertReadStatus),
                        required(7, &M::alertText),
                        required(8, &M::alertColor),
                        required(9, &M::textColor),
                        required(10, &M::locationName),
                        absentable(11, &M::spaceActualDeviation),
                        absentable(12, &M::spaceAdjustedDeviation),
                        absentable(13, &M::spaceAdjustedPercentage),
                        absentable(14, &M::currentUsage),
                        absentable(15, &M::alertUsageTiming),
                        absentable(16, &M::spaceMean),
                        absentable(17, &M::spaceUpperLimit),
                        absentable(18, &M::spaceLowerLimit),
                        required(19, &M::spaceName),
                        required(20, &M::buildingName),
                        required(21, &M::deviceName),
                        required(22, &M::datapointType),
                        required(23, &M::alertSourceId),
                        required(24, &M::isUnread),
                        required(25, &M::isDeleted),
                        required(26, &M::lastAttachment),
                        required(27, &M::userId),
                        required(28, &M::attachments),
                        absentable(29, &M::isChartData),
                        absentable(30, &M::chartData),
                        absentable(31, &M::chartSampleData),
                        absentable(32, &M::isTicket),
                        absentable(33, &M::isTicketModule),
                        absentable(34, &M::isTicketDatapointAccess),
                        absentable(35, &M::datapointId),
                        absentable(36, &M::datapointTypeId),
                        absentable(37, &M::serverId),
                        absentable(38, &M::measurementNotificationTypeName),
                        absentable(39, &M::measurementNotificationTypeId),
                        absentable(40, &M::interfaceName),
                        orDefault(41, &M::notificationType, qint64(1)),
                    })
{
}
