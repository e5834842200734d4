#pragma once

// The snapshots of dashboards, frames and slides (and the user reports) of
// the current server, keyed by userNotificationId; reads see the current
// user's snapshots only.

#include "app/data/box/sliced_put.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/user_notification_model.h"

#include <functional>
#include <memory>
#include <vector>

class UserNotificationModelBox : public TypedBoxHolder<UserNotificationModel> {
public:
    using Record = std::shared_ptr<UserNotificationModel>;

    static inline const QString kBoxPrefix = QStringLiteral("UserNotificationModelBoxV3_");

    explicit UserNotificationModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    void putData(const Record &record);
    // One write for all of them.
    void putAll(const std::vector<Record> &records);
    // The same write in steps, for a large answer: the write made here, its
    // frames encoded on a worker (produce() with addFrame) and written from
    // here as each piece is finished, a slice per turn of the event loop, so
    // that the window answers meanwhile and the encoded frames never take
    // memory in the size of the answer (box_writes::StreamedPut). Readers
    // see the old rows until the write ends; awaited, it fails as putAll
    // fails. Once wanted says no (asked between slices and before the rows
    // are taken), the write is given up and fails, the box as before; once
    // waited says the caller has gone, nothing resumes on it.
    static void addFrame(boxstore::PreparedFrames &frames, const Record &record);
    box_writes::StreamedPut streamedPut(std::function<bool()> wanted = {},
                                        std::function<bool()> waited = {}) const;
    // The current user's snapshots in key order; with a notificationId other
    // than 0 only that definition's.
    std::vector<Record> getIterable(qint64 notificationId = 0) const;
    // The current user's snapshot with that id, found by its key; null when
    // there is none.
    Record getData(qint64 userNotificationId) const;
    // As getIterable, newest (highest userNotificationId) first.
    std::vector<Record> getList(qint64 notificationId = 0) const;
    int getCounts(qint64 notificationId) const;
    // 0 when there is none.
    qint64 getLastUserNotificationId(qint64 notificationId) const;
    // Nothing happens when there is no such entry.
    void deleteData(qint64 userNotificationId);
};
