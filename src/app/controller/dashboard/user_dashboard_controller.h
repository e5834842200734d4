#pragma once

// Refreshes one definition (the navigation argument "notification_user_id")
// and keeps the answer: the new snapshot goes to the history list and the
// definition store. No screen looks it up; the list controller refreshes
// its cards through the repository itself.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/user_dashboard_model.h"

#include <memory>
#include <optional>

class DashboardRepository;

class UserDashboardController : public BaseController {
    Q_OBJECT
public:
    explicit UserDashboardController(std::shared_ptr<DashboardRepository> repository);

    core::Observable<std::optional<UserDashboardModel>> userDashboardModel;
    core::Observable<LoadStatus<UserDashboardModel>> status{LoadStatus<UserDashboardModel>::loading()};

    // Loads the refresh of the definition; busy while it runs. Never throws.
    QCoro::Task<> loadImage(qint64 notificationUserId);

private:
    std::shared_ptr<DashboardRepository> _repository;
};
