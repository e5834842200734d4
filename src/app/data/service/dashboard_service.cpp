/*
 * Fetches dashboard definitions, snapshots and pictures and deletes snapshots, each by one call to
 * BaseService. The GET requests raise the answer limit to the report limit; the deletion, a POST,
 * keeps the standard one. Three methods use the path "/user-notification": the read of one
 * snapshot by id, the list read with the caller's query, and the deletion.
 */
#include "app/data/service/dashboard_service.h"

#include "app/data/model/dashboard/dashboard_call_models.h"

namespace {
} // namespace

QCoro::Task<ApiResponse> DashboardService::getOnDemandUserNotificationListProvider(boost::json::object query)
{
    return getData(QStringLiteral("/on-demand-user-notification"), std::move(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> DashboardService::getUserDashboardProvider(qint64 notificationUserId)
{
    return getData(QStringLiteral("/user-dashboard"), {{"notification_user_id", notificationUserId}},
                   answer_limits::reports);
}

QCoro::Task<ApiResponse> DashboardService::getUserNotificationProvider(qint64 userNotificationId)
{
    return getData(QStringLiteral("/user-notification"), {{"user_notification_id", userNotificationId}},
                   answer_limits::reports);
}

QCoro::Task<ApiResponse> DashboardService::getUserNotificationListProvider(boost::json::object query)
{
    // A history of thousands of snapshots is read one snapshot at a time.
    return getData(QStringLiteral("/user-notification"), std::move(query), answer_limits::reports,
                   ListAnswer::byElement);
}

QCoro::Task<ApiResponse> DashboardService::deleteUserNotificationProvider(qint64 userNotificationId)
{
    // Deletion is a flag in the posted model: the 1 marks the snapshot as deleted, on the same
    // path the reads use.
    return postData(QStringLiteral("/user-notification"),
                    UserNotificationDeleteModel{userNotificationId, 1}.toJson());
}

QCoro::Task<ApiResponse> DashboardService::getLoadFullNotificationImageProvider(boost::json::object query)
{
    return getData(QStringLiteral("/load-full-notification-image"), std::move(query), answer_limits::reports);
}
