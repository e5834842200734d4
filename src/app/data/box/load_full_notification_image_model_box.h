#pragma once

// The full-screen snapshots of the current server, keyed by
// userNotificationId. The entries carry no user; the repository decides
// whether an entry is the current user's.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include <memory>
#include <vector>

class LoadFullNotificationImageModelBox : public TypedBoxHolder<LoadFullNotificationImageModel> {
public:
    using Record = std::shared_ptr<LoadFullNotificationImageModel>;

    static inline const QString kBoxPrefix = QStringLiteral("LoadFullNotificationImageModelBoxV3_");

    explicit LoadFullNotificationImageModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    void putData(const Record &record);
    // Every stored entry, in key order.
    std::vector<Record> getIterable() const;
    bool isExist(qint64 userNotificationId) const;
    // The entry, or null when there is none.
    Record getData(qint64 userNotificationId) const;
    // Nothing happens when there is no such entry.
    void deleteData(qint64 userNotificationId);
};
