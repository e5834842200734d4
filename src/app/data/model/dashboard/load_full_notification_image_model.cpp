#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = LoadFullNotificationImageModel;

constexpr auto kFields = describe<M>(
    "LoadFullNotificationImageModel",
    boxField(&M::userNotificationId, 0,   box::required()),
    boxField(&M::status,             1,   box::required()),
    boxField(&M::notificationName,   2,   box::required()),
    boxField(&M::image,              3,   box::required()),
    boxField(&M::type,               4,   box::orEmpty()),
    boxField(&M::typeName,           5,   box::orEmpty()),
    boxField(&M::frequencyType,      6,   box::orEmpty()),
    boxField(&M::frequencyTime,      7,   box::orEmpty()),
    boxField(&M::isChartData,        8,   box::orEmpty()),
    boxField(&M::chartData,          9,   box::orEmpty()),
    boxField(&M::chartSampleData,    10,  box::orEmpty()));

} // namespace

LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter() : RecordAdapter(6, kFields) {}
