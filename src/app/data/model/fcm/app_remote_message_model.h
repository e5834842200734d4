#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

// One entry of the notification centre: a push message or a mirrored alert.
struct AppRemoteMessageModel {
    QString title;
    QString body;
    boxstore::ValueMap data; // the message data, keys in the order received
    bool isViewed = false;
    bool isFocused = false;
    QString messageId; // the entry's key in its box
};

class AppRemoteMessageModelAdapter final : public record_layout::RecordAdapter<AppRemoteMessageModel> {
public:
    AppRemoteMessageModelAdapter();
};
