#pragma once

// The requests of the dashboards, frames and slides: definitions, the
// refresh of one definition, snapshots and full-screen snapshots. Their
// answers carry pictures in Base64, so they may be large.

#include "app/data/service/base_service.h"

class DashboardService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/on-demand-user-notification": {"type_id", "per_page"} for the list,
    // {"type_id", "sync_notification_id"} for the sync check.
    QCoro::Task<ApiResponse> getOnDemandUserNotificationListProvider(boost::json::object query);
    // GET "/user-dashboard" {"notification_user_id"}: the server renders the
    // definition anew and answers with the new snapshot.
    QCoro::Task<ApiResponse> getUserDashboardProvider(qint64 notificationUserId);
    // GET "/user-notification" {"user_notification_id"}: one snapshot.
    QCoro::Task<ApiResponse> getUserNotificationProvider(qint64 userNotificationId);
    // GET "/user-notification" with the history or sync-check query; a
    // history, a list, is kept to be read by element (ListAnswer::byElement).
    QCoro::Task<ApiResponse> getUserNotificationListProvider(boost::json::object query);
    // POST "/user-notification" {"user_notification_id", "is_deleted": 1}.
    QCoro::Task<ApiResponse> deleteUserNotificationProvider(qint64 userNotificationId);
    // GET "/load-full-notification-image" {"user_notification_id"}.
    QCoro::Task<ApiResponse> getLoadFullNotificationImageProvider(boost::json::object query);
};
