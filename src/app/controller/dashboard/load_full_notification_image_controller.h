#pragma once

// Loads the full-screen content of one snapshot (the navigation argument
// "user_notification_id"): its picture or its chart widgets.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include <memory>

class DashboardRepository;

class LoadFullNotificationImageController : public BaseController {
    Q_OBJECT
public:
    using Record = std::shared_ptr<LoadFullNotificationImageModel>;

    explicit LoadFullNotificationImageController(std::shared_ptr<DashboardRepository> repository);

    core::Observable<Record> loadFullNotificationImageModel{Record{}};
    core::Observable<LoadStatus<Record>> status{LoadStatus<Record>::loading()};

    // Success with a picture or widgets; empty with neither; "Status Failed"
    // when the server refused; the failure's message when the call failed.
    // Never throws.
    QCoro::Task<> loadImage(qint64 userNotificationId);

    DashboardRepository &repository() const { return *_repository; }

private:
    std::shared_ptr<DashboardRepository> _repository;
};
