#pragma once

// The sign-in's last step over the dashboard repository: asks whether the
// server holds newer definitions of a kind and reloads the kind when it does.

#include "app/data/repository/post_sign_in_neighbours.h"

#include <memory>

class DashboardRepository;

class DashboardDefinitionsSync final : public DashboardSync {
public:
    explicit DashboardDefinitionsSync(std::shared_ptr<DashboardRepository> repository)
        : _repository(std::move(repository))
    {
    }

    QCoro::Task<bool> getOnDemandUserNotificationSync(int typeId, qint64 lastNotificationId) override;
    QCoro::Task<> getOnDemandUserNotificationList(int typeId, bool fromBox) override;

private:
    std::shared_ptr<DashboardRepository> _repository;
};
