#pragma once

// The snapshots of dashboards, frames and slides (and the user reports) of
// the current server, keyed by userNotificationId; reads see the current
// user's snapshots only. Once indexed (indexed()), a count or a definition's
// list reads no other row than those it gives: the box builds a row when it
// is first read, and after a restart none is built.

#include "app/data/box/row_index.h"
#include "app/data/box/sliced_put.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/user_notification_model.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

class UserNotificationModelBox : public TypedBoxHolder<UserNotificationModel> {
public:
    using Record = std::shared_ptr<UserNotificationModel>;

    static inline const QString kBoxPrefix = QStringLiteral("UserNotificationModelBoxV3_");

    explicit UserNotificationModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix), _index(&markOf, kStoredMark)
    {
    }

    // Readies the index of the rows' users and definitions, taken on the
    // app's worker where the box has not read the rows (RowIndex): the
    // counts, lists and last ids below then read only the rows they give.
    // readListAhead also builds there the records of the definition's rows
    // (box_reads::readAhead), so that its list is read from memory. Both
    // resume on the UI thread while waited says the caller is there; they
    // throw boxstore::BoxError where the box is closed or its file cannot be
    // read.
    QCoro::Task<> indexed(std::function<bool()> waited);
    QCoro::Task<> readListAhead(qint64 notificationId, std::function<bool()> waited);
    // The same for a page of the definition's list (getOlder): what a list
    // shows first is built, not the whole history.
    QCoro::Task<> readOlderAhead(qint64 notificationId, qint64 before, int count,
                                 std::function<bool()> waited);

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
    // A page of getList: the count newest of those whose userNotificationId
    // is below before, newest first; once indexed, only they are read.
    std::vector<Record> getOlder(qint64 notificationId, qint64 before, int count) const;
    int getCounts(qint64 notificationId) const;
    // 0 when there is none.
    qint64 getLastUserNotificationId(qint64 notificationId) const;
    // Nothing happens when there is no such entry.
    void deleteData(qint64 userNotificationId);

protected:
    void boxOpened() override;

private:
    static std::optional<RowIndex::Mark> markOf(const boxstore::Value &value);
    // The stored fields of a snapshot's userId and notificationId
    // (user_notification_model.cpp).
    static inline const RowIndex::StoredMark kStoredMark{typeid(UserNotificationModel), 13, 1};
    // The keys of the current user's rows (of the definition, unless 0),
    // in key order; only while the index is ready.
    std::vector<boxstore::Key> indexedKeys(qint64 notificationId) const;
    // The keys of a page of getOlder, newest first; only while the index is ready.
    std::vector<boxstore::Key> olderKeys(qint64 notificationId, qint64 before, int count) const;

    RowIndex _index;
};
