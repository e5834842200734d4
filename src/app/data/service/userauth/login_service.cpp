/*
 * Sends the two sign-in steps straight through the client, without BaseService. Between them the
 * caller stores a pending token here, which getOptions turns into the header of the second
 * request.
 */
#include "app/data/service/userauth/login_service.h"

#include "app/data/model/userauth/login_post_model.h"

#include <boost/json/serialize.hpp>

LoginService::LoginService(std::shared_ptr<MyApiClient> client,
                           std::shared_ptr<MySharedPreferences> preferences)
    : _client(std::move(client)), _preferences(std::move(preferences))
{
}

QCoro::Task<ApiResponse> LoginService::postLoginProvider(LoginPostModel body)
{
    _client->updateBaseUrl();
    // Encoded before the wipe, since the wiped body could no longer supply the password.
    boost::json::object json = body.toJson();
    body.wipe();
    auto task = _client->post(QStringLiteral("/login"), std::move(json));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResponse> LoginService::postOTPLoginProvider(OTPLoginPostModel body)
{
    _client->updateBaseUrl();
    co_return co_await _client->post(QStringLiteral("/otp_login"), body.toJson(), getOptions());
}

RequestOptions LoginService::getOptions() const
{
    // Expects a pending token: with none set, the header value is just "Bearer ".
    RequestOptions options;
    options.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + _pendingToken.toUtf8()});
    return options;
}

void LoginService::wipePendingToken()
{
    _pendingToken.fill(QChar(u'\0'));
    _pendingToken.clear();
}
