#include "app/data/model/fcm/app_remote_message_model.h"

using namespace record_layout;
using M = AppRemoteMessageModel;

AppRemoteMessageModelAdapter::AppRemoteMessageModelAdapter()
    : RecordAdapter(16, "AppRemoteMessageModel",
                    {
                        required(0, &M::title),
                        required(1, &M::body),
                        required(2, &M::data),
                        required(3, &M::isViewed),
                        required(4, &M::isFocused),
                        required(5, &M::messageId),
                    })
{
}
