#pragma once

// The notification centre's entries of the current server, keyed by
// messageId. The box holds the entries of every user of the server; lists and
// counts see the current user's entries only (preference "user_id", read at
// each call), writes act on the entry or key given. Writes change the
// in-memory view at once, so the next read sees them; a failed disk write is
// undone and thrown as boxstore::BoxError.

#include "app/data/box/owed_removals.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "boxstore/prepared_frames.h"

#include <QCoroTask>

#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AppRemoteMessageModelBox : public TypedBoxHolder<AppRemoteMessageModel> {
public:
    using Entry = std::shared_ptr<AppRemoteMessageModel>;
    static inline const QString kBoxPrefix = QStringLiteral("AppRemoteMessageModelBoxV4_");

    explicit AppRemoteMessageModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    // The current user's entries in key order.
    std::vector<Entry> getIterable() const;
    // The current user's entries, newest "created_time" first (compared as texts).
    std::vector<Entry> getList() const;
    // The entries in getList() order; on any thread, for entries whose facts
    // are taken (getIterable() takes them).
    static std::vector<Entry> newestFirst(std::vector<Entry> entries);
    // The current user's entries not yet opened.
    int unViewedCount() const;
    // On mobile, where the platform has an app-icon badge, shows unViewedCount() on it.
    void updateCount() const;
    // The "notification_id" of the current user's entries, in getList() order
    // (entries without a decimal id are left out).
    std::vector<qint64> getLocalNotificationIds() const;

    // Stores a new entry unless the entry's user (its "user_id") already has
    // one with its "notification_id" (whatever its type); returns whether it
    // stored it.
    // Throws std::invalid_argument when the entry's id is not a decimal integer.
    bool addData(const Entry &entry);
    // addData of each entry in order, with one write for all; returns how
    // many it stored. Throws before storing any when an id is not decimal.
    int addAll(const std::vector<Entry> &entries);
    // Stores the entry under its messageId, replacing any, then updates the badge.
    void putData(const Entry &entry);
    // Marks the entry viewed and stores it. As setFocused and
    // removeAllFocused: when the write fails the entry is as it was
    // (boxstore::BoxError is thrown).
    void updateView(const Entry &entry);
    // Marks the entry as asked for by an opened push message, and stores it.
    void setFocused(const Entry &entry);
    // Clears the given entry's focus and stores it; other entries keep theirs.
    void removeAllFocused(const Entry &entry);
    // The current user's focused entries, newest first.
    std::vector<Entry> getFocused() const;
    // Removes the entry with that key (whatever its user).
    void deleteData(const QString &messageId);
    // Removes the entries with those keys (whatever their user) in one write,
    // then updates the badge: when the write fails the entries stay as they
    // were (boxstore::BoxError is thrown).
    void deleteAll(const QStringList &messageIds);
    // The server has deleted these entries, and the disk refused their
    // removal (it was full): from now on no read lists or counts them, and
    // the next write (any of those below, a replace too) removes them first.
    void owe(const QStringList &messageIds);
    // Whether the box's whole list is owed to the server: an earlier run
    // could not keep which entries the server deleted (owe()). No read
    // lists or counts an entry then, and the next write drops every entry,
    // until the current user's entries are replaced whole (replaceAll,
    // replacePreparedInSlices).
    bool listOwed() const;
    // Removes the current user's entries; other users' entries stay.
    void clearData();
    // The current user's entries become the entries given (one per
    // "notification_id", as addAll stores them), in one write: when it fails
    // the entries stay as they were (boxstore::BoxError is thrown). Throws
    // std::invalid_argument, changing nothing, when an id is not decimal.
    void replaceAll(const std::vector<Entry> &entries);

    // The notification ids each user's stored entries carry, by their
    // "user_id": what a new entry is checked against. For a replacing write
    // the current user's are left out, as they go.
    using StoredIds = std::map<std::optional<qint64>, QSet<qint64>>;
    enum class Write { add, replace };
    StoredIds storedIds(Write write = Write::add) const;

    // addAll and replaceAll in steps, for a large batch: the frames and the
    // stored ids taken here (prepareFrames, storedIds), the entries decided
    // and encoded over those ids anywhere (prepareEntries, on a worker),
    // then written from here: added in one go (addPrepared), or replaced a
    // slice per turn of the event loop (replacePreparedInSlices), so that
    // the window answers meanwhile; readers see the old entries until the
    // task ends. The write decides again over what is stored when it
    // begins; where a change meanwhile decides otherwise, what it decides
    // then is stored, encoded here. A change during the slices completes
    // the replace first, so the entries it writes or checks come after it.
    // Results, counts and failures are those of addAll and replaceAll;
    // a replace whose wanted (asked before each slice and before the
    // entries are taken) says no fails as a failed write does; once waited
    // says the caller has gone, nothing resumes on it.
    struct PreparedEntries {
        std::vector<Entry> entries;
        std::vector<bool> kept;          // which of them are stored, as decided ahead
        boxstore::PreparedFrames frames; // the kept ones'
    };
    static PreparedEntries prepareEntries(std::vector<Entry> entries, const StoredIds &stored,
                                          boxstore::PreparedFrames frames);
    int addPrepared(const PreparedEntries &prepared);
    QCoro::Task<> replacePreparedInSlices(PreparedEntries prepared, std::function<bool()> wanted = {},
                                          std::function<bool()> waited = {});

protected:
    // Takes the removals an earlier run still owed the box, before anything lists its entries.
    void boxOpened() override;
    // Takes each entry's facts (AppRemoteMessageModel::facts) where it is built.
    std::function<void(const boxstore::Value &)> readAheadPrepare() const override;

private:
    // Sets one flag of the entry and stores it; a write that fails sets it back.
    void putFlag(const Entry &entry, bool AppRemoteMessageModel::*flag, bool value);
    // Which entries addAll stores over the stored ids: one per user and
    // "notification_id", none whose id the user's stored entries carry.
    // Throws std::invalid_argument when an id is not a decimal integer.
    static std::vector<bool> keptOf(const std::vector<Entry> &entries, StoredIds stored);
    // storedIds in one walk over the box, which also collects the current
    // user's keys into userKeys when given.
    StoredIds collectIds(Write write, std::vector<boxstore::Key> *userKeys) const;
    // The same once a sliced write under way is in: what a write decides
    // its entries over.
    StoredIds storedIdsOnceWritten(Write write, std::vector<boxstore::Key> *userKeys = nullptr) const;
    // The kept entries' frames, added to frames.
    static boxstore::PreparedFrames framesOf(const std::vector<Entry> &entries, const std::vector<bool> &kept,
                                             boxstore::PreparedFrames frames);
    // Stores the kept entries (their frames when given), as addAll does.
    int add(const std::vector<Entry> &entries, const std::vector<bool> &kept,
            const boxstore::PreparedFrames *frames);
    // The current user's keys, once a sliced write under way is in.
    std::vector<boxstore::Key> userKeys() const;

    OwedRemovals _owed;
};
