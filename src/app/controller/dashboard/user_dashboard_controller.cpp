/*
 * One refresh runs through a single coroutine: the repository's answer ends in an error, an empty
 * or a success status, and only a success is passed on to the history controller and the stored
 * definition. Busy is raised before the call and lowered after the last step, on failures too, as
 * long as the controller still exists.
 */
#include "app/controller/dashboard/user_dashboard_controller.h"

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/full_disk.h"
#include "app/controller/step_runner.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/l10n/app_localizations.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcRefresh, "brevalo.dashboards.refresh")
} // namespace

UserDashboardController::UserDashboardController(std::shared_ptr<DashboardRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<> UserDashboardController::loadImage(qint64 notificationUserId)
{
    QPointer<UserDashboardController> self(this);
    status.set(LoadStatus<UserDashboardModel>::loading());
    setBusy(true);
    try {
        UserDashboardModel answer = co_await _repository->getUserDashboard(notificationUserId);
        if (!self)
            co_return;
        if (!answer.status) {
            status.set(LoadStatus<UserDashboardModel>::error(load_status::kStatusFailed));
        } else if (answer.image.isEmpty()) {
            // Neither this branch nor the two error branches touch userDashboardModel: an earlier
            // snapshot stays there and only the status tells of the outcome.
            status.set(LoadStatus<UserDashboardModel>::empty());
        } else {
            userDashboardModel.set(answer);
            status.set(LoadStatus<UserDashboardModel>::success(answer));
            // The history adds the snapshot in a task that is not awaited, so loadImage may finish
            // before it is listed.
            auto &history = core::Registry::find<UserNotificationController>();
            QCoro::connect(history.addUserNotification(answer.userNotificationId), &history, [] {});
            // Storing has its own catch because the success is already published: a failed write
            // is logged and reported, while the outer catch would turn the status into an error.
            try {
                holder<OnDemandUserNotificationListModelBox>().updateLastData(answer);
            } catch (const std::exception &error) {
                qCWarning(lcRefresh) << "Keeping the refreshed snapshot failed:" << error.what();
                full_disk::tellShownNotStored(error, &AppLocalizations::snapshotNotStored);
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcRefresh) << "Refreshing the definition failed:" << error.what();
        if (self)
            status.set(LoadStatus<UserDashboardModel>::error(StepRunner::messageOf(error)));
    }
    if (self)
        setBusy(false);
}
