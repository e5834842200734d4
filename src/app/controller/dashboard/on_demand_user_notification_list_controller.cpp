/*
 * Lists the definitions of one type and refreshes their snapshots, singly or all in turn. A load
 * publishes the rows and, when they came from the local store, starts a check whose answer sets
 * the syncing flag. A refresh fetches a new snapshot, stores it and updates the listed record in
 * place, with entryChanged naming the row to redraw. Records are shared pointers, so they outlive
 * a list reload during a wait; rows are therefore found by id and not by a remembered position.
 */
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"

#include "app/controller/full_disk.h"
#include "app/controller/step_runner.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/l10n/app_localizations.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDefinitions, "brevalo.dashboards.list")
} // namespace

OnDemandUserNotificationListController::OnDemandUserNotificationListController(
    std::shared_ptr<DashboardRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<> OnDemandUserNotificationListController::getOnDemandUserNotificationList(bool useLocal,
                                                                                      int typeId)
{
    QPointer<OnDemandUserNotificationListController> self(this);
    _typeId = typeId;
    status.set(LoadStatus<Rows>::loading());
    try {
        Rows rows = co_await _repository->getOnDemandUserNotificationList(typeId, useLocal);
        if (!self)
            co_return;
        // The records may be the ones listed already, changed in place: the
        // list is told either way.
        onDemandUserNotificationList.modify([&](Rows &listed) { listed = rows; });
        if (rows.empty()) {
            status.set(LoadStatus<Rows>::empty());
            co_return;
        }
        // The rows are moved only now, after the list has taken its copy and the empty test has
        // read them.
        status.set(LoadStatus<Rows>::success(std::move(rows)));
        // Stored rows may be out of date, so the check runs behind the list already shown and is
        // not waited for. Rows loaded with useLocal false need no check.
        if (useLocal)
            QCoro::connect(getOnDemandUserNotificationSync(typeId), this, [] {});
        else
            setSyncing(false);
    } catch (const std::exception &error) {
        qCWarning(lcDefinitions) << "Loading the definitions failed:" << error.what();
        if (!self)
            co_return;
        // When this returns true it has dealt with the failure, and the error status below must
        // not replace what it put on view.
        if (full_disk::keepStoredOnView(error, onDemandUserNotificationList, status, [this, typeId] {
                return holder<OnDemandUserNotificationListModelBox>().getList(typeId);
            }))
            co_return;
        status.set(LoadStatus<Rows>::error(StepRunner::messageOf(error)));
    }
}

// Asks with the last id held for this type. A failure is only logged: the list stays usable and
// the syncing flag keeps its value.
QCoro::Task<> OnDemandUserNotificationListController::getOnDemandUserNotificationSync(int typeId)
{
    QPointer<OnDemandUserNotificationListController> self(this);
    try {
        auto &definitions = holder<OnDemandUserNotificationListModelBox>();
        // The wait for indexed comes before the last id is read; keep this order.
        co_await definitions.indexed(stillHere());
        const qint64 last = definitions.getLastNotificationId(typeId);
        const OnDemandUserNotificationSyncModel answer =
            co_await _repository->getOnDemandUserNotificationSync(typeId, last);
        if (self)
            setSyncing(answer.sync);
    } catch (const std::exception &error) {
        qCInfo(lcDefinitions) << "The definitions sync check failed:" << error.what();
    }
}

// Gives the first match, or -1. Callers must test for that before converting to size_t, where -1
// would become a huge index.
int OnDemandUserNotificationListController::positionOf(qint64 notificationUserId) const
{
    const Rows &rows = onDemandUserNotificationList();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->notificationUserId == notificationUserId)
            return int(i);
    }
    return -1;
}

bool OnDemandUserNotificationListController::isRefreshing(qint64 notificationUserId) const
{
    const int position = positionOf(notificationUserId);
    return position >= 0 && onDemandUserNotificationList().at(size_t(position))->isRefreshing;
}

// Marks the given record even when it is no longer listed. If a reload moved its id from row 4 to
// row 2, the signal names row 2; if the id is gone, no signal is sent.
void OnDemandUserNotificationListController::setRefreshing(const Record &entry, bool refreshing)
{
    entry->isRefreshing = refreshing;
    // Found again by its id: the list may have been reloaded meanwhile.
    const int position = positionOf(entry->notificationUserId);
    if (position >= 0)
        emit entryChanged(position);
}

QCoro::Task<> OnDemandUserNotificationListController::loadImage(qint64 notificationUserId)
{
    QPointer<OnDemandUserNotificationListController> self(this);
    const int position = positionOf(notificationUserId);
    if (position < 0)
        co_return;
    // This shared pointer keeps the record alive through the wait, even if the list is replaced.
    const Record entry = onDemandUserNotificationList().at(size_t(position));
    if (entry->isRefreshing)
        co_return;
    // Set before the wait, so a second call for the same record returns at the test above.
    setRefreshing(entry, true);
    try {
        const UserDashboardModel answer = co_await _repository->getUserDashboard(notificationUserId);
        if (answer.status) {
            // Runs beside the refresh, which neither waits for it nor fails with it.
            QCoro::connect(addUserNotification(answer.userNotificationId), self.data(), [] {});
            // Remembered to see whether storing raises the count. From 7, a stored record already
            // stands at 8 and is left alone; one still at 7 is set to 8 below.
            const qint64 before = entry->countUserNotifications;
            try {
                // Has its own try, so that a failed write still lets the new snapshot reach the
                // record on show.
                holder<OnDemandUserNotificationListModelBox>().updateLastData(answer);
            } catch (const std::exception &error) {
                qCWarning(lcDefinitions) << "Keeping the refreshed snapshot failed:" << error.what();
                full_disk::tellShownNotStored(error, &AppLocalizations::snapshotNotStored);
            }
            takeLastSnapshot(*entry, answer);
            // The stored record is the one listed; one that is not stored
            // still shows one more snapshot in its history.
            if (entry->countUserNotifications == before)
                entry->countUserNotifications = before + 1;
        }
    } catch (const std::exception &error) {
        qCInfo(lcDefinitions) << "Refreshing a definition failed:" << error.what();
    }
    // Reached after success, refusal and failure alike; a flag left set would block later
    // refreshes of this record. Without a controller there is nobody to signal, so only the flag
    // is cleared.
    if (self)
        setRefreshing(entry, false);
    else
        entry->isRefreshing = false;
}

// Catches its own failures because loadImage does not wait for the result.
QCoro::Task<> OnDemandUserNotificationListController::addUserNotification(qint64 userNotificationId)
{
    try {
        const auto snapshot = co_await _repository->getUserNotification(userNotificationId);
        holder<UserNotificationModelBox>().putData(snapshot);
    } catch (const std::exception &error) {
        qCInfo(lcDefinitions) << "Keeping the new snapshot failed:" << error.what();
    }
}

// Refreshes one entry after another. An entry that fails does not end the walk, since loadImage
// catches the error, and one no longer listed returns at once.
QCoro::Task<> OnDemandUserNotificationListController::loadAllImages()
{
    QPointer<OnDemandUserNotificationListController> self(this);
    if (isBusy())
        co_return;
    // A copy: the list may be reloaded while the walk runs.
    const Rows entries = onDemandUserNotificationList();
    // Counts the entries still to do: three entries show 3, 2, 1 and then 0.
    refreshCount.set(int(entries.size()));
    refreshName.set(QString());
    isRefreshCancel.set(false);
    setBusy(true);
    emit refreshAllStarted();
    for (const Record &entry : entries) {
        if (!self)
            co_return;
        // A cancel lets the running entry finish and skips the rest, so the resets after the loop
        // still happen.
        if (isRefreshCancel())
            continue;
        refreshName.set(entry->notificationName);
        co_await loadImage(entry->notificationUserId);
        if (!self)
            co_return;
        refreshCount.set(refreshCount() - 1);
    }
    // Needed after a cancel: stopped during the first of three, the count would otherwise stay at
    // 2.
    refreshCount.set(0);
    refreshName.set(QString());
    isRefreshCancel.set(false);
    // Cleared before the signal, so a receiver may start another walk straight away.
    setBusy(false);
    emit refreshAllFinished();
}
