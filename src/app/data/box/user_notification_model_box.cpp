/*
 * Stores notification snapshots under their ids and answers the current user's lists, pages,
 * counts and newest id. Opening the box hands it to the row index, whose marks hold a user and a
 * group (the notificationId) for a key. Once the index is ready, the list, page and count readers
 * choose keys from the marks and fetch just those rows; until then they filter the stored rows
 * themselves. The read-ahead coroutines wait for the index first, then have the chosen rows read
 * in advance.
 */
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
    // Records must not be null: the id is read from each to form its key.
    for (const Record &record : records)
        entries.emplace_back(record->userNotificationId, record);
    // An empty list returns without calling box(), so it neither writes nor throws when no box is
    // open.
    if (!entries.empty())
        box().putAll(entries);
}

// Static because it runs on a worker: it uses its arguments and no member of the holder. The key
// is the same as in putData.
void UserNotificationModelBox::addFrame(boxstore::PreparedFrames &frames, const Record &record)
{
    // Encoded on the worker: the application's end gives it up between two frames.
    off_ui_thread::stopIfAbandoned();
    frames.put(record->userNotificationId, record);
}

box_writes::StreamedPut UserNotificationModelBox::streamedPut(std::function<bool()> wanted,
                                                              std::function<bool()> waited) const
{
    return box_writes::StreamedPut(box().shared(), std::move(wanted), std::move(waited));
}

std::optional<RowIndex::Mark> UserNotificationModelBox::markOf(const boxstore::Value &value)
{
    const auto row = value.as<UserNotificationModel>();
    // A value of another type gets no mark.
    if (!row)
        return std::nullopt;
    return RowIndex::Mark{row->userId, row->notificationId};
}

void UserNotificationModelBox::boxOpened()
{
    // The marks must describe the same box that the readers later fetch rows from.
    _index.follow(box().shared());
}

QCoro::Task<> UserNotificationModelBox::indexed(std::function<bool()> waited)
{
    // This is a plain function that hands on the index's task, so the exception leaves at the call
    // itself and not when the task is awaited.
    box(); // throws while there is none
    return _index.ready(std::move(waited));
}

QCoro::Task<> UserNotificationModelBox::readListAhead(qint64 notificationId, std::function<bool()> waited)
{
    co_await indexed(waited);
    // Taken only after the wait, since indexedKeys walks the marks of a ready index. waited is
    // copied into the first wait because the second one needs it too.
    std::vector<boxstore::Key> keys = indexedKeys(notificationId);
    co_await readKeysAhead(std::move(waited), std::move(keys));
}

QCoro::Task<> UserNotificationModelBox::readOlderAhead(qint64 notificationId, qint64 before, int count,
                                                       std::function<bool()> waited)
{
    co_await indexed(waited);
    std::vector<boxstore::Key> keys = olderKeys(notificationId, before, count);
    co_await readKeysAhead(std::move(waited), std::move(keys));
}

std::vector<boxstore::Key> UserNotificationModelBox::olderKeys(qint64 notificationId, qint64 before,
                                                               int count) const
{
    // Keys are the ids: the newest are the last in key order, and a page
    // walks back from the first key at or after before, never the whole box.
    const qint64 user = currentUserId();
    const auto &marks = _index.marks();
    // lower_bound makes before exclusive: with keys 3, 5 and 9, before 9 and count 2, the walk
    // starts at 9 and steps back to 5, then 3. A value too large for a key, such as the qint64
    // maximum, starts at the end.
    auto end = std::in_range<quint32>(before) ? marks.lower_bound(boxstore::Key(before)) : marks.end();
    std::vector<boxstore::Key> page;
    // A count of zero or less gives an empty page.
    for (; end != marks.begin() && int(page.size()) < count;) {
        --end;
        const auto &[key, mark] = *end;
        if (key.isInt() && mark.user == user && (notificationId == 0 || mark.group == notificationId))
            page.push_back(key);
    }
    return page;
}

std::vector<boxstore::Key> UserNotificationModelBox::indexedKeys(qint64 notificationId) const
{
    const qint64 user = currentUserId();
    std::vector<boxstore::Key> keys;
    for (const auto &[key, mark] : _index.marks())
        if (mark.user == user && (notificationId == 0 || mark.group == notificationId))
            keys.push_back(key);
    return keys;
}

std::vector<UserNotificationModelBox::Record>
UserNotificationModelBox::getIterable(qint64 notificationId) const
{
    const qint64 user = currentUserId();
    std::vector<Record> rows;
    if (_index.isReady()) {
        // One handle serves the whole loop, so the check in box() is made once.
        const boxstore::TypedBox<UserNotificationModel> stored = box();
        for (const boxstore::Key &key : indexedKeys(notificationId))
            if (Record row = stored.get(key))
                rows.push_back(std::move(row));
        return rows;
    }
    for (auto &row : box().values()) {
        if (row && row->userId == user && (notificationId == 0 || row->notificationId == notificationId))
            rows.push_back(std::move(row));
    }
    return rows;
}

UserNotificationModelBox::Record UserNotificationModelBox::getData(qint64 userNotificationId) const
{
    // Keys are unsigned 32-bit numbers, so an id outside that range is answered as absent before a
    // key is made from it.
    if (!std::in_range<quint32>(userNotificationId))
        return nullptr;
    Record row = box().get(userNotificationId);
    // A row of another user, or one whose own id differs from its key, counts as absent.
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

std::vector<UserNotificationModelBox::Record>
UserNotificationModelBox::getOlder(qint64 notificationId, qint64 before, int count) const
{
    std::vector<Record> rows;
    if (!_index.isReady()) {
        rows = getList(notificationId);
        std::erase_if(rows, [before](const Record &row) { return row->userNotificationId >= before; });
        // The rows are already newest first, so cutting the tail keeps the newest. The max turns a
        // negative count into 0 before the cast, which would otherwise make it a huge size.
        if (int(rows.size()) > count)
            rows.resize(size_t(std::max(0, count)));
        return rows;
    }
    const boxstore::TypedBox<UserNotificationModel> stored = box();
    for (const boxstore::Key &key : olderKeys(notificationId, before, count))
        if (Record row = stored.get(key))
            rows.push_back(std::move(row));
    return rows;
}

int UserNotificationModelBox::getCounts(qint64 notificationId) const
{
    if (!_index.isReady())
        return static_cast<int>(getIterable(notificationId).size());
    // Counts marks alone, without fetching a row.
    const qint64 user = currentUserId();
    return static_cast<int>(
        std::count_if(_index.marks().begin(), _index.marks().end(), [&](const auto &entry) {
            return entry.second.user == user && (notificationId == 0 || entry.second.group == notificationId);
        }));
}

qint64 UserNotificationModelBox::getLastUserNotificationId(qint64 notificationId) const
{
    if (_index.isReady()) {
        // The key is the id: no row is read, and the newest is the last.
        const std::vector<boxstore::Key> newest =
            olderKeys(notificationId, std::numeric_limits<qint64>::max(), 1);
        return newest.empty() ? 0 : newest.front().toInt();
    }
    // The last row in key order that matches, looked for from the end: a
    // history of thousands of rows is not copied out to take its last.
    const qint64 user = currentUserId();
    const std::vector<boxstore::Key> keys = box().keys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        // Rows are fetched one at a time until the first match; when none matches, each key is
        // tried before 0 is returned.
        const Record row = box().get(*key);
        if (row && row->userId == user && (notificationId == 0 || row->notificationId == notificationId))
            return row->userNotificationId;
    }
    return 0;
}

void UserNotificationModelBox::deleteData(qint64 userNotificationId)
{
    // The same key range as in getData: an id outside it cannot be stored, so there is nothing to
    // remove.
    if (userNotificationId < 0 || userNotificationId > std::numeric_limits<quint32>::max())
        return;
    box().remove(userNotificationId);
}
