#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = OnDemandUserNotificationListModel;

constexpr auto kFields = describe<M>(
    "OnDemandUserNotificationListModel",
    boxField(&M::notificationId,         0,   box::required()),
    boxField(&M::notificationUserId,     1,   box::required()),
    boxField(&M::type,                   2,   box::required()),
    boxField(&M::typeId,                 3,   box::required()),
    boxField(&M::typeName,               4,   box::required()),
    boxField(&M::notificationName,       5,   box::required()),
    boxField(&M::frequencyType,          6,   box::required()),
    boxField(&M::frequencyTime,          7,   box::required()),
    boxField(&M::createdTime,            8,   box::required()),
    boxField(&M::lastNotificationTime,   9,   box::required()),
    boxField(&M::shortMessage,           10,  box::required()),
    boxField(&M::message,                11,  box::required()),
    boxField(&M::lastImage,              12,  box::required()),
    boxField(&M::lastUserNotificationId, 13,  box::orEmpty()),
    boxField(&M::isRefreshing,           14,  box::orEmpty()),
    boxField(&M::countUserNotifications, 15,  box::orEmpty()),
    boxField(&M::userId,                 16,  box::orEmpty()),
    boxField(&M::isChartData,            17,  box::orEmpty()),
    boxField(&M::chartData,              18,  box::orEmpty()),
    boxField(&M::chartSampleData,        19,  box::orEmpty()));

} // namespace

OnDemandUserNotificationListModelAdapter::OnDemandUserNotificationListModelAdapter() : RecordAdapter(5, kFields) {}
