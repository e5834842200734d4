#pragma once

// The dashboard, frame and slide definitions of the current server, keyed by
// notificationId; reads see the current user's definitions only. Records are
// handed out shared: a change made through one holder of a record shows in
// every other (the list on screen included).
//
// After a restart the box has built none of its rows. Once indexed(), the
// counts, "is there any" and the last ids come from the index of the rows'
// users and kinds (RowIndex, taken from the stored bytes on the app's
// worker), and a kind's list reads only that kind's rows; readKindAhead()
// builds them there first, so the UI thread builds none.

#include "app/data/box/row_index.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct UserDashboardModel;

class OnDemandUserNotificationListModelBox : public TypedBoxHolder<OnDemandUserNotificationListModel> {
public:
    using Record = std::shared_ptr<OnDemandUserNotificationListModel>;

    static inline const QString kBoxPrefix = QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_");

    explicit OnDemandUserNotificationListModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix), _index(&markOf, kStoredMark)
    {
    }

    // Readies the index where it is not; readKindAhead also builds the
    // current user's rows of the kind (every kind for 0) on the app's
    // worker. Both resume on the UI thread while waited says the caller is
    // there, and throw boxstore::BoxError where the box is closed or its
    // file unreadable.
    QCoro::Task<> indexed(std::function<bool()> waited);
    QCoro::Task<> readKindAhead(int typeId, std::function<bool()> waited);
    bool isIndexed() const { return _index.isReady(); }

    // Puts the record under its notificationId. The refreshing flag belongs
    // to the screen and is never written.
    void putData(const Record &record);
    // Replaces the current user's definitions of the kind by these, in one write.
    void replaceKind(int typeId, const std::vector<Record> &records);

    // The current user's records, in key order.
    std::vector<Record> getIterable() const;
    // Throws NoElementError when the current user has none with that id.
    Record getData(qint64 notificationId) const;
    // The current user's definitions of the kind (1 dashboards, 2 frames,
    // 3 slides), highest notificationId first.
    std::vector<Record> getList(int typeId) const;
    bool isNotEmpty(int typeId) const;
    int getCounts(int typeId) const;
    // Throws NoElementError as getData.
    qint64 getCountUserNotifications(qint64 notificationId) const;
    // The highest notificationId among them; 0 when there is none.
    qint64 getLastNotificationId(int typeId) const;

    // Takes a refresh answer into its definition: the new last snapshot, and
    // one more in its history. Throws NoElementError and changes nothing when
    // the current user has no such definition.
    void updateLastData(const UserDashboardModel &answer);
    // One snapshot fewer in the definition's history. Throws as getData.
    void decreaseHistoryCount(qint64 notificationId);
    // Deletes the current user's definitions of the kind; other kinds and
    // other users' rows stay.
    void clearBoxData(int typeId);

protected:
    void boxOpened() override;

private:
    std::vector<Record> ofKind(int typeId) const;
    // The current user's keys of the kind (of every kind for none),
    // ascending; only while indexed.
    std::vector<boxstore::Key> indexedKeys(std::optional<int> typeId) const;
    // A definition's kind: its typeId as written by the server ("1", "2",
    // "3"); another text reads as no kind.
    static qint64 kindOf(const QString &typeId);
    static std::optional<RowIndex::Mark> markOf(const boxstore::Value &value);
    // The stored fields of a definition's userId and typeId
    // (on_demand_user_notification_list_model.cpp).
    static inline const RowIndex::StoredMark kStoredMark{typeid(OnDemandUserNotificationListModel), 16, 3};

    RowIndex _index;
};
