#pragma once

// The snapshots that the history screen (one definition's history) and the
// user report screen (the user's reports) show: the first load from the
// store with a check for newer snapshots, the reload from the server, the
// deletion of one snapshot, and the insertion of new ones.
//
// Every operation catches its own failures; none lets an exception out.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/user_notification_model.h"

#include <algorithm>
#include <memory>
#include <vector>

class DashboardRepository;

class UserNotificationController : public BaseController {
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<UserNotificationModel>>;

    explicit UserNotificationController(std::shared_ptr<DashboardRepository> repository);

    // The list both screens show.
    core::Observable<Rows> userNotificationList{Rows{}};
    core::Observable<LoadStatus<Rows>> status{LoadStatus<Rows>::loading()};
    // isSyncing(): the server holds newer history than the store.

    // The definition whose history is shown (the screen's navigation
    // argument "notification_id"); 0 for the user's reports.
    void setNotificationId(qint64 notificationId) { _notificationId = notificationId; }
    qint64 notificationId() const { return _notificationId; }

    // While the list's watchers are told of it: the change only added rows
    // after the last (a stored history's older part), the rows before them
    // unchanged.
    bool isGrowing() const { return _growing; }

    // How many snapshots a local load lists first: those the screen shows
    // at once. The rest are read on the app's worker meanwhile and follow.
    void setFirstPage(int count) { _firstPage = std::max(1, count); }
    int firstPage() const { return _firstPage; }

    // Loads the list; with useLocal from the store when it is complete (its
    // first page first, the rest after it), then checks the server for newer
    // snapshots. Completes once the whole list is in. A stored copy that
    // cannot be read (its file damaged since start-up) is set aside as
    // start-up does, "Failed!" says so, and the list is asked of the server.
    QCoro::Task<> getUserNotificationList(bool useLocal);
    // Sets the sync flag from the server's answer; a failure changes nothing.
    QCoro::Task<> getOnDemandUserNotificationSync(qint64 notificationId);
    // Puts a new snapshot at the top of the list, unless it is listed already.
    QCoro::Task<> addUserNotification(qint64 userNotificationId);
    // Deletes a snapshot; true when the server agreed and it left the list.
    // A refusal shows "Failed!" with the server's message; a failed call
    // shows nothing. Either way the list keeps the snapshot.
    QCoro::Task<bool> deleteUserNotification(qint64 userNotificationId, qint64 notificationId);
    // The report that the notification centre marked as focused, listed at
    // the top when it is not yet; at most one per call. Empty when there is
    // none or it cannot be read (it then stays marked).
    QCoro::Task<Rows> letFocus();

private:
    // Cuts the damaged part of the snapshots' box and keeps it beside it,
    // says so, and lists what the server has instead.
    QCoro::Task<> askServerForDamagedCopy();
    // Lists the first page of the stored history, then the rest of it.
    QCoro::Task<> listStored(qint64 definition, quint64 load);
    void showRows(Rows rows, bool useLocal, qint64 definition);

    std::shared_ptr<DashboardRepository> _repository;
    qint64 _notificationId = 0;
    int _firstPage = 24;
    // Tells a load's rest from that of a later load, which replaces it.
    quint64 _loads = 0;
    bool _growing = false;
};
