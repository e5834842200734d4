#pragma once

// The signed-in user's alerts as one list, on the alert repository that the
// notification centre uses: loaded once, when the controller is first looked
// up, from the alert store when it holds alerts (highest id first), else from
// the server; a loaded list is followed by a check whether the server holds
// newer alerts, whose answer is the sync flag. Registered by type beside the
// other alert controllers; no screen looks it up yet.
//
// Never throws: a failed load is the error status with the failure's text, a
// failed check leaves the sync flag as it was.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"

#include <memory>
#include <vector>

class AlertRepository;

class UserAlertNotificationListController : public BaseController {
    Q_OBJECT
public:
    using Alerts = std::vector<std::shared_ptr<UserAlertNotificationListModel>>;

    explicit UserAlertNotificationListController(std::shared_ptr<AlertRepository> repository);

    // Starts the load (not awaited).
    void onInit() override;

    core::Observable<Alerts> userAlertNotificationList{Alerts{}};
    core::Observable<LoadStatus<Alerts>> status{LoadStatus<Alerts>::loading()};

    // Loading, then empty, success with the alerts (and the check), or the
    // failure's message; the list holds what the load gave.
    QCoro::Task<> getUserAlertNotificationList();
    // Sets the sync flag from the server's answer for the highest stored id.
    QCoro::Task<> getUserAlertNotificationSync();

private:
    std::shared_ptr<AlertRepository> _repository;
};
