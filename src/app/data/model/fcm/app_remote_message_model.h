#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

#include <optional>

// One entry of the notification centre: a push message or a mirrored alert.
// Its data carries "user_id", "notification_type" (1 alert, 2 report),
// "notification_id" (the server id), "created_time" and the texts the centre
// groups by.
struct AppRemoteMessageModel {
    QString title;
    QString body;
    boxstore::ValueMap data; // the message data, keys in the order received
    bool isViewed = false;
    bool isFocused = false;
    QString messageId; // the entry's key in its box

    // The data value under the key; null when absent.
    boxstore::Value dataValue(const QString &key) const;
    // A text value as it is, a number as its decimal text, anything else "".
    QString dataText(const QString &key) const;
    // An integer, or a text holding a decimal integer; nothing otherwise.
    std::optional<qint64> dataInt(const QString &key) const;
};

class AppRemoteMessageModelAdapter final : public record_layout::RecordAdapter<AppRemoteMessageModel> {
public:
    AppRemoteMessageModelAdapter();
};
