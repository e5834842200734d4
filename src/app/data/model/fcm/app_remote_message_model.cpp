#include "app/data/model/fcm/app_remote_message_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AppRemoteMessageModel;

constexpr auto kFields = describe<M>(
    "AppRemoteMessageModel",
    boxField(&M::title,     0,   box::required()),
    boxField(&M::body,      1,   box::required()),
    boxField(&M::data,      2,   box::required()),
    boxField(&M::isViewed,  3,   box::required()),
    boxField(&M::isFocused, 4,   box::required()),
    boxField(&M::messageId, 5,   box::required()));

} // namespace

AppRemoteMessageModelAdapter::AppRemoteMessageModelAdapter() : RecordAdapter(16, kFields) {}
