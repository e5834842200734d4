#pragma once

// The alerts and reports of the current server, keyed by notificationAlertId
// (one key space for both). The box holds the rows of every user of the
// server; the reads see the current user's rows only (preference "user_id",
// read at each call). Writes change the in-memory view at once; a failed
// disk write is undone and thrown as boxstore::BoxError.
//
// After a restart the box has built none of its rows. Once indexed(), the
// highest id and "is there any" come from the index of the rows' users
// (RowIndex, taken from the stored bytes on the app's worker), and
// readListAhead() builds the user's rows there before a list is read: the
// UI thread builds none of them.

#include "app/data/box/owed_removals.h"
#include "app/data/box/row_index.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "boxstore/prepared_frames.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UserAlertNotificationModelBox : public TypedBoxHolder<UserAlertNotificationListModel> {
public:
    using Alert = std::shared_ptr<UserAlertNotificationListModel>;
    static inline const QString kBoxPrefix = QStringLiteral("UserAlertNotificationModelBoxV3_");

    explicit UserAlertNotificationModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix), _index(&markOf, kStoredMark)
    {
    }

    // Readies the index of the rows' users where it is not; readListAhead
    // also builds the current user's rows on the app's worker. Both resume
    // on the UI thread while waited says the caller is there, and throw
    // boxstore::BoxError where the box is closed or its file unreadable.
    QCoro::Task<> indexed(std::function<bool()> waited);
    QCoro::Task<> readListAhead(std::function<bool()> waited);
    bool isIndexed() const { return _index.isReady(); }

    // The current user's alerts, ascending id.
    std::vector<Alert> getIterable() const;
    // The current user's alerts, highest id first.
    std::vector<Alert> getList() const;
    // The current user's alert with that id, found by its key: no other row
    // is read. Null when there is none, or when it is owed (owe()).
    Alert getData(qint64 notificationAlertId) const;
    // The current user's highest alert id; 0 when there is none.
    qint64 getLastNotificationAlertId() const;
    bool isNotEmpty() const;

    // Stores the alert under its id, replacing any row with that key whatever its user.
    void putData(const Alert &alert);
    // putData of each alert in order, with one write for all.
    void putAll(const std::vector<Alert> &alerts);
    // Removes the row with that key whatever its user.
    void deleteData(qint64 notificationAlertId);
    // Removes the rows with those keys (whatever their user) in one write:
    // when it fails the rows stay as they were (boxstore::BoxError is thrown).
    void deleteAll(const std::vector<qint64> &notificationAlertIds);
    // The server has deleted these rows, and the disk refused their removal
    // (it was full): from now on no read lists them, and the next write of
    // this holder removes them first.
    void owe(const std::vector<qint64> &notificationAlertIds);
    // Whether the box's whole list is owed to the server: an earlier run
    // could not keep which rows the server deleted (owe()). No read shows a
    // row then, and the next write drops every row, until the current
    // user's list is written whole (replaceAll, replacePreparedInSlices).
    bool listOwed() const;
    // Removes the current user's rows; other users' rows stay.
    void clearData();
    // The current user's rows become the alerts given, in one write: when it
    // fails the rows stay as they were (boxstore::BoxError is thrown).
    void replaceAll(const std::vector<Alert> &alerts);

    // The writes of a large synchronisation in steps: frames made here
    // (prepareFrames), filled anywhere (addFrame, on a worker), then written
    // from here. putPreparedInSlices is putAll a slice per turn of the event
    // loop, so that the window answers meanwhile: readers see the old rows
    // until the task ends, which fails as putAll fails (the box as it was),
    // also once wanted, asked before each slice and before the rows are
    // taken, says no. replacePreparedInSlices is replaceAll the same way:
    // the user's rows it removes are those stored when the write begins
    // (after an earlier sliced write of the box is in), which no other
    // change can alter before its end (a change meanwhile completes the
    // write first, so its own rows come after the replace and stay).
    // waited says whether the caller that awaits is still there: once it has
    // gone, nothing resumes on it (box_writes::SlicedPut).
    static void addFrame(boxstore::PreparedFrames &frames, const Alert &alert);

    // What a finished write changed, for taking it back should what follows
    // it fail (the alerts' entries in the notification centre, say).
    class Written {
    public:
        // Puts back the rows the write replaced or removed and removes those
        // it added, where the write's rows still stand (a later write's stay),
        // in one write to the box written, also when the holder has opened
        // another server's since. Throws boxstore::BoxError when that write fails.
        void takeBack() const;

    private:
        friend class UserAlertNotificationModelBox;
        struct Row {
            boxstore::Key key;
            std::optional<boxstore::Value> written; // none: the write removed the row
            std::optional<boxstore::Value> before;
        };
        std::shared_ptr<boxstore::Box> _box;
        std::vector<Row> _rows;
    };
    QCoro::Task<Written> putPreparedInSlices(boxstore::PreparedFrames frames,
                                             std::function<bool()> wanted = {},
                                             std::function<bool()> waited = {});
    QCoro::Task<Written> replacePreparedInSlices(boxstore::PreparedFrames frames,
                                                 std::function<bool()> wanted = {},
                                                 std::function<bool()> waited = {});

protected:
    // Takes the removals an earlier run still owed the box, before anything lists its rows.
    void boxOpened() override;

private:
    static std::optional<RowIndex::Mark> markOf(const boxstore::Value &value);
    // The stored fields of an alert's userId and notificationType
    // (user_alert_notification_list_model.cpp).
    static inline const RowIndex::StoredMark kStoredMark{typeid(UserAlertNotificationListModel), 27, 41};
    // The current user's keys shown by the reads, ascending; only while indexed.
    std::vector<boxstore::Key> indexedKeys() const;

    // The current user's keys, once a sliced write under way is in: what a
    // write that removes them decides over.
    std::vector<boxstore::Key> userKeys() const;
    // The sliced write, removing the keys given (a replace) or none; wholeList
    // where it writes the user's whole list.
    QCoro::Task<Written> writeInSlices(boxstore::PreparedFrames frames, std::vector<boxstore::Key> removed,
                                       bool wholeList, std::function<bool()> wanted,
                                       std::function<bool()> waited);
    // The box, the rows it owes removed first: for a write.
    boxstore::TypedBox<UserAlertNotificationListModel> paidUp();

    OwedRemovals _owed;
    RowIndex _index;
};
