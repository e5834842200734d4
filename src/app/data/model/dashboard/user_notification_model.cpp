#include "app/data/model/dashboard/user_notification_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = UserNotificationModel;

constexpr auto kFields = describe<M>(
    "UserNotificationModel",
    boxField(&M::userNotificationId,   0,   box::required()),
    boxField(&M::notificationId,       1,   box::required()),
    boxField(&M::type,                 2,   box::required()),
    boxField(&M::typeName,             3,   box::required()),
    boxField(&M::notificationName,     4,   box::required()),
    boxField(&M::frequencyType,        5,   box::required()),
    boxField(&M::frequencyTime,        6,   box::required()),
    boxField(&M::image,                7,   box::required()),
    boxField(&M::createdTime,          8,   box::required()),
    boxField(&M::shortMessage,         9,   box::required()),
    boxField(&M::message,              10,  box::required()),
    boxField(&M::isUnread,             11,  box::required()),
    boxField(&M::isDeleted,            12,  box::required()),
    boxField(&M::userId,               13,  box::orEmpty()),
    boxField(&M::frequencySpecialType, 14,  box::orDefault(FrequencySpecialType::none)),
    boxField(&M::frequencyTypeId,      15,  box::orDefault(FrequencyTypeId::none)),
    boxField(&M::moduleId,             16,  box::orEmpty()),
    boxField(&M::isChartData,          17,  box::orEmpty()),
    boxField(&M::chartData,            18,  box::orEmpty()),
    boxField(&M::chartSampleData,      19,  box::orEmpty()));

} // namespace

UserNotificationModelAdapter::UserNotificationModelAdapter() : RecordAdapter(4, kFields) {}
