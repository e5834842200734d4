#include "app/data/box/user_notification_model_box.h"

#include <algorithm>
#include <limits>
#include <utility>

void UserNotificationModelBox::putData(const Record &record)
{
    box().put(record->userNotificationId, record);
}

void UserNotificationModelBox::putAll(const std::vector<Record> &records)
{
    std::vector<std::pair<boxstore::Key, Record>> entries;
    entries.reserve(records.size());
    for (const Record &record : records)
        entries.emplace_back(record->userNotificationId, record);
    if (!entries.empty())
        box().putAll(entries);
}

void UserNotificationModelBox::addFrame(boxstore::PreparedFrames &frames, const Record &record)
{
    frames.put(record->userNotificationId, record);
}

box_writes::StreamedPut UserNotificationModelBox::streamedPut(std::function<bool()> wanted,
                                                              std::function<bool()> waited) const
{
    return box_writes::StreamedPut(box().shared(), std::move(wanted), std::move(waited));
}

std::vector<UserNotificationModelBox::Record>
UserNotificationModelBox::getIterable(qint64 notificationId) const
{
    const qint64 user = currentUserId();
    std::vector<Record> rows;
    for (auto &row : box().values()) {
        if (row && row->userId == user && (notificationId == 0 || row->notificationId == notificationId))
            rows.push_back(std::move(row));
    }
    return rows;
}

UserNotificationModelBox::Record UserNotificationModelBox::getData(qint64 userNotificationId) const
{
    if (!std::in_range<quint32>(userNotificationId))
        return nullptr;
    Record row = box().get(userNotificationId);
    if (!row || row->userNotificationId != userNotificationId || row->userId != currentUserId())
        return nullptr;
    return row;
}

std::vector<UserNotificationModelBox::Record> UserNotificationModelBox::getList(qint64 notificationId) const
{
    std::vector<Record> rows = getIterable(notificationId);
    std::stable_sort(rows.begin(), rows.end(), [](const Record &a, const Record &b) {
        return a->userNotificationId > b->userNotificationId;
    });
    return rows;
}

int UserNotificationModelBox::getCounts(qint64 notificationId) const
{
    return static_cast<int>(getIterable(notificationId).size());
}

qint64 UserNotificationModelBox::getLastUserNotificationId(qint64 notificationId) const
{
    // The last row in key order that matches, looked for from the end: a
    // history of thousands of rows is not copied out to take its last.
    const qint64 user = currentUserId();
    const std::vector<boxstore::Key> keys = box().keys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const Record row = box().get(*key);
        if (row && row->userId == user && (notificationId == 0 || row->notificationId == notificationId))
            return row->userNotificationId;
    }
    return 0;
}

void UserNotificationModelBox::deleteData(qint64 userNotificationId)
{
    if (userNotificationId < 0 || userNotificationId > std::numeric_limits<quint32>::max())
        return;
    box().remove(userNotificationId);
}
