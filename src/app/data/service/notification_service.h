#pragma once

#include "app/data/service/base_service.h"

// The push-token and settings calls; each posts the body it is given with
// the bearer header.
class NotificationService : public BaseService {
public:
    using BaseService::BaseService;

    // POST "/update-fcm-token".
    QCoro::Task<ApiResponse> sendFCMToken(boost::json::object body);
    // POST "/notification-settings-update".
    QCoro::Task<ApiResponse> updateNotificationSettingsService(boost::json::object body);
    // POST "/user-profile-update".
    QCoro::Task<ApiResponse> updateUserSettingsService(boost::json::object body);
};
