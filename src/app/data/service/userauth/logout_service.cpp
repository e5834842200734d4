/*
 * Gathers the stored login id and access token, then posts both to end the session.
 */
#include "app/data/service/userauth/logout_service.h"

#include "app/core/registry.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"

QCoro::Task<ApiResponse> LogoutService::postLogoutProvider()
{
    const int userLoginId = preferences().get(pref_keys::userLoginId);
    const std::optional<QString> token = co_await accessToken();
    boost::json::object body;
    body["user_login_id"] = userLoginId;
    // With no token stored the request still goes out, with an empty "login_token".
    body["login_token"] = token.value_or(QString()).toStdString();
    co_return co_await postData(QStringLiteral("/logout"), std::move(body));
}
