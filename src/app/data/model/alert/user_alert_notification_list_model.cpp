#include "app/data/model/alert/user_alert_notification_list_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = UserAlertNotificationListModel;

// Fields 0 to 28 have no stored default (the measures 11 to 18 read as null
// when missing); 29 to 41 came later and read as their defaults.
constexpr auto kFields = describe<M>(
    "UserAlertNotificationListModel",
    boxField(&M::notificationAlertId,             0,   box::required()),
    boxField(&M::alertTimeStamp,                  1,   box::required()),
    boxField(&M::alertType,                       2,   box::required()),
    boxField(&M::alertPriority,                   3,   box::required()),
    boxField(&M::alertSource,                     4,   box::required()),
    boxField(&M::alertContent,                    5,   box::required()),
    boxField(&M::alertReadStatus,                 6,   box::required()),
    boxField(&M::alertText,                       7,   box::required()),
    boxField(&M::alertColor,                      8,   box::required()),
    boxField(&M::textColor,                       9,   box::required()),
    boxField(&M::locationName,                    10,  box::required()),
    boxField(&M::spaceActualDeviation,            11,  box::orEmpty()),
    boxField(&M::spaceAdjustedDeviation,          12,  box::orEmpty()),
    boxField(&M::spaceAdjustedPercentage,         13,  box::orEmpty()),
    boxField(&M::currentUsage,                    14,  box::orEmpty()),
    boxField(&M::alertUsageTiming,                15,  box::orEmpty()),
    boxField(&M::spaceMean,                       16,  box::orEmpty()),
    boxField(&M::spaceUpperLimit,                 17,  box::orEmpty()),
    boxField(&M::spaceLowerLimit,                 18,  box::orEmpty()),
    boxField(&M::spaceName,                       19,  box::required()),
    boxField(&M::buildingName,                    20,  box::required()),
    boxField(&M::deviceName,                      21,  box::required()),
    boxField(&M::datapointType,                   22,  box::required()),
    boxField(&M::alertSourceId,                   23,  box::required()),
    boxField(&M::isUnread,                        24,  box::required()),
    boxField(&M::isDeleted,                       25,  box::required()),
    boxField(&M::lastAttachment,                  26,  box::required()),
    boxField(&M::userId,                          27,  box::required()),
    boxField(&M::attachments,                     28,  box::required()),
    boxField(&M::isChartData,                     29,  box::orEmpty()),
    boxField(&M::chartData,                       30,  box::orEmpty()),
    boxField(&M::chartSampleData,                 31,  box::orEmpty()),
    boxField(&M::isTicket,                        32,  box::orEmpty()),
    boxField(&M::isTicketModule,                  33,  box::orEmpty()),
    boxField(&M::isTicketDatapointAccess,         34,  box::orEmpty()),
    boxField(&M::datapointId,                     35,  box::orEmpty()),
    boxField(&M::datapointTypeId,                 36,  box::orEmpty()),
    boxField(&M::serverId,                        37,  box::orEmpty()),
    boxField(&M::measurementNotificationTypeName, 38,  box::orEmpty()),
    boxField(&M::measurementNotificationTypeId,   39,  box::orEmpty()),
    boxField(&M::interfaceName,                   40,  box::orEmpty()),
    boxField(&M::notificationType,                41,  box::orDefault(1)));

} // namespace

UserAlertNotificationListModelAdapter::UserAlertNotificationListModelAdapter() : RecordAdapter(8, kFields) {}
