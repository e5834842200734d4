/*
 * Builds JSON bodies from the stored preferences and posts them through the service. Sending the
 * token and the notification settings first waits for the access token, then builds the body in
 * one go, so it reflects the preferences after that wait. The body builders are static and take
 * their inputs as arguments, while answerOf() gives all three operations the same failure handling
 * and answer check.
 */
#include "app/data/repository/notification_repository.h"
#include "app/data/record/json_codec.h"

#include "app/data/service/notification_service.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/time_functions.h"

#include <stdexcept>

NotificationRepository::NotificationRepository(std::shared_ptr<NotificationService> service, Clock clock)
    : _service(std::move(service)), _clock(std::move(clock))
{
}

boost::json::object NotificationRepository::tokenBody(const MySharedPreferences &preferences,
                                                      const QString &token, const QString &accessToken)
{
    boost::json::object body;
    body["user_login_id"] = preferences.get(pref_keys::userLoginId);
    body["token"] = record::json::toJsonString(token);
    body["login_token"] = record::json::toJsonString(accessToken);
    return body;
}

boost::json::object NotificationRepository::notificationSettingsBody(const MySharedPreferences &preferences,
                                                                     const QString &accessToken,
                                                                     const QDateTime &now)
{
    // Keys keep the order in which they are inserted, so moving these assignments changes the
    // order in the body.
    boost::json::object body;
    body["user_login_id"] = preferences.get(pref_keys::userLoginId);
    body["login_token"] = record::json::toJsonString(accessToken);
    body["fcm_token"] = record::json::toJsonString(preferences.get(pref_keys::fcmToken));
    body["isNotificationEnabled"] = preferences.get(pref_keys::isNotificationEnabled);
    body["isNotificationMuted"] = preferences.get(pref_keys::isNotificationMuted);
    body["isNotificationVibrate"] = preferences.get(pref_keys::isNotificationVibrate);
    body["isNotificationMutedTime"] = preferences.get(pref_keys::isNotificationMutedTime);
    body["NotificationMutedTimeStart"] =
        record::json::toJsonString(preferences.get(pref_keys::notificationMutedTimeStart));
    body["NotificationMutedTimeEnd"] =
        record::json::toJsonString(preferences.get(pref_keys::notificationMutedTimeEnd));
    // The offset is worked out for the given moment rather than stored, so it follows a change of
    // time zone or daylight saving at the next call.
    body["NotificationTimeZoneOffset"] = record::json::toJsonString(time_functions::getUTCOffSetString(now));
    return body;
}

boost::json::object NotificationRepository::userSettingsBody(const MySharedPreferences &preferences)
{
    boost::json::object body;
    body["user_id"] = preferences.get(pref_keys::userId);
    body["is_two_factor_auth"] = preferences.get(pref_keys::isTwoFactorAuth);
    body["otp_type"] = preferences.get(pref_keys::otpType);
    return body;
}

QCoro::Task<QString> NotificationRepository::accessToken() const
{
    // The qualified name is needed: a plain accessToken() would call this method again. With no
    // token stored the result is an empty QString, so the request is still sent.
    const std::optional<QString> token = co_await BaseService::accessToken();
    co_return token.value_or(QString());
}

// A Task can only be moved, so the request is taken by value and passed on to the handler. A
// non-object answer throws std::invalid_argument here, not the record::JsonError of the other
// repositories.
QCoro::Task<LogoutResponseModel> NotificationRepository::answerOf(QCoro::Task<ApiResponse> request)
{
    const ApiResponse response = co_await handled(std::move(request));
    if (!response.data.is_object())
        throw std::invalid_argument("The answer is not a JSON object");
    co_return LogoutResponseModel::fromJson(response.data.get_object());
}

// The token is held by value because the coroutine may be suspended for the access token before
// the body uses it.
QCoro::Task<NotificationResponseModel> NotificationRepository::sendToken(QString token)
{
    const QString access = co_await accessToken();
    co_return co_await answerOf(
        _service->sendFCMToken(tokenBody(holder<MySharedPreferences>(), token, access)));
}

QCoro::Task<NotificationResponseModel> NotificationRepository::updateNotificationSettings()
{
    const QString access = co_await accessToken();
    // An empty Clock is the constructor's default, and calling an empty std::function throws,
    // hence the test.
    const QDateTime now = _clock ? _clock() : QDateTime::currentDateTime();
    co_return co_await answerOf(_service->updateNotificationSettingsService(
        notificationSettingsBody(holder<MySharedPreferences>(), access, now)));
}

QCoro::Task<UserSettingResponseModel> NotificationRepository::updateUserSettings()
{
    // This body carries no access token, so there is nothing to wait for before the preferences
    // are read.
    co_return co_await answerOf(
        _service->updateUserSettingsService(userSettingsBody(holder<MySharedPreferences>())));
}
