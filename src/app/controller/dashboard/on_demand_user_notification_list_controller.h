#pragma once

// The dashboards, frames or slides of one kind that the list screen shows,
// and what the screen asks of them: the first load from the store with a
// check for newer definitions, the reload from the server, the refresh of
// one definition, and the refresh of all of them one after another.
//
// The listed records are the stored ones (shared): a refresh answer changes
// them in place. A refresh-all is framed by refreshAllStarted and
// refreshAllFinished; the screen shows and closes its own progress dialog.
// No operation lets an exception out.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include <memory>
#include <vector>

class DashboardRepository;
struct UserDashboardModel;

class OnDemandUserNotificationListController : public BaseController {
    Q_OBJECT
public:
    using Record = std::shared_ptr<OnDemandUserNotificationListModel>;
    using Rows = std::vector<Record>;

    explicit OnDemandUserNotificationListController(std::shared_ptr<DashboardRepository> repository);

    core::Observable<Rows> onDemandUserNotificationList{Rows{}};
    core::Observable<LoadStatus<Rows>> status{LoadStatus<Rows>::loading()};
    // While a refresh-all runs: the definitions not yet refreshed, the name of
    // the one being refreshed, and whether Cancel was pressed.
    core::Observable<int> refreshCount{0};
    core::Observable<QString> refreshName{QString()};
    core::Observable<bool> isRefreshCancel{false};
    // isBusy(): a refresh-all runs. isSyncing(): the server holds newer
    // definitions of the kind.

    // The kind shown (1 dashboards, 2 frames, 3 slides).
    int typeId() const { return _typeId; }

    // Loads the kind's definitions; with useLocal the stored ones when there
    // are any, followed by a check for newer ones on the server.
    QCoro::Task<> getOnDemandUserNotificationList(bool useLocal, int typeId);
    // Sets the sync flag from the server's answer; a failure changes nothing.
    QCoro::Task<> getOnDemandUserNotificationSync(int typeId);
    // Refreshes the listed definition: it shows as refreshing meanwhile, then
    // with its new snapshot, or as before when the refresh failed.
    QCoro::Task<> loadImage(qint64 notificationUserId);
    // Refreshes every listed definition, one after another, until the end or
    // a Cancel; the one running when Cancel comes finishes.
    QCoro::Task<> loadAllImages();
    void cancelRefreshAll() { isRefreshCancel.set(true); }

    // Whether the definition is being refreshed now.
    bool isRefreshing(qint64 notificationUserId) const;

signals:
    void refreshAllStarted();
    void refreshAllFinished();
    // The definition at that position of the list changed in place.
    void entryChanged(int position);

private:
    QCoro::Task<> addUserNotification(qint64 userNotificationId);
    // The entry's position in the list now; -1 when it is no longer listed.
    int positionOf(qint64 notificationUserId) const;
    void setRefreshing(const Record &entry, bool refreshing);

    std::shared_ptr<DashboardRepository> _repository;
    int _typeId = 0;
};
