/*
 * Posts ready-made bodies to the push-token and settings endpoints. Each body is moved on
 * unchanged, so its keys are the caller's responsibility, and the answers are held to the standard
 * limit.
 */
#include "app/data/service/notification_service.h"

QCoro::Task<ApiResponse> NotificationService::sendFCMToken(boost::json::object body)
{
    return postData(QStringLiteral("/update-fcm-token"), std::move(body));
}

QCoro::Task<ApiResponse> NotificationService::updateNotificationSettingsService(boost::json::object body)
{
    return postData(QStringLiteral("/notification-settings-update"), std::move(body));
}

QCoro::Task<ApiResponse> NotificationService::updateUserSettingsService(boost::json::object body)
{
    return postData(QStringLiteral("/user-profile-update"), std::move(body));
}
