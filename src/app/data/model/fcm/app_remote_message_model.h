#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

#include <memory>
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
    // The same where it lies, valid until data changes; null when absent.
    const boxstore::Value *findData(QStringView key) const;
    // A text value as it is, a number as its decimal text, anything else "".
    QString dataText(const QString &key) const;
    // An integer, or a text holding a decimal integer; nothing otherwise.
    std::optional<qint64> dataInt(const QString &key) const;

    // What the lists read of every entry again and again (a centre of 10,000
    // entries, each looked up a few times per build, spent most of its build
    // in the lookups), taken from data at the first call and kept: data is
    // not changed once the entry is made. A copy of the entry takes them anew.
    // They are taken by one thread; once taken, and data left alone, any
    // thread may read them (the centre sorts its list on a worker).
    struct Facts {
        std::optional<qint64> user;     // dataInt("user_id")
        std::optional<qint64> type;     // dataInt("notification_type")
        std::optional<qint64> serverId; // dataInt("notification_id")
        QString sourceId;               // dataText("alert_source_id")
        QString createdTime;            // dataText("created_time")
    };
    const Facts &facts() const;

    // Where facts() keeps them, empty until first asked for and never copied:
    // no part of the record (last, so the record is still made field by field).
    struct KeptFacts {
        KeptFacts() = default;
        KeptFacts(const KeptFacts &) {}
        KeptFacts &operator=(const KeptFacts &)
        {
            facts.reset();
            return *this;
        }
        mutable std::unique_ptr<const Facts> facts;
    } keptFacts;
};

class AppRemoteMessageModelAdapter final : public record_layout::RecordAdapter<AppRemoteMessageModel> {
public:
    AppRemoteMessageModelAdapter();
};
