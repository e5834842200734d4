#pragma once

// The server calls of the dashboards, frames and slides, over their three
// stores. Reads that take useLocal answer from the store when it holds what
// the server would send, else ask the server and store the answer.
//
// Request failures leave as ApiExceptions (a 401 has signed the user out);
// an answer of another shape, or one a record rejects, leaves as
// record::JsonError. Nothing is stored from an answer that failed to read.
// Large answers (definitions, histories) are read off the UI thread and
// stored from it in one write.

#include "app/data/model/dashboard/dashboard_call_models.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/repository/base_repository.h"

#include <limits>
#include <memory>
#include <vector>

class DashboardService;

class DashboardRepository : public BaseRepository {
public:
    using Definition = std::shared_ptr<OnDemandUserNotificationListModel>;
    using Snapshot = std::shared_ptr<UserNotificationModel>;
    using FullImage = std::shared_ptr<LoadFullNotificationImageModel>;

    static constexpr int kPageSize = 1000;

    explicit DashboardRepository(std::shared_ptr<DashboardService> service);

    // The current user's definitions of the kind, highest id first: the
    // stored ones when useLocal and there are any, else the server's.
    QCoro::Task<std::vector<Definition>> getOnDemandUserNotificationList(int typeId, bool useLocal);
    // Loads the kind from the server; the stored definitions of the kind are
    // replaced only once the whole answer has been read.
    QCoro::Task<std::vector<Definition>> getOnDemandUserNotificationListFromServer(int typeId);
    QCoro::Task<OnDemandUserNotificationSyncModel> getOnDemandUserNotificationSync(int typeId,
                                                                                   qint64 lastNotificationId);

    // Refreshes one definition; the answer is also kept as the new snapshot's
    // full-screen record when the server made one.
    QCoro::Task<UserDashboardModel> getUserDashboard(qint64 notificationUserId);

    // One snapshot: the stored one, else the server's (then stored).
    QCoro::Task<Snapshot> getUserNotification(qint64 userNotificationId);
    // A definition's history (or, for id 0, the user's reports): the stored
    // snapshots, newest first, when useLocal and their number matches the
    // definition's history count; else the server's list in its order.
    QCoro::Task<std::vector<Snapshot>> getUserNotificationList(qint64 notificationId, bool useLocal);
    // Whether the store holds the definition's whole history: the number of
    // its stored snapshots matches the definition's history count (never for
    // id 0, nor for a definition not stored). Counted by the store's index,
    // taken on the app's worker where the rows are not read yet.
    QCoro::Task<bool> holdsUserNotificationList(qint64 notificationId);
    // A page of the stored history: at most count of the definition's
    // snapshots whose id is below before, newest first, read on the app's
    // worker first (kNewest: from the newest on). A list shows its first
    // page before the rest is read.
    static constexpr qint64 kNewest = std::numeric_limits<qint64>::max();
    QCoro::Task<std::vector<Snapshot>> getStoredUserNotifications(qint64 notificationId, qint64 before,
                                                                  int count);
    QCoro::Task<std::vector<Snapshot>> getUserNotificationListFromServer(qint64 notificationId);
    // The second half of it, once the answer is in: reads the snapshots and
    // encodes their box frames off the UI thread, and stores them in one
    // write from it, a slice per turn of its event loop, each frame as soon
    // as it is encoded, unless the session has changed meanwhile
    // (SessionChangedError). A snapshot without its id
    // fails the whole answer (record::JsonError) and nothing is stored.
    QCoro::Task<std::vector<Snapshot>> keepSnapshots(ApiResponse answer, AnswerOwner owner);
    QCoro::Task<UserNotificationSyncModel> getUserNotificationSync(qint64 notificationId,
                                                                   qint64 lastUserNotificationId);
    // Deletes a snapshot on the server; once it agrees, the snapshot, its
    // full-screen record and one from the definition's history count go
    // locally too.
    QCoro::Task<UserNotificationResponseModel> deleteUserNotification(qint64 userNotificationId,
                                                                      qint64 notificationId);

    // A snapshot's full-screen record: the stored one when it is the current
    // user's, else the server's. Only a successful answer is kept.
    QCoro::Task<FullImage> getLoadFullNotificationImage(qint64 userNotificationId);

private:
    // Whether the current user has the snapshot: stored in his history, or
    // the last snapshot of one of his definitions.
    bool isUsersSnapshot(qint64 userNotificationId) const;
    // Keeps a full-screen answer when it is worth keeping.
    void keepFullImage(const FullImage &record) const;

    std::shared_ptr<DashboardService> _service;
};
