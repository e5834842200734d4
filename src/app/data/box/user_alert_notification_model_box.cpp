/*
 * Reads and writes the alerts of one server's box, which holds the rows of several users. Reads
 * filter by the current user and by the removals still owed; they go through the index of row
 * marks once it is ready, and otherwise through the rows themselves. Writes first go through
 * paidUp(), which settles the owed removals. Large batches go through writeInSlices(), which
 * records the rows it changes so that Written::takeBack() can reverse them.
 */
#include "app/data/box/user_alert_notification_model_box.h"

#include "app/data/box/sliced_put.h"
#include "app/helpers/off_ui_thread.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Whether a read shows the row: the user's, and not deleted on the server
// (owed: null when none is).
bool isShown(const UserAlertNotificationModelBox::Alert &row, qint64 user, const OwedRemovals::Owed *owed)
{
    // A null row ends the test first, so callers may pass on whatever the box returned for a key.
    return row && row->userId == user && !(owed && owed->contains(row->notificationAlertId));
}

} // namespace

// A value that holds no alert gets no mark; the others are marked with their user and type, which
// lets indexedKeys() select by user without building rows.
std::optional<RowIndex::Mark> UserAlertNotificationModelBox::markOf(const boxstore::Value &value)
{
    const Alert row = value.as<UserAlertNotificationListModel>();
    if (!row)
        return std::nullopt;
    return RowIndex::Mark{row->userId, row->notificationType};
}

// Runs after openBoxIn() has kept the box, so box() is valid here.
void UserAlertNotificationModelBox::boxOpened()
{
    _owed.restore(box().shared());
    _index.follow(box().shared());
}

// Not a coroutine itself: a closed box throws at the call, before there is a task to await.
QCoro::Task<> UserAlertNotificationModelBox::indexed(std::function<bool()> waited)
{
    box(); // throws while there is none
    return _index.ready(std::move(waited));
}

QCoro::Task<> UserAlertNotificationModelBox::readListAhead(std::function<bool()> waited)
{
    // waited is copied here because the second await needs it too. The keys can be listed only
    // after this one, when the index is ready.
    co_await indexed(waited);
    std::vector<boxstore::Key> keys = indexedKeys();
    co_await readKeysAhead(std::move(waited), std::move(keys));
}

// Picks by mark alone and reads no row. With marks 5 and 7 for user 1 and 9 for user 2, and 7
// owed, user 1 gets only 5.
std::vector<boxstore::Key> UserAlertNotificationModelBox::indexedKeys() const
{
    const qint64 user = currentUserId();
    const OwedRemovals::Owed *owed = _owed.of(box().box());
    std::vector<boxstore::Key> keys;
    for (const auto &[key, mark] : _index.marks())
        if (mark.user == user && !(owed && owed->contains(key)))
            keys.push_back(key);
    return keys;
}

std::vector<UserAlertNotificationModelBox::Alert> UserAlertNotificationModelBox::getIterable() const
{
    const qint64 user = currentUserId();
    const auto stored = box();
    if (_index.isReady()) {
        std::vector<Alert> rows;
        // The mark chose the key, but the row itself decides: one that is missing or has another
        // user is left out.
        for (const boxstore::Key &key : indexedKeys())
            if (Alert row = stored.get(key); row && row->userId == user)
                rows.push_back(std::move(row));
        return rows;
    }
    // Without the index every row of the box is built, then those of other users and the owed ones
    // are dropped.
    std::vector<Alert> rows = stored.values();
    const OwedRemovals::Owed *owed = _owed.of(stored.box());
    std::erase_if(rows, [user, owed](const Alert &row) { return !isShown(row, user, owed); });
    return rows;
}

std::vector<UserAlertNotificationModelBox::Alert> UserAlertNotificationModelBox::getList() const
{
    // The box hands its rows out in ascending key order.
    std::vector<Alert> rows = getIterable();
    std::reverse(rows.begin(), rows.end());
    return rows;
}

UserAlertNotificationModelBox::Alert UserAlertNotificationModelBox::getData(qint64 notificationAlertId) const
{
    // A negative id, or one above 4294967295, gives null before the box is asked for, so even a
    // closed box does not throw for it.
    if (!std::in_range<quint32>(notificationAlertId))
        return nullptr;
    const auto stored = box();
    Alert row = stored.get(notificationAlertId);
    // isShown() is false for a null row, so the id is compared only on a row that exists. The row
    // must also carry the id it was looked up by.
    if (!isShown(row, currentUserId(), _owed.of(stored.box())) ||
        row->notificationAlertId != notificationAlertId)
        return nullptr;
    return row;
}

// Walks down from the highest key and stops at the first one shown. If 9 is another user's and 7
// is owed, the answer is 5.
qint64 UserAlertNotificationModelBox::getLastNotificationAlertId() const
{
    const qint64 user = currentUserId();
    const auto stored = box();
    const OwedRemovals::Owed *owed = _owed.of(stored.box());
    if (_index.isReady()) {
        // The key is the id: the last of the user's keys, no row read.
        const auto &marks = _index.marks();
        for (auto at = marks.rbegin(); at != marks.rend(); ++at)
            if (at->second.user == user && !(owed && owed->contains(at->first)) && at->first.isInt())
                return at->first.toInt();
        return 0;
    }
    // Looked for from the highest key down: the rows above the user's last are read, no more.
    const std::vector<boxstore::Key> keys = stored.keys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        if (const Alert row = stored.get(*key); isShown(row, user, owed))
            return row->notificationAlertId;
    return 0;
}

bool UserAlertNotificationModelBox::isNotEmpty() const
{
    if (_index.isReady())
        return !indexedKeys().empty();
    const qint64 user = currentUserId();
    const auto stored = box();
    const std::vector<Alert> rows = stored.values();
    const OwedRemovals::Owed *owed = _owed.of(stored.box());
    return std::any_of(rows.begin(), rows.end(),
                       [user, owed](const Alert &row) { return isShown(row, user, owed); });
}

// The owed removals go before the caller's write: paid afterwards, they could take away a row just
// put under the same id.
boxstore::TypedBox<UserAlertNotificationListModel> UserAlertNotificationModelBox::paidUp()
{
    auto stored = box();
    _owed.pay(stored.box());
    return stored;
}

// isOpen() is asked first because box() throws while the holder has none; a closed box therefore
// answers false.
bool UserAlertNotificationModelBox::listOwed() const
{
    return isOpen() && _owed.listOwed(box().box());
}

void UserAlertNotificationModelBox::owe(const std::vector<qint64> &notificationAlertIds)
{
    _owed.add(box().shared(),
              std::vector<boxstore::Key>(notificationAlertIds.begin(), notificationAlertIds.end()));
}

void UserAlertNotificationModelBox::putData(const Alert &alert)
{
    auto stored = paidUp();
    stored.put(alert->notificationAlertId, alert);
}

namespace {

// Each alert is dereferenced for its key, so none may be null.
std::vector<std::pair<boxstore::Key, UserAlertNotificationModelBox::Alert>>
keyed(const std::vector<UserAlertNotificationModelBox::Alert> &alerts)
{
    std::vector<std::pair<boxstore::Key, UserAlertNotificationModelBox::Alert>> rows;
    rows.reserve(alerts.size());
    for (const auto &alert : alerts)
        rows.emplace_back(alert->notificationAlertId, alert);
    return rows;
}

} // namespace

void UserAlertNotificationModelBox::putAll(const std::vector<Alert> &alerts)
{
    auto stored = paidUp();
    stored.putAll(keyed(alerts));
}

void UserAlertNotificationModelBox::deleteData(qint64 notificationAlertId)
{
    auto stored = paidUp();
    stored.remove(notificationAlertId);
}

void UserAlertNotificationModelBox::deleteAll(const std::vector<qint64> &notificationAlertIds)
{
    auto stored = paidUp();
    stored.removeAll(std::vector<boxstore::Key>(notificationAlertIds.begin(), notificationAlertIds.end()));
}

std::vector<boxstore::Key> UserAlertNotificationModelBox::userKeys() const
{
    // A sliced write under way would put its rows after the keys were taken.
    box().box().completeSlices();
    if (_index.isReady())
        return indexedKeys();
    std::vector<boxstore::Key> keys;
    for (const Alert &row : getIterable())
        keys.emplace_back(row->notificationAlertId);
    return keys;
}

void UserAlertNotificationModelBox::clearData()
{
    auto stored = paidUp();
    stored.removeAll(userKeys());
}

// Keys both removed and put again end up stored: with the user's rows 1, 2 and 3 and the alerts 2
// and 4, rows 2 and 4 remain. The list counts as taken only after the write, so a write that
// throws leaves that state alone.
void UserAlertNotificationModelBox::replaceAll(const std::vector<Alert> &alerts)
{
    auto stored = paidUp();
    stored.replace(userKeys(), keyed(alerts));
    _owed.listTaken(stored.box());
}

void UserAlertNotificationModelBox::addFrame(boxstore::PreparedFrames &frames, const Alert &alert)
{
    // Encoded on the worker: the application's end gives it up between two frames.
    off_ui_thread::stopIfAbandoned();
    frames.put(alert->notificationAlertId, alert);
}

QCoro::Task<UserAlertNotificationModelBox::Written>
UserAlertNotificationModelBox::putPreparedInSlices(boxstore::PreparedFrames frames,
                                                   std::function<bool()> wanted, std::function<bool()> waited)
{
    // With no keys to remove and wholeList false, this write adds or replaces rows but does not
    // settle an owed list.
    std::vector<boxstore::Key> none;
    return writeInSlices(std::move(frames), std::move(none), false, std::move(wanted), std::move(waited));
}

QCoro::Task<UserAlertNotificationModelBox::Written> UserAlertNotificationModelBox::replacePreparedInSlices(
    boxstore::PreparedFrames frames, std::function<bool()> wanted, std::function<bool()> waited)
{
    std::vector<boxstore::Key> removed = userKeys();
    return writeInSlices(std::move(frames), std::move(removed), true, std::move(wanted), std::move(waited));
}

// Works in three steps: pay what is owed, note the old rows when the box begins the write, then
// await its end. A failed write throws from the await, so neither listTaken() nor the returned
// Written is reached.
QCoro::Task<UserAlertNotificationModelBox::Written>
UserAlertNotificationModelBox::writeInSlices(boxstore::PreparedFrames frames,
                                             std::vector<boxstore::Key> removed, bool wholeList,
                                             std::function<bool()> wanted, std::function<bool()> waited)
{
    Written written;
    written._box = paidUp().shared();
    auto shared = std::make_shared<const boxstore::PreparedFrames>(std::move(frames));
    // The rows before, as the box holds them once an earlier sliced write is
    // in; the frames' bytes are then the box's alone. A removed key that the
    // frames put again has a row of each kind: the put's is the one taken back.
    const auto keepRowsBefore = [&written, &shared, &removed] {
        written._rows.reserve(shared->size() + removed.size());
        for (size_t i = 0; i < shared->size(); ++i) {
            const boxstore::PreparedFrames::Frame &frame = shared->frame(i);
            const boxstore::Value *before = written._box->find(frame.key);
            written._rows.push_back({frame.key, frame.value, before ? std::optional(*before) : std::nullopt});
        }
        for (const boxstore::Key &key : removed)
            if (const boxstore::Value *before = written._box->find(key))
                written._rows.push_back({key, std::nullopt, *before});
        // The put was given its own pointer to the frames; this one is dropped once the rows are
        // noted, so it does not keep them in memory during the write.
        shared.reset();
    };
    // Named: GCC 12 destroys a temporary awaiter holding the box twice.
    box_writes::SlicedPut put{written._box,      shared,  keepRowsBefore,
                              std::move(wanted), removed, std::move(waited)};
    // keepRowsBefore refers to locals of this coroutine, and runs while it is suspended here. The
    // removed keys were copied into the put, since it reads them as well.
    co_await put;
    if (wholeList)
        _owed.listTaken(*written._box);
    co_return written;
}

// Compares each noted row with what the box holds now. If the write put B over A at key 5, A
// returns only while B is still there; a key that held nothing before is removed instead.
void UserAlertNotificationModelBox::Written::takeBack() const
{
    // A Written that no write has filled has no box, and there is nothing to take back.
    if (!_box)
        return;
    std::vector<boxstore::Key> added;
    std::vector<std::pair<boxstore::Key, boxstore::Value>> replaced;
    for (const Row &row : _rows) {
        // Records compare by identity: a later write's row is another record.
        const boxstore::Value *now = _box->find(row.key);
        // For a row that was written, the same record must still be stored; for one that was
        // removed, the key must still be empty.
        const bool stands = row.written ? now && *now == *row.written : !now;
        if (!stands)
            continue;
        if (row.before)
            replaced.emplace_back(row.key, *row.before);
        else
            added.push_back(row.key);
    }
    _box->replace(added, replaced);
}
