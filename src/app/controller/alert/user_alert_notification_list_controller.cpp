/*
 * Fetches the user's alerts when the controller is set up, publishes them with a load status, and
 * then asks the server in a second, independent task about newer ones. That second task starts
 * only after a list with at least one alert, and its failure touches neither the list nor the
 * status.
 */
#include "app/controller/alert/user_alert_notification_list_controller.h"

#include "app/controller/step_runner.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/repository/alert_repository.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAlertList, "brevalo.alerts.list")
} // namespace

UserAlertNotificationListController::UserAlertNotificationListController(
    std::shared_ptr<AlertRepository> repository)
    : _repository(std::move(repository))
{
}

void UserAlertNotificationListController::onInit()
{
    BaseController::onInit();
    QCoro::connect(getUserAlertNotificationList(), this, [] {});
}

QCoro::Task<> UserAlertNotificationListController::getUserAlertNotificationList()
{
    QPointer<UserAlertNotificationListController> self(this);
    status.set(LoadStatus<Alerts>::loading());
    // The lambda holds its own shared pointer to the repository, so it does not reach through the
    // controller while the fetch runs.
    auto loading = fetchOne<Alerts>(
        this, QStringLiteral("the alert list"),
        [repository = _repository] { return repository->getUserAlertNotificationList(true); },
        "brevalo.alerts.list");
    auto fetched = co_await std::move(loading);
    if (fetched.stopped || !self)
        co_return;
    if (!fetched.value) {
        status.set(LoadStatus<Alerts>::error(fetched.message));
        co_return;
    }
    const Alerts alerts = std::move(*fetched.value);
    // Set before the status, and also when empty; a failed load has returned above and leaves the
    // earlier list in place.
    userAlertNotificationList.set(alerts);
    if (alerts.empty()) {
        status.set(LoadStatus<Alerts>::empty());
        co_return;
    }
    status.set(LoadStatus<Alerts>::success(alerts));
    QCoro::connect(getUserAlertNotificationSync(), this, [] {});
}

QCoro::Task<> UserAlertNotificationListController::getUserAlertNotificationSync()
{
    QPointer<UserAlertNotificationListController> self(this);
    try {
        auto &alerts = holder<UserAlertNotificationModelBox>();
        // The highest id is read only after this wait; if the controller goes meanwhile, stillHere
        // turns false.
        co_await alerts.indexed(stillHere());
        const qint64 last = alerts.getLastNotificationAlertId();
        const UserAlertNotificationSyncModel answer =
            co_await _repository->getUserAlertNotificationSync(last);
        if (self)
            setSyncing(answer.sync);
    } catch (const std::exception &error) {
        qCInfo(lcAlertList) << "The alert sync check failed:" << error.what();
    }
}
