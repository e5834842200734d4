/*
 * Stores notification entries so that a batch adds at most one per user and notification id, and
 * hides entries whose removal is still owed to the disk. Reads walk the box and filter it by the
 * current user and the owed keys. Batch writes complete a running sliced write, collect the stored
 * ids, let keptOf decide, and then write the kept entries. Owed removals go along with the next
 * write and, where they are part of it, are marked paid once it has succeeded. The prepared
 * variants decide and encode ahead, then repeat the decision when writing.
 */
#include "app/data/box/app_remote_message_model_box.h"

#include "app/data/box/sliced_put.h"
#include "app/helpers/off_ui_thread.h"

#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// The keys a write removes: those given and those owed to the box.
std::vector<boxstore::Key> withOwed(std::vector<boxstore::Key> keys, const std::vector<boxstore::Key> &owed)
{
    // A key can end up in the list twice, when an entry being deleted is also owed; the lists are
    // joined without looking for duplicates.
    keys.insert(keys.end(), owed.begin(), owed.end());
    return keys;
}

} // namespace

void AppRemoteMessageModelBox::boxOpened()
{
    _owed.restore(box().shared());
}

std::function<void(const boxstore::Value &)> AppRemoteMessageModelBox::readAheadPrepare() const
{
    // A value that gives no entry is skipped. For the others facts() is called for its effect
    // alone, as the result is dropped.
    return [](const boxstore::Value &value) {
        if (const Entry entry = value.as<AppRemoteMessageModel>())
            entry->facts();
    };
}

std::vector<AppRemoteMessageModelBox::Entry> AppRemoteMessageModelBox::getIterable() const
{
    // Read once before the walk, so one result cannot mix the entries of two users.
    const qint64 user = currentUserId();
    const auto messages = box();
    std::vector<Entry> entries = messages.values();
    const OwedRemovals::Owed *owed = _owed.of(messages.box());
    // The null test comes first because the others dereference the entry. An entry without a user
    // id differs from every user and is left out too; a null owed hides nothing.
    std::erase_if(entries, [user, owed](const Entry &entry) {
        return !entry || entry->facts().user != user || (owed && owed->contains(entry->messageId));
    });
    return entries;
}

std::vector<AppRemoteMessageModelBox::Entry> AppRemoteMessageModelBox::getList() const
{
    return newestFirst(getIterable());
}

std::vector<AppRemoteMessageModelBox::Entry> AppRemoteMessageModelBox::newestFirst(std::vector<Entry> entries)
{
    // Each created time is taken once and kept beside its entry, so the sort compares ready texts
    // instead of calling facts() in each comparison.
    std::vector<std::pair<QString, Entry>> keyed;
    keyed.reserve(entries.size());
    for (Entry &entry : entries)
        keyed.emplace_back(entry->facts().createdTime, std::move(entry));
    // Stable, so entries with the same time keep the order they came in: A "2024-01-02", B
    // "2024-01-03", C "2024-01-02" become B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    entries.clear();
    for (auto &item : keyed)
        entries.push_back(std::move(item.second));
    return entries;
}

int AppRemoteMessageModelBox::unViewedCount() const
{
    const std::vector<Entry> entries = getIterable();
    return int(
        std::count_if(entries.begin(), entries.end(), [](const Entry &entry) { return !entry->isViewed; }));
}

void AppRemoteMessageModelBox::updateCount() const
{
    if (!platform::isMobile())
        return;
    platform::AppBadge &badge = platform::services().badge();
    // Counting walks the whole box, so it is done only after both platform tests have passed.
    if (badge.isSupported())
        badge.setCount(unViewedCount());
}

std::vector<qint64> AppRemoteMessageModelBox::getLocalNotificationIds() const
{
    std::vector<qint64> ids;
    for (const Entry &entry : getList())
        if (const std::optional<qint64> id = entry->facts().serverId)
            ids.push_back(*id);
    return ids;
}

bool AppRemoteMessageModelBox::addData(const Entry &entry)
{
    return addAll({entry}) == 1;
}

AppRemoteMessageModelBox::StoredIds AppRemoteMessageModelBox::storedIds(Write write) const
{
    return collectIds(write, nullptr);
}

AppRemoteMessageModelBox::StoredIds
AppRemoteMessageModelBox::collectIds(Write write, std::vector<boxstore::Key> *userKeys) const
{
    const qint64 current = currentUserId();
    // Each user's own: a synchronisation never doubles another user's entries.
    StoredIds stored;
    const auto messages = box();
    const OwedRemovals::Owed *owed = _owed.of(messages.box());
    for (const Entry &entry : messages.values()) {
        if (!entry)
            continue;
        const std::optional<qint64> user = entry->facts().user;
        // Collected before the skip below, so a replace also removes those of the user's entries
        // that are owed.
        if (userKeys && user == current)
            userKeys->emplace_back(entry->messageId);
        // Gone on the server: it holds no id a new entry could double.
        if ((write == Write::replace && user == current) || (owed && owed->contains(entry->messageId)))
            continue;
        // An id that gets here blocks a new entry of the same user. If user 7 is current and has
        // id 5 stored, an add finds 5 in the set and refuses another 5; a replace has skipped that
        // entry, so a new 5 is stored. Entries without a decimal id block nothing.
        if (const std::optional<qint64> id = entry->facts().serverId)
            stored[user].insert(*id);
    }
    return stored;
}

std::vector<bool> AppRemoteMessageModelBox::keptOf(const std::vector<Entry> &entries, StoredIds stored)
{
    // All ids are checked before anything is decided, so one bad id throws while the caller has
    // not yet written.
    std::vector<qint64> idsOf;
    idsOf.reserve(entries.size());
    for (const Entry &entry : entries) {
        const std::optional<qint64> id = entry->facts().serverId;
        if (!id)
            throw std::invalid_argument("The entry's \"notification_id\" is not a decimal integer");
        idsOf.push_back(*id);
    }
    std::vector<bool> kept(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A user with nothing stored gets an empty set here. The sets are this call's own copy and
        // grow as entries are kept, which catches duplicates within the batch: with 6 stored for
        // user 7, new entries of that user with ids 5, 5, 6 give true, false, false.
        QSet<qint64> &ids = stored[entries[i]->facts().user];
        if (ids.contains(idsOf[i]))
            continue;
        ids.insert(idsOf[i]);
        kept[i] = true;
    }
    return kept;
}

namespace {

// The flags belong to the entries by position, so both vectors must have the same length. Rows are
// keyed by messageId, although duplicates were decided by notification id.
std::vector<std::pair<boxstore::Key, AppRemoteMessageModelBox::Entry>>
keyed(const std::vector<AppRemoteMessageModelBox::Entry> &entries, const std::vector<bool> &kept)
{
    std::vector<std::pair<boxstore::Key, AppRemoteMessageModelBox::Entry>> rows;
    for (size_t i = 0; i < entries.size(); ++i)
        if (kept[i])
            rows.emplace_back(entries[i]->messageId, entries[i]);
    return rows;
}

} // namespace

AppRemoteMessageModelBox::StoredIds
AppRemoteMessageModelBox::storedIdsOnceWritten(Write write, std::vector<boxstore::Key> *userKeys) const
{
    // A sliced write under way would put its entries after the decision.
    box().box().completeSlices();
    return collectIds(write, userKeys);
}

int AppRemoteMessageModelBox::addAll(const std::vector<Entry> &entries)
{
    return add(entries, keptOf(entries, storedIdsOnceWritten(Write::add)), nullptr);
}

int AppRemoteMessageModelBox::add(const std::vector<Entry> &entries, const std::vector<bool> &kept,
                                  const boxstore::PreparedFrames *frames)
{
    const auto added = keyed(entries, kept);
    if (added.size() < entries.size())
        updateCount();
    if (!added.empty()) {
        auto messages = box();
        // Settled before the put because a new entry may carry the messageId of an owed one; were
        // that key still owed afterwards, getIterable() would hide the new entry.
        _owed.pay(messages.box());
        // The frames are written as they are, while the returned count comes from the kept flags,
        // so a caller may pass frames only when they were encoded for exactly these flags.
        if (frames)
            messages.box().putPrepared(*frames);
        else
            messages.putAll(added);
    }
    return int(added.size());
}

AppRemoteMessageModelBox::PreparedEntries
AppRemoteMessageModelBox::prepareEntries(std::vector<Entry> entries, const StoredIds &stored,
                                         boxstore::PreparedFrames frames)
{
    // Works on its arguments alone and does not touch the box, which lets it run on a worker. The
    // entries are moved into the result only after both steps have read them.
    std::vector<bool> kept = keptOf(entries, stored);
    frames = framesOf(entries, kept, std::move(frames));
    return PreparedEntries{std::move(entries), std::move(kept), std::move(frames)};
}

boxstore::PreparedFrames AppRemoteMessageModelBox::framesOf(const std::vector<Entry> &entries,
                                                            const std::vector<bool> &kept,
                                                            boxstore::PreparedFrames frames)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // Encoded on the worker: the application's end gives it up between two frames.
        off_ui_thread::stopIfAbandoned();
        // Frames are added to whatever the given set already holds, so a fresh set is needed for
        // each batch.
        if (kept[i])
            frames.put(entries[i]->messageId, entries[i]);
    }
    return frames;
}

int AppRemoteMessageModelBox::addPrepared(const PreparedEntries &prepared)
{
    const std::vector<bool> kept = keptOf(prepared.entries, storedIdsOnceWritten(Write::add));
    // The frames are used only if both decisions agree for every entry. If the second of two
    // entries was stored in the meantime, the flags change from true, true to true, false, and the
    // one kept entry is put without the prepared frames.
    return add(prepared.entries, kept, kept == prepared.kept ? &prepared.frames : nullptr);
}

void AppRemoteMessageModelBox::putData(const Entry &entry)
{
    // The notification id is not checked through keptOf here, so storing an entry again after a
    // flag change is not refused as a duplicate.
    auto messages = box();
    _owed.pay(messages.box());
    messages.put(entry->messageId, entry);
    updateCount();
}

void AppRemoteMessageModelBox::putFlag(const Entry &entry, bool AppRemoteMessageModel::*flag, bool value)
{
    // The entry is the box's own record: a write that fails leaves the flag
    // as its file still has it.
    const bool before = std::exchange((*entry).*flag, value);
    try {
        putData(entry);
    } catch (...) {
        (*entry).*flag = before;
        throw;
    }
}

void AppRemoteMessageModelBox::updateView(const Entry &entry)
{
    putFlag(entry, &AppRemoteMessageModel::isViewed, true);
}

void AppRemoteMessageModelBox::setFocused(const Entry &entry)
{
    putFlag(entry, &AppRemoteMessageModel::isFocused, true);
}

void AppRemoteMessageModelBox::removeAllFocused(const Entry &entry)
{
    putFlag(entry, &AppRemoteMessageModel::isFocused, false);
}

std::vector<AppRemoteMessageModelBox::Entry> AppRemoteMessageModelBox::getFocused() const
{
    // The few focused ones sorted, not every entry: the order is getList()'s.
    std::vector<Entry> entries = getIterable();
    std::erase_if(entries, [](const Entry &entry) { return !entry->isFocused; });
    // Stable and on the same text comparison as newestFirst(), so equal times stay in key order in
    // both lists.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a->facts().createdTime > b->facts().createdTime;
    });
    return entries;
}

void AppRemoteMessageModelBox::deleteData(const QString &messageId)
{
    deleteAll({messageId});
}

void AppRemoteMessageModelBox::deleteAll(const QStringList &messageIds)
{
    auto messages = box();
    // The keys are noted before the write, and exactly these are marked paid after it. When
    // removeAll throws, that step is skipped and they remain owed.
    const std::vector<boxstore::Key> owed = _owed.keys(messages.box());
    messages.removeAll(withOwed({messageIds.begin(), messageIds.end()}, owed));
    _owed.paid(owed);
    updateCount();
}

bool AppRemoteMessageModelBox::listOwed() const
{
    // The open test comes first, so a closed box answers false without box() being called.
    return isOpen() && _owed.listOwed(box().box());
}

void AppRemoteMessageModelBox::owe(const QStringList &messageIds)
{
    _owed.add(box().shared(), std::vector<boxstore::Key>(messageIds.begin(), messageIds.end()));
    // The owed entries have just dropped out of unViewedCount(), so the badge is refreshed
    // although no entry was removed from the box.
    updateCount();
}

std::vector<boxstore::Key> AppRemoteMessageModelBox::userKeys() const
{
    box().box().completeSlices();
    std::vector<boxstore::Key> keys;
    // getIterable() leaves owed entries out, so clearData() has to add their keys itself.
    for (const Entry &entry : getIterable())
        keys.emplace_back(entry->messageId);
    return keys;
}

void AppRemoteMessageModelBox::clearData()
{
    auto messages = box();
    const std::vector<boxstore::Key> owed = _owed.keys(messages.box());
    messages.removeAll(withOwed(userKeys(), owed));
    _owed.paid(owed);
    updateCount();
}

void AppRemoteMessageModelBox::replaceAll(const std::vector<Entry> &entries)
{
    std::vector<boxstore::Key> removed;
    // One walk gives both the ids to decide over and the current user's keys to remove. A bad id
    // throws here, before anything is written.
    const std::vector<bool> kept = keptOf(entries, storedIdsOnceWritten(Write::replace, &removed));
    auto messages = box();
    const std::vector<boxstore::Key> owed = _owed.keys(messages.box());
    // A messageId can be among both the removed keys and the new rows, when a given entry was
    // stored before; one call takes both.
    messages.replace(withOwed(std::move(removed), owed), keyed(entries, kept));
    _owed.paid(owed);
    // Reached only when the write has succeeded, since a list owed to the server counts as taken
    // once the new one is stored.
    _owed.listTaken(messages.box());
    updateCount();
}

QCoro::Task<> AppRemoteMessageModelBox::replacePreparedInSlices(PreparedEntries prepared,
                                                                std::function<bool()> wanted,
                                                                std::function<bool()> waited)
{
    std::vector<boxstore::Key> removed;
    // When this decision differs from the one made ahead, even for one entry, all kept entries are
    // encoded again on the calling thread, not just the changed ones.
    const std::vector<bool> kept = keptOf(prepared.entries, storedIdsOnceWritten(Write::replace, &removed));
    if (kept != prepared.kept)
        prepared.frames = framesOf(prepared.entries, kept, prepareFrames());
    // Named: GCC 12 destroys a temporary awaiter holding the box twice.
    const std::vector<boxstore::Key> owed = _owed.keys(box().box());
    // The awaiter holds the box and the frames through shared pointers, as both are needed across
    // the suspensions between slices.
    box_writes::SlicedPut put{box().shared(),
                              std::make_shared<const boxstore::PreparedFrames>(std::move(prepared.frames)),
                              {},
                              std::move(wanted),
                              withOwed(std::move(removed), owed),
                              std::move(waited)};
    co_await put;
    // A failed or unwanted replace throws out of the await, so the removals and the list stay
    // owed.
    _owed.paid(owed);
    // Uses the box that was written, held by put, rather than asking the holder again after the
    // suspensions.
    _owed.listTaken(*put.box);
    updateCount();
}
