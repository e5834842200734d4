/*
 * Forwards the definitions check and the list reload to the dashboard repository, reducing the
 * check to its yes or no and dropping the reloaded rows. Failures pass through to the caller.
 */
#include "app/controller/dashboard/dashboard_definitions_sync.h"

#include "app/data/repository/dashboard_repository.h"

QCoro::Task<bool> DashboardDefinitionsSync::getOnDemandUserNotificationSync(int typeId, qint64 lastNotificationId)
{
    const OnDemandUserNotificationSyncModel answer =
        co_await _repository->getOnDemandUserNotificationSync(typeId, lastNotificationId);
    co_return answer.sync;
}

QCoro::Task<> DashboardDefinitionsSync::getOnDemandUserNotificationList(int typeId, bool fromBox)
{
    co_await _repository->getOnDemandUserNotificationList(typeId, fromBox);
}
