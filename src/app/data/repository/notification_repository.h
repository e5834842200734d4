#pragma once

// Tells the server where and how the user wants to be notified: the push
// token, the notification settings and the second-factor settings. Each
// body is read from the preferences (and the session's access token) at the
// moment of the call, so callers store a change first and call second.
//
// A failed request leaves as the ApiExceptions of the shared handler (which
// signs out on status 401); an answer that is not a JSON object, or whose
// "status" or "message" has the wrong type, throws std::invalid_argument.
// A "status" false is returned, not thrown.

#include "app/data/model/fcm/notification_response_model.h"
#include "app/data/repository/base_repository.h"

#include <QDateTime>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>

class MySharedPreferences;
class NotificationService;

class NotificationRepository : public BaseRepository {
public:
    // The moment whose UTC offset the settings carry; the current time unless a test pins it.
    using Clock = std::function<QDateTime()>;

    explicit NotificationRepository(std::shared_ptr<NotificationService> service, Clock clock = {});

    QCoro::Task<NotificationResponseModel> sendToken(QString token);
    QCoro::Task<NotificationResponseModel> updateNotificationSettings();
    QCoro::Task<UserSettingResponseModel> updateUserSettings();

    // The bodies, keys in the server's order.
    static boost::json::object tokenBody(const MySharedPreferences &preferences, const QString &token,
                                         const QString &accessToken);
    static boost::json::object notificationSettingsBody(const MySharedPreferences &preferences,
                                                        const QString &accessToken, const QDateTime &now);
    static boost::json::object userSettingsBody(const MySharedPreferences &preferences);

private:
    QCoro::Task<QString> accessToken() const;
    QCoro::Task<LogoutResponseModel> answerOf(QCoro::Task<ApiResponse> request);

    std::shared_ptr<NotificationService> _service;
    Clock _clock;
};
