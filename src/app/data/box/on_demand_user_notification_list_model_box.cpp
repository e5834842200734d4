/*
 * Keeps the definitions of several users in one box and answers for the current user alone. The
 * index marks keys with a user and a kind; once it is ready, counts and the last id come from the
 * marks, and lists read just the marked rows. Until then the same methods walk the stored values
 * instead, so callers need not wait for it. Updates fetch the shared record through getData,
 * change it in place and write it back with putData.
 */
#include "app/data/box/on_demand_user_notification_list_model_box.h"

#include "app/data/model/dashboard/user_dashboard_model.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Writes the record with its refreshing flag down, then puts the flag back on
// the shared object the screen holds.
template <class Write> void withoutRefreshing(OnDemandUserNotificationListModel &record, Write write)
{
    // The record is shared, so the lowered flag shows to its other holders until it is put back; a
    // failed write restores it too before the exception goes on.
    const bool refreshing = std::exchange(record.isRefreshing, false);
    try {
        write();
    } catch (...) {
        record.isRefreshing = refreshing;
        throw;
    }
    record.isRefreshing = refreshing;
}

} // namespace

// Turns the text into the number the index groups by, or -1: "2" gives 2, while "02", "+2" and "x"
// give -1.
qint64 OnDemandUserNotificationListModelBox::kindOf(const QString &typeId)
{
    bool ok = false;
    const qint64 kind = typeId.toLongLong(&ok);
    // ofKind() compares the texts: "01" is no kind.
    return ok && QString::number(kind) == typeId ? kind : -1;
}

std::optional<RowIndex::Mark> OnDemandUserNotificationListModelBox::markOf(const boxstore::Value &value)
{
    const Record row = value.as<OnDemandUserNotificationListModel>();
    if (!row)
        return std::nullopt;
    return RowIndex::Mark{row->userId, kindOf(row->typeId)};
}

void OnDemandUserNotificationListModelBox::boxOpened()
{
    _index.follow(box().shared());
}

// This function is no coroutine itself, so the exception for a missing box leaves at the call,
// before there is a task to await.
QCoro::Task<> OnDemandUserNotificationListModelBox::indexed(std::function<bool()> waited)
{
    box(); // throws while there is none
    return _index.ready(std::move(waited));
}

QCoro::Task<> OnDemandUserNotificationListModelBox::readKindAhead(int typeId, std::function<bool()> waited)
{
    // The keys can be picked only once the index is ready. waited is copied here because the
    // second wait below still needs it.
    co_await indexed(waited);
    std::vector<boxstore::Key> keys = indexedKeys(typeId == 0 ? std::nullopt : std::optional(typeId));
    co_await readKeysAhead(std::move(waited), std::move(keys));
}

// Keys come out in the order the index keeps its marks; getLastNotificationId relies on that being
// ascending.
std::vector<boxstore::Key> OnDemandUserNotificationListModelBox::indexedKeys(std::optional<int> typeId) const
{
    const qint64 user = currentUserId();
    std::vector<boxstore::Key> keys;
    for (const auto &[key, mark] : _index.marks())
        if (mark.user == user && (!typeId || mark.group == *typeId))
            keys.push_back(key);
    return keys;
}

void OnDemandUserNotificationListModelBox::putData(const Record &record)
{
    withoutRefreshing(*record, [&] { box().put(record->notificationId, record); });
}

// With 1, 2 and 3 stored for the kind and 2 and 4 given, 2 and 4 are written and then 1 and 3
// removed. An empty list of records removes every row the user has of the kind.
void OnDemandUserNotificationListModelBox::replaceKind(int typeId, const std::vector<Record> &records)
{
    // The new rows go in first: a failed write leaves the old ones.
    std::vector<std::pair<boxstore::Key, Record>> entries;
    entries.reserve(records.size());
    for (const Record &record : records) {
        // The flag stays down here, where putData would put it back after the write.
        record->isRefreshing = false;
        entries.emplace_back(record->notificationId, record);
    }
    // A set: an answer of thousands of rows is checked against thousands stored.
    QSet<qint64> kept;
    kept.reserve(qsizetype(records.size()));
    for (const Record &record : records)
        kept.insert(record->notificationId);
    std::vector<boxstore::Key> stale;
    for (const Record &row : ofKind(typeId)) {
        if (!kept.contains(row->notificationId))
            stale.emplace_back(row->notificationId);
    }
    if (!entries.empty())
        box().putAll(entries);
    if (!stale.empty())
        box().removeAll(stale);
}

std::vector<OnDemandUserNotificationListModelBox::Record>
OnDemandUserNotificationListModelBox::getIterable() const
{
    const qint64 user = currentUserId();
    std::vector<Record> rows;
    if (_index.isReady()) {
        const auto stored = box();
        // The mark only chooses which rows to read; the user is checked again on the row itself,
        // and a key that yields no row is skipped.
        for (const boxstore::Key &key : indexedKeys(std::nullopt))
            if (Record row = stored.get(key); row && row->userId == user)
                rows.push_back(std::move(row));
        return rows;
    }
    for (auto &row : box().values()) {
        if (row && row->userId == user)
            rows.push_back(std::move(row));
    }
    return rows;
}

OnDemandUserNotificationListModelBox::Record
OnDemandUserNotificationListModelBox::getData(qint64 notificationId) const
{
    // Found by its key, which is its id: a refresh-all over thousands of
    // definitions must not walk all of them once per refresh.
    if (!std::in_range<quint32>(notificationId))
        throw NoElementError();
    const Record row = box().get(notificationId);
    if (!row || row->notificationId != notificationId || row->userId != currentUserId())
        throw NoElementError();
    return row;
}

std::vector<OnDemandUserNotificationListModelBox::Record>
OnDemandUserNotificationListModelBox::ofKind(int typeId) const
{
    const QString kind = QString::number(typeId);
    std::vector<Record> rows;
    if (_index.isReady()) {
        // The kind's rows alone are read.
        const qint64 user = currentUserId();
        const auto stored = box();
        for (const boxstore::Key &key : indexedKeys(typeId))
            if (Record row = stored.get(key); row && row->userId == user && row->typeId == kind)
                rows.push_back(std::move(row));
        return rows;
    }
    // Without the index, getIterable walks the whole box for the user's rows, and the other kinds
    // are dropped afterwards.
    rows = getIterable();
    std::erase_if(rows, [&](const Record &row) { return row->typeId != kind; });
    return rows;
}

std::vector<OnDemandUserNotificationListModelBox::Record>
OnDemandUserNotificationListModelBox::getList(int typeId) const
{
    std::vector<Record> rows = ofKind(typeId);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Record &a, const Record &b) { return a->notificationId > b->notificationId; });
    return rows;
}

bool OnDemandUserNotificationListModelBox::isNotEmpty(int typeId) const
{
    // Answered from the marks, so no row is read or built.
    if (_index.isReady())
        return !indexedKeys(typeId).empty();
    return !ofKind(typeId).empty();
}

int OnDemandUserNotificationListModelBox::getCounts(int typeId) const
{
    if (_index.isReady())
        return static_cast<int>(indexedKeys(typeId).size());
    return static_cast<int>(ofKind(typeId).size());
}

qint64 OnDemandUserNotificationListModelBox::getCountUserNotifications(qint64 notificationId) const
{
    return getData(notificationId)->countUserNotifications;
}

qint64 OnDemandUserNotificationListModelBox::getLastNotificationId(int typeId) const
{
    // Rows come in ascending key order, so the last one has the highest id:
    // the key, which is the id.
    if (_index.isReady()) {
        const std::vector<boxstore::Key> keys = indexedKeys(typeId);
        return keys.empty() ? 0 : keys.back().toInt();
    }
    const auto rows = ofKind(typeId);
    return rows.empty() ? 0 : rows.back()->notificationId;
}

void OnDemandUserNotificationListModelBox::updateLastData(const UserDashboardModel &answer)
{
    // getData comes first, as it throws before anything is changed. The record it returns is the
    // shared one, so the new snapshot and count show to other holders even before putData writes
    // them.
    const Record record = getData(answer.notificationId);
    takeLastSnapshot(*record, answer);
    record->countUserNotifications += 1;
    putData(record);
}

void OnDemandUserNotificationListModelBox::decreaseHistoryCount(qint64 notificationId)
{
    const Record record = getData(notificationId);
    record->countUserNotifications -= 1;
    putData(record);
}

void OnDemandUserNotificationListModelBox::clearBoxData(int typeId)
{
    // The keys are gathered first and removed in one call, after the walk over the rows has ended.
    std::vector<boxstore::Key> keys;
    for (const Record &row : ofKind(typeId))
        keys.emplace_back(row->notificationId);
    if (keys.empty())
        return;
    box().removeAll(keys);
}
